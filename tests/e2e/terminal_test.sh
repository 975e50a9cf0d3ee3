#!/usr/bin/env bash
# The console on a real terminal: screen-preview in tmux panes shows what
# --dump says, centred or asking for room, and every way out (a key, signals,
# a killed pane, Ctrl-Z and fg) leaves the terminal as it was.
#
#   bash tests/e2e/terminal_test.sh BUILD_DIR

here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
qp_setup "$1"

SP=$QP_BUILD/screen-preview
FIXTURE=$here/fixtures/terminal.ans
DUMP=$("$SP" --dump "$FIXTURE") || {
  echo "screen-preview --dump failed" >&2
  exit 1
}
ROWS=$(head -n 25 <<<"$DUMP")
read -r _ CURSOR_COL CURSOR_ROW < <(tail -n 1 <<<"$DUMP")

trim_trailing_blank_lines() { awk '{ line[NR] = $0 } NF { last = NR } END { for (i = 1; i <= last; i++) print line[i] }'; }

# start_preview SESSION NAME [PREFIX]: in the session's shell, one
# screen-preview of the fixture's own copy NAME.ans, with its process id, the
# terminal modes before and after and the exit status recorded beside it. The inner shell has no job control: an interactive one
# would put the terminal back itself after a job killed by a signal. Its trap
# keeps it going after Ctrl-C, which reaches it too.
start_preview() {
  local session=$1 file=$QP_TMP/$2 prefix=${3:-}
  cp "$FIXTURE" "$file.ans"
  qp_pane_modes "$session" >"$file.panemodes"
  qp_type "$session" "bash -c 'trap : INT QUIT; stty -a > $file.before; $prefix \"$SP\" $file.ans; echo \$? > $file.status; stty -a > $file.after'"
  qp_wait_program "$session" screen-preview >"$file.pid"
}

# The id of the screen-preview started as NAME.
preview_pid() { cat "$QP_TMP/$1.pid"; }

# The pane's cursor is the grid's, moved by the centring offsets.
cursor_at() {
  local want="$((CURSOR_COL - 1 + $2)) $((CURSOR_ROW - 1 + $3))"
  local got
  got=$(qp_tmux display -p -t "$1" '#{cursor_x} #{cursor_y}')
  [ "$got" = "$want" ] || qp_fail "cursor at $got, not $want"
}

# ended_with SESSION NAME STATUS: the program is gone with that exit status;
# stty and the pane's modes are as they were, and the prompt has no colours.
ended_with() {
  local file=$QP_TMP/$2
  qp_wait_gone "$(preview_pid "$2")" && qp_wait_file "$file.after" && qp_wait_prompt "$1" || return 1
  [ "$(cat "$file.status")" = "$3" ] || qp_fail "exit status $(cat "$file.status"), not $3" || return 1
  qp_same_stty "$file.before" "$file.after" || return 1
  [ "$(qp_pane_modes "$1")" = "$(cat "$file.panemodes")" ] ||
    qp_fail "pane modes $(qp_pane_modes "$1"), not $(cat "$file.panemodes")" || return 1
  local prompt
  prompt=$(qp_last_line_drawn "$1")
  [ "$prompt" = "${QP_PROMPT% }" ] || qp_fail "prompt drawn as $(cat -v <<<"$prompt")"
}

check_exact_screen() {
  qp_start exact 80 25 || return 1
  start_preview exact exact
  qp_wait_screen exact "$ROWS" && cursor_at exact 0 0 && qp_running "$(preview_pid exact)"
}

check_key_ends_it() {
  qp_tmux send-keys -t exact x
  qp_wait_gone "$(preview_pid exact)"
}

# The normal screen holds the last frame's rows, then the prompt.
check_last_frame_stays() {
  local expected shown count
  expected=$(trim_trailing_blank_lines <<<"$ROWS"; echo "${QP_PROMPT% }")
  count=$(wc -l <<<"$expected")
  qp_wait_prompt exact || return 1
  shown=$(qp_capture_all exact | trim_trailing_blank_lines | tail -n "$count")
  [ "$shown" = "$expected" ] || { diff <(echo "$expected") <(echo "$shown") >&2; return 1; }
}

check_key_exit_is_clean() { ended_with exact exact 0; }

check_centred() {
  qp_start big 100 30 || return 1
  start_preview big big
  qp_wait_screen big "$(printf '\n\n'; qp_indent 10 <<<"$ROWS")" || return 1
  cursor_at big 10 2 || return 1
  qp_tmux send-keys -t big x
  ended_with big big 0
}

