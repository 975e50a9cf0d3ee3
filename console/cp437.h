#pragma once
#include <cstdint>
#include <string>

namespace console {

// The Unicode character that shows a code page 437 byte on the screen. The low
// bytes are the console's symbols (0x01 is a smiling face), not control codes;
// byte 0 shows as a blank.
char32_t cp437_glyph(uint8_t byte);

// The code page 437 byte whose glyph is `ch`, or -1 when the code page has
// none. ASCII maps to itself.
int unicode_to_cp437(char32_t ch);

void append_utf8(std::string& out, char32_t ch);

// A code page 437 string spelled in UTF-8, each byte by its glyph; bytes below
// 0x80 are kept as they are.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace console
