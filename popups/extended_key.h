#pragma once
#include <cstdint>

#include "console/console.h"
#include "content/issue.h"

namespace popups {

// Called right after read_key gave 0: reads the scan code and shows
// `help_box` in the help popup for F1. Gives the scan code for F1 (after the
// popup), F2, PgUp and PgDn, 0 for any other extended key, and 0x20 for every
// key in minimal mode.
uint8_t handle_extended_key(console::Console& console, bool minimal_mode,
                            content::HelpBox help_box);

}  // namespace popups
