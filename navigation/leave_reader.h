#pragma once
#include "navigation/reader.h"

namespace navigation {

// The reset text: all attributes off. show_screen adds its line feed.
constexpr const char* RESET_TEXT = "\x1b[0;m";

// The closing screens (only the last in minimal mode), each until a key,
// then the reset text. The caller ends the program.
void leave_reader(Reader& reader);

// Ends the program at once, writing nothing.
[[noreturn]] void instant_quit();

}  // namespace navigation
