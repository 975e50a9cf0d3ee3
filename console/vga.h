#pragma once
#include <array>
#include <cstdint>

// The colour text console's attribute byte and its colour order.
namespace console::vga {

// Bits 0-3 the foreground (bit 3 bright), bits 4-6 the background, bit 7 blink.
constexpr uint8_t FOREGROUND = 0x0F;
constexpr uint8_t BRIGHT = 0x08;
constexpr uint8_t BACKGROUND = 0x70;
constexpr uint8_t BLINK = 0x80;
constexpr int BACKGROUND_SHIFT = 4;

// The console's colour numbers: blue before red, the reverse of ANSI's order.
enum Colour : uint8_t {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHT_GREY,
  DARK_GREY,
  LIGHT_BLUE,
  LIGHT_GREEN,
  LIGHT_CYAN,
  LIGHT_RED,
  LIGHT_MAGENTA,
  YELLOW,
  WHITE,
};

// ANSI's colour order (black, red, green, yellow, ...) to the console's and
// back: swapping bits 0 and 2 is its own inverse.
constexpr std::array<uint8_t, 8> ANSI_ORDER = {BLACK, RED,     GREEN, BROWN,
                                               BLUE,  MAGENTA, CYAN,  LIGHT_GREY};

constexpr int foreground(uint8_t attr) {
  return attr & FOREGROUND;
}
constexpr int background(uint8_t attr) {
  return (attr & BACKGROUND) >> BACKGROUND_SHIFT;
}
constexpr bool blinks(uint8_t attr) {
  return (attr & BLINK) != 0;
}

}  // namespace console::vga
