#!/usr/bin/env bash
# Every Screen of the issue through the real reader in an 80x25 tmux pane,
# on each terminal type the reader is checked on: the pane shows what
# screen-preview --dump gives, colours included, and Q leaves stty as it was.
# In the C locale PageOne's frame is drawn with the line-drawing set.
#   bash tests/e2e/render_test.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
qp_setup "$1"
ISSUE=$(cd "$QP_E2E_DIR/../../content/issue" && pwd)
READER=$QP_BUILD/quillpost
PAGER='   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article'

# Every Screen's --dump and --dump-attr, made once.
DUMPS=$QP_TMP/dumps
mkdir -p "$DUMPS"
while read -r screen; do
  name=${screen#"$ISSUE"/}
  "$QP_BUILD/screen-preview" --dump "$screen" >"$DUMPS/${name//\//-}.text"
  "$QP_BUILD/screen-preview" --dump-attr "$screen" >"$DUMPS/${name//\//-}.attr"
done < <(find "$ISSUE" -name '*.ans')


# shows SESSION DEPTH SCREEN [page]: the pane comes to show the Screen, an
# article page with the pager line under it (one row further down, or the
# Screen scrolled up one row when it ended on the last).
shows() {
  local session=$1 depth=$2 dump=$DUMPS/${3//\//-}.text attr=$DUMPS/${3//\//-}.attr row
  local args=()
  if [ "${4:-}" = page ]; then
    read -r _ _ row < <(tail -n 1 "$dump")
    if [ "$row" -eq 25 ]; then args=(1 25 "$PAGER"); else args=(0 $((row + 1)) "$PAGER"); fi
  fi
  qp_wait_until 5 qp_pane_is "$session" "$depth" "$dump" "$attr" "${args[@]}" 2>/dev/null && return
  echo "  $3 on $session:" >&2
  qp_pane_is "$session" "$depth" "$dump" "$attr" "${args[@]}" 2>&1 | sed 's/^/  /' >&2
  return 1
}

# tour TYPE: starts the reader and walks it through the whole issue, every
# Screen of it (qp_issue_tour), ending with Q and the closing screens.
tour() {
  local s=$1
  qp_start "$s" 80 25 || return 1
  qp_type "$s" "stty -a >$s.before; TERM=$1 $READER; echo \$? >$s.status; stty -a >$s.after"
  qp_issue_tour "$ISSUE" |
    python3 "$QP_E2E_DIR/pane_matches.py" --walk "$QP_SOCKET" "$s" "$(qp_colour_depth "$1")" "$DUMPS" "$PAGER" ||
    return 1
  qp_tmux send-keys -t "$s" x
}

# ended_cleanly TYPE: status 0, and stty as before.
ended_cleanly() {
  qp_wait_file "$QP_TMP/$1.after" || return 1
  [ "$(cat "$QP_TMP/$1.status")" = 0 ] || qp_fail "status $(cat "$QP_TMP/$1.status")" || return 1
  qp_same_stty "$QP_TMP/$1.before" "$QP_TMP/$1.after"
}

for type in xterm-256color xterm screen tmux-256color linux vt100; do
  qp_check "$type: every Screen as --dump shows it, colours included" tour "$type"
  qp_check "$type: Q ends with status 0, stty -a as before" ended_cleanly "$type"
done

# c_locale SESSION TYPE: PageOne in the C locale, its boxes and shades from
# the terminal's line-drawing set.
c_locale() {
  qp_start "$1" 80 25 || return 1
  qp_type "$1" "LANG=C LC_ALL=C TERM=$2 $READER /0"
  shows "$1" acs page-one.ans || return 1
  qp_tmux send-keys -t "$1" i
  qp_wait_prompt "$1"
}
qp_check "LANG=C, xterm-256color: PageOne's frame in line drawing" c_locale c-xterm xterm-256color
qp_check "LANG=C, screen (shift in and out): PageOne's frame in line drawing" c_locale c-screen screen

qp_finish
