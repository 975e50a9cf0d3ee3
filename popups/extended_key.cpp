#include "popups/extended_key.h"

namespace popups {

uint8_t handle_extended_key(shell::Reader& reader, int kind) {
  const uint8_t scan = reader.console.read_key();
  if (reader.minimal_mode) return 0x20;
  switch (scan) {
    case SCAN_F1:
      show_help_popup(reader, kind);
      return SCAN_F1;
    case SCAN_F2:
    case SCAN_PGUP:
    case SCAN_PGDN:
      return scan;
    default:
      return 0;
  }
}

}  // namespace popups
