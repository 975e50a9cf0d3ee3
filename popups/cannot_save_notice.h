#pragma once
#include "shell/reader.h"

namespace popups {

// Tells the reader that the read-only articles cannot be saved and waits for
// one key. The screen beneath is not put back.
void show_cannot_save_notice(shell::Reader& reader);

}  // namespace popups
