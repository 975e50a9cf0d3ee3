# Helpers for the end-to-end tests that run the real programs in tmux.
# Source it, then call qp_setup; every test script ends with qp_finish.
#
# Each script gets a private tmux server (socket qp-PID, no config file) and
# a scratch folder, both removed on exit, whatever happened.

set -u

QP_PASSED=0
QP_FAILED=0
QP_PROMPT='qp$ '
# The folder of these scripts and their helpers.
QP_E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# One line a check: "ok - NAME" or "not ok - NAME" (with why, on stderr).
qp_check() {
  local name=$1
  shift
  if "$@"; then
    QP_PASSED=$((QP_PASSED + 1))
    echo "ok - $name"
  else
    QP_FAILED=$((QP_FAILED + 1))
    echo "not ok - $name"
  fi
}

qp_fail() { echo "  $*" >&2; return 1; }

qp_tmux() { tmux -L "$QP_SOCKET" -f /dev/null "$@"; }

# A program that failed to end is not left behind, spinning or waiting: what
# the panes still run and every program the checks found goes, by its id.
qp_cleanup() {
  local pane pid name
  for pane in $(qp_tmux list-panes -a -F '#{pane_pid}' 2>/dev/null); do
    for pid in $(qp_descendants "$pane"); do kill -KILL "$pid" 2>/dev/null; done
  done
  if [ -f "$QP_TMP/started" ]; then
    while read -r pid name; do
      [ "$(ps -o comm= -p "$pid")" = "$name" ] && kill -KILL "$pid" 2>/dev/null
    done <"$QP_TMP/started"
  fi
  tmux -L "$QP_SOCKET" kill-server >/dev/null 2>&1
  rm -rf "$QP_TMP"
}

# qp_setup BUILD_DIR: checks the tools, starts the tmux server.
qp_setup() {
  QP_BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd) || exit 2
  QP_SOCKET=qp-$$
  QP_TMP=$(mktemp -d /tmp/qp-e2e.XXXXXX)
  trap qp_cleanup EXIT
  trap 'exit 1' INT TERM HUP
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  if ! command -v tmux >/dev/null; then
    echo "tmux is missing" >&2
    exit 1
  fi
  # The panes' terminal type: tmux's own where terminfo has it.
  QP_TERM=tmux-256color
  infocmp "$QP_TERM" >/dev/null 2>&1 || QP_TERM=screen-256color
  if ! infocmp "$QP_TERM" >/dev/null 2>&1; then
    echo "terminfo has neither tmux-256color nor screen-256color" >&2
    exit 1
  fi
  # A session that keeps the server up while options are set for the others.
  qp_tmux -u new-session -d -s keeper -x 80 -y 25 "sleep 100000" || exit 1
  qp_tmux set -g status off
  qp_tmux set -g default-terminal "$QP_TERM"
  qp_tmux set -g remain-on-exit on
  qp_tmux set -g escape-time 0
}

qp_finish() {
  echo "$QP_PASSED passed, $QP_FAILED failed"
  [ "$QP_FAILED" -eq 0 ]
}

# qp_start SESSION COLUMNS ROWS: an interactive shell with a known prompt,
# in a pane of that size, working in the scratch folder.
qp_start() {
  qp_tmux new-session -d -s "$1" -x "$2" -y "$3" -c "$QP_TMP" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='$QP_PROMPT' HISTFILE=/dev/null bash --norc --noprofile -i"
  qp_wait_prompt "$1"
}

# qp_type SESSION TEXT: types the text, then Enter.
qp_type() {
  qp_tmux send-keys -t "$1" -l "$2"
  qp_tmux send-keys -t "$1" Enter
}

qp_capture() { qp_tmux capture-pane -p -t "$1"; }

# Everything the pane has shown, the scrolled-off history included.
qp_capture_all() { qp_tmux capture-pane -p -S - -E - -t "$1"; }

# qp_wait_until SECONDS COMMAND...: polls the command every 50 ms.
qp_wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

qp_pane_has() { qp_capture "$1" | grep -qF -- "$2"; }

# qp_press_until SESSION KEY TEXT [SECONDS]: presses KEY until TEXT shows. A
# menu drops the keys typed before it waits, so a key sent right after
# others may go unread; once TEXT shows, every key before it has been read.
qp_press_until() {
  qp_wait_until "${4:-10}" _qp_press_then_wait "$1" "$2" "$3" || qp_fail "never saw '$3' in $1"
}

