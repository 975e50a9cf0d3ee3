#pragma once
#include <cstdint>

#include "content/issue.h"
#include "navigation/reader.h"

namespace navigation {

constexpr int16_t PAGE_LEAVE = -1;
constexpr int16_t PAGE_SAVE = -2;

// The line under every page: a line feed and the keys, no escape sequences.
constexpr const char* PAGER_LINE =
    "\n   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article";

// Writes the pager line and waits for a key that means something: gives the
// next page number (page_count when moving on from the last page),
// PAGE_LEAVE or PAGE_SAVE.
int16_t page_prompt(Reader& reader, int16_t page, int16_t page_count);

// Shows the article from page 0 until the reader leaves it.
void view_article(Reader& reader, const content::Article& article);

}  // namespace navigation
