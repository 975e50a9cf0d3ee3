/*
 * Waits on the keyboard and the signal file together with poll and passes the bytes read from the
 * keyboard to the KeyDecoder, which decodes them into key bytes in the caller's queue.
 */
#include "console/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>

#include "console/keyboard.h"

namespace console {
namespace {

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool TerminalInput::wait(int wait_ms, std::deque<uint8_t>& queue) {
  const int pending = decoder_.timeout_ms(now_ms());
  // The time left of an unfinished key sequence shortens the wait: with wait_ms -1 and 25 ms
  // pending, poll waits 25 ms.
  if (pending >= 0 && (wait_ms < 0 || pending < wait_ms)) wait_ms = pending;
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
  const int ready = poll(fds, 2, wait_ms);
  // An interrupted poll counts as nothing ready; any other failure ends the program as closed
  // input.
  if (ready < 0 && errno != EINTR && errno != EAGAIN) throw ConsoleClosed{0};
  const bool signalled = ready > 0 && fds[1].revents != 0;
  // Signals first: a hangup ends the program as SIGHUP, not as the end of input.
  if (!signalled && ready > 0 && fds[0].revents != 0) read_keys(queue);
  // Runs even when nothing was read, so a sequence whose time has run out still reaches the queue.
  decoder_.tick(now_ms(), queue);
  return signalled;
}

bool TerminalInput::wait_writable(int fd) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLOUT, 0}, {signal_fd_, POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    if (ready < 0 && errno != EINTR && errno != EAGAIN) return false;  // the write will tell
    if (ready > 0 && fds[1].revents != 0) return true;
    if (ready > 0 && fds[0].revents != 0) return false;
  }
}

void TerminalInput::read_keys(std::deque<uint8_t>& queue) {
  char bytes[256];
  const ssize_t count = read(input_fd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), now_ms(), queue);
    return;
  }
  // A read of zero bytes is the end of input.
  if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
    throw ConsoleClosed{0};
}

}  // namespace console
