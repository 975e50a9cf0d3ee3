#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/capabilities.h"
#include "console/cp437.h"
#include "console/terminfo.h"

namespace testing_support {

// How a UTF-8 locale spells every glyph, and how the C locale spells ASCII.
inline console::LocaleSpellings utf8_spellings() {
  console::LocaleSpellings spellings;
  for (int glyph = 0; glyph < 256; ++glyph)
    console::append_utf8(spellings[glyph], console::cp437_glyph(static_cast<uint8_t>(glyph)));
  return spellings;
}

inline console::LocaleSpellings ascii_spellings() {
  console::LocaleSpellings spellings;
  for (int glyph = 0; glyph < 256; ++glyph) {
    const char32_t ch = console::cp437_glyph(static_cast<uint8_t>(glyph));
    if (ch < 0x80) spellings[glyph] = std::string(1, static_cast<char>(ch));
  }
  return spellings;
}

// The terminal types the reader is checked on, from the terminfo database.
inline const std::vector<std::string> TERMINAL_TYPES = {"xterm-256color", "xterm", "screen",
                                                        "tmux-256color",  "linux", "vt100"};

inline console::Terminfo entry(const std::string& type) {
  const auto found = console::read_terminfo(type.c_str());
  if (!found) throw std::runtime_error("terminfo has no " + type);
  return *found;
}

// A capability set to replay into: a terminfo entry, perhaps changed, at a
// terminal size, in a locale.
struct TerminalSet {
  std::string name;
  console::Terminfo entry;
  console::Geometry geometry;
  bool utf8 = true;

  std::unique_ptr<console::Capabilities> capabilities() const {
    return std::make_unique<console::Capabilities>(
        console::make_capabilities(entry, geometry, utf8 ? utf8_spellings() : ascii_spellings()));
  }
};

inline void PrintTo(const TerminalSet& set, std::ostream* out) {
  *out << set.name;
}

// The set's name as a test name takes it: letters and digits, the rest "_".
inline std::string test_name(const testing::TestParamInfo<TerminalSet>& info) {
  std::string name;
  for (char c : info.param.name) name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Every real type at 80x25 in UTF-8, then the corners of the space: centred
// on larger terminals, sixteen colours, no bce, no xenl with and without a
// way to turn the margins off, renditions that are not one SGR each, and
// non-UTF-8 locales with and without a line-drawing set (one of them with
// renditions as whole strings).
inline std::vector<TerminalSet> terminal_sets() {
  using console::centred;
  std::vector<TerminalSet> sets;
  for (const std::string& type : TERMINAL_TYPES)
    sets.push_back({type, entry(type), centred(80, 25)});
  sets.push_back({"xterm-256color 100x30", entry("xterm-256color"), centred(100, 30)});
  sets.push_back({"screen 81x27", entry("screen"), centred(81, 27)});
  sets.push_back({"vt100 101x26", entry("vt100"), centred(101, 26)});

  TerminalSet sixteen{"sixteen colours", entry("xterm-256color"), centred(80, 25)};
  sixteen.entry.colours = 16;
  TerminalSet plain{"no bce, hpa, vpa or ech", entry("xterm"), centred(80, 25)};
  plain.entry.bce = false;
  plain.entry.hpa = plain.entry.vpa = plain.entry.ech = "";
  TerminalSet margins_off{"no xenl, margins off at the corner", entry("xterm"), centred(80, 25)};
  margins_off.entry.xenl = false;
  TerminalSet stuck{"no xenl, margins always on", entry("linux"), centred(80, 25)};
  stuck.entry.xenl = false;
  stuck.entry.smam = stuck.entry.rmam = "";
  TerminalSet strings{"renditions as whole strings", entry("xterm"), centred(80, 25)};
  strings.entry.bold = "\x1b[1m\x1b[1m";
  for (auto* set : {&sixteen, &plain, &margins_off, &stuck, &strings}) sets.push_back(*set);

  for (const char* type : {"xterm-256color", "screen", "vt100"})
    sets.push_back({std::string(type) + " in ASCII", entry(type), centred(80, 25), false});
  TerminalSet bare{"ASCII without line drawing", entry("xterm"), centred(80, 25), false};
  bare.entry.acsc = "";
  sets.push_back(bare);
  // xterm's sgr0 leaves the line-drawing set too.
  TerminalSet strings_ascii{"renditions as whole strings in ASCII", entry("xterm"), centred(80, 25),
                            false};
  strings_ascii.entry.bold = strings.entry.bold;
  sets.push_back(strings_ascii);
  return sets;
}

}  // namespace testing_support
