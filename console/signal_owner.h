#pragma once
#include <signal.h>

#include <array>
#include <vector>

namespace console {

// The signals the terminal answers: those that end the program (Ctrl-C,
// Ctrl-\, SIGTERM, SIGHUP), a resize, and Ctrl-Z with the return after it.
// While an owner lives, their handlers only write the signal's number into a
// pipe that the key wait watches; the rest is done outside the handler. A
// handler can reach nothing but process state, so the pipe's write end is
// the program's one global; there is one owner at a time.
class SignalOwner {
 public:
  SignalOwner();
  ~SignalOwner();
  SignalOwner(const SignalOwner&) = delete;
  SignalOwner& operator=(const SignalOwner&) = delete;

  // Readable while signals wait to be taken.
  int fd() const { return read_fd_; }
  // The signals that arrived since the last call, oldest first.
  std::vector<int> take();
  // Stops the process as Ctrl-Z does by default; returns once it is continued.
  void stop();

 private:
  static constexpr int COUNT = 7;
  int read_fd_ = -1;
  std::array<struct sigaction, COUNT> old_actions_{};
};

// Whether the signal's default action ends the program.
bool ends_program(int signo);

}  // namespace console
