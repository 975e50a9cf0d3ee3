#pragma once
#include "console/console.h"

namespace popups {

// A light-grey panel (columns 13-54, rows 6-14) with a red border one cell
// wide. Leaves the panel as the text window, black on light grey, with the
// cursor on its top-left cell.
void draw_popup_frame(console::Console& console);

}  // namespace popups
