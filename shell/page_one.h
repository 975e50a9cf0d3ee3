#pragma once
#include "navigation/reader.h"

namespace shell {

// The PageOne loop: shows PageOne and acts on its 25 keys until the program
// ends.
[[noreturn]] void run_page_one(navigation::Reader& reader);

}  // namespace shell
