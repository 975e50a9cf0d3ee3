#include "shell/run_reader.h"

#include <cstring>

#include "shell/page_one.h"

namespace shell {

void run_reader(navigation::Reader& reader, int argc, const char* const* argv) {
  // Only an exact "/0" as the first argument selects minimal mode.
  if (argc > 1 && std::strcmp(argv[1], "/0") == 0) reader.minimal_mode = true;
  auto& console = reader.console;
  if (!reader.minimal_mode) {
    console.show_screen(reader.issue.opening_screens[0]);
    console.wait_menu_key();
    console.show_screen(reader.issue.opening_screens[1]);
    console.wait_menu_key();
  }
  run_page_one(reader);
}

}  // namespace shell
