/*
 * Checks the text window: a rectangle of 1-based screen cells that write_window draws in and that
 * the colour and clear calls act on. A rectangle off the 80 by 25 screen, or inside out, is
 * ignored; a valid one takes the cursor to its top left corner. f.row gives a row as text without
 * trailing blanks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/help_boxes.h"
#include "support/console_fixture.h"

using testing_support::ConsoleFixture;

namespace {

TEST(TextWindow, InvalidRectanglesChangeNothing) {
  // Each one breaks a rule: an edge at 0 or past 80 by 25, right left of left, bottom above top,
  // or negative.
  const console::Rect invalid[] = {
      {0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
      {10, 5, 9, 6},  {1, 5, 80, 4},  {-3, -3, 5, 5},
  };
  for (const auto& rect : invalid) {
    ConsoleFixture f;
    f.console.set_text_window(10, 5, 20, 8);
    f.console.write_text("\x1b[3;3H");
    f.console.set_text_window(rect.left, rect.top, rect.right, rect.bottom);
    EXPECT_EQ(f.console.text_window().window(), (console::Rect{10, 5, 20, 8}));
    EXPECT_EQ(f.console.grid().cursor_col(), 3);
    EXPECT_EQ(f.console.grid().cursor_row(), 3);
  }
}

TEST(TextWindow, SettingAWindowTakesTheCursorToItsCorner) {
  ConsoleFixture f;
  f.console.set_text_window(17, 4, 65, 21);
  EXPECT_EQ(f.console.grid().cursor_col(), 17);
  EXPECT_EQ(f.console.grid().cursor_row(), 4);
  f.console.set_text_window(80, 25, 80, 25);
  EXPECT_EQ(f.console.grid().cursor_col(), 80);
}

TEST(TextWindow, ColoursAndClear) {
  ConsoleFixture f;
  f.console.set_text_window(12, 5, 55, 15);
  f.console.set_text_background(4);
  f.console.clear_text_window();
  f.console.set_text_window(13, 6, 54, 14);
  f.console.set_text_colour(0);
  f.console.set_text_background(7);
  f.console.clear_text_window();
  // An attribute holds the background in the high nibble and the foreground in the low one; the
  // default is 0x07, and the first clear changed only the background.
  EXPECT_EQ(f.attr(12, 5), 0x47);  // red border, foreground unchanged
  EXPECT_EQ(f.attr(55, 15), 0x47);
  EXPECT_EQ(f.attr(13, 6), 0x70);  // black on light grey
  EXPECT_EQ(f.attr(54, 14), 0x70);
  EXPECT_EQ(f.attr(11, 5), 0x07);  // outside untouched
  EXPECT_EQ(f.attr(56, 15), 0x07);
  EXPECT_EQ(f.console.grid().cursor_col(), 13);
  EXPECT_EQ(f.console.grid().cursor_row(), 6);
  // 132 is 128 plus 4: the foreground becomes 4 and the extra bit shows as 0x80, so 0x70 becomes
  // 0xF4.
  f.console.set_text_colour(132);
  f.console.write_window("x");
  EXPECT_EQ(f.attr(13, 6), 0xF4);  // blinking red on light grey
}

struct WindowWriteCase {
  const char* name;
  std::string text;
  int col, row;
  std::vector<std::pair<int, std::string>> rows;
};

// Window columns 11-20, rows 5-7.
const WindowWriteCase WINDOW_WRITE_CASES[] = {
    {"text", "abc", 14, 5, {{5, "          abc"}}},
    {"right edge wraps at once", "0123456789", 11, 6, {{5, "          0123456789"}}},
    {"CR to the left edge", "abc\rX", 12, 5, {{5, "          Xbc"}}},
    {"LF keeps the column", "ab\ncd", 15, 6, {{5, "          ab"}, {6, "            cd"}}},
    {"backspace stops at the left edge", "\b\bX", 12, 5, {{5, "          X"}}},
    {"backspace moves left", "ab\bX", 13, 5, {{5, "          aX"}}},
    {"LF below the bottom scrolls the window",
     "top\n\r2\n\r3\n\r4",
     12,
     7,
     {{5, "          2"}, {6, "          3"}, {7, "          4"}, {8, "outside"}}},
    {"wrap on the last cell scrolls",
     "\n\n" + std::string(10, 'z'),
     11,
     7,
     {{6, "          zzzzzzzzzz"}, {7, ""}}},
    {"bell draws nothing", "a\ab", 13, 5, {{5, "          ab"}}},
    {"other low bytes are glyphs", std::string("\x01\x00\x1b", 3), 14, 5, {{5, "          ☺ ←"}}},
};

// Row 8 holds "outside" first, so a scroll that spilled below the window's bottom row 7 would
// show.
TEST(TextWindow, WriteWindow) {
  for (const WindowWriteCase& c : WINDOW_WRITE_CASES) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f;
    f.console.write_text("\x1b[8;1Houtside");
    f.console.set_text_window(11, 5, 20, 7);
    f.console.write_window(c.text);
    EXPECT_EQ(f.console.grid().cursor_col(), c.col);
    EXPECT_EQ(f.console.grid().cursor_row(), c.row);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(f.row(row), text) << "row " << row;
  }
}

TEST(TextWindow, BellsRing) {
  ConsoleFixture f;
  f.console.write_window("\a\a");
  EXPECT_EQ(f.console.beeps(), 2);
}

// ESC[44m shows up as background 1, so the whole screen is 0x17; the scroll fills the window's new
// row with background 2, 0x27, and leaves columns 10 and 21 alone.
TEST(TextWindow, ScrollingTakesTheWindowColoursAndSparesTheRest) {
  ConsoleFixture f;
  f.console.write_text("\x1b[44m\x1b[2J");
  f.console.set_text_window(11, 5, 20, 6);
  f.console.set_text_background(2);
  f.console.write_window("\n\n");
  EXPECT_EQ(f.attr(11, 6), 0x27);
  EXPECT_EQ(f.attr(20, 6), 0x27);
  EXPECT_EQ(f.attr(21, 6), 0x17);
  EXPECT_EQ(f.attr(10, 6), 0x17);
}

TEST(TextWindow, CursorLeftOutsideIsBroughtIntoTheWindow) {
  ConsoleFixture f;
  f.console.set_text_window(11, 5, 20, 7);
  f.console.write_text("\x1b[1;1H");
  f.console.write_window("x");
  EXPECT_EQ(f.glyph(11, 5), 'x');
}

// The box is 17 rows of 49 bytes and the window is 49 columns by 18 rows, so each line wraps onto
// the next and the cursor ends at the start of row 21 without scrolling.
TEST(TextWindow, HelpBoxFillsSeventeenRowsWithoutScrolling) {
  ConsoleFixture f;
  f.console.set_text_window(17, 4, 65, 21);
  f.console.write_window(content::ARTICLE_HELP_BOX);
  // row gives UTF-8, so ╔ counts three bytes after 17 blank columns.
  EXPECT_EQ(f.row(5).substr(0, 16 + 1 + 3), std::string(16, ' ') + " ╔");
  EXPECT_EQ(f.glyph(18, 5), 0xC9);
  EXPECT_EQ(f.glyph(64, 19), 0xBC);
  EXPECT_EQ(f.console.grid().cursor_col(), 17);
  EXPECT_EQ(f.console.grid().cursor_row(), 21);
  // One row shorter, and the wrap after the last character scrolls it up.
  ConsoleFixture g;
  // Rows 4 to 20 hold only 17 rows, so the wrap after the last cell scrolls once and the top
  // corner rises from row 5 to row 4.
  g.console.set_text_window(17, 4, 65, 20);
  g.console.write_window(content::ARTICLE_HELP_BOX);
  EXPECT_EQ(g.glyph(18, 4), 0xC9);
}

TEST(TextWindow, FormattedWriteTakesTheTextForPercentS) {
  ConsoleFixture f;
  f.console.write_window_formatted("<%s>", "name%s");
  EXPECT_EQ(f.row(1), "<name%s>");
}

// Cells are saved row by row, glyph then attribute: ESC[1;31m gives 0x0C, red 4 plus the bold bit
// 8, and the untouched row 3 is blank on 0x07.
TEST(TextWindow, SaveAndRestoreTwoBytesACell) {
  ConsoleFixture f;
  f.console.write_text("\x1b[2;3H\x1b[1;31mAB");
  std::vector<uint8_t> buffer(2 * 2 * 2);
  f.console.save_rect(3, 2, 4, 3, buffer.data());
  EXPECT_EQ(buffer, (std::vector<uint8_t>{'A', 0x0C, 'B', 0x0C, ' ', 0x07, ' ', 0x07}));
  f.console.write_text("\x1b[2J");
  f.console.restore_rect(3, 2, 4, 3, buffer.data());
  EXPECT_EQ(f.row(2), "  AB");
  EXPECT_EQ(f.attr(4, 2), 0x0C);
}

}  // namespace
