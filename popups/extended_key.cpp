#include "popups/extended_key.h"

#include "console/key_codes.h"

namespace popups {

uint8_t handle_extended_key(shell::Reader& reader, int kind) {
  const uint8_t scan = reader.console.read_key();
  if (reader.minimal_mode) return 0x20;
  switch (scan) {
    case console::scan::F1:
      show_help_popup(reader, kind);
      return console::scan::F1;
    case console::scan::F2:
    case console::scan::PAGE_UP:
    case console::scan::PAGE_DOWN:
      return scan;
    default:
      return 0;
  }
}

}  // namespace popups
