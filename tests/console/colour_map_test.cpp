// The one mapping of the console's attributes to a terminal, at every depth.
#include "console/colour_map.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using console::ColourDepth;
using console::Rendition;

constexpr ColourDepth PALETTE = ColourDepth::PALETTE;
constexpr ColourDepth SIXTEEN = ColourDepth::SIXTEEN;
constexpr ColourDepth EIGHT = ColourDepth::EIGHT;
constexpr ColourDepth NONE = ColourDepth::NONE;

struct Case {
  uint8_t attr;
  ColourDepth depth;
  bool has_dim;
  Rendition want;  // fg, bg, bold, dim, blink, reverse
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "attr " << std::hex << int(c.attr) << " depth " << int(c.depth) << " dim " << c.has_dim;
}

// clang-format off
const Case CASES[] = {
    // Light grey on black, the console's own colours.
    Case{0x07, PALETTE, true, {248, 16}},
    Case{0x07, SIXTEEN, true, {7, 0}},
    Case{0x07, EIGHT, true, {7, 0}},
    Case{0x07, NONE, true, {}},
    // White: bright light grey.
    Case{0x0F, PALETTE, true, {231, 16}},
    Case{0x0F, SIXTEEN, true, {15, 0}},
    Case{0x0F, EIGHT, true, {7, 0, true}},
    Case{0x0F, NONE, true, {0, 0, true}},
    // Brown is VGA's #AA5500, not the palette's olive.
    Case{0x06, PALETTE, true, {130, 16}},
    Case{0x06, SIXTEEN, true, {3, 0}},
    Case{0x06, EIGHT, true, {3, 0}},
    // Dark grey: light grey dimmed where bold black might stay black.
    Case{0x08, PALETTE, true, {240, 16}},
    Case{0x08, SIXTEEN, true, {8, 0}},
    Case{0x08, EIGHT, true, {7, 0, false, true}},
    Case{0x08, EIGHT, false, {0, 0, true}},
    Case{0x78, EIGHT, true, {7, 7, false, true}},
    Case{0x08, NONE, true, {0, 0, true}},
    // Yellow on blue: the console's order is not ANSI's.
    Case{0x1E, PALETTE, true, {227, 19}},
    Case{0x1E, SIXTEEN, true, {11, 4}},
    Case{0x1E, EIGHT, true, {3, 4, true}},
    Case{0x1E, NONE, true, {0, 0, true, false, false, true}},
    // Blinking light red on black.
    Case{0x8C, PALETTE, true, {203, 16, false, false, true}},
    Case{0x8C, SIXTEEN, true, {9, 0, false, false, true}},
    Case{0x8C, EIGHT, true, {1, 0, true, false, true}},
    Case{0x8C, NONE, true, {0, 0, true, false, true}},
    // Black on red, black on black.
    Case{0x40, PALETTE, true, {16, 124}},
    Case{0x40, SIXTEEN, true, {0, 1}},
    Case{0x40, EIGHT, true, {0, 1}},
    Case{0x40, NONE, true, {0, 0, false, false, false, true}},
    Case{0x00, EIGHT, true, {0, 0}},
    // Cyan on magenta, green on brown.
    Case{0x53, PALETTE, true, {37, 127}},
    Case{0x53, EIGHT, true, {6, 5}},
    Case{0x62, SIXTEEN, true, {2, 3}},
};
// clang-format on

TEST(ColourMap, DrawsTheAttributeSo) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::PrintToString(c));
    EXPECT_EQ(console::rendition(c.attr, c.depth, c.has_dim), c.want);
    EXPECT_EQ(console::unpack(console::pack(c.want)), c.want);
  }
}

// A blank shows its background and nothing of its foreground or blinking.
TEST(BlankRendition, KeepsOnlyTheBackground) {
  const auto blank = [](uint8_t attr, ColourDepth depth) {
    const uint32_t drawn = console::pack(console::rendition(attr, depth, false));
    return console::unpack(drawn & console::PACKED_BLANK_PART);
  };
  EXPECT_EQ(blank(0x9E, PALETTE), (Rendition{0, 19}));
  EXPECT_EQ(blank(0x0F, EIGHT), (Rendition{0, 0}));
  EXPECT_EQ(blank(0x1F, NONE), (Rendition{0, 0, false, false, false, true}));
  EXPECT_EQ(blank(0x07, NONE), Rendition{});
}

}  // namespace
