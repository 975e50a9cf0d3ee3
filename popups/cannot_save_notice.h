#pragma once
#include <cstdint>

#include "shell/reader.h"

namespace popups {

// Tells the reader that the read-only articles cannot be saved; waits for one
// key and gives it. The screen beneath is not put back.
uint8_t show_cannot_save_notice(shell::Reader& reader);

}  // namespace popups
