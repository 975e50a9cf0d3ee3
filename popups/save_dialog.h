#pragma once
#include <optional>
#include <string>

#include "console/console.h"
#include "export/save_file.h"

namespace popups {

// The longest file name the dialog takes.
constexpr int SAVE_NAME_LIMIT = 59;

// Asks for a file name in the popup frame and opens it for the export. Gives
// the open file, or nothing after ESC or when the name cannot be opened (the
// reader has then been told and has pressed a key).
std::optional<exporting::SaveFile> ask_save_file(console::Console& console);

// Tells the reader, in the popup frame, that the article could not be written
// to the file `name`, and waits for one key.
void show_cannot_write_notice(console::Console& console, const std::string& name);

}  // namespace popups
