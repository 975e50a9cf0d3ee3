/*
 * Tests that the export turns pages into file bytes: escape sequences are dropped, each line feed
 * becomes CR LF, and a lone CR goes in after every 80th counted byte when more bytes follow. The
 * 80-byte count starts again on each page. `Export.Pages` runs each case through `export_pages`
 * and names the failing case with `SCOPED_TRACE`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "export/article_export.h"

namespace {

std::string repeat(char ch, int n) {
  return std::string(n, ch);
}

// The bytes the export gathers for these pages, before they are written.
std::string export_pages(const std::vector<std::string>& pages) {
  // Pages go into one `SaveFile` in order, so a page can only run into the next through the
  // gathered text.
  exporting::SaveFile save;
  for (const auto& page : pages) exporting::export_page(save, page.c_str());
  return save.text;
}

struct ExportCase {
  const char* name;
  std::vector<std::string> pages;
  std::string file;
};

const std::string CLS = "\x1b[2J";

// Trace of the second case: 50 'a' and the line feed make 51 counted bytes. Another 29 'b' reach
// 80, so a CR is written, and the last 21 'b' follow it.
const ExportCase EXPORT_CASES[] = {
    {"100 letters and a line feed",
     {CLS + repeat('x', 100) + "\n"},
     repeat('x', 80) + "\r" + repeat('x', 20) + "\r\n"},
    {"the line feed is a counted byte",
     {CLS + repeat('a', 50) + "\n" + repeat('b', 50) + "\n"},
     repeat('a', 50) + "\r\n" + repeat('b', 29) + "\r" + repeat('b', 21) + "\r\n"},
    {"colour sequences are left out", {"\x1b[0;1;33mHi\x1b[0m\n"}, "Hi\r\n"},
    {"80 counted bytes get no CR", {CLS + repeat('y', 80)}, repeat('y', 80)},
    {"81 counted bytes get one CR before the last",
     {CLS + repeat('y', 81)},
     repeat('y', 80) + "\r" + "y"},
    {"241 counted bytes get three",
     {repeat('z', 241)},
     repeat('z', 80) + "\r" + repeat('z', 80) + "\r" + repeat('z', 80) + "\r" + "z"},
    {"the count starts again on every page",
     {CLS + repeat('p', 70), CLS + repeat('q', 70)},
     repeat('p', 70) + repeat('q', 70)},
    {"80 then 1: nothing at the page end", {repeat('p', 80), "q"}, repeat('p', 80) + "q"},
    {"a page ending in a line feed runs into the next", {"one\n", "two\n"}, "one\r\ntwo\r\n"},
    {"cursor positioning is left out", {CLS + "\x1b[5;10Hat\x1b[255Dx"}, "atx"},
    {"an unfinished sequence ends its page", {"ab\x1b[1;3", "cd"}, "abcd"},
    {"digits inside a sequence are not counted",
     {"\x1b[" + repeat('1', 200) + "m" + repeat('w', 80) + "!"},
     repeat('w', 80) + "\r!"},
    {"high bytes pass unchanged", {"\xc9\xcd\xbb\n"}, "\xc9\xcd\xbb\r\n"},
    {"an empty page adds nothing", {CLS, "x"}, "x"},
};

TEST(Export, Pages) {
  for (const ExportCase& c : EXPORT_CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(export_pages(c.pages), c.file);
  }
}

}  // namespace
