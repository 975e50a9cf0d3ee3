/*
 * A blocking wait for writability, and scripted keys handed out one entry per wait.
 */
#include "console/keyboard.h"

#include <poll.h>

namespace console {

void KeySource::wait_writable(int fd) {
  pollfd file{fd, POLLOUT, 0};
  // A timeout of -1 blocks until the fd is writable.
  poll(&file, 1, -1);
}

void ScriptedKeys::wait_keys(std::deque<uint8_t>& queue) {
  if (finished()) throw ConsoleClosed{};
  for (char ch : script_[next_++]) queue.push_back(static_cast<uint8_t>(ch));
}

}  // namespace console
