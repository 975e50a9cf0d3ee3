#!/usr/bin/env bash
# The frame diff's bytes for random frames, written straight into an 80x25
# tmux pane of each terminal type: the pane shows every frame exactly,
# colours and cursor included.
#   bash tests/e2e/diff_replay_test.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
qp_setup "$1"
FRAMES=30


cursor_is() {
  local want
  want=$(tail -n 1 "$2" | awk '{ print $2 - 1, $3 - 1 }')
  [ "$(qp_tmux display -p -t "$1" '#{cursor_x} #{cursor_y}')" = "$want" ]
}

# replay TYPE: each frame in turn, a key between them.
replay() {
  local s=replay-$1 dir=$QP_TMP/replay-$1 depth step
  depth=$(qp_colour_depth "$1")
  mkdir -p "$dir"
  qp_tmux new-session -d -s "$s" -x 80 -y 25 \
    "stty raw -echo; env TERM=$1 LANG=C.UTF-8 LC_ALL=C.UTF-8 $QP_BUILD/diff-replay $FRAMES $dir; sleep 100000"
  for ((step = 0; step < FRAMES; step++)); do
    qp_wait_file "$dir/$step.attr" || return 1
    if ! qp_wait_until 5 qp_pane_is "$s" "$depth" "$dir/$step.text" "$dir/$step.attr" 2>/dev/null; then
      echo "  frame $step:" >&2
      qp_pane_is "$s" "$depth" "$dir/$step.text" "$dir/$step.attr" 2>&1 | sed 's/^/  /' >&2
      return 1
    fi
    qp_wait_until 5 cursor_is "$s" "$dir/$step.text" || qp_fail "frame $step: cursor" || return 1
    qp_tmux send-keys -t "$s" x
  done
}

for type in xterm-256color xterm screen tmux-256color linux vt100; do
  qp_check "$type: $FRAMES random frames, each exactly" replay "$type"
done

qp_finish
