/*
 * Reads a terminal type's terminfo entry through the curses library into a Terminfo, and works out
 * how the locale spells each code page 437 glyph. read_terminfo loads the entry with setupterm,
 * copies each value into a plain field, then frees the entry with del_curterm. expand_capability
 * fills in parameters with tiparm and drops padding.
 */
#include "console/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

#include "console/cp437.h"

namespace console {
namespace {

std::string string_capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null when the entry lacks the capability and (char*)-1 when the name is not a
  // string capability; both become empty.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool flag_capability(const char* name) {
  // tigetflag gives -1 for a name that is not a flag and 0 when it is absent; only a positive
  // result counts as set.
  return tigetflag(name) > 0;
}

}  // namespace

std::string expand_capability(const std::string& capability, int a, int b) {
  std::string out;
  if (capability.empty()) return out;
  // Only a capability containing '%' goes through tiparm; a plain one is copied as it is.
  const bool parameters = capability.find('%') != std::string::npos;
  const char* text = parameters ? tiparm(capability.c_str(), a, b) : capability.c_str();
  for (const char* p = text ? text : ""; *p != '\0'; ++p) {
    // Padding runs from "$<" to the next '>': "\E[H$<5>" yields "\E[H". A "$<" with no closing '>'
    // is copied unchanged.
    const char* end = p[0] == '$' && p[1] == '<' ? std::strchr(p, '>') : nullptr;
    if (end != nullptr)
      p = end;
    else
      out += *p;
  }
  return out;
}

std::optional<Terminfo> read_terminfo(const char* type) {
  int error = 0;
  if (setupterm(type, STDOUT_FILENO, &error) != OK) return std::nullopt;
  Terminfo t;
  // An entry without colours keeps tigetnum's -1 here.
  t.colours = tigetnum("colors");
  // An absent ncv (-1) becomes 0: no attribute clashes with colours.
  t.ncv = std::max(0, tigetnum("ncv"));
  t.bce = flag_capability("bce");
  t.xenl = flag_capability("xenl");
  const std::pair<std::string*, const char*> strings[] = {
      {&t.cup, "cup"},     {&t.hpa, "hpa"},     {&t.vpa, "vpa"},     {&t.cuf, "cuf"},
      {&t.cub, "cub"},     {&t.cuu, "cuu"},     {&t.cud, "cud"},     {&t.cuf1, "cuf1"},
      {&t.cub1, "cub1"},   {&t.cuu1, "cuu1"},   {&t.cud1, "cud1"},   {&t.cr, "cr"},
      {&t.home, "home"},   {&t.clear, "clear"}, {&t.el, "el"},       {&t.ech, "ech"},
      {&t.sgr0, "sgr0"},   {&t.setaf, "setaf"}, {&t.setab, "setab"}, {&t.bold, "bold"},
      {&t.dim, "dim"},     {&t.blink, "blink"}, {&t.rev, "rev"},     {&t.acsc, "acsc"},
      {&t.smacs, "smacs"}, {&t.rmacs, "rmacs"}, {&t.enacs, "enacs"}, {&t.smcup, "smcup"},
      {&t.rmcup, "rmcup"}, {&t.cnorm, "cnorm"}, {&t.smkx, "smkx"},   {&t.rmkx, "rmkx"},
      {&t.smam, "smam"},   {&t.rmam, "rmam"},   {&t.bel, "bel"},
  };
  for (const auto& [field, name] : strings) *field = string_capability(name);
  // Without `am` the terminal neither wraps nor scrolls at the margin, which
  // is all the presenter fears of the last column.
  if (!flag_capability("am")) t.xenl = true;
  // Frees the loaded entry; every value has already been copied into the Terminfo.
  del_curterm(cur_term);
  return t;
}

LocaleSpellings locale_spellings() {
  LocaleSpellings spellings;
  for (int glyph = 0; glyph < 256; ++glyph) {
    const auto ch = static_cast<wchar_t>(cp437_glyph(static_cast<uint8_t>(glyph)));
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t size = std::wcrtomb(bytes, ch, &state);
    // wcrtomb gives -1 when the locale cannot encode the glyph; a width other than 1 (double-width
    // or non-printing) also leaves the spelling empty.
    if (size != static_cast<std::size_t>(-1) && wcwidth(ch) == 1)
      spellings[glyph].assign(bytes, size);
  }
  return spellings;
}

}  // namespace console
