#pragma once
#include "console/capabilities.h"
#include "console/terminfo.h"

namespace web {

// The page's terminal widget as a terminfo entry would describe it: an
// xterm-like terminal of exactly 80x25 with the 256-colour palette (VGA's
// colours set in it), background colour erase, the last column holding the
// cursor (xenl) and UTF-8 for every glyph. Fixed: the page makes the widget
// so, and nothing is asked of a database.
console::Terminfo widget_terminfo();

// What the frame diff needs to draw on that widget.
console::Capabilities widget_capabilities();

}  // namespace web
