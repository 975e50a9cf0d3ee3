#pragma once
#include <random>

#include "console/screen_grid.h"

namespace testing_support {

// Frames with the texture of the issue's: runs of one attribute, blanks in
// several backgrounds, box drawing, shades and letters; sometimes a few
// cells changed, sometimes most of the screen.
inline console::ScreenGrid next_frame(const console::ScreenGrid& before, std::mt19937& random) {
  static constexpr uint8_t GLYPHS[] = {' ',  ' ',  ' ',  0,    'A',  'q',  '~',  0xB0, 0xB1, 0xB3,
                                       0xBA, 0xC4, 0xC9, 0xCD, 0xDB, 0xDF, 0xFF, 0x01, 0x82, 0xE0};
  static constexpr uint8_t ATTRS[] = {0x07, 0x07, 0x0F, 0x08, 0x00, 0x1F, 0x4E,
                                      0x30, 0x8C, 0x06, 0x70, 0x17, 0x88, 0x2A};
  console::ScreenGrid frame = before;
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int runs = pick(3) == 0 ? 400 : 1 + pick(12);
  for (int i = 0; i < runs; ++i) {
    const uint8_t attr = ATTRS[pick(sizeof ATTRS)];
    const int row = 1 + pick(console::SCREEN_ROWS);
    const int col = 1 + pick(console::SCREEN_COLUMNS);
    const int length = 1 + pick(pick(4) == 0 ? 80 : 8);
    for (int c = col; c < col + length && c <= console::SCREEN_COLUMNS; ++c)
      frame.at(c, row) = {GLYPHS[pick(sizeof GLYPHS)], attr};
  }
  frame.move_cursor(1 + pick(console::SCREEN_COLUMNS), 1 + pick(console::SCREEN_ROWS));
  return frame;
}

}  // namespace testing_support
