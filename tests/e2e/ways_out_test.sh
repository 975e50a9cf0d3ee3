#!/usr/bin/env bash
# The real reader in an 80x25 tmux pane on each terminal type: every way out
# (I, Ctrl-C, Ctrl-\, SIGTERM, SIGHUP, Ctrl-Z and fg then I) leaves stty and
# the pane's modes as they were; a long paste into the save dialog's full
# name rings the bell once a frame, not once a key.
#   bash tests/e2e/ways_out_test.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
qp_setup "$1"
READER=$QP_BUILD/quillpost

# start SESSION TYPE: the reader in minimal mode at PageOne, under a shell
# without job control that records stty before and after and the status. Its
# trap keeps it going after Ctrl-C, which reaches it too.
start() {
  qp_start "$1" 80 25 || return 1
  qp_pane_modes "$1" >"$QP_TMP/$1.panemodes"
  qp_type "$1" "bash -c 'trap : INT QUIT; ulimit -c 0; stty -a >$1.before; TERM=$2 $READER /0; echo \$? >$1.status; stty -a >$1.after'"
  qp_wait_for "$1" "Press a highlighted letter" &&
    qp_wait_program "$1" quillpost >"$QP_TMP/$1.pid"
}

# ended SESSION STATUS: gone with that status, stty and the pane's modes as
# they were, the prompt without colours.
ended() {
  local file=$QP_TMP/$1 prompt
  qp_wait_gone "$(cat "$file.pid")" && qp_wait_file "$file.after" && qp_wait_prompt "$1" || return 1
  [ "$(cat "$file.status")" = "$2" ] || qp_fail "status $(cat "$file.status"), not $2" || return 1
  qp_same_stty "$file.before" "$file.after" || return 1
  [ "$(qp_pane_modes "$1")" = "$(cat "$file.panemodes")" ] ||
    qp_fail "pane modes $(qp_pane_modes "$1"), not $(cat "$file.panemodes")" || return 1
  prompt=$(qp_last_line_drawn "$1")
  [ "$prompt" = "${QP_PROMPT% }" ] || qp_fail "prompt drawn as $(cat -v <<<"$prompt")"
}

# way_out TYPE NAME STATUS HOW: HOW is "key KEY" typed or "kill -SIG" sent.
way_out() {
  local session=$1-$2
  start "$session" "$1" || return 1
  case $4 in
    key*) qp_tmux send-keys -t "$session" "${4#key }" ;;
    kill*) kill "${4#kill }" "$(cat "$QP_TMP/$session.pid")" || qp_fail "nothing to kill" || return 1 ;;
  esac
  ended "$session" "$3"
}

# Straight from the interactive shell, which alone can stop and resume it.
stop_and_resume() {
  local session=$1-stop modes pid
  qp_start "$session" 80 25 || return 1
  modes=$(qp_pane_modes "$session")
  qp_type "$session" "TERM=$1 $READER /0"
  qp_wait_for "$session" "Press a highlighted letter" || return 1
  pid=$(qp_wait_program "$session" quillpost) || return 1
  qp_tmux send-keys -t "$session" C-z
  qp_wait_for "$session" "Stopped" && qp_wait_prompt "$session" || return 1
  [ "$(qp_pane_modes "$session")" = "$modes" ] || qp_fail "stopped with $(qp_pane_modes "$session")" || return 1
  qp_type "$session" "fg"
  qp_wait_for "$session" "Press a highlighted letter" || return 1
  qp_tmux send-keys -t "$session" i
  qp_wait_gone "$pid" && qp_wait_prompt "$session" || return 1
  [ "$(qp_pane_modes "$session")" = "$modes" ] || qp_fail "ended with $(qp_pane_modes "$session")"
}

for type in xterm-256color xterm screen tmux-256color linux vt100; do
  qp_check "$type: I, status 0" way_out "$type" i 0 "key i"
  qp_check "$type: Ctrl-C, status 130" way_out "$type" int 130 "key C-c"
  qp_check "$type: Ctrl-\\, status 131" way_out "$type" quit 131 'key C-\'
  qp_check "$type: SIGTERM, status 143" way_out "$type" term 143 "kill -TERM"
  qp_check "$type: SIGHUP, status 129" way_out "$type" hup 129 "kill -HUP"
  qp_check "$type: Ctrl-Z, fg, I" stop_and_resume "$type"
done

# Ten thousand keys pasted into a full name: what the reader writes, as tmux
# passes it on, holds a bell a frame at most.
bells_on_paste() {
  local output=$QP_TMP/paste.out count
  qp_start paste 80 25 || return 1
  qp_type paste "$READER"
  qp_wait_for paste "Quillpost" && qp_tmux send-keys -t paste x && qp_wait_for paste "Vol. 2" &&
    qp_tmux send-keys -t paste y &&
    qp_wait_for paste "Press a highlighted letter" && qp_tmux send-keys -t paste e &&
    qp_wait_for paste "C O R N E R" && qp_tmux send-keys -t paste a &&
    qp_wait_for paste "<ESC>Quit this article" && qp_tmux send-keys -t paste F2 &&
    qp_wait_for paste "Save this article as :" || return 1
  qp_tmux pipe-pane -o -t paste "cat >>$output"
  qp_tmux send-keys -t paste -l "$(printf 'n%.0s' {1..10000})"
  # ESC after the paste: once the menu is back, every key of it has been read.
  qp_tmux send-keys -t paste Escape
  qp_wait_for paste "C O R N E R" 60 || return 1
  qp_tmux pipe-pane -t paste
  count=$(tr -cd '\a' <"$output" | wc -c)
  [ "$count" -ge 1 ] && [ "$count" -lt 100 ] || qp_fail "$count bells"
}
qp_check "a 10,000-key paste into a full name: a bell a frame, not a key" bells_on_paste

qp_finish
