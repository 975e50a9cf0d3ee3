#pragma once
#include "shell/reader.h"

namespace shell {

// The PageOne loop: shows PageOne and acts on its 25 keys until the program
// ends.
[[noreturn]] void run_page_one(Reader& reader);

}  // namespace shell
