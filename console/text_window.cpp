/*
 * Writes text into a rectangle of the shared ScreenGrid, keeping the grid's cursor inside that
 * window, wrapping at its right edge and scrolling only its rows. The colour is one attribute
 * byte; set_colour and set_background each rewrite only their own bits of it. save_rect and
 * restore_rect copy a rectangle's cells to and from a flat byte buffer.
 */
#include "console/text_window.h"

#include <algorithm>

#include "console/vga.h"

namespace console {

void TextWindow::set_window(const Rect& rect) {
  if (!fits_screen(rect)) return;
  window_ = rect;
  grid_.move_cursor(rect.left, rect.top);
}

void TextWindow::set_colour(int colour) {
  // Keeps the background bits and takes foreground and blink from colour: attr 0x17 with colour
  // 0x8E gives 0x10 | 0x8E = 0x9E.
  attr_ =
      static_cast<uint8_t>((attr_ & vga::BACKGROUND) | (colour & (vga::BLINK | vga::FOREGROUND)));
}

void TextWindow::set_background(int colour) {
  // Only bits 0-2 of colour survive the mask: colour 9 shifts to 0x90 and becomes 0x10.
  attr_ = static_cast<uint8_t>((attr_ & ~vga::BACKGROUND) |
                               ((colour << vga::BACKGROUND_SHIFT) & vga::BACKGROUND));
}

void TextWindow::clear() {
  grid_.fill(window_, {' ', attr_});
  grid_.move_cursor(window_.left, window_.top);
}

int TextWindow::write(std::string_view bytes) {
  int beeps = 0;
  // Standard output may have left the shared cursor outside the window.
  grid_.move_cursor(std::clamp(grid_.cursor_col(), window_.left, window_.right),
                    std::clamp(grid_.cursor_row(), window_.top, window_.bottom));
  for (char ch : bytes) {
    const int col = grid_.cursor_col();
    const int row = grid_.cursor_row();
    switch (static_cast<uint8_t>(ch)) {
      case '\a':
        ++beeps;
        break;
      case '\b':
        // Backspace stops at the window's left edge and never goes back to the row above.
        if (col > window_.left) grid_.move_cursor(col - 1, row);
        break;
      case '\n':
        // A line feed keeps the column; only '\r' returns to the left edge.
        next_row(col);
        break;
      case '\r':
        grid_.move_cursor(window_.left, row);
        break;
      default:
        put_glyph(static_cast<uint8_t>(ch));
    }
  }
  return beeps;
}

void TextWindow::put_glyph(uint8_t glyph) {
  const int col = grid_.cursor_col();
  grid_.at(col, grid_.cursor_row()) = {glyph, attr_};
  // Writing in the right column wraps to the left edge of the next row, scrolling when on the
  // bottom row.
  if (col < window_.right)
    grid_.move_cursor(col + 1, grid_.cursor_row());
  else
    next_row(window_.left);
}

// Moves to `col` on the next row, scrolling the window when already on its
// bottom row.
void TextWindow::next_row(int col) {
  const int row = grid_.cursor_row();
  if (row == window_.bottom) grid_.scroll_up(window_, {' ', attr_});
  // After a scroll the cursor stays on the bottom row.
  grid_.move_cursor(col, std::min(row + 1, window_.bottom));
}

int rect_buffer_size(const Rect& rect) {
  // Two bytes per cell, so the buffer given to save_rect or restore_rect must hold at least this
  // many.
  return rect.width() * rect.height() * 2;
}

void save_rect(const ScreenGrid& grid, const Rect& rect, uint8_t* buffer) {
  if (!fits_screen(rect)) return;
  // Row by row, glyph then attribute for each cell: the same order restore_rect reads.
  for (int row = rect.top; row <= rect.bottom; ++row)
    for (int col = rect.left; col <= rect.right; ++col) {
      *buffer++ = grid.at(col, row).glyph;
      *buffer++ = grid.at(col, row).attr;
    }
}

void restore_rect(ScreenGrid& grid, const Rect& rect, const uint8_t* buffer) {
  if (!fits_screen(rect)) return;
  for (int row = rect.top; row <= rect.bottom; ++row)
    for (int col = rect.left; col <= rect.right; ++col) {
      grid.at(col, row).glyph = *buffer++;
      grid.at(col, row).attr = *buffer++;
    }
}

}  // namespace console
