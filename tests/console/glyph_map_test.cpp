// How glyphs reach terminals in UTF-8 and in other locales.
#include "console/glyph_map.h"

#include <gtest/gtest.h>
#include <locale.h>

#include "console/terminfo.h"
#include "support/terminal_sets.h"

namespace {

using testing_support::ascii_spellings;
using testing_support::utf8_spellings;

// VT100's line-drawing names as xterm draws them (no block), and as screen
// does (with the block).
constexpr const char* XTERM_ACSC = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr const char* SCREEN_ACSC =
    "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

struct Case {
  const char* locale;  // "utf8" or "ascii"
  const char* acsc;
  uint8_t glyph;
  const char* bytes;
  bool line_drawing;
};

// clang-format off
const Case CASES[] = {
    // UTF-8: every glyph exactly, never the line-drawing set.
    Case{"utf8", XTERM_ACSC, 0xC9, "\u2554", false},
    Case{"utf8", XTERM_ACSC, 0xB0, "\u2591", false},
    Case{"utf8", XTERM_ACSC, 0x01, "\u263A", false},
    Case{"utf8", XTERM_ACSC, 0x00, " ", false},
    Case{"utf8", XTERM_ACSC, 'A', "A", false},
    // ASCII with a line-drawing set: double lines drawn single, shades as
    // the checkerboard, the block where the set has one.
    Case{"ascii", XTERM_ACSC, 0xC9, "l", true},
    Case{"ascii", XTERM_ACSC, 0xCD, "q", true},
    Case{"ascii", XTERM_ACSC, 0xBA, "x", true},
    Case{"ascii", XTERM_ACSC, 0xCE, "n", true},
    Case{"ascii", XTERM_ACSC, 0xB0, "a", true},
    Case{"ascii", XTERM_ACSC, 0xB2, "a", true},
    Case{"ascii", XTERM_ACSC, 0xDB, "#", false},
    Case{"ascii", SCREEN_ACSC, 0xDB, "0", true},
    Case{"ascii", XTERM_ACSC, 0xF8, "f", true},
    Case{"ascii", "lQ", 0xDA, "Q", true},  // the terminal's own character for a corner
    // ASCII without one: the nearest character.
    Case{"ascii", "", 0xC9, "+", false},
    Case{"ascii", "", 0xCD, "-", false},
    Case{"ascii", "", 0xB3, "|", false},
    Case{"ascii", "", 0xB1, "#", false},
    Case{"ascii", "", 0xDC, "#", false},
    Case{"ascii", XTERM_ACSC, 0x82, "e", false},
    Case{"ascii", XTERM_ACSC, 0x01, "o", false},
    Case{"ascii", XTERM_ACSC, 0xFF, " ", false},
    Case{"ascii", XTERM_ACSC, 'q', "q", false},
};
// clang-format on

TEST(GlyphMap, SendsTheGlyphSo) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message()
                 << c.locale << " acsc \"" << c.acsc << "\" glyph " << std::hex << int(c.glyph));
    const auto table = console::make_glyph_table(
        std::string(c.locale) == "utf8" ? utf8_spellings() : ascii_spellings(), c.acsc);
    const console::GlyphBytes& got = table[c.glyph];
    EXPECT_EQ(std::string(got.bytes.data(), got.size), c.bytes);
    EXPECT_EQ(got.line_drawing, c.line_drawing);
  }
}

// Whatever the locale, no glyph becomes a control byte.
TEST(GlyphMap, NothingIsSentAsAControlByte) {
  const auto table = console::make_glyph_table(ascii_spellings(), "");
  for (int glyph = 0; glyph < 256; ++glyph) {
    ASSERT_EQ(table[glyph].size, 1) << glyph;
    const auto byte = static_cast<unsigned char>(table[glyph].bytes[0]);
    EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << glyph;
  }
}

// The locale is asked, not assumed: C spells ASCII only, C.UTF-8 everything
// in one column.
TEST(LocaleSpellings, FollowTheLocale) {
  for (const auto& [name, spelled] : {std::pair{"C", 96}, std::pair{"C.UTF-8", 256}}) {
    const locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
    ASSERT_NE(locale, nullptr) << name;
    const locale_t before = uselocale(locale);
    const console::LocaleSpellings spellings = console::locale_spellings();
    uselocale(before);
    freelocale(locale);
    int count = 0;
    for (const std::string& s : spellings) count += !s.empty();
    EXPECT_EQ(count, spelled) << name;
  }
}

}  // namespace
