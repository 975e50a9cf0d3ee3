#include "console/glyph_map.h"

#include <string_view>

namespace console {
namespace {

using namespace std::string_view_literals;

// The nearest ASCII character of every glyph, sixteen a row; 0x20-0x7E are
// themselves.
constexpr std::string_view LOW_ASCII =
    " oo******oo*****"   // 00 faces, card suits, bullets, circles, music
    "><|!PS-|^v><L-^v";  // 10 pointers, arrows, pilcrow, section
constexpr std::string_view HIGH_ASCII =
    "CueaaaaceeeiiiAA"   // 80 accented letters
    "EaAooouuyOUcLYPf"   // 90 accented letters, currencies
    "aiounNao?--%%!<>"   // A0 accented letters, fractions, guillemets
    "###|++++++|+++++"   // B0 shades, box drawing
    "++++-++++++++-++"   // C0 box drawing
    "+++++++++++#####"   // D0 box drawing, blocks
    "aBGpSsutFTOd8pen"   // E0 Greek letters, maths
    "=+><()/~o..vn2# ";  // F0 maths, degree, square, no-break space

// VT100 line-drawing names for 0xB0-0xDF; 0 where the set has nothing alike.
// Double lines are drawn single.
constexpr std::string_view BOX_NAMES =
    "aaaxuuukkuxkjjjk"         // B0 shades as the checkerboard, then B3-BF
    "mvwtqnttmlvwtqnv"         // C0
    "vwwmmllnnjl0\0\0\0\0"sv;  // D0, the full block as the solid block

static_assert(LOW_ASCII.size() == 0x20 && HIGH_ASCII.size() == 0x80 && BOX_NAMES.size() == 0x30);

// The ASCII character closest in looks to a glyph: '+' for corners and
// crossings, '-' and '|' for lines, '#' for shades and blocks.
char nearest_ascii(uint8_t glyph) {
  if (glyph < 0x20) return LOW_ASCII[glyph];
  if (glyph == 0x7F) return '^';  // house
  if (glyph < 0x80) return static_cast<char>(glyph);
  return HIGH_ASCII[glyph - 0x80];
}

// The name (a VT100 line-drawing character, as acsc uses) of the line-drawing
// character that shows a glyph, or 0 when none does.
char line_drawing_name(uint8_t glyph) {
  if (glyph >= 0xB0 && glyph <= 0xDF) return BOX_NAMES[glyph - 0xB0];
  switch (glyph) {
    case 0x04:  // diamond
      return '`';
    case 0x07:  // bullets
    case 0xF9:
    case 0xFA:
      return '~';
    case 0x18:  // arrows
      return '-';
    case 0x19:
      return '.';
    case 0x1A:
      return '+';
    case 0x1B:
      return ',';
    case 0x9C:  // pound
      return '}';
    case 0xE3:  // pi
      return '{';
    case 0xF1:  // plus-minus
      return 'g';
    case 0xF2:  // greater-than or equal
      return 'z';
    case 0xF3:  // less-than or equal
      return 'y';
    case 0xF8:  // degree
      return 'f';
  }
  return 0;
}

}  // namespace

GlyphTable make_glyph_table(const LocaleSpellings& locale, std::string_view acsc) {
  std::array<char, 128> drawn_by{};  // line-drawing name to the character that draws it
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto name = static_cast<unsigned char>(acsc[i]);
    if (name < drawn_by.size()) drawn_by[name] = acsc[i + 1];
  }
  GlyphTable table{};
  for (int glyph = 0; glyph < 256; ++glyph) {
    GlyphBytes& out = table[glyph];
    const std::string& spelled = locale[glyph];
    const char name = line_drawing_name(static_cast<uint8_t>(glyph));
    if (!spelled.empty() && spelled.size() <= out.bytes.size()) {
      for (std::size_t i = 0; i < spelled.size(); ++i) out.bytes[i] = spelled[i];
      out.size = static_cast<uint8_t>(spelled.size());
    } else if (name != 0 && drawn_by[static_cast<unsigned char>(name)] != 0) {
      out.bytes[0] = drawn_by[static_cast<unsigned char>(name)];
      out.size = 1;
      out.line_drawing = true;
    } else {
      out.bytes[0] = nearest_ascii(static_cast<uint8_t>(glyph));
      out.size = 1;
    }
  }
  return table;
}

}  // namespace console
