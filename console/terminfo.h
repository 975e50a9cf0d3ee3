#pragma once
#include <optional>
#include <string>

#include "console/glyph_map.h"

namespace console {

// What the presenter uses of a terminal's terminfo entry, as the entry
// spells it (parameters and padding unexpanded); an empty string is a
// capability the terminal lacks.
struct Terminfo {
  int colours = 0;
  int ncv = 0;        // attributes that cannot go with colours: terminfo's bits (dim is 16)
  bool bce = false;   // erasing fills with the current background
  bool xenl = false;  // the cursor stays in the last column after writing there
  // Moving the cursor.
  std::string cup, hpa, vpa, cuf, cub, cuu, cud, cuf1, cub1, cuu1, cud1, cr, home;
  // Erasing, in the current background where `bce` says so.
  std::string clear, el, ech;
  // Renditions.
  std::string sgr0, setaf, setab, bold, dim, blink, rev;
  // The line-drawing set.
  std::string acsc, smacs, rmacs, enacs;
  // Modes: alternate screen, cursor, keypad, automatic margins; the bell.
  std::string smcup, rmcup, cnorm, smkx, rmkx, smam, rmam, bel;
};

// The entry of terminal type `type`, or nothing when the database has none.
std::optional<Terminfo> read_terminfo(const char* type);

// A capability with its parameters filled in and without padding ("$<5>",
// for terminals slower than any that runs this program); empty stays empty.
std::string expand_capability(const std::string& capability, int a = 0, int b = 0);

// How this process's locale spells each code page 437 glyph: where it cannot,
// or the glyph would not take exactly one column, the spelling is empty.
LocaleSpellings locale_spellings();

}  // namespace console
