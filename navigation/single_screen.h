#pragma once
#include "content/issue.h"
#include "navigation/reader.h"

namespace navigation {

// Shows one Screen until the next keystroke, whatever it is. Keys typed ahead
// are not discarded: the first of them dismisses the Screen.
void view_single_screen(Reader& reader, content::Screen screen);

}  // namespace navigation
