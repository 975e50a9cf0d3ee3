#include "web/web_capabilities.h"

#include <vector>

#include "console/cp437.h"

namespace console {

// The web build has no terminfo library, and its one terminal's strings use
// only %i, %p1, %p2 and %d of terminfo's parameter language: this is enough
// of that language for them (and the native build's own one stays as it is).
std::string expand_capability(const std::string& capability, int a, int b) {
  std::string out;
  int params[2] = {a, b};
  std::vector<int> stack;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    const char ch = capability[i];
    if (ch != '%' || i + 1 == capability.size()) {
      out += ch;
      continue;
    }
    const char op = capability[++i];
    if (op == 'i') {
      ++params[0];
      ++params[1];
    } else if (op == 'p' && i + 1 < capability.size()) {
      const char n = capability[++i];
      stack.push_back(n == '2' ? params[1] : params[0]);
    } else if (op == 'd') {
      out += std::to_string(stack.empty() ? 0 : stack.back());
      if (!stack.empty()) stack.pop_back();
    } else if (op == '%') {
      out += '%';
    }
  }
  return out;
}

}  // namespace console

namespace web {

console::Terminfo widget_terminfo() {
  console::Terminfo t;
  t.colours = 256;
  t.bce = true;
  t.xenl = true;
  t.cup = "\x1b[%i%p1%d;%p2%dH";
  t.hpa = "\x1b[%i%p1%dG";
  t.vpa = "\x1b[%i%p1%dd";
  t.cuf = "\x1b[%p1%dC";
  t.cub = "\x1b[%p1%dD";
  t.cuu = "\x1b[%p1%dA";
  t.cud = "\x1b[%p1%dB";
  t.cuf1 = "\x1b[C";
  t.cub1 = "\b";
  t.cuu1 = "\x1b[A";
  t.cud1 = "\n";
  t.cr = "\r";
  t.home = "\x1b[H";
  t.clear = "\x1b[H\x1b[2J";
  t.el = "\x1b[K";
  t.ech = "\x1b[%p1%dX";
  t.sgr0 = "\x1b[m";
  t.setaf = "\x1b[38;5;%p1%dm";
  t.setab = "\x1b[48;5;%p1%dm";
  t.bold = "\x1b[1m";
  t.dim = "\x1b[2m";
  t.blink = "\x1b[5m";
  t.rev = "\x1b[7m";
  t.smam = "\x1b[?7h";
  t.rmam = "\x1b[?7l";
  t.cnorm = "\x1b[?25h";
  t.bel = "\a";
  return t;
}

console::Capabilities widget_capabilities() {
  console::LocaleSpellings utf8;
  for (int glyph = 0; glyph < 256; ++glyph) {
    // As a UTF-8 locale spells them: control characters have no spelling.
    const char32_t ch = console::cp437_glyph(static_cast<uint8_t>(glyph));
    if (ch >= 0x20 && !(ch >= 0x7F && ch < 0xA0)) console::append_utf8(utf8[glyph], ch);
  }
  return console::make_capabilities(
      widget_terminfo(), console::centred(console::SCREEN_COLUMNS, console::SCREEN_ROWS), utf8);
}

}  // namespace web
