#pragma once
#include "content/issue.h"
#include "shell/reader.h"

namespace navigation {

// The loop of every section menu and of the nested listing: shows the menu,
// opens items by their letters, and returns on ESC, R or r.
void run_section(shell::Reader& reader, const content::Section& section);

}  // namespace navigation
