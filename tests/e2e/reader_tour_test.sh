#!/usr/bin/env bash
# The whole issue read in the real reader, in an 80x25 tmux pane: the
# opening screens, every section from PageOne, every item of every menu,
# every page of every article, and the closing screens, each pane compared
# with screen-preview --dump of its file (the walk is qp_issue_tour's).
#   bash tests/e2e/reader_tour_test.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
qp_setup "$1"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
ISSUE=$SOURCE/content/issue
PAGER='   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article'

dump_of() { "$QP_BUILD/screen-preview" --dump "$1"; }

# A Screen on its own, as the reader shows it.
screen_of() { dump_of "$1" | head -n 25 | sed 's/ *$//'; }

# A page with the pager line written after it: on the row below the cursor,
# or, when the cursor is on row 25, on row 25 of a screen scrolled one row.
page_of() {
  local dump cursor_row
  dump=$(dump_of "$1")
  cursor_row=$(tail -n 1 <<<"$dump" | awk '{ print $3 }')
  if [ "$cursor_row" -eq 25 ]; then
    { head -n 25 <<<"$dump" | tail -n 24; echo "$PAGER"; } | sed 's/ *$//'
  else
    head -n 25 <<<"$dump" | awk -v row=$((cursor_row + 1)) -v pager="$PAGER" \
      'NR == row { print pager; next } { print }' | sed 's/ *$//'
  fi
}

shows() { qp_wait_screen tour "$1"; }

qp_start tour 80 25
qp_type tour "$QP_BUILD/quillpost"
while IFS='|' read -r key screen kind what; do
  [ "$key" = - ] || qp_tmux send-keys -t tour "$key"
  if [ "$kind" = page ]; then
    qp_check "$what" shows "$(page_of "$ISSUE/$screen")"
  else
    qp_check "$what" shows "$(screen_of "$ISSUE/$screen")"
  fi
done < <(qp_issue_tour "$ISSUE")

qp_tmux send-keys -t tour x
qp_finish
