/*
 * Tests that the console's ANSI interpreter, fed through write_text, moves the cursor, draws text,
 * rings bells and sets colour attributes as each case expects. Every case runs on a fresh
 * ConsoleFixture, so no cursor, colour or half-read sequence carries over from the one before.
 * Later tests cover how clearing and scrolling colour the cells, show that standard output ignores
 * the text window and its colours, and check that a stream split at any byte draws the same
 * screen, so partial sequence state must survive between write_text calls.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/console_fixture.h"

using testing_support::ConsoleFixture;

namespace {

// Builds long inputs such as a full 80-column row or hundreds of parameter separators.
std::string repeat(char ch, int n) {
  return std::string(n, ch);
}

struct AnsiCase {
  const char* name;
  std::string input;
  // Both are 1-based. For example, "abc" leaves the cursor at column 4 of row 1.
  int col, row;                     // cursor afterwards
  // Keyed by 1-based row number. An empty string expects that row to read as blank.
  std::map<int, std::string> rows;  // rows that must read so (others unchecked)
  // Defaults to zero, so only cases that set it expect a bell.
  int beeps = 0;                    // bells rung
};

// Traced example, "full row then line feed skips a row": 80 x's fill row 1 and wrap the cursor to
// column 1 of row 2 at once. The line feed then moves it to row 3 and back to column 1, and "y"
// leaves it at column 2, row 3, with row 2 left blank.
const AnsiCase ANSI_CASES[] = {
    {"plain text", "abc", 4, 1, {{1, "abc"}}},
    {"line feed is CR LF", "ab\ncd", 3, 2, {{1, "ab"}, {2, "cd"}}},
    {"column 80 wraps at once", repeat('x', 80), 1, 2, {{1, repeat('x', 80)}, {2, ""}}},
    {"full row then line feed skips a row", repeat('x', 80) + "\ny", 2, 3, {{2, ""}, {3, "y"}}},
    {"line feed on row 25 scrolls", "top\x1b[25;1Hlast\n", 1, 25, {{24, "last"}, {25, ""}}},
    {"wrap on row 25 scrolls",
     "\x1b[2;1Htwo\x1b[25;80HZ",
     1,
     25,
     {{1, "two"}, {24, repeat(' ', 79) + "Z"}}},
    {"clear homes the cursor", "abc\x1b[5;5Hdef\x1b[2J", 1, 1, {{1, ""}, {5, ""}}},
    {"H row and column", "\x1b[5;10HX", 11, 5, {{5, "         X"}}},
    {"H row only goes to column 1", "\x1b[3;9H\x1b[7H", 1, 7, {}},
    {"H column only goes to row 1", "\x1b[9;9H\x1b[;12H", 12, 1, {}},
    {"H alone goes home", "\x1b[9;9H\x1b[H", 1, 1, {}},
    {"H clamps to the screen", "\x1b[99;200H", 80, 25, {}},
    {"H zero reads as one", "\x1b[9;9H\x1b[0;0H", 1, 1, {}},
    {"A moves up", "\x1b[5;4H\x1b[A", 4, 4, {}},
    {"1A moves up one", "\x1b[5;4H\x1b[1A", 4, 4, {}},
    {"A stops at row 1", "\x1b[1;4H\x1b[A", 4, 1, {}},
    {"B moves down", "\x1b[5;4H\x1b[B", 4, 6, {}},
    {"B stops at row 25", "\x1b[25;4H\x1b[B", 4, 25, {}},
    {"C moves right", "\x1b[5;4H\x1b[6C", 10, 5, {}},
    {"C alone moves one", "\x1b[5;4H\x1b[C", 5, 5, {}},
    {"C stops at column 80", "\x1b[5;10H\x1b[74C", 80, 5, {}},
    {"D moves left", "\x1b[5;40H\x1b[23D", 17, 5, {}},
    {"D alone moves one", "\x1b[5;40H\x1b[D", 39, 5, {}},
    {"255D goes to column 1", "\x1b[5;40H\x1b[255D", 1, 5, {}},
    {"save, line feed, restore",
     "\x1b[5;10Hab\x1b[s\n\x1b[uc",
     13,
     5,
     {{5, "         abc"}, {6, ""}}},
    {"restore without save goes home", "\x1b[5;10H\x1b[u", 1, 1, {}},
    {"low bytes are drawn", "\x01\x02\x0f\x10\x13\x1d", 7, 1, {{1, "☺☻☼►‼↔"}}},
    {"high bytes are drawn", "\xc9\xcd\xbb\xb0\xdb\xe1", 7, 1, {{1, "╔═╗░█ß"}}},
    {"CR goes to column 1", "abc\rX", 2, 1, {{1, "Xbc"}}},
    {"backspace moves left", "abc\bX", 4, 1, {{1, "abX"}}},
    {"stray ESC is dropped alone", "\x1bXab", 4, 1, {{1, "Xab"}}},
    {"unknown final letter is dropped", "\x1b[5Zab", 3, 1, {{1, "ab"}}},
    {"private sequence is dropped", "\x1b[?25hab", 3, 1, {{1, "ab"}}},
    {"J other than 2 changes nothing", "abc\x1b[0J\x1b[J", 4, 1, {{1, "abc"}}},
    {"absurd parameter is clamped", "\x1b[99999999999999999999999C", 80, 1, {}},
    {"control byte cuts a sequence short", "\x1b[12\nab", 3, 2, {{2, "ab"}}},
    {"high byte cuts a sequence short", "\x1b[1\xc4x", 3, 1, {{1, "─x"}}},
    {"many parameters",
     "\x1b[" + repeat(';', 500) + "1;" + repeat('9', 300) + "mok",
     3,
     1,
     {{1, "ok"}}},
    // Control bytes.
    {"TAB draws blanks up to column 9", "abcdefghij\r\tY", 10, 1, {{1, "        Yj"}}},
    {"TAB in column 9 goes on to 17", "12345678\tY", 18, 1, {{1, "12345678        Y"}}},
    {"TAB in column 80 wraps and stops", "\x1b[3;78H\tY", 2, 4, {{4, "Y"}}},
    {"BEL draws nothing and rings", "a\ab\a", 3, 1, {{1, "ab"}}, 2},
    {"DEL is drawn as its glyph", "a\177b", 4, 1, {{1, "a⌂b"}}},  // \177 is 0x7F
    {"ESC then a control byte runs it", "\x1b\nab", 3, 2, {{1, ""}, {2, "ab"}}},
    {"ESC inside a sequence starts another", "\x1b[5\x1b[3Cx", 5, 1, {{1, "   x"}}},
    {"ESC ESC [ is one sequence", "\x1b\x1b[3Cx", 5, 1, {{1, "   x"}}},
    // Intermediate bytes (0x20-0x2F) and private markers (< = > ?): ignored whole.
    {"space intermediate", "\x1b[5 Cab", 3, 1, {{1, "ab"}}},
    {"intermediate before a clear", "abc\x1b[2$J", 4, 1, {{1, "abc"}}},
    {"intermediate alone", "\x1b[!pab", 3, 1, {{1, "ab"}}},
    {"< marker", "\x1b[<5Cab", 3, 1, {{1, "ab"}}},
    {"= marker", "\x1b[=5Cab", 3, 1, {{1, "ab"}}},
    {"> marker", "\x1b[>5Cab", 3, 1, {{1, "ab"}}},
    {"marker after the parameters", "\x1b[5?Cab", 3, 1, {{1, "ab"}}},
    // Finals: f is H; J takes only its first parameter; the rest are dropped.
    {"f row and column", "\x1b[5;10fX", 11, 5, {{5, "         X"}}},
    {"f alone goes home", "\x1b[9;9H\x1b[f", 1, 1, {}},
    {"2J ignores further parameters", "abc\x1b[2;7J", 1, 1, {{1, ""}}},
    {"K is outside the set", "abc\x1b[K\x1b[1K\x1b[2K", 4, 1, {{1, "abc"}}},
    {"@ final is dropped", "\x1b[@ab", 3, 1, {{1, "ab"}}},
    {"~ final is dropped", "\x1b[2~ab", 3, 1, {{1, "ab"}}},
    {"` final is dropped", "\x1b[5`ab", 3, 1, {{1, "ab"}}},
    {"0C moves one", "\x1b[5;4H\x1b[0C", 5, 5, {}},
    {"C takes only its first parameter", "\x1b[5;4H\x1b[2;9C", 6, 5, {}},
};

// SCOPED_TRACE labels any failure with the case name, since every case runs inside this one test.
TEST(Ansi, CursorRowsAndBells) {
  for (const AnsiCase& c : ANSI_CASES) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f;
    f.console.write_text(c.input);
    EXPECT_EQ(f.console.grid().cursor_col(), c.col);
    EXPECT_EQ(f.console.grid().cursor_row(), c.row);
    // Only the rows a case lists are compared, so cases with an empty map check only the cursor
    // and bells.
    for (const auto& [row, text] : c.rows) EXPECT_EQ(f.row(row), text) << "row " << row;
    // Checks the bell count too, so a case that expects no bells fails if any bell rings.
    EXPECT_EQ(f.console.beeps(), c.beeps);
  }
}

struct ColourCase {
  const char* input;
  // Traced example, "\x1b[0;5;35;46m" gives 0xB5: blink sets 0x80, ANSI cyan (46) is console
  // colour 3 in the background (0x30), and ANSI magenta (35) is console colour 5 (0x05).
  uint8_t attr;
};

// Attribute: foreground in bits 0-3 (console order: 1 blue, 4 red, 6 brown),
// background in bits 4-6, blink in bit 7.
const ColourCase COLOUR_CASES[] = {
    {"", 0x07},
    {"\x1b[0;5;35;46m", 0xB5},
    {"\x1b[1;33m", 0x0E},
    {"\x1b[33m", 0x06},
    {"\x1b[1;31m\x1b[32m", 0x0A},
    {"\x1b[31m\x1b[433m\x1b[44m", 0x14},
    {"\x1b[31;433;44m", 0x14},
    {"\x1b[1;5;37;41m\x1b[0;m", 0x07},
    {"\x1b[1;5;37;41m\x1b[m", 0x07},
    {"\x1b[1;5;37;41m\x1b[;m", 0x07},
    {"\x1b[1;37;40m", 0x0F},
    {"\x1b[47;30m", 0x70},
    {"\x1b[4;7;8;22m", 0x07},
    {"\x1b[5m", 0x87},
    {"\x1b[1;30m", 0x08},
    {"\x1b[1;5;33;44m\x1b[;1m", 0x0F},
    {"\x1b[31;39;49m", 0x04},
    {"\x1b[36;37m", 0x07},
    {"\x1b[1;34m\x1b[0;35m", 0x05},
    {"\x1b[42m\x1b[1 m", 0x27},
    {"\x1b[42m\x1b[?1m", 0x27},
};

TEST(Ansi, ColoursApplyLeftToRight) {
  for (const ColourCase& c : COLOUR_CASES) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    ConsoleFixture f;
    // The trailing "x" draws the cell at column 1, row 1 with whatever attribute the sequences
    // left. The empty input therefore checks the default of 0x07.
    f.console.write_text(std::string(c.input) + "x");
    // Sequences apply left to right. "\x1b[1;31m\x1b[32m" keeps bold (0x08) while green replaces
    // red as the foreground, giving 0x0A.
    EXPECT_EQ(f.attr(1, 1), c.attr);
  }
}

TEST(Ansi, ClearFillsWithTheCurrentBackground) {
  ConsoleFixture f;
  // The second clear, after the background returns to black, must repaint every cell the blue
  // clear coloured.
  f.console.write_text("junk\x1b[44m\x1b[2J\x1b[40m\x1b[2J");
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(f.attr(col, row), 0x07);
  f.console.write_text("\x1b[44m\x1b[2J");
  // Blue background is console colour 1, so 0x10 plus the light grey foreground 7 gives 0x17 in
  // the last cell.
  EXPECT_EQ(f.attr(80, 25), 0x17);
  EXPECT_EQ(f.glyph(80, 25), ' ');
}

TEST(Ansi, ScrolledInRowTakesTheCurrentColours) {
  ConsoleFixture f;
  // The line feed on row 25 scrolls, and the new bottom row takes green (console 2) as its
  // background, giving 0x27. The old bottom row moves up to row 24 with its 0x07.
  f.console.write_text("\x1b[25;1H\x1b[42m\n");
  EXPECT_EQ(f.attr(1, 25), 0x27);
  EXPECT_EQ(f.attr(80, 25), 0x27);
  EXPECT_EQ(f.attr(1, 24), 0x07);
}

TEST(Ansi, StandardOutputIgnoresTheTextWindow) {
  ConsoleFixture f;
  // The window and colours set here must affect neither where "\x1b[1;1H" lands nor the attribute
  // of what write_text draws.
  f.console.set_text_window(10, 10, 20, 12);
  f.console.set_text_colour(4);
  f.console.set_text_background(7);
  f.console.write_text("\x1b[1;1Habc");
  EXPECT_EQ(f.row(1), "abc");
  EXPECT_EQ(f.attr(1, 1), 0x07);
}

TEST(Ansi, FeedingInPiecesDrawsTheSameScreen) {
  const std::string stream =
      "\x1b[2J\x1b[0;1;33;44mHead\x1b[5;7Hline\n\x1b[s\n\x1b[u\x1b[255Dx\x1b[3Cy\x1b[12;80Hz";
  ConsoleFixture whole;
  whole.console.write_text(stream);
  // Cut runs from 0 to the full size inclusive, so both empty halves are tried. Each cut inside an
  // escape sequence makes the second call finish a sequence the first call began.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    ConsoleFixture pieces;
    pieces.console.write_text(stream.substr(0, cut));
    pieces.console.write_text(stream.substr(cut));
    // ASSERT stops at the first cut that differs, and the message names it.
    ASSERT_EQ(console::dump_text(pieces.console.grid()), console::dump_text(whole.console.grid()))
        << "cut at " << cut;
    ASSERT_EQ(console::dump_attributes(pieces.console.grid()),
              console::dump_attributes(whole.console.grid()));
  }
}

}  // namespace
