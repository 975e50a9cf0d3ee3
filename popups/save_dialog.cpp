#include "popups/save_dialog.h"

#include <string>

#include "console/key_codes.h"
#include "export/save_file.h"
#include "popups/popup_frame.h"

namespace popups {
namespace {

constexpr int BLINKING_RED = 132;

}  // namespace

int ask_save_file(shell::Reader& reader) {
  auto& console = reader.console;
  std::string name;
  draw_popup_frame(console);
  console.write_window("\n\r\n\r       Save this article as :");
  console.write_window("\n\r       ( ESC to abort )");
  console.write_window("\n\r\n\r       ");
  // Every key is echoed by the console's window rules before it is looked at.
  for (;;) {
    const uint8_t key = console.read_key_echo();
    if (key == console::ESC) return 1;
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
  if (!exporting::open_save_file(reader.save_file, name)) {
    console.write_window_formatted("\n\r  Sorry, Quillpost Magazine\n\r  cannot open %s", name);
    console.read_key();
    return 1;
  }
  console.set_text_colour(BLINKING_RED);
  console.write_window("\n\r\n\r    >>>>>Saving this article<<<<<");
  console.set_text_window(1, 1, console::SCREEN_COLUMNS, console::SCREEN_ROWS);
  return 0;
}

void show_cannot_write_notice(shell::Reader& reader) {
  auto& console = reader.console;
  draw_popup_frame(console);
  console.write_window_formatted(
      "\n\r  Sorry, Quillpost Magazine\n\r  could not write this article to\n\r  %s"
      "\n\r\n\r  Hit any key to continue. . .",
      reader.save_file.name);
  console.read_key();
}

}  // namespace popups
