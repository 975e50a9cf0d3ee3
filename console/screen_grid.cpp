/*
 * Cell-level grid edits: a bounds check for rectangles, cursor placement clamped to 80x25, filling
 * a rectangle, and a one-row scroll inside one.
 */
#include "console/screen_grid.h"

#include <algorithm>

namespace console {

bool fits_screen(const Rect& rect) {
  return rect.left >= 1 && rect.top >= 1 && rect.right <= SCREEN_COLUMNS &&
         rect.bottom <= SCREEN_ROWS && rect.left <= rect.right && rect.top <= rect.bottom;
}

void ScreenGrid::move_cursor(int col, int row) {
  col_ = std::clamp(col, 1, SCREEN_COLUMNS);
  row_ = std::clamp(row, 1, SCREEN_ROWS);
}

void ScreenGrid::fill(const Rect& rect, Cell cell) {
  for (int row = rect.top; row <= rect.bottom; ++row)
    std::fill(&at(rect.left, row), &at(rect.right, row) + 1, cell);
}

void ScreenGrid::scroll_up(const Rect& rect, Cell blank) {
  // Going top down copies each row before it is overwritten.
  for (int row = rect.top; row < rect.bottom; ++row)
    for (int col = rect.left; col <= rect.right; ++col) at(col, row) = at(col, row + 1);
  fill({rect.left, rect.bottom, rect.right, rect.bottom}, blank);
}

}  // namespace console
