#!/usr/bin/env bash
# Every Screen of the issue through the real reader in an 80x25 tmux pane,
# on each terminal type the reader is checked on: the pane shows what
# screen-preview --dump gives, colours included, and Q leaves stty as it was.
# In the C locale PageOne's frame is drawn with the line-drawing set.
#   bash tests/e2e/render_test.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
qp_setup "$1"
HERE=$(cd "$(dirname "$0")" && pwd)
ISSUE=$(cd "$HERE/../../content/issue" && pwd)
READER=$QP_BUILD/quillpost
PAGER='   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article'

# Every Screen's --dump and --dump-attr, made once.
DUMPS=$QP_TMP/dumps
mkdir -p "$DUMPS"
for screen in "$ISSUE"/*.ans "$ISSUE"/*/*.ans; do
  name=${screen#"$ISSUE"/}
  "$QP_BUILD/screen-preview" --dump "$screen" >"$DUMPS/${name//\//-}.text"
  "$QP_BUILD/screen-preview" --dump-attr "$screen" >"$DUMPS/${name//\//-}.attr"
done

# How each type shows colours (see pane_matches.py).
depth_of() {
  case $1 in
    *256color) echo palette ;;
    vt100) echo none ;;
    linux) echo eight-bold ;; # its ncv: no dim with colours
    *) echo eight ;;
  esac
}

pane_is() { qp_tmux capture-pane -e -N -p -t "$1" | python3 "$HERE/pane_matches.py" "${@:2}"; }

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
  qp_wait_until 5 pane_is "$session" "$depth" "$dump" "$attr" "${args[@]}" 2>/dev/null && return
  echo "  $3 on $session:" >&2
  pane_is "$session" "$depth" "$dump" "$attr" "${args[@]}" 2>&1 | sed 's/^/  /' >&2
  return 1
}

# tour TYPE: starts the reader and walks it through every Screen, typing one
# key after each; Q at the end.
tour() {
  local s=$1 depth
  depth=$(depth_of "$1")
  qp_start "$s" 80 25 || return 1
  qp_type "$s" "stty -a >$s.before; TERM=$1 $READER; echo \$? >$s.status; stty -a >$s.after"
  local step
  for step in "- opening-1.ans" "x opening-2.ans" "x page-one.ans" "e e/menu.ans" \
    "a e/a-01.ans page" "d e/a-02.ans page" "d e/a-03.ans page" "Escape e/menu.ans" \
    "b e/b-01.ans page" "d e/b-02.ans page" "d e/b-03.ans page" "d e/b-04.ans page" \
    "d e/b-05.ans page" "d e/b-06.ans page" "d e/b-07.ans page" "Escape e/menu.ans" \
    "r page-one.ans" "n n/01.ans page" "d n/02.ans page" "d n/03.ans page" "d n/04.ans page" \
    "Escape page-one.ans" "q closing-1.ans" "x closing-2.ans" "x closing-3.ans"; do
    set -- $step
    [ "$1" = - ] || qp_tmux send-keys -t "$s" "$1"
    shows "$s" "$depth" "$2" "${3:-}" || return 1
  done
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
