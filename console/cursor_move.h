#pragma once
#include <string>

#include "console/capabilities.h"

namespace console {

// A place on the grid, 1-based; column 0 is a cursor whose place is not
// known (after writing the terminal's last column, or at the start), column
// 81 the one just right of the grid.
struct Place {
  int col = 0;
  int row = 0;
  bool operator==(const Place&) const = default;
};

// The length of the shortest way the terminal has from `from` to `to`.
int move_cost(Place from, Place to, const Capabilities& caps);

// Appends that shortest way: an absolute move, or a vertical and a
// horizontal one (row and column addresses, single or counted steps, a
// carriage return).
void append_move(std::string& out, Place from, Place to, const Capabilities& caps);

}  // namespace console
