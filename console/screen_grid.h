#pragma once
#include <array>
#include <cstdint>

namespace console {

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// Attribute byte as the colour text console stores it: bits 0-3 foreground
// (bit 3 bright), bits 4-6 background, bit 7 blink.
constexpr uint8_t LIGHT_GREY_ON_BLACK = 0x07;

struct Cell {
  uint8_t glyph = ' ';
  uint8_t attr = LIGHT_GREY_ON_BLACK;
  bool operator==(const Cell&) const = default;
};

// An inclusive rectangle of cells, 1-based, column first.
struct Rect {
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool operator==(const Rect&) const = default;
};

constexpr Rect WHOLE_SCREEN{1, 1, SCREEN_COLUMNS, SCREEN_ROWS};

// True when the rectangle is ordered and lies inside the 80x25 screen.
bool fits_screen(const Rect& rect);

// The 80x25 cells and the one cursor that standard output and window output
// share. The cursor can never leave the screen.
class ScreenGrid {
 public:
  Cell& at(int col, int row) { return cells_[index(col, row)]; }
  const Cell& at(int col, int row) const { return cells_[index(col, row)]; }

  int cursor_col() const { return col_; }
  int cursor_row() const { return row_; }
  // Places the cursor, clamped to the screen.
  void move_cursor(int col, int row);

  void fill(const Rect& rect, Cell cell);
  // Moves the rows of the rectangle up one row; its bottom row becomes `blank`.
  void scroll_up(const Rect& rect, Cell blank);

 private:
  static int index(int col, int row) { return (row - 1) * SCREEN_COLUMNS + (col - 1); }

  std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells_{};
  int col_ = 1;
  int row_ = 1;
};

}  // namespace console
