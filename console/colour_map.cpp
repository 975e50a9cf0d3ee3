/*
 * Maps a VGA attribute byte to a terminal Rendition for one colour depth, and packs a Rendition
 * into 32 bits so that renditions compare as plain integers. pack puts the foreground in bits 0 to
 * 7, the background in bits 8 to 15, and the bold, dim and blink flags in bits 16 to 18, with
 * reverse at PACKED_REVERSE. unpack reads the same layout back.
 */
#include "console/colour_map.h"

#include <array>

#include "console/vga.h"

namespace console {
namespace {

// The VGA colours in the 256-colour palette; brown is #AA5500, not olive.
constexpr std::array<uint8_t, 16> VGA_PALETTE = {16,  19, 34, 37, 124, 127, 130, 248,
                                                 240, 63, 83, 87, 203, 207, 227, 231};

constexpr uint32_t BOLD = 1u << 16;
constexpr uint32_t DIM = 1u << 17;
constexpr uint32_t BLINK = 1u << 18;
constexpr uint32_t REVERSE = PACKED_REVERSE;

// The low three bits drop brightness before the reorder.
uint8_t ansi(int colour) {
  return vga::ANSI_ORDER[colour & 7];
}

}  // namespace

Rendition rendition(uint8_t attr, ColourDepth depth, bool has_dim) {
  const int fg = vga::foreground(attr);
  const int bg = vga::background(attr);
  const bool bright = (fg & vga::BRIGHT) != 0;
  Rendition r;
  r.blink = vga::blinks(attr);
  switch (depth) {
    case ColourDepth::PALETTE:
      r.fg = VGA_PALETTE[fg];
      r.bg = VGA_PALETTE[bg];
      break;
    case ColourDepth::SIXTEEN:
      // A bright foreground is the ANSI index plus 8; the background never is.
      r.fg = static_cast<uint8_t>(ansi(fg) + (bright ? 8 : 0));
      r.bg = ansi(bg);
      break;
    case ColourDepth::EIGHT:
      // Bold black is black where bold does not brighten: dark grey is
      // light grey dimmed, where the terminal can dim.
      if (fg == vga::DARK_GREY && has_dim) {
        r.fg = ansi(vga::LIGHT_GREY);
        r.dim = true;
      } else {
        r.fg = ansi(fg);
        // With eight colours, brightness shows only as bold.
        r.bold = bright;
      }
      r.bg = ansi(bg);
      break;
    case ColourDepth::NONE:
      r.bold = bright;
      // Without colours, any non-black background is drawn as reverse video.
      r.reverse = bg != vga::BLACK;
      break;
  }
  return r;
}

uint32_t pack(const Rendition& r) {
  return r.fg | (r.bg << 8) | (r.bold ? BOLD : 0) | (r.dim ? DIM : 0) | (r.blink ? BLINK : 0) |
         (r.reverse ? REVERSE : 0);
}

Rendition unpack(uint32_t packed) {
  Rendition r;
  r.fg = static_cast<uint8_t>(packed & 0xFF);
  r.bg = static_cast<uint8_t>((packed >> 8) & 0xFF);
  r.bold = (packed & BOLD) != 0;
  r.dim = (packed & DIM) != 0;
  r.blink = (packed & BLINK) != 0;
  r.reverse = (packed & REVERSE) != 0;
  return r;
}

}  // namespace console
