/*
 * Clears a red rectangle, then a light-grey one inset by one cell on every side, so that a red
 * border remains.
 */
#include "popups/popup_frame.h"

#include "console/vga.h"

namespace popups {

void draw_popup_frame(console::Console& console) {
  console.set_text_window(12, 5, 55, 15);
  console.set_text_background(console::vga::RED);
  console.clear_text_window();
  console.set_text_window(13, 6, 54, 14);
  console.set_text_colour(console::vga::BLACK);
  console.set_text_background(console::vga::LIGHT_GREY);
  console.clear_text_window();
}

}  // namespace popups
