#pragma once
#include <optional>
#include <string>

#include "console/console.h"

namespace exporting {

// The one export file: opened by the save dialog, written and put in place by
// the article export in the same step of the pager. A file is written to a
// new file beside it and renamed over the name only once every byte is safe,
// so a failed save never costs the old file; a device or a FIFO is written in
// place. It owns what it has open: dropped unfinished, it is discarded.
struct SaveFile {
  SaveFile() = default;
  SaveFile(SaveFile&& other) noexcept;
  SaveFile& operator=(SaveFile&& other) noexcept;
  ~SaveFile();

  int fd = -1;           // open from a successful open_save_file to the end of the export
  std::string name;      // as typed, in code page 437
  std::string path;      // the name in UTF-8 with its symbolic links followed
  std::string new_path;  // the new file beside `path`; empty when writing in place
  std::string text;      // the export, gathered before it is written
};

// Opens what `name` names for the export, or refuses it before anything is
// written: a name holding control bytes, a directory, a missing directory, an
// existing file the user may not write, a FIFO that nobody reads. Nothing
// here blocks.
std::optional<SaveFile> open_save_file(const std::string& name);

// Writes the gathered text, syncs it and puts the file in place. False after
// any failure: the new file is then gone and an existing file is as it was.
// Signals act while it waits; a ConsoleClosed passes through after the same
// clean-up.
bool finish_save_file(SaveFile& save, console::Console& console);

// Closes the file and removes the new one; the name keeps what it held.
void discard_save_file(SaveFile& save);

}  // namespace exporting
