#include "navigation/section_menu.h"

#include "console/key_codes.h"
#include "navigation/leave_reader.h"
#include "navigation/pager.h"
#include "navigation/single_screen.h"
#include "popups/extended_key.h"

namespace navigation {

void run_section(Reader& reader, const content::Section& section) {
  auto& console = reader.console;
  console.show_screen(section.menu);
  for (;;) {
    const uint8_t key = console.wait_menu_key();
    switch (key) {
      case console::EXTENDED:
        popups::handle_extended_key(console, reader.minimal_mode,
                                    reader.issue.help_box(content::HelpKind::ARTICLE));
        continue;
      case console::ESC:
      case 'R':
      case 'r':
        return;
      case 'I':
      case 'i':
        instant_quit();
      case 'Q':
      case 'q':
        leave_reader(reader);
        // leave_reader only shows the closing screens; this throw is what ends the program.
        throw ProgramEnd{};
    }
    const content::SectionItem* item = content::find_item(section, key);
    if (!item) continue;  // no meaning in this menu: nothing is written
    switch (item->kind) {
      case content::ITEM_ARTICLE:
        view_article(reader, *item->article);
        break;
      case content::ITEM_SINGLE_SCREEN:
        view_single_screen(reader, item->screen);
        break;
      case content::ITEM_LISTING:
        // A listing recurses into this same loop; ESC there comes back here, and the menu is
        // redrawn.
        run_section(reader, *item->listing);
        break;
    }
    console.show_screen(section.menu);
  }
}

}  // namespace navigation
