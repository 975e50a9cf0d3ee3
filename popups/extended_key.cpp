#include "popups/extended_key.h"

#include "console/key_codes.h"
#include "popups/help_popup.h"

namespace popups {

uint8_t handle_extended_key(console::Console& console, bool minimal_mode,
                            content::HelpBox help_box) {
  const uint8_t scan = console.read_key();
  // The old reader answered every extended key in minimal mode with a blank,
  // which no key loop acts on: the scan code is used up and nothing happens.
  if (minimal_mode) return 0x20;
  switch (scan) {
    case console::scan::F1:
      show_help_popup(console, help_box);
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
