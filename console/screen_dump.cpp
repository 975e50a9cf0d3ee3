/*
 * Renders the grid as plain text for checks: each row's glyphs as UTF-8 without trailing blanks,
 * then the cursor position, and separately every attribute byte as two hex digits.
 */
#include "console/screen_dump.h"

#include <cstdio>

#include "console/cp437.h"

namespace console {

std::string row_text(const ScreenGrid& grid, int row) {
  int last = SCREEN_COLUMNS;
  while (last > 0 && (grid.at(last, row).glyph == ' ' || grid.at(last, row).glyph == 0)) --last;
  std::string text;
  for (int col = 1; col <= last; ++col) append_utf8(text, cp437_glyph(grid.at(col, row).glyph));
  return text;
}

std::string dump_text(const ScreenGrid& grid) {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) text += row_text(grid, row) + '\n';
  text += "cursor " + std::to_string(grid.cursor_col()) + ' ' + std::to_string(grid.cursor_row()) +
          '\n';
  return text;
}

std::string dump_attributes(const ScreenGrid& grid) {
  std::string text;
  // Two digits plus the terminator, since an attribute byte never exceeds FF.
  char hex[3];
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int col = 1; col <= SCREEN_COLUMNS; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", grid.at(col, row).attr);
      text += hex;
    }
    text += '\n';
  }
  return text;
}

}  // namespace console
