#pragma once
#include <cstdint>

#include "console/console.h"
#include "content/issue.h"
#include "export/save_file.h"

namespace shell {

// The program-wide state: the console with its window and colours, the issue
// on show, the minimal-mode switch and the export file. main builds one;
// every test builds its own.
struct Reader {
  console::Console& console;
  const content::Issue& issue = content::ISSUE;
  int minimal_mode = 0;
  exporting::SaveFile save_file;
};

// Thrown where the reader ends (I, or Q after the closing screens); main
// catches it, restores the terminal and exits with status 0.
struct ProgramEnd {};

// Reads the command line, shows the opening screens and runs PageOne until
// the program ends.
[[noreturn]] void run_reader(Reader& reader, int argc, const char* const* argv);

}  // namespace shell
