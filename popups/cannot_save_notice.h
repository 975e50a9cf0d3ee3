#pragma once
#include "console/console.h"

namespace popups {

// Tells the reader that the read-only articles cannot be saved and waits for
// one key. The screen beneath is not put back.
void show_cannot_save_notice(console::Console& console);

}  // namespace popups
