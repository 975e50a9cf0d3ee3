#pragma once
#include "console/console.h"
#include "content/issue.h"
#include "export/save_file.h"

namespace exporting {

// Adds one page to the export as plain text: escape sequences left out, each
// line feed as CR LF, and a lone CR before the 81st, 161st, ... counted byte
// of the page.
void export_page(SaveFile& save, content::Screen page);

// Exports every page from the first and puts the file in place. False when
// it could not be written whole; an existing file then keeps what it held.
// `console` is where signals are heard while the file is written.
bool export_article(SaveFile& save, const content::PageList& page_list, console::Console& console);

}  // namespace exporting
