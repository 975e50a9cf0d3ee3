#pragma once
#include "console/console.h"
#include "content/issue.h"

namespace popups {

// Shows `box` black on cyan over columns 17-65, rows 4-21, until a key; the
// cells beneath are put back afterwards.
void show_help_popup(console::Console& console, content::HelpBox box);

}  // namespace popups
