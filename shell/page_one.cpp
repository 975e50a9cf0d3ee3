#include "shell/page_one.h"

#include "console/key_codes.h"
#include "navigation/leave_reader.h"
#include "navigation/pager.h"
#include "navigation/section_menu.h"
#include "popups/extended_key.h"

namespace shell {

void run_page_one(navigation::Reader& reader) {
  auto& console = reader.console;
  console.show_screen(reader.issue.page_one);
  for (;;) {
    const uint8_t key = console.wait_menu_key();
    switch (key) {
      case console::EXTENDED:
        popups::handle_extended_key(console, reader.minimal_mode,
                                    reader.issue.help_box(content::HelpKind::PAGE_ONE));
        continue;
      case 'Q':
      case 'q':
        navigation::leave_reader(reader);
        // The old reader wrote the reset text once more here, after the one
        // that ends leave_reader; the bytes it left are kept.
        console.show_screen(navigation::RESET_TEXT);
        throw navigation::ProgramEnd{};
      case 'I':
      case 'i':
        navigation::instant_quit();
    }
    const content::Section* section = content::find_section(reader.issue, key);
    if (!section) continue;  // no meaning here: nothing is written
    if (section->menu)
      navigation::run_section(reader, *section);
    else
      navigation::view_article(reader, *section->direct_article);
    console.show_screen(reader.issue.page_one);
  }
}

}  // namespace shell
