#pragma once
#include <cstdint>
#include <string_view>

#include "console/screen_grid.h"

namespace console {

// The console's one text window and its colours, drawn straight into the
// grid. Window output clips to the window and scrolls it, never the screen.
class TextWindow {
 public:
  explicit TextWindow(ScreenGrid& grid) : grid_(grid) {}

  // An invalid rectangle changes nothing; a valid one takes the cursor to its
  // top-left cell.
  void set_window(const Rect& rect);
  // Foreground 0-15, plus 128 for blinking.
  void set_colour(int colour);
  // Background 0-7.
  void set_background(int colour);
  void clear();
  // Returns the number of bell bytes met.
  int write(std::string_view bytes);

  const Rect& window() const { return window_; }

 private:
  void put_glyph(uint8_t glyph);
  void next_row(int col);

  ScreenGrid& grid_;
  Rect window_ = WHOLE_SCREEN;
  uint8_t attr_ = LIGHT_GREY_ON_BLACK;
};

// Bytes needed to save a rectangle: a character and an attribute per cell.
int rect_buffer_size(const Rect& rect);
// Both do nothing with a rectangle that does not fit the screen.
void save_rect(const ScreenGrid& grid, const Rect& rect, uint8_t* buffer);
void restore_rect(ScreenGrid& grid, const Rect& rect, const uint8_t* buffer);

}  // namespace console
