#pragma once
#include <string>

#include "console/capabilities.h"
#include "console/screen_grid.h"

namespace console {

// The frame as text for the normal screen, to stay above the shell prompt
// after the program ends, as it stayed on the old console: its rows down to
// the last one with anything visible, each whole (so that the screen keeps
// its black on any terminal) and ended by a reset and CR LF, in the
// renditions and glyphs the screen showed.
std::string last_frame_text(const ScreenGrid& grid, const Capabilities& caps);

// How many rows from the top hold anything visible.
int visible_rows(const ScreenGrid& grid, const Capabilities& caps);

}  // namespace console
