// What the presenter makes of real terminfo entries, and the shortest moves
// and renditions it picks with them.
#include "console/capabilities.h"

#include <gtest/gtest.h>

#include "console/cursor_move.h"
#include "console/sgr.h"
#include "support/terminal_sets.h"

namespace {

using console::Capabilities;
using console::ColourDepth;
using console::Place;
using testing_support::entry;

std::unique_ptr<Capabilities> caps_of(const std::string& type, int columns = 80, int rows = 25) {
  return std::make_unique<Capabilities>(console::make_capabilities(
      entry(type), console::centred(columns, rows), testing_support::utf8_spellings()));
}

TEST(Capabilities, ColourDepthAndDarkGreyByEntry) {
  struct Case {
    const char* type;
    ColourDepth depth;
    console::Rendition dark_grey;
  };
  for (const Case& c : {
           Case{"xterm-256color", ColourDepth::PALETTE, {240, 16}},
           Case{"xterm", ColourDepth::EIGHT, {7, 0, false, true}},
           // Its ncv says dim cannot go with colours; bold black is dark grey there.
           Case{"linux", ColourDepth::EIGHT, {0, 0, true}},
           Case{"vt100", ColourDepth::NONE, {0, 0, true}},
       }) {
    SCOPED_TRACE(c.type);
    const auto caps = caps_of(c.type);
    EXPECT_EQ(caps->depth, c.depth);
    EXPECT_EQ(console::unpack(caps->drawn[0x08]), c.dark_grey);
  }
}

// Above 7 a direct-colour entry's setaf takes a colour's red, green and
// blue, not a palette number.
TEST(Capabilities, DirectColourKeepsToTheEightAnsiColours) {
  console::Terminfo direct = entry("xterm-256color");
  direct.colours = 0x1000000;
  const auto caps = console::make_capabilities(direct, console::centred(80, 25),
                                               testing_support::utf8_spellings());
  EXPECT_EQ(caps.depth, ColourDepth::EIGHT);
}

TEST(Capabilities, MovesAreExpandedForWhereTheGridSits) {
  const auto exact = caps_of("vt100");
  EXPECT_EQ(exact->cup[0], "\x1b[1;1H");  // padding gone
  EXPECT_EQ(exact->cr, "\r");
  EXPECT_EQ(exact->home, "\x1b[H");
  EXPECT_TRUE(exact->last_column_is_edge);
  const auto centred = caps_of("xterm", 100, 30);
  EXPECT_EQ(centred->cup[0], "\x1b[3;11H");
  EXPECT_EQ(centred->hpa[80], "\x1b[90G");
  EXPECT_EQ(centred->cr, "");  // column 1 is not the terminal's first
  EXPECT_EQ(centred->home, "");
  EXPECT_FALSE(centred->el_any_background);
  EXPECT_FALSE(centred->last_column_is_edge);
}

TEST(Capabilities, RenditionsJoinAsParameters) {
  const auto caps = caps_of("xterm-256color");
  EXPECT_TRUE(caps->sgr_parameters);
  EXPECT_EQ(caps->fg[130], "38;5;130");
  EXPECT_EQ(caps->bold, "1");
}

// Moves from place to place on xterm at 80x25: the shortest the entry has.
TEST(ShortestMove, TakesTheFewestBytes) {
  const auto caps = caps_of("xterm");
  struct Case {
    Place from, to;
    const char* bytes;
  };
  for (const Case& c : {
           Case{{10, 5}, {11, 5}, "\x1b[C"},
           Case{{10, 5}, {9, 5}, "\b"},
           Case{{10, 5}, {7, 5}, "\b\b\b"},
           Case{{10, 5}, {1, 5}, "\r"},
           Case{{10, 5}, {10, 6}, "\n"},
           Case{{10, 5}, {1, 6}, "\n\r"},
           Case{{10, 5}, {10, 4}, "\x1b[A"},
           Case{{10, 5}, {70, 20}, "\x1b[20;70H"},
           Case{{}, {1, 1}, "\x1b[H"},
           Case{{}, {5, 3}, "\x1b[3;5H"},
           Case{{81, 5}, {1, 6}, "\n\r"},
       }) {
    SCOPED_TRACE(std::to_string(c.from.col) + "," + std::to_string(c.from.row) + " to " +
                 std::to_string(c.to.col) + "," + std::to_string(c.to.row));
    std::string bytes;
    console::append_move(bytes, c.from, c.to, *caps);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(console::move_cost(c.from, c.to, *caps), static_cast<int>(bytes.size()));
  }
}

// One SGR with what changes, or a reset when that is shorter or the only way.
TEST(ShortestRendition, SendsOnlyWhatChanges) {
  const auto palette = caps_of("xterm-256color");
  const auto eight = caps_of("xterm");
  const auto none = caps_of("vt100");
  struct Case {
    const Capabilities* caps;
    int from;  // an attribute, or -1 for a pen not known
    uint8_t to;
    const char* bytes;
  };
  for (const Case& c : {
           Case{palette.get(), -1, 0x07, "\x1b[0;38;5;248;48;5;16m"},
           Case{palette.get(), 0x07, 0x0F, "\x1b[38;5;231m"},
           Case{palette.get(), 0x07, 0x17, "\x1b[48;5;19m"},
           Case{palette.get(), 0x87, 0x07, "\x1b[25m"}, Case{eight.get(), 0x0F, 0x07, "\x1b[22m"},
           Case{eight.get(), 0x07, 0x0E, "\x1b[1;33m"}, Case{eight.get(), 0x08, 0x0F, "\x1b[22;1m"},
           Case{eight.get(), 0x1F, 0x40, "\x1b[0;30;41m"},
           Case{none.get(), 0x07, 0x1F, "\x1b[1;7m"},
           Case{none.get(), 0x1F, 0x07, "\x1b[0m"},  // no 22 or 27 without colours
           Case{none.get(), 0x07, 0x02, ""},         // colours it cannot show
       }) {
    SCOPED_TRACE(testing::Message() << std::hex << c.from << " to " << int(c.to));
    std::string bytes;
    const uint32_t from = c.from < 0 ? console::UNKNOWN_PEN : c.caps->drawn[c.from];
    console::append_sgr(bytes, from, c.caps->drawn[c.to], *c.caps);
    EXPECT_EQ(bytes, c.bytes);
  }
}

}  // namespace