# _qp_press_then_wait SESSION KEY TEXT: one press, then up to a second for TEXT.
_qp_press_then_wait() { qp_tmux send-keys -t "$1" "$2" && qp_wait_until 1 qp_pane_has "$1" "$3"; }

# qp_wait_for SESSION TEXT [SECONDS]
qp_wait_for() {
  qp_wait_until "${3:-5}" qp_pane_has "$1" "$2" || qp_fail "never saw '$2' in $1"
}

qp_pane_equals() { [ "$(qp_capture "$1")" = "$2" ]; }

# qp_wait_screen SESSION EXPECTED [SECONDS]: the pane shows exactly that.
qp_wait_screen() {
  if ! qp_wait_until "${3:-5}" qp_pane_equals "$1" "$2"; then
    diff <(echo "$2") <(qp_capture "$1") | head -20 >&2
    return 1
  fi
}

qp_file_exists() { [ -s "$1" ]; }

# qp_wait_file FILE [SECONDS]
qp_wait_file() { qp_wait_until "${2:-5}" qp_file_exists "$1" || qp_fail "no $1"; }

# qp_descendants PID: the ids of every process below PID.
qp_descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    qp_descendants "$child"
  done
}

# qp_find_program SESSION NAME: prints the id of the process called NAME
# below the session's shell and notes it for the clean-up; fails while there
# is none.
qp_find_program() {
  local pane pid
  pane=$(qp_tmux display -p -t "$1" '#{pane_pid}') || return 1
  for pid in $(qp_descendants "$pane"); do
    if [ "$(ps -o comm= -p "$pid")" = "$2" ]; then
      echo "$pid $2" >>"$QP_TMP/started"
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# qp_wait_program SESSION NAME [SECONDS]: waits until the session runs NAME
# and prints its id.
qp_wait_program() {
  qp_wait_until "${3:-5}" qp_find_program "$1" "$2" || qp_fail "$2 never ran in $1"
}

# qp_running PID: the process is there and has not ended (a zombie has).
qp_running() {
  local state
  state=$(ps -o stat= -p "$1") && [ "${state:0:1}" != Z ]
}
qp_not_running() { ! qp_running "$1"; }

# qp_wait_gone PID [SECONDS]: the process has ended.
qp_wait_gone() { qp_wait_until "${2:-5}" qp_not_running "$1" || qp_fail "process $1 still runs"; }

# qp_same_stty BEFORE AFTER: the terminal modes the program left are those it
# found; the size may have changed meanwhile.
qp_same_stty() {
  [ -s "$1" ] || { qp_fail "no $1"; return 1; }
  [ -s "$2" ] || { qp_fail "no $2"; return 1; }
  diff <(qp_stty_modes <"$1") <(qp_stty_modes <"$2") >&2 || qp_fail "stty -a differs"
}

# The terminal state tmux keeps for a pane beyond its text: alternate
# screen, cursor shown, insert mode, keypad modes, autowrap, origin mode,
# mouse reporting.
qp_pane_modes() {
  qp_tmux display -p -t "$1" \
    'alt=#{alternate_on} cursor=#{cursor_flag} insert=#{insert_flag} keypad=#{keypad_cursor_flag}#{keypad_flag} wrap=#{wrap_flag} origin=#{origin_flag} mouse=#{mouse_any_flag}'
}

qp_stty_modes() { sed -E 's/rows [0-9]+; columns [0-9]+; //'; }

# The pane's last line with anything on it.
qp_last_line() { qp_capture "$1" | awk 'NF { last = $0 } END { print last }'; }

qp_last_line_is() { [ "$(qp_last_line "$1")" = "$2" ]; }

# The pane's last line with anything on it, with its colours and attributes,
# less tmux's resets to the default colours.
qp_last_line_drawn() {
  qp_tmux capture-pane -e -p -t "$1" | sed -E 's/\x1b\[(0|39|49)m//g' | awk 'NF { last = $0 } END { print last }'
}

# qp_wait_prompt SESSION [SECONDS]: the shell waits for a command.
qp_wait_prompt() {
  qp_wait_until "${2:-5}" qp_last_line_is "$1" "${QP_PROMPT% }" || qp_fail "no prompt in $1"
}

# Pads each line of stdin on the left by N spaces (empty lines stay empty).
qp_indent() { sed "/./s/^/$(printf '%*s' "$1" '')/"; }

# qp_colour_depth TYPE: how a terminal type shows colours, as
# pane_matches.py takes it.
qp_colour_depth() {
  case $1 in
    *256color) echo palette ;;
    vt100) echo none ;;
    linux) echo eight-bold ;; # its ncv: no dim with colours
    *) echo eight ;;
  esac
}

