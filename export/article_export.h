#pragma once
#include "content/issue.h"
#include "export/save_file.h"

namespace exporting {

// Writes one page as plain text: escape sequences left out, each line feed as
// CR LF, and a lone CR before the 81st, 161st, ... counted byte of the page.
void export_page(SaveFile& save, content::Screen page);

// Writes every page from the first and closes the file. False when a write
// or the close failed; a regular file is then removed, so that no truncated
// file is left looking like a good save.
bool export_article(SaveFile& save, const content::PageList& page_list);

}  // namespace exporting
