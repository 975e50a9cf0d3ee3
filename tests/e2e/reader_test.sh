#!/usr/bin/env bash
# The real reader in an 80x25 tmux pane: the opening screens, PageOne, help,
# an article paged and saved, the read-only news and its notice, the ways out.
#   bash tests/e2e/reader_test.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
qp_setup "$1"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
ISSUE=$SOURCE/content/issue
READER=$QP_BUILD/quillpost

# The pane as the reader shows a Screen on a fresh console.
screen_of() { "$QP_BUILD/screen-preview" --dump "$1" | head -n 25 | sed 's/ *$//'; }

pane_screen_is() { qp_wait_screen "$1" "$(screen_of "$2")"; }

run_reader() {  # SESSION ARGS...: runs the reader, then records its status and stty
  local session=$1
  shift
  qp_type "$session" "stty -a >before; $READER $*; echo \$? >status; stty -a >after"
}

status_is() { qp_wait_file "$QP_TMP/status" && [ "$(cat "$QP_TMP/status")" = "$1" ]; }

# ---- a full tour -------------------------------------------------------------
qp_start tour 80 25
run_reader tour
qp_check "first opening screen" pane_screen_is tour "$ISSUE/opening-1.ans"
qp_tmux send-keys -t tour F5
qp_check "an extended key ends it; second opening screen" pane_screen_is tour "$ISSUE/opening-2.ans"
qp_tmux send-keys -t tour x
qp_check "PageOne" pane_screen_is tour "$ISSUE/page-one.ans"
qp_tmux send-keys -t tour F1
qp_check "F1 shows the PageOne help" qp_wait_for tour "Welcome To Quillpost Magazine"
qp_tmux send-keys -t tour z
qp_check "a key puts PageOne back whole" pane_screen_is tour "$ISSUE/page-one.ans"
qp_tmux send-keys -t tour X 9 Enter
sleep 0.3
qp_check "keys without meaning change nothing" pane_screen_is tour "$ISSUE/page-one.ans"

qp_tmux send-keys -t tour e
qp_check "E opens Editors' Corner" pane_screen_is tour "$ISSUE/e/menu.ans"
qp_tmux send-keys -t tour a
qp_check "A opens the staff letter with the pager line" qp_wait_for tour "<ESC>Quit this article"
first_line=$(screen_of "$ISSUE/e/a-01.ans" | sed -n 1p)
qp_check "page 1 shown" qp_wait_for tour "$first_line"
qp_tmux send-keys -t tour d
qp_check "D shows page 2" qp_wait_for tour "$(screen_of "$ISSUE/e/a-02.ans" | awk 'NF' | sed -n 2p)"
qp_tmux send-keys -t tour F2
qp_check "F2 asks for a file name" qp_wait_for tour "Save this article as :"
qp_tmux send-keys -t tour -l "saved.txt"
qp_tmux send-keys -t tour Enter
qp_check "after the save, page 1 again" qp_wait_for tour "$first_line"
qp_check "the file holds the whole article as text" cmp -s "$QP_TMP/saved.txt" \
  <(python3 "$SOURCE/tests/e2e/export_expected.py" "$ISSUE"/e/a-0[123].ans)
qp_tmux send-keys -t tour F2
qp_check "F2 again" qp_wait_for tour "Save this article as :"
qp_tmux send-keys -t tour -l "no-such-dir/x.txt"
qp_tmux send-keys -t tour Enter
qp_check "a file that cannot be opened is reported" qp_wait_for tour "cannot open no-such-dir/x.txt"
qp_tmux send-keys -t tour k
qp_check "then back to the menu" pane_screen_is tour "$ISSUE/e/menu.ans"
qp_tmux send-keys -t tour r
qp_check "R returns to PageOne" pane_screen_is tour "$ISSUE/page-one.ans"

qp_tmux send-keys -t tour n
qp_check "N pages Kioskline News straight away" qp_wait_for tour "<ESC>Quit this article"
qp_tmux send-keys -t tour F2
qp_check "F2 there shows the cannot-save notice" qp_wait_for tour "Kioskline Information cannot"
qp_tmux send-keys -t tour F2
qp_check "a key closes it" qp_wait_until 5 bash -c "! tmux -L $QP_SOCKET capture-pane -p -t tour | grep -q 'Hit any key'"
qp_tmux send-keys -t tour Escape
qp_check "ESC leaves for PageOne" pane_screen_is tour "$ISSUE/page-one.ans"

qp_tmux send-keys -t tour q
qp_check "Q shows the poem" pane_screen_is tour "$ISSUE/closing-1.ans"
qp_tmux send-keys -t tour 1
qp_check "then the credits" pane_screen_is tour "$ISSUE/closing-2.ans"
qp_tmux send-keys -t tour 2
qp_check "then the sign-off" pane_screen_is tour "$ISSUE/closing-3.ans"
qp_tmux send-keys -t tour 3
qp_check "exit status 0" status_is 0
qp_check "the terminal is as it was" qp_same_stty "$QP_TMP/before" "$QP_TMP/after"
qp_check "the sign-off stays above the prompt" qp_pane_has tour "Till November"
rm -f "$QP_TMP/status"

# ---- minimal mode and the instant quit ----------------------------------------
qp_start minimal 80 25
run_reader minimal /0
qp_check "/0 starts at PageOne" pane_screen_is minimal "$ISSUE/page-one.ans"
qp_tmux send-keys -t minimal F1
sleep 0.3
qp_check "F1 does nothing in minimal mode" pane_screen_is minimal "$ISSUE/page-one.ans"
qp_tmux send-keys -t minimal i
qp_check "I ends at once with status 0" status_is 0
qp_check "the terminal is as it was" qp_same_stty "$QP_TMP/before" "$QP_TMP/after"
qp_check "PageOne stays on the screen" qp_pane_has minimal "Press a highlighted letter"

qp_finish
