#include "popups/help_popup.h"

#include <memory>
#include <new>

#include "console/text_window.h"
#include "console/vga.h"

namespace popups {
namespace {

// One row taller than the 17 rows of text, so that the wrap after the last
// character does not scroll the box.
constexpr console::Rect HELP_RECT{17, 4, 65, 21};

}  // namespace

void show_help_popup(console::Console& console, content::HelpBox box) {
  const auto& [left, top, right, bottom] = HELP_RECT;
  console.set_text_colour(console::vga::BLACK);
  console.set_text_background(console::vga::CYAN);
  // Without the buffer the box is still shown; it stays until the next screen.
  std::unique_ptr<uint8_t[]> saved(new (std::nothrow)
                                       uint8_t[console::rect_buffer_size(HELP_RECT)]);
  if (saved) console.save_rect(left, top, right, bottom, saved.get());
  console.set_text_window(left, top, right, bottom);
  console.write_window(box);
  console.read_key();
  if (saved) console.restore_rect(left, top, right, bottom, saved.get());
  console.set_text_window(1, 1, console::SCREEN_COLUMNS, console::SCREEN_ROWS);
}

}  // namespace popups
