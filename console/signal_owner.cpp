#include "console/signal_owner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace console {
namespace {

constexpr std::array<int, 7> HANDLED = {SIGINT,   SIGTERM, SIGHUP, SIGQUIT,
                                        SIGWINCH, SIGTSTP, SIGCONT};

// Where the handlers write: the write end of the owner's pipe, -1 without one.
int signal_pipe_write = -1;

void on_signal(int signo) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signo);
  if (signal_pipe_write >= 0 && write(signal_pipe_write, &byte, 1) < 0) {
    // A full pipe already holds enough to wake the key wait.
  }
  errno = saved_errno;
}

}  // namespace

bool ends_program(int signo) {
  return signo == SIGINT || signo == SIGTERM || signo == SIGHUP || signo == SIGQUIT;
}

SignalOwner::SignalOwner() {
  static_assert(HANDLED.size() == COUNT);
  if (signal_pipe_write >= 0) throw std::logic_error("a second owner of the signals");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot make a pipe for signals");
  read_fd_ = ends[0];
  signal_pipe_write = ends[1];
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // output interrupted by a resize goes on
  for (std::size_t i = 0; i < HANDLED.size(); ++i) {
    const int signo = HANDLED[i];
    sigaction(signo, nullptr, &old_actions_[i]);
    // What the user ignores (nohup, a shell without job control) stays ignored.
    const bool ignored = old_actions_[i].sa_handler == SIG_IGN;
    if (!ignored || signo == SIGWINCH || signo == SIGCONT) sigaction(signo, &action, nullptr);
  }
}

SignalOwner::~SignalOwner() {
  for (std::size_t i = 0; i < HANDLED.size(); ++i) sigaction(HANDLED[i], &old_actions_[i], nullptr);
  close(read_fd_);
  close(signal_pipe_write);
  signal_pipe_write = -1;
}

std::vector<int> SignalOwner::take() {
  std::vector<int> signals;
  unsigned char bytes[64];
  ssize_t count;
  while ((count = read(read_fd_, bytes, sizeof bytes)) > 0)
    signals.insert(signals.end(), bytes, bytes + count);
  return signals;
}

void SignalOwner::stop() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace console
