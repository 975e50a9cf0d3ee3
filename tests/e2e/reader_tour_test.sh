#!/usr/bin/env bash
# The whole issue read in the real reader, in an 80x25 tmux pane: every
# section from PageOne, every item of every menu, every page of every
# article, each pane compared with screen-preview --dump of its file.
# What exists is read off content/issue/: X/menu.ans is a section menu,
# X/a-01.ans the first page of article A, X/b.ans single screen B, X/a/ a
# nested listing, X/01.ans the first page of a direct section.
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

press() { qp_tmux send-keys -t tour "$1"; }

# Reads an article whose pages are given: first page, L to the last, B back,
# then D through every page and once more past the last.
read_article() {
  local name=$1
  shift
  local pages=("$@")
  local count=${#pages[@]}
  qp_check "$name: page 1 of $count" shows "$(page_of "${pages[0]}")"
  if [ "$count" -gt 1 ]; then
    press l
    qp_check "$name: L goes to page $count of $count" shows "$(page_of "${pages[count - 1]}")"
    press b
    qp_check "$name: B goes back to page 1" shows "$(page_of "${pages[0]}")"
    local i
    for ((i = 1; i < count; i++)); do
      press d
      qp_check "$name: D shows page $((i + 1)) of $count" shows "$(page_of "${pages[i]}")"
    done
  fi
  press d
}

# Every item of the menu in DIR (DIR/menu.ans), LABEL naming it in the checks.
read_menu_items() {
  local dir=$1 label=$2
  local menu
  menu=$(screen_of "$dir/menu.ans")
  local letter item
  for letter in {a..z}; do
    item="$label $(tr a-z A-Z <<<"$letter")"
    if [ -f "$dir/$letter-01.ans" ]; then
      press "$letter"
      read_article "$item" "$dir/$letter"-[0-9][0-9].ans
      qp_check "$item: D past the last page returns to the menu" shows "$menu"
    elif [ -f "$dir/$letter.ans" ]; then
      press "$letter"
      qp_check "$item: the single screen" shows "$(screen_of "$dir/$letter.ans")"
      press x
      qp_check "$item: a key returns to the menu" shows "$menu"
    elif [ -d "$dir/$letter" ]; then
      press "$letter"
      qp_check "$item: the listing's menu" shows "$(screen_of "$dir/$letter/menu.ans")"
      read_menu_items "$dir/$letter" "$item"
      press r
      qp_check "$item: R returns to the menu above" shows "$menu"
    fi
  done
}

qp_start tour 80 25
qp_type tour "$QP_BUILD/quillpost /0"
page_one=$(screen_of "$ISSUE/page-one.ans")
qp_check "PageOne" shows "$page_one"

for dir in "$ISSUE"/?/; do
  dir=${dir%/}
  letter=$(basename "$dir")
  section=$(tr a-z A-Z <<<"$letter")
  press "$letter"
  if [ -f "$dir/menu.ans" ]; then
    qp_check "$section: the section menu" shows "$(screen_of "$dir/menu.ans")"
    read_menu_items "$dir" "$section"
    press r
  else
    read_article "$section" "$dir"/[0-9][0-9].ans
  fi
  qp_check "$section: back on PageOne" shows "$page_one"
done

press i
qp_finish
