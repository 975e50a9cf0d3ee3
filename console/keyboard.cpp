#include "console/keyboard.h"

namespace console {

void ScriptedKeys::wait_keys(std::deque<uint8_t>& queue) {
  if (finished()) throw ConsoleClosed{};
  for (char ch : script_[next_++]) queue.push_back(static_cast<uint8_t>(ch));
}

}  // namespace console
