#pragma once
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_dump.h"

namespace testing_support {

// An extended key as the console delivers it: 0, then the scan code.
inline std::string extended(uint8_t scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}
inline const std::string F1 = extended(0x3B);
inline const std::string F2 = extended(0x3C);
inline const std::string PGUP = extended(0x49);
inline const std::string PGDN = extended(0x51);
inline const std::string UP = extended(0x48);
inline const std::string ESC = "\x1b";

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
