#include "popups/save_dialog.h"

#include "console/key_codes.h"
#include "console/vga.h"
#include "popups/popup_frame.h"

namespace popups {
namespace {

constexpr int BLINKING_RED = console::vga::BLINK | console::vga::RED;

}  // namespace

std::optional<exporting::SaveFile> ask_save_file(console::Console& console) {
  std::string name;
  draw_popup_frame(console);
  console.write_window("\n\r\n\r       Save this article as :");
  console.write_window("\n\r       ( ESC to abort )");
  console.write_window("\n\r\n\r       ");
  // Every key is echoed by the console's window rules before it is looked at.
  for (;;) {
    const uint8_t key = console.read_key_echo();
    if (key == console::ESC) return std::nullopt;
    if (key == console::BACKSPACE) {
      if (!name.empty()) {
        name.pop_back();
        console.write_window(" \b");
      }
    } else if (key == console::ENTER) {
      if (!name.empty()) {
        console.write_window("\r");
        break;
      }
    } else if (key == console::EXTENDED) {
      // The first byte of an extended key: its scan code follows as a character.
    } else if (name.size() < SAVE_NAME_LIMIT) {
      name += static_cast<char>(key);
    } else {
      console.write_window("\b \b\a");  // the name is full: take the echo back
    }
  }
  auto save = exporting::open_save_file(name);
  if (!save) {
    console.write_window_formatted("\n\r  Sorry, Quillpost Magazine\n\r  cannot open %s", name);
    console.read_key();
    return std::nullopt;
  }
  console.set_text_colour(BLINKING_RED);
  console.write_window("\n\r\n\r    >>>>>Saving this article<<<<<");
  console.set_text_window(1, 1, console::SCREEN_COLUMNS, console::SCREEN_ROWS);
  return save;
}

void show_cannot_write_notice(console::Console& console, const std::string& name) {
  draw_popup_frame(console);
  console.write_window_formatted(
      "\n\r  Sorry, Quillpost Magazine\n\r  could not write this article to\n\r  %s"
      "\n\r\n\r  Hit any key to continue. . .",
      name);
  console.read_key();
}

}  // namespace popups
