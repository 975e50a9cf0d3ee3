/*
 * Draws the popup frame and writes the refusal into its panel, with \n\r starting each new line;
 * one key ends it.
 */
#include "popups/cannot_save_notice.h"

#include "popups/popup_frame.h"

namespace popups {

void show_cannot_save_notice(console::Console& console) {
  draw_popup_frame(console);
  console.write_window(
      "\n\r\n\r   Sorry.\n\r   Announcement and\n\r   Kioskline Information cannot\n\r"
      "   be saved to a file.\n\r\n\r   Hit any key to continue. . .");
  console.read_key();
}

}  // namespace popups
