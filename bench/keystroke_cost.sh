#!/usr/bin/env bash
# Instructions the reader spends per keystroke, counted by callgrind: a
# session of menus and paging in an 80x25 pseudo-terminal, less a run that
# starts and quits at once, divided by the session's keystrokes.
#
#   bench/keystroke_cost.sh BUILD_DIR [TERM]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
reader=$(cd "${1:?usage: $0 BUILD_DIR [TERM]}" && pwd)/quillpost
term=${2:-xterm-256color}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every key opens, pages or leaves something; I ends both runs.
session="e a d d u ESC b d d d ESC r n d d ESC e b l ESC r"

# instructions KEYS: the run's total, start and the final I included.
instructions() {
  python3 "$here/pty_session.py" --term "$term" --quiet 1.5 --keys "$1 i" -- \
    valgrind --tool=callgrind --log-file="$work/log" --callgrind-out-file="$work/out" \
    "$reader" /0 >/dev/null
  awk '/^totals:/ { print $2 }' "$work/out"
}

baseline=$(instructions "")
total=$(instructions "$session")
keys=$(wc -w <<<"$session")
echo "TERM=$term: start and quit $baseline instructions; session of $keys keys $total;"
echo "per keystroke $(((total - baseline) / keys))"
