/*
 * Shows a screen, then returns after reading exactly one key.
 */
#include "navigation/single_screen.h"

namespace navigation {

void view_single_screen(Reader& reader, content::Screen screen) {
  reader.console.show_screen(screen);
  reader.console.read_key();
}

}  // namespace navigation
