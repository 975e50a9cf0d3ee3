#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "console/capabilities.h"
#include "console/cursor_move.h"
#include "console/screen_grid.h"
#include "console/sgr.h"

namespace console {

// How a cell looks on the terminal: the glyph that stands for its bytes
// (bits 24-31) and its packed rendition. Cells that look the same need no
// bytes; a blank's rendition holds only its background.
uint32_t cell_look(Cell cell, const Capabilities& caps);

// A look's packed rendition, the pen that writes it.
constexpr uint32_t LOOK_RENDITION = 0xFFFFFF;

// Whether writing a blank cell that looks so needs no change of `pen`.
inline bool suits_blank(uint32_t pen, uint32_t look) {
  return pen != UNKNOWN_PEN && (pen & PACKED_BLANK_PART) == (look & PACKED_BLANK_PART);
}

// What the terminal shows, as far as the presenter knows: the start of the
// next diff, and what the diff brings up to date.
struct TermState {
  std::array<uint32_t, SCREEN_CELLS> looks{};
  bool known = false;  // false: anything may be on the terminal (start, resize, return)
  Place cursor;
  uint32_t pen = UNKNOWN_PEN;
  int line_drawing = -1;  // in the line-drawing set: 1, 0, or -1 when not known
};

// The presenter's heart, a function of the terminal's state, the next frame
// and the capabilities alone: appends to `out` the bytes that make the
// terminal show `next`, its cursor included, and records that in `shown`.
void frame_diff(TermState& shown, const ScreenGrid& next, const Capabilities& caps,
                std::string& out);

}  // namespace console
