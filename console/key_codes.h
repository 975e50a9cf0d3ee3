#pragma once
#include <cstdint>

namespace console {

// The key bytes of the old console that the reader acts on. An extended key
// (a function or cursor key) comes as two bytes: EXTENDED, then its scan code.
constexpr uint8_t EXTENDED = 0x00;
constexpr uint8_t BACKSPACE = 0x08;
constexpr uint8_t ENTER = 0x0D;
// The ESC key; the same byte begins an escape sequence on standard output.
constexpr uint8_t ESC = 0x1B;

// Scan codes: the byte after EXTENDED.
namespace scan {
constexpr uint8_t F1 = 0x3B;
constexpr uint8_t F2 = 0x3C;
constexpr uint8_t F3 = 0x3D;
constexpr uint8_t F4 = 0x3E;
constexpr uint8_t F5 = 0x3F;
constexpr uint8_t F6 = 0x40;
constexpr uint8_t F7 = 0x41;
constexpr uint8_t F8 = 0x42;
constexpr uint8_t F9 = 0x43;
constexpr uint8_t F10 = 0x44;
constexpr uint8_t HOME = 0x47;
constexpr uint8_t UP = 0x48;
constexpr uint8_t PAGE_UP = 0x49;
constexpr uint8_t LEFT = 0x4B;
constexpr uint8_t RIGHT = 0x4D;
constexpr uint8_t END = 0x4F;
constexpr uint8_t DOWN = 0x50;
constexpr uint8_t PAGE_DOWN = 0x51;
constexpr uint8_t INSERT = 0x52;
constexpr uint8_t DELETE = 0x53;
}  // namespace scan

}  // namespace console
