#pragma once
#include "navigation/reader.h"

namespace shell {

// Reads the command line, shows the opening screens and runs PageOne until
// the program ends.
[[noreturn]] void run_reader(navigation::Reader& reader, int argc, const char* const* argv);

}  // namespace shell
