#pragma once
#include <functional>

#include "console/console.h"
#include "content/issue.h"
#include "export/save_file.h"

namespace navigation {

// The program-wide state: the console with its window and colours, the issue
// on show and the minimal-mode switch. main builds one; every test builds its
// own. It sits below the loops that use it, so that they look only down.
struct Reader {
  console::Console& console;
  const content::Issue& issue = content::ISSUE;
  bool minimal_mode = false;
  // Told of each article saved whole, once the file is in place; the web
  // edition hands it to the user as a download.
  std::function<void(const exporting::SaveFile&)> saved = nullptr;
};

// Thrown where the reader ends (I, or Q after the closing screens); main
// catches it, restores the terminal and exits with status 0.
struct ProgramEnd {};

}  // namespace navigation
