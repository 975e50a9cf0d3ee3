#pragma once
#include <cstdint>
#include <deque>

#include "console/key_decoder.h"

namespace console {

// The keyboard side of the real terminal: reads the input file through a
// KeyDecoder, and wakes for a signal as well as for a key.
class TerminalInput {
 public:
  TerminalInput(int input_fd, int signal_fd, int esc_timeout_ms)
      : input_fd_(input_fd), signal_fd_(signal_fd), decoder_(esc_timeout_ms) {}

  // Waits at most `wait_ms` (-1: until a key or a signal; the time left of
  // an unfinished key sequence when it is shorter) and decodes what arrived
  // into `queue`. True when a signal waits on the signal file. The end of
  // input, or a terminal that has gone away, throws ConsoleClosed.
  bool wait(int wait_ms, std::deque<uint8_t>& queue);
  // Waits until `fd` can take more bytes; true when a signal came first.
  bool wait_writable(int fd);
  // While the screen is hidden, keys are decoded but dropped.
  void set_screen_hidden(bool hidden) { decoder_.set_screen_hidden(hidden); }

 private:
  void read_keys(std::deque<uint8_t>& queue);

  int input_fd_;
  int signal_fd_;
  KeyDecoder decoder_;
};

}  // namespace console
