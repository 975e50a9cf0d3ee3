/*
 * Checks key reads against the keys a ConsoleFixture is built with, one group per list entry. An
 * extended key reads as 0, then its scan code. wait_menu_key throws away what is left of a group,
 * a pending scan code included, where read_key keeps it. With nothing left, read_key throws
 * ConsoleClosed.
 */
#include <gtest/gtest.h>

#include "support/console_fixture.h"

using namespace testing_support;

namespace {

TEST(Keyboard, ExtendedKeyComesInTwoReads) {
  ConsoleFixture f({F1});
  EXPECT_FALSE(f.console.key_waiting());
  EXPECT_EQ(f.console.read_key(), 0);
  EXPECT_TRUE(f.console.key_waiting());  // the scan code is still pending
  EXPECT_EQ(f.console.read_key(), console::scan::F1);
  EXPECT_FALSE(f.console.key_waiting());
}

TEST(Keyboard, WaitMenuKeyDiscardsTypedAheadKeys) {
  ConsoleFixture f({"ab", "c"});
  EXPECT_EQ(f.console.read_key(), 'a');
  EXPECT_EQ(f.console.wait_menu_key(), 'c');
}

TEST(Keyboard, WaitMenuKeyDiscardsAPendingScanCode) {
  ConsoleFixture f({F2, "x"});
  EXPECT_EQ(f.console.read_key(), 0);
  EXPECT_EQ(f.console.wait_menu_key(), 'x');
}

TEST(Keyboard, ReadKeyKeepsTypedAheadKeys) {
  ConsoleFixture f({"ab"});
  EXPECT_EQ(f.console.read_key(), 'a');
  EXPECT_EQ(f.console.read_key(), 'b');
}

TEST(Keyboard, EndOfInputIsReported) {
  ConsoleFixture f;
  EXPECT_THROW(f.console.read_key(), console::ConsoleClosed);
}

TEST(Keyboard, ReadKeyEchoDrawsInTheWindow) {
  // Window columns 11 to 20: after "xya" the cursor is at 14, backspace takes it to 13 and CR to
  // 11, so 'b' overwrites the 'x'.
  ConsoleFixture f({"a", "\b", "\r", "b"});
  f.console.set_text_window(11, 5, 20, 7);
  f.console.write_window("xy");
  EXPECT_EQ(f.console.read_key_echo(), 'a');
  EXPECT_EQ(f.row(5), "          xya");
  EXPECT_EQ(f.console.read_key_echo(), '\b');
  EXPECT_EQ(f.console.grid().cursor_col(), 13);
  EXPECT_EQ(f.console.read_key_echo(), '\r');
  EXPECT_EQ(f.console.read_key_echo(), 'b');
  EXPECT_EQ(f.row(5), "          bya");
  EXPECT_TRUE(f.output.empty());  // window output is not standard output
}

TEST(Keyboard, ShowScreenAddsOneLineFeed) {
  ConsoleFixture f;
  // The Screen's text reaches the output followed by exactly one line feed, before the next write.
  f.console.show_screen("\x1b[2Jab");
  f.console.write_text("cd");
  f.console.clear_screen();
  EXPECT_EQ(f.output, "\x1b[2Jab\ncd\x1b[2J");
}

}  // namespace
