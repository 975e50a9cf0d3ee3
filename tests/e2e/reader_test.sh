#!/usr/bin/env bash
# The real reader in an 80x25 tmux pane: the opening screens, PageOne, help,
# an article paged and saved, the read-only news and its notice, the ways out;
# the command line, saves that fail and one that replaces a file, the wait
# after ESC.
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
# F1 after them: once its help shows, they have been read; closed, it puts
# back what was beneath.
qp_tmux send-keys -t tour X 9 Enter
qp_check "keys without meaning are read..." qp_press_until tour F1 "Welcome To Quillpost Magazine"
qp_tmux send-keys -t tour z
qp_check "...and change nothing" pane_screen_is tour "$ISSUE/page-one.ans"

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
qp_type tour "saved.txt"
# The first line shows under the dialog too: the dialog gone is the save done.
dialog_gone() { ! qp_pane_has "$1" "Save this article as :"; }
back_on_page() { qp_wait_until 5 dialog_gone "$1" && qp_wait_for "$1" "$first_line"; }
qp_check "after the save, page 1 again" back_on_page tour
qp_check "the file holds the whole article as text" cmp -s "$QP_TMP/saved.txt" \
  <(python3 "$SOURCE/tests/e2e/export_expected.py" "$ISSUE"/e/a-0[123].ans)
qp_tmux send-keys -t tour F2
qp_check "F2 again" qp_wait_for tour "Save this article as :"
qp_type tour "no-such-dir/x.txt"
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
# E after F1 opens the section once F1 has been read; what the reader wrote
# meanwhile holds no help box.
qp_tmux pipe-pane -o -t minimal "cat >>$QP_TMP/minimal.out"
qp_tmux send-keys -t minimal F1
qp_check "F1 in minimal mode is read..." qp_press_until minimal e "C O R N E R"
qp_tmux pipe-pane -t minimal
qp_check "...and shows no help" bash -c '[ -s "$1" ] && ! grep -q Welcome "$1"' _ "$QP_TMP/minimal.out"
qp_tmux send-keys -t minimal r
qp_check "R: PageOne again" pane_screen_is minimal "$ISSUE/page-one.ans"
qp_tmux send-keys -t minimal i
qp_check "I ends at once with status 0" status_is 0
qp_check "the terminal is as it was" qp_same_stty "$QP_TMP/before" "$QP_TMP/after"
qp_check "PageOne stays on the screen" qp_pane_has minimal "Press a highlighted letter"

# ---- the command line and the terminal ------------------------------------------
help_is_usage() {
  "$READER" --help </dev/null >"$QP_TMP/help" 2>&1 || qp_fail "status $?" || return 1
  grep -q "usage: quillpost \[/0\]" "$QP_TMP/help" && grep -q "F2 saves" "$QP_TMP/help"
}
qp_check "--help without a terminal: usage with the keys and /0, status 0" help_is_usage
qp_check "--version without a terminal: the version, status 0" \
  bash -c '"$1" --version </dev/null | grep -qx "quillpost [0-9.]*"' _ "$READER"

# said_in_pane SESSION COMMAND STATUS LINE: the command typed into a fresh
# pane ends with that status, having said that one line on stderr.
said_in_pane() {
  local file=$QP_TMP/$1
  qp_start "$1" 80 25 || return 1
  qp_type "$1" "$2 2>$file.err; echo \$? >$file.status"
  qp_wait_file "$file.status" || return 1
  [ "$(cat "$file.status")" = "$3" ] || qp_fail "status $(cat "$file.status"), not $3" || return 1
  [ "$(cat "$file.err")" = "$4" ] || qp_fail "stderr: $(cat "$file.err")"
}
qp_check "TERM unset: says so, status 1" \
  said_in_pane unset "env -u TERM $READER" 1 "quillpost: TERM is not set"
qp_check "TERM empty: says so, status 1" \
  said_in_pane empty "TERM= $READER" 1 "quillpost: TERM is not set"

# The pane goes away under the reader while SIGHUP is ignored: the end of
# input ends it, with the status of a hang-up. In a session of its own, so
# that the shell's death sends no SIGCONT: the sanitizers' leak check stops
# the ending process, and a SIGCONT then would leave that check waiting.
lost_terminal() {
  qp_start lost 80 25 || return 1
  qp_type lost "setsid -w bash -c 'trap \"\" HUP; $READER; echo \$? >$QP_TMP/lost.status'"
  qp_wait_for lost "Quillpost" || return 1
  qp_tmux kill-session -t lost
  qp_wait_file "$QP_TMP/lost.status" 15 &&
    { [ "$(cat "$QP_TMP/lost.status")" = 129 ] || qp_fail "status $(cat "$QP_TMP/lost.status")"; }
}
qp_check "a lost terminal ends the reader with status 129" lost_terminal

