#pragma once
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_dump.h"

namespace testing_support {

// An extended key as the console delivers it: 0, then the scan code.
inline std::string extended(uint8_t scan) {
  return std::string(1, static_cast<char>(console::EXTENDED)) + static_cast<char>(scan);
}
inline const std::string F1 = extended(console::scan::F1);
inline const std::string F2 = extended(console::scan::F2);
inline const std::string PGUP = extended(console::scan::PAGE_UP);
inline const std::string PGDN = extended(console::scan::PAGE_DOWN);
inline const std::string UP = extended(console::scan::UP);
inline const std::string ESC(1, static_cast<char>(console::ESC));

// A fresh console fed by a key script, recording what goes to standard output.
struct ConsoleFixture {
  explicit ConsoleFixture(std::vector<std::string> script = {}) : keys(std::move(script)) {
    console.record_output(&output);
  }
  std::string row(int r) const { return console::row_text(console.grid(), r); }
  uint8_t attr(int col, int row) const { return console.grid().at(col, row).attr; }
  uint8_t glyph(int col, int row) const { return console.grid().at(col, row).glyph; }

  console::ScriptedKeys keys;
  console::Console console{keys};
  std::string output;
};

}  // namespace testing_support
