#include "navigation/leave_reader.h"

namespace navigation {

void leave_reader(Reader& reader) {
  auto& console = reader.console;
  const auto& closing = reader.issue.closing_screens;
  // These waits do not discard keys typed ahead: each one uses up one key.
  if (!reader.minimal_mode) {
    console.show_screen(closing[0]);
    console.read_key();
    console.show_screen(closing[1]);
    console.read_key();
  }
  console.show_screen(closing[2]);
  console.read_key();
  console.show_screen(RESET_TEXT);
}

void instant_quit() {
  throw ProgramEnd{};
}

}  // namespace navigation
