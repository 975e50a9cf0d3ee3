/*
 * Pages through an article. page_prompt turns keys into a page number or a signal, and
 * view_article shows that page, leaves, or runs the save dialog and export. Both read keys from
 * the Reader's console, so keys typed ahead are used up in order.
 */
#include "navigation/pager.h"

#include "console/key_codes.h"
#include "export/article_export.h"
#include "popups/cannot_save_notice.h"
#include "popups/extended_key.h"
#include "popups/save_dialog.h"

namespace navigation {

int16_t page_prompt(Reader& reader, int16_t page, int16_t page_count) {
  auto& console = reader.console;
  console.write_text(PAGER_LINE);
  for (;;) {
    uint8_t key = console.wait_menu_key();
    if (key == console::EXTENDED) {
      // PgUp and PgDn become U and D so the letter switch handles both; in minimal mode every
      // extended key comes back as 0x20 and is ignored.
      switch (popups::handle_extended_key(console, reader.minimal_mode,
                                          reader.issue.help_box(content::HelpKind::ARTICLE))) {
        case console::scan::F2:
          return PAGE_SAVE;
        case console::scan::PAGE_UP:
          key = 'U';
          break;
        case console::scan::PAGE_DOWN:
          key = 'D';
          break;
        default:
          continue;  // F1 after its popup, or a key without meaning here
      }
    }
    switch (key) {
      case 'D':
      case 'd':
        return page + 1;
      case 'U':
      case 'u':
        // On page 0, U stays at 0 and that page is shown again.
        return page > 0 ? page - 1 : 0;
      case 'B':
      case 'b':
        return 0;
      case 'L':
      case 'l':
        return page_count - 1;
      case console::ESC:
        return PAGE_LEAVE;
    }
  }
}

void view_article(Reader& reader, const content::Article& article) {
  auto& console = reader.console;
  const content::PageList& pages = article.page_list;
  if (article.saveable) console.clear_screen();
  int16_t page = 0;
  console.show_screen(pages.pages[page]);
  for (;;) {
    const int16_t next = page_prompt(reader, page, pages.count);
    // D on the last page gives count: with 3 pages, D on page 2 yields 3, which ends the article.
    if (next == PAGE_LEAVE || next == pages.count) return;
    if (next == PAGE_SAVE) {
      if (!article.saveable) {
        popups::show_cannot_save_notice(console);
      } else if (auto save = popups::ask_save_file(console)) {
        if (!exporting::export_article(*save, pages, console))
          popups::show_cannot_write_notice(console, save->name);
        else if (reader.saved)
          reader.saved(*save);
      } else {
        return;  // ESC, or the file could not be opened: back to the menu
      }
      // After a save attempt or the notice, the article starts again from page 0.
      page = 0;
    } else {
      page = next;
    }
    console.show_screen(pages.pages[page]);
  }
}

}  // namespace navigation
