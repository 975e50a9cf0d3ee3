#include "shell/page_one.h"

#include "console/key_codes.h"
#include "navigation/pager.h"
#include "navigation/section_menu.h"
#include "popups/extended_key.h"
#include "shell/leave_reader.h"

namespace shell {

void run_page_one(Reader& reader) {
  auto& console = reader.console;
  console.show_screen(reader.issue.page_one);
  for (;;) {
    const uint8_t key = console.wait_menu_key();
    switch (key) {
      case console::EXTENDED:
        popups::handle_extended_key(reader, popups::HELP_PAGE_ONE);
        continue;
      case 'Q':
      case 'q':
        leave_reader(reader);
        console.show_screen(RESET_TEXT);
        throw ProgramEnd{};
      case 'I':
      case 'i':
        instant_quit();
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
