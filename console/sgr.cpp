#include "console/sgr.h"

namespace console {
namespace {

// The parameters of one SGR, built without allocating; each part is at most
// MAX_SGR_PARAMETERS long (see make_capabilities).
struct Parameters {
  char text[8 * (MAX_SGR_PARAMETERS + 1)];
  int size = 0;

  void add(const std::string& part) {
    if (size > 0) text[size++] = ';';
    for (char c : part) text[size++] = c;
  }
};

// Every parameter of `to` after a reset.
Parameters from_reset(const Rendition& to, const Capabilities& caps) {
  Parameters p;
  p.add("0");
  if (to.bold) p.add(caps.bold);
  if (to.dim) p.add(caps.dim);
  if (to.blink) p.add(caps.blink);
  if (to.reverse) p.add(caps.rev);
  if (caps.depth != ColourDepth::NONE) {
    p.add(caps.fg[to.fg]);
    p.add(caps.bg[to.bg]);
  }
  return p;
}

// Whether an attribute of `from` is off in `to`: without ECMA-48's resets
// only sgr0 turns it off.
bool turns_off(const Rendition& from, const Rendition& to) {
  return (from.bold && !to.bold) || (from.dim && !to.dim) || (from.blink && !to.blink) ||
         (from.reverse && !to.reverse);
}

// Only what changes; false when something turns off that only a reset can.
bool changes(const Rendition& from, const Rendition& to, const Capabilities& caps, Parameters& p) {
  if (turns_off(from, to) && !caps.ecma48_resets) return false;
  const bool intensity_off = (from.bold && !to.bold) || (from.dim && !to.dim);
  if (intensity_off) p.add("22");  // bold and dim both off
  if (to.bold && (intensity_off || !from.bold)) p.add(caps.bold);
  if (to.dim && (intensity_off || !from.dim)) p.add(caps.dim);
  if (from.blink != to.blink) p.add(to.blink ? caps.blink : "25");
  if (from.reverse != to.reverse) p.add(to.reverse ? caps.rev : "27");
  if (caps.depth != ColourDepth::NONE) {
    if (from.fg != to.fg) p.add(caps.fg[to.fg]);
    if (from.bg != to.bg) p.add(caps.bg[to.bg]);
  }
  return true;
}

// A terminal whose renditions are not ECMA-48 SGRs: its own strings one by
// one, after sgr0 when something turns off.
bool append_strings(std::string& out, uint32_t from, uint32_t to, const Capabilities& caps) {
  const Rendition a = unpack(from);
  const Rendition b = unpack(to);
  const bool reset = from == UNKNOWN_PEN || turns_off(a, b);
  const Rendition was = reset ? Rendition{} : a;
  if (reset) out += caps.sgr0;
  if (b.bold && !was.bold) out += caps.bold;
  if (b.dim && !was.dim) out += caps.dim;
  if (b.blink && !was.blink) out += caps.blink;
  if (b.reverse && !was.reverse) out += caps.rev;
  if (caps.depth != ColourDepth::NONE) {
    if (reset || a.fg != b.fg) out += caps.fg[b.fg];
    if (reset || a.bg != b.bg) out += caps.bg[b.bg];
  }
  return reset;
}

}  // namespace

bool append_sgr(std::string& out, uint32_t from, uint32_t to, const Capabilities& caps) {
  if (from == to) return false;
  if (!caps.sgr_parameters) return append_strings(out, from, to, caps);
  const Rendition b = unpack(to);
  Parameters chosen = from_reset(b, caps);
  Parameters changed;
  if (from != UNKNOWN_PEN && changes(unpack(from), b, caps, changed) && changed.size < chosen.size)
    chosen = changed;
  out += "\x1b[";
  out.append(chosen.text, chosen.size);
  out += 'm';
  return false;
}

}  // namespace console
