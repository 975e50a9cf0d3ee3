#pragma once
#include "shell/reader.h"

namespace popups {

// The longest file name the dialog takes.
constexpr int SAVE_NAME_LIMIT = 59;

// Asks for a file name in the popup frame and opens it as the reader's
// save_file. Gives 0 when the file is open, 1 after ESC or when it cannot be
// opened (the reader has then been told and has pressed a key).
int ask_save_file(shell::Reader& reader);

// Tells the reader, in the popup frame, that the article could not be written
// to the file just chosen, and waits for one key.
void show_cannot_write_notice(shell::Reader& reader);

}  // namespace popups