# qp_pane_is SESSION DEPTH TEXT_DUMP ATTR_DUMP [...]: whether the pane shows
# the dumped Screen, colours included (pane_matches.py's arguments).
qp_pane_is() {
  qp_tmux capture-pane -e -N -p -t "$1" | python3 "$QP_E2E_DIR/pane_matches.py" "${@:2}"
}

# qp_issue_tour ISSUE_DIR: a walk through the whole issue that shows every
# Screen, read off the folder of Screens (X/menu.ans a section menu,
# X/a-01.ans the first page of article A, X/b.ans single screen B, X/a/ a
# nested listing, X/01.ans the first page of a direct section). One step a
# line, "KEY|SCREEN|KIND|WHAT": the tmux key to send ("-" for none), the
# Screen the reader then shows (a path below ISSUE_DIR), "page" when the
# pager line is under it, and what the step checks. Articles of more pages
# also go to the last page with L and back with B before paging through.
qp_issue_tour() {
  local issue=$1
  echo "-|opening-1.ans|screen|first opening screen"
  echo "x|opening-2.ans|screen|second opening screen"
  echo "x|page-one.ans|screen|PageOne"
  local dir letter section
  for dir in "$issue"/?/; do
    dir=${dir%/}
    letter=$(basename "$dir")
    section=$(tr a-z A-Z <<<"$letter")
    if [ -f "$dir/menu.ans" ]; then
      echo "$letter|$letter/menu.ans|screen|$section: the section menu"
      _qp_tour_items "$issue" "$letter" "$section"
      echo "r|page-one.ans|screen|$section: R returns to PageOne"
    else
      _qp_tour_article "$issue" "$letter" "$letter/" "$section" page-one.ans
    fi
  done
  echo "q|closing-1.ans|screen|Q: first closing screen"
  echo "x|closing-2.ans|screen|second closing screen"
  echo "x|closing-3.ans|screen|third closing screen"
}

# _qp_tour_items ISSUE MENU_DIR LABEL: every item of the menu in MENU_DIR.
_qp_tour_items() {
  local issue=$1 menu=$2 label=$3 letter item
  for letter in {a..z}; do
    item="$label $(tr a-z A-Z <<<"$letter")"
    if [ -f "$issue/$menu/$letter-01.ans" ]; then
      _qp_tour_article "$issue" "$letter" "$menu/$letter-" "$item" "$menu/menu.ans"
    elif [ -f "$issue/$menu/$letter.ans" ]; then
      echo "$letter|$menu/$letter.ans|screen|$item: the single screen"
      echo "x|$menu/menu.ans|screen|$item: a key returns to the menu"
    elif [ -d "$issue/$menu/$letter" ]; then
      echo "$letter|$menu/$letter/menu.ans|screen|$item: the listing's menu"
      _qp_tour_items "$issue" "$menu/$letter" "$item"
      echo "r|$menu/menu.ans|screen|$item: R returns to the menu above"
    fi
  done
}

# _qp_tour_article ISSUE KEY PREFIX LABEL AFTER: the article whose pages are
# PREFIX01.ans ...: opened with KEY, left by paging past its last page to
# the Screen AFTER.
_qp_tour_article() {
  local issue=$1 key=$2 prefix=$3 label=$4 after=$5
  local pages=("$issue/$prefix"[0-9][0-9].ans)
  local count=${#pages[@]} i
  pages=("${pages[@]#"$issue"/}")
  echo "$key|${pages[0]}|page|$label: page 1 of $count"
  if [ "$count" -gt 1 ]; then
    echo "l|${pages[count - 1]}|page|$label: L goes to page $count of $count"
    echo "b|${pages[0]}|page|$label: B goes back to page 1"
    for ((i = 1; i < count; i++)); do
      echo "d|${pages[i]}|page|$label: D shows page $((i + 1)) of $count"
    done
  fi
  echo "d|$after|screen|$label: D past the last page leaves it"
}
