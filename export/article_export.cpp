#include "export/article_export.h"

#include <unistd.h>

#include <cstdio>

namespace exporting {
namespace {

constexpr char ESC = 0x1B;
constexpr int LINE_LENGTH = 80;

bool is_letter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

}  // namespace

void export_page(SaveFile& save, content::Screen page) {
  int line_counter = 0;
  const char* at = page;
  while (*at != '\0') {
    if (*at == ESC) {
      // The sequence runs to the first letter after the ESC, or to the end.
      while (*at != '\0' && !is_letter(*at)) ++at;
      if (*at != '\0') ++at;
      continue;
    }
    if (line_counter >= LINE_LENGTH) {
      std::fputc('\r', save.file);
      line_counter = 0;
    }
    // The file is binary: the text-mode line feed is written out here.
    if (*at == '\n') std::fputc('\r', save.file);
    std::fputc(static_cast<unsigned char>(*at), save.file);
    ++line_counter;
    ++at;
  }
}

bool export_article(SaveFile& save, const content::PageList& page_list) {
  for (int page = 0; page < page_list.count; ++page) export_page(save, page_list.pages[page]);
  bool written = std::fflush(save.file) == 0 && !std::ferror(save.file);
  // A save is reported good only once the bytes are on the disk.
  if (save.regular_file) written = fsync(fileno(save.file)) == 0 && written;
  written = std::fclose(save.file) == 0 && written;
  save.file = nullptr;
  if (!written && save.regular_file) std::remove(save.path.c_str());
  return written;
}

}  // namespace exporting