# ---- saving -----------------------------------------------------------------------
# Past the opening screens to the first article of Editors' Corner.
to_first_article() {
  qp_wait_for "$1" "Quillpost" || return 1
  qp_tmux send-keys -t "$1" x
  qp_wait_for "$1" "Vol. 2" || return 1
  qp_tmux send-keys -t "$1" y
  qp_wait_for "$1" "Press a highlighted letter" || return 1
  qp_tmux send-keys -t "$1" e
  qp_wait_for "$1" "C O R N E R" || return 1
  qp_tmux send-keys -t "$1" a
  qp_wait_for "$1" "<ESC>Quit this article"
}

open_save_dialog() {
  to_first_article "$1" || return 1
  qp_tmux send-keys -t "$1" F2
  qp_wait_for "$1" "Save this article as :"
}

# run-reader.sh builds in the checkout but runs where it is called.
from_elsewhere() {
  mkdir -p "$QP_TMP/elsewhere"
  qp_start elsewhere 80 25 || return 1
  qp_type elsewhere "cd $QP_TMP/elsewhere && $SOURCE/run-reader.sh"
  qp_wait_for elsewhere "Quillpost" 90 && open_save_dialog elsewhere || return 1
  qp_type elsewhere "here.txt"
  qp_wait_file "$QP_TMP/elsewhere/here.txt" || return 1
  [ ! -e "$SOURCE/here.txt" ] || qp_fail "saved in the checkout"
}
qp_check "./run-reader.sh from another directory saves there" from_elsewhere

# From the menu: A, then F2 once the article shows.
save_from_menu() {
  qp_tmux send-keys -t "$1" a
  qp_wait_for "$1" "<ESC>Quit this article" || return 1
  qp_tmux send-keys -t "$1" F2
  qp_wait_for "$1" "Save this article as :"
}

first_line=$(screen_of "$ISSUE/e/a-01.ans" | sed -n 1p)
rm -f "$QP_TMP/status" "$QP_TMP/after"
qp_start saving 80 25
mkfifo "$QP_TMP/fifo"
printf 'the old notes\r\n' >"$QP_TMP/notes.txt"
run_reader saving
open_save_dialog saving
qp_type saving "fifo"
qp_check "a FIFO nobody reads: cannot open, no hang" qp_wait_for saving "cannot open fifo"
qp_tmux send-keys -t saving k
qp_check "then the menu" pane_screen_is saving "$ISSUE/e/menu.ans"
qp_check "F2 again" save_from_menu saving
qp_tmux send-keys -t saving -l "a"
qp_tmux send-keys -t saving Tab
qp_type saving "b"
qp_check "a name with a Tab: cannot open" qp_wait_for saving "cannot open a"
qp_check "and no file made" bash -c '! ls "$1" | grep -q "^a.b$"' _ "$QP_TMP"
qp_tmux send-keys -t saving k
qp_check "F2 once more" save_from_menu saving
qp_type saving "/dev/full"
qp_check "/dev/full: could not write" qp_wait_for saving "could not write this article"
qp_tmux send-keys -t saving k
qp_check "the notice gone, page 1" qp_wait_for saving "$first_line"
qp_tmux send-keys -t saving F2
qp_check "F2 over an existing file" qp_wait_for saving "Save this article as :"
qp_type saving "notes.txt"
qp_check "the save is done, page 1 again" back_on_page saving
qp_check "the file replaced whole" cmp -s "$QP_TMP/notes.txt" \
  <(python3 "$SOURCE/tests/e2e/export_expected.py" "$ISSUE"/e/a-0[123].ans)
qp_check "no new file left beside it" bash -c '! ls -A "$1" | grep -q "^\.notes"' _ "$QP_TMP"
qp_tmux send-keys -t saving Escape
qp_check "ESC: the menu" pane_screen_is saving "$ISSUE/e/menu.ans"
qp_tmux send-keys -t saving i
qp_check "I ends it, status 0" status_is 0
qp_check "the terminal is as it was" qp_same_stty "$QP_TMP/before" "$QP_TMP/after"

# ---- escape timing -------------------------------------------------------------------
# PgDn split over a slow link: ESC, then the rest 300 ms later.
split_pgdn() {
  qp_tmux send-keys -t "$1" Escape
  sleep 0.3
  qp_tmux send-keys -t "$1" -l "[6~"
}
qp_start slow 80 25
qp_type slow "ESCDELAY=1000 $READER"
qp_check "ESCDELAY=1000: the first article" to_first_article slow
split_pgdn slow
qp_check "a PgDn split by 300 ms is PgDn" \
  qp_wait_for slow "$(screen_of "$ISSUE/e/a-02.ans" | awk 'NF' | sed -n 2p)"
qp_tmux send-keys -t slow i
qp_start fast 80 25
qp_type fast "$READER"
qp_check "no ESCDELAY: the first article" to_first_article fast
split_pgdn fast
qp_check "without it, the same is ESC: back to the menu" pane_screen_is fast "$ISSUE/e/menu.ans"
qp_tmux send-keys -t fast i

qp_finish
