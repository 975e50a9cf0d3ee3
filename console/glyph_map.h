#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// How one code page 437 glyph reaches the terminal.
struct GlyphBytes {
  std::array<char, 4> bytes{};
  uint8_t size = 0;
  bool line_drawing = false;  // sent in the terminal's line-drawing character set
  bool operator==(const GlyphBytes&) const = default;
};

using GlyphTable = std::array<GlyphBytes, 256>;

// For each glyph: how the user's locale spells it, empty where it cannot
// (the caller asks the locale; in UTF-8 every glyph has a spelling).
using LocaleSpellings = std::array<std::string, 256>;

// Each glyph as the locale spells it; otherwise, box drawing, shades and a
// few symbols from the terminal's line-drawing set (`acsc`: terminfo's pairs
// of line-drawing name and the character that draws it, empty without one);
// otherwise the nearest ASCII character.
GlyphTable make_glyph_table(const LocaleSpellings& locale, std::string_view acsc);

}  // namespace console