check_too_small_then_grown() {
  qp_start small 70 20 || return 1
  start_preview small small
  qp_wait_for small "at least 80x25" && qp_wait_for small "70x20" || return 1
  # A key typed while the message hides the screen is dropped: it would have
  # ended the preview unseen.
  qp_tmux send-keys -t small x
  sleep 0.3
  qp_tmux resize-window -t small -x 80 -y 25
  qp_wait_screen small "$ROWS" && cursor_at small 0 0 || return 1
  qp_running "$(preview_pid small)" || qp_fail "the key typed unseen ended it" || return 1
  qp_tmux send-keys -t small x
  ended_with small small 0
}

# check_signal NAME STATUS HOW: HOW is "kill -SIG" from outside or "key KEY"
# typed into the pane.
check_signal() {
  local name=$1 status=$2 how=$3
  qp_start "$name" 80 25 || return 1
  start_preview "$name" "$name" "ulimit -c 0;"
  qp_wait_screen "$name" "$ROWS" || return 1
  case $how in
    kill*) kill "${how#kill }" "$(preview_pid "$name")" || qp_fail "nothing to kill" || return 1 ;;
    key*) qp_tmux send-keys -t "$name" "${how#key }" ;;
  esac
  ended_with "$name" "$name" "$status"
}

# check_pane_killed NAME [PREFIX]: the terminal goes away under the program.
check_pane_killed() {
  local name=$1 file=$QP_TMP/$1.ans
  qp_start "$name" 80 25 || return 1
  cp "$FIXTURE" "$file"
  qp_type "$name" "${2:-} \"$SP\" $file"
  qp_wait_program "$name" screen-preview >"$QP_TMP/$name.pid" || return 1
  qp_wait_screen "$name" "$ROWS" && qp_running "$(preview_pid "$name")" || return 1
  qp_tmux kill-session -t "$name"
  qp_wait_gone "$(preview_pid "$name")" 3
}

# Run straight from the interactive shell, which alone can stop and resume
# it: the stop must leave the alternate screen, and fg bring the screen back.
check_suspend_and_resume() {
  local file=$QP_TMP/suspend modes
  qp_start suspend 80 25 || return 1
  modes=$(qp_pane_modes suspend)
  cp "$FIXTURE" "$file.ans"
  qp_type suspend "\"$SP\" $file.ans"
  qp_wait_program suspend screen-preview >"$file.pid" || return 1
  qp_wait_screen suspend "$ROWS" || return 1
  qp_tmux send-keys -t suspend C-z
  qp_wait_for suspend "Stopped" && qp_wait_prompt suspend || return 1
  [ "$(qp_pane_modes suspend)" = "$modes" ] || qp_fail "stopped with $(qp_pane_modes suspend)" || return 1
  qp_type suspend "fg"
  qp_wait_screen suspend "$ROWS" && cursor_at suspend 0 0 || return 1
  qp_tmux send-keys -t suspend x
  qp_wait_gone "$(preview_pid suspend)" && qp_wait_prompt suspend || return 1
  [ "$(qp_pane_modes suspend)" = "$modes" ] || qp_fail "ended with $(qp_pane_modes suspend)"
}

# The fixture's fifth row, "red yellow green on red blink brown grey", as
# tmux keeps its colours: each text with the SGR codes that tmux puts before
# it (those that change). VGA's colours from the 256-colour palette, brown 130
# and not olive; or the terminal's 8, with bold for yellow and dark grey as
# light grey dimmed, the same on the screen and left behind.
COLOURS_256=("38;5;124|red" "38;5;227|yellow" "38;5;34 48;5;124|green on red" "5 38;5;37|blink"
  "38;5;130|brown" "38;5;240|grey")
COLOURS_8=("31|red" "1 33|yellow" "32 41|green on red" "5 36|blink" "33|brown" "2|grey")

