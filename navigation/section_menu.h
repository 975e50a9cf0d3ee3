#pragma once
#include "content/issue.h"
#include "navigation/reader.h"

namespace navigation {

// The loop of every section menu and of the nested listing: shows the menu,
// opens items by their letters, and returns on ESC, R or r.
void run_section(Reader& reader, const content::Section& section);

}  // namespace navigation
