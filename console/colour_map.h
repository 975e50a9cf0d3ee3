#pragma once
#include <cstdint>

namespace console {

// How many colours the terminal shows the console's colours with.
enum class ColourDepth {
  NONE,     // none: bold for bright, reverse video for a background
  EIGHT,    // ANSI's eight: bold for bright
  SIXTEEN,  // ANSI's sixteen
  PALETTE,  // 256 or more: VGA's own colours from the palette
};

// How a cell is drawn, in the terminal's terms: colours by the numbers
// terminfo's setaf and setab take.
struct Rendition {
  uint8_t fg = 0;
  uint8_t bg = 0;
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Rendition&) const = default;
};

// The one mapping from the console's attribute byte to the terminal, used
// for the screen and for the frame left behind at the end alike. Without
// `has_dim` an eight-colour terminal shows dark grey as bold black.
Rendition rendition(uint8_t attr, ColourDepth depth, bool has_dim);

// A rendition in 20 bits, for comparing cells quickly: the foreground in bits
// 0-7, the background in bits 8-15, then bold, dim, blink and reverse.
constexpr uint32_t PACKED_BACKGROUND = 0xFF00;
constexpr uint32_t PACKED_REVERSE = 1u << 19;
// What of a rendition a blank cell shows: its background (reverse video
// without colours), nothing of the foreground.
constexpr uint32_t PACKED_BLANK_PART = PACKED_BACKGROUND | PACKED_REVERSE;
uint32_t pack(const Rendition& r);
Rendition unpack(uint32_t packed);

}  // namespace console
