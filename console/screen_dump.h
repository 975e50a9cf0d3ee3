#pragma once
#include <string>

#include "console/screen_grid.h"

namespace console {

// One row as UTF-8 text: code page 437 glyphs, byte 0 as a blank, trailing
// blanks removed.
std::string row_text(const ScreenGrid& grid, int row);

// The 25 rows, one a line, then "cursor COL ROW".
std::string dump_text(const ScreenGrid& grid);

// 25 lines of 80 attribute bytes in upper-case hexadecimal.
std::string dump_attributes(const ScreenGrid& grid);

}  // namespace console
