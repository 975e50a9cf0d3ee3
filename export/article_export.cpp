#include "export/article_export.h"

#include "console/key_codes.h"

namespace exporting {
namespace {

constexpr int LINE_LENGTH = 80;

bool is_letter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

}  // namespace

void export_page(SaveFile& save, content::Screen page) {
  int line_counter = 0;
  const char* at = page;
  while (*at != '\0') {
    if (static_cast<uint8_t>(*at) == console::ESC) {
      // The sequence runs to the first letter after the ESC, or to the end.
      while (*at != '\0' && !is_letter(*at)) ++at;
      if (*at != '\0') ++at;
      continue;
    }
    // The old export counted bytes, not columns (a line feed counts too), and
    // broke a long line with a bare CR; its files are kept byte for byte.
    if (line_counter >= LINE_LENGTH) {
      save.text += '\r';
      line_counter = 0;
    }
    // The text-mode line feed of the old system is written out here.
    if (*at == '\n') save.text += '\r';
    save.text += *at;
    ++line_counter;
    ++at;
  }
}

bool export_article(SaveFile& save, const content::PageList& page_list, console::Console& console) {
  for (int page = 0; page < page_list.count; ++page) export_page(save, page_list.pages[page]);
  return finish_save_file(save, console);
}

}  // namespace exporting
