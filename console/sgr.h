#pragma once
#include <cstdint>
#include <string>

#include "console/capabilities.h"

namespace console {

// A pen the terminal's rendition is not known to be in (packed renditions
// use 20 bits).
constexpr uint32_t UNKNOWN_PEN = 0xFFFFFFFF;

// Appends what turns the terminal's rendition from `from` into `to`, both
// packed: one SGR with only the parameters that change, or one that resets
// and sets the rest, whichever is shorter. Returns true when it sent sgr0,
// which may also have left the line-drawing set on some terminals.
bool append_sgr(std::string& out, uint32_t from, uint32_t to, const Capabilities& caps);

}  // namespace console
