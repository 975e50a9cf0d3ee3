#pragma once
#include <cstdint>

#include "shell/reader.h"

namespace popups {

// Which F1 box a key loop shows.
enum HelpKind { HELP_PAGE_ONE = 1, HELP_ARTICLE = 2 };

// Called right after read_key gave 0: reads the scan code and shows the help
// popup for F1. Gives the scan code for F1 (after the popup), F2, PgUp and
// PgDn, 0 for any other extended key, and 0x20 for every key in minimal mode.
uint8_t handle_extended_key(shell::Reader& reader, int kind);

// The F1 box of `kind`, black on cyan over columns 17-65, rows 4-21, until a
// key; the cells beneath are put back afterwards.
void show_help_popup(shell::Reader& reader, int kind);

}  // namespace popups