# has_colours SESSION "CODES|TEXT"...: in the last line showing the fifth row
# (in the history too, where the frame left behind at the end is), the SGR
# run before each text has those codes.
has_colours() {
  local row entry text code sgr_run=$'((\e\\[[0-9;]*m)+)'
  row=$(qp_tmux capture-pane -e -p -S - -E - -t "$1" | grep -F yellow | tail -n 1)
  shift
  for entry in "$@"; do
    text=${entry#*|}
    [[ $row =~ $sgr_run"$text" ]] || qp_fail "no colours for $text in $(cat -v <<<"$row")" || return 1
    for code in ${entry%%|*}; do
      [[ ${BASH_REMATCH[1]} == *$'\e['"$code"m* ]] ||
        qp_fail "$text drawn as $(cat -v <<<"${BASH_REMATCH[1]}"), not with $code" || return 1
    done
  done
}

# On the screen while it runs, then in the frame left behind.
check_colours_256() { has_colours exact "${COLOURS_256[@]}"; }

check_colours_8() {
  qp_start eight 80 25 || return 1
  start_preview eight eight "TERM=xterm"
  qp_wait_screen eight "$ROWS" && has_colours eight "${COLOURS_8[@]}" || return 1
  qp_tmux send-keys -t eight x
  ended_with eight eight 0 && has_colours eight "${COLOURS_8[@]}"
}

check_dumb_terminal() {
  local file=$QP_TMP/dumb
  qp_start dumb 80 25 || return 1
  qp_type dumb "TERM=dumb \"$SP\" $FIXTURE 2> $file.err; echo \$? > $file.status"
  qp_wait_file "$file.status" || return 1
  said_one_line "$(cat "$file.status")" "$file.err" 'screen-preview: the terminal type "dumb" cannot place the cursor'
}

# said_one_line STATUS ERR_FILE LINE: status 1 and that one line on stderr.
said_one_line() {
  [ "$1" = 1 ] || qp_fail "exit status $1, not 1" || return 1
  [ "$(cat "$2")" = "$3" ] || qp_fail "stderr: $(cat "$2")"
}

# check_cannot_read NAME FILE REASON: --dump of FILE in a pane says why it
# cannot read it, in one line, with status 1.
check_cannot_read() {
  local file=$QP_TMP/$1
  qp_start "$1" 80 25 || return 1
  qp_type "$1" "\"$SP\" --dump $2 > $file.out 2> $file.err; echo \$? > $file.status"
  qp_wait_file "$file.status" || return 1
  said_one_line "$(cat "$file.status")" "$file.err" "screen-preview: cannot read $2: $3" &&
    [ ! -s "$file.out" ]
}

check_input_not_terminal() {
  "$SP" "$FIXTURE" </dev/null >"$QP_TMP/no-input.out" 2>"$QP_TMP/no-input.err"
  said_one_line $? "$QP_TMP/no-input.err" "screen-preview: standard input is not a terminal" &&
    [ ! -s "$QP_TMP/no-input.out" ]
}

check_output_not_terminal() {
  local file=$QP_TMP/no-output
  qp_start no-output 80 25 || return 1
  qp_type no-output "\"$SP\" $FIXTURE > /dev/null 2> $file.err; echo \$? > $file.status"
  qp_wait_file "$file.status" || return 1
  said_one_line "$(cat "$file.status")" "$file.err" "screen-preview: standard output is not a terminal"
}

qp_check "80x25 pane shows the --dump rows and cursor" check_exact_screen
qp_check "256 colours: VGA's own from the palette" check_colours_256
qp_check "a key ends it" check_key_ends_it
qp_check "the last screen stays visible above the prompt" check_last_frame_stays
qp_check "the last screen keeps its colours" check_colours_256
qp_check "exit status 0 and stty -a as before" check_key_exit_is_clean
qp_check "100x30 pane shows the screen centred" check_centred
qp_check "70x20 pane asks for 80x25, drops keys, the screen appears once resized" \
  check_too_small_then_grown
qp_check "SIGHUP: program gone, stty -a as before" check_signal hup 129 "kill -HUP"
qp_check "SIGTERM: program gone, stty -a as before" check_signal term 143 "kill -TERM"
qp_check "Ctrl-C: program gone, stty -a as before" check_signal int 130 "key C-c"
qp_check "Ctrl-\\: program gone, stty -a as before" check_signal quit 131 'key C-\'
qp_check "killed pane: the program ends" check_pane_killed killed
# In a session of its own, as the reader's lost terminal (see reader_test.sh).
qp_check "killed pane with SIGHUP ignored: the end of input ends it" check_pane_killed nohup \
  "trap '' HUP; setsid -w"
qp_check "Ctrl-Z restores the terminal, fg shows the screen whole" check_suspend_and_resume
qp_check "8 colours (TERM=xterm): bold for bright, on screen and left behind" check_colours_8
qp_check "TERM=dumb: one line on stderr, status 1" check_dumb_terminal
qp_check "--dump of a directory: one line on stderr, status 1" \
  check_cannot_read directory "$QP_TMP" "Is a directory"
qp_check "--dump of an endless file: one line on stderr, status 1" \
  check_cannot_read endless /dev/zero "larger than 1 MiB"
qp_check "standard input not a terminal: one line on stderr, status 1" check_input_not_terminal
qp_check "standard output not a terminal: one line on stderr, status 1" check_output_not_terminal
qp_finish
