#include "console/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "console/last_frame.h"

namespace console {
namespace {

// The user's locale decides how glyphs are spelled.
LocaleSpellings spellings_of_locale() {
  std::setlocale(LC_ALL, "");
  return locale_spellings();
}

Terminfo entry_of_term() {
  const char* type = std::getenv("TERM");
  auto entry = read_terminfo(type);
  if (!entry)
    throw std::runtime_error(std::string("terminal type \"") + (type ? type : "") +
                             "\" is not known");
  return *entry;
}

// Keys one at a time without echo; Ctrl-C, Ctrl-\ and Ctrl-Z still raise
// their signals; Ctrl-S and Ctrl-Q are keys, not flow control that would
// freeze the screen; output goes out exactly as the diff wrote it.
termios program_modes(termios modes) {
  modes.c_lflag &= ~(ICANON | ECHO);
  modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  modes.c_oflag &= ~OPOST;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Back to the plain character set and rendition: rmacs first, for only some
// terminals' sgr0 leaves the line-drawing set.
void append_plain_pen(std::string& out, const TermState& shown, const Capabilities& caps) {
  if (shown.line_drawing != 0) out += caps.rmacs;
  out += caps.sgr0;
}

// Writes everything, waiting while the terminal is slow; a terminal that has
// gone away takes nothing, and the next key wait ends the program.
void write_all(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
    } else if (count < 0 && errno != EINTR) {
      return;
    }
  }
}

}  // namespace

std::string Terminal::unavailable_reason() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set";
  const std::string named = std::string("the terminal type \"") + type + "\"";
  const auto entry = read_terminfo(type);
  if (!entry) return named + " is not known";
  // Without cursor addressing there is no screen to draw on (TERM=dumb).
  return entry->cup.empty() ? named + " cannot place the cursor" : "";
}

// Users on slow links set ESCDELAY for ncurses programs; it counts here too.
Terminal::Terminal()
    : spellings_(spellings_of_locale()),
      entry_(entry_of_term()),
      have_saved_modes_(tcgetattr(STDIN_FILENO, &saved_modes_) == 0),
      signals_(std::make_unique<SignalOwner>()),
      input_(STDIN_FILENO, signals_->fd(), esc_timeout_ms(std::getenv("ESCDELAY"))) {
  enter();
  redraw();
}

Terminal::~Terminal() {
  leave();
  // Put back before the last frame is written, so that a signal during
  // that write acts as the user expects.
  signals_.reset();
  // Only the alternate screen takes the frame away at the end; a terminal
  // without one (the Linux console) still shows it.
  if (have_frame_ && fits() && !entry_.smcup.empty()) write_all(last_frame_text(frame_, *caps_));
}

void Terminal::enter() {
  if (have_saved_modes_) {
    const termios modes = program_modes(saved_modes_);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  out_ += expand_capability(entry_.smcup) + expand_capability(entry_.smkx) +
          expand_capability(entry_.cnorm);
  flush();
}

void Terminal::leave() {
  if (caps_) {
    append_plain_pen(out_, shown_, *caps_);
    if (entry_.smcup.empty() && have_frame_ && fits()) {
      // The frame stays on this screen: the prompt goes below what it shows.
      const int below = geometry_.top + visible_rows(frame_, *caps_);
      out_ += expand_capability(entry_.cup, std::min(below, geometry_.rows - 1), 0);
      if (below >= geometry_.rows) out_ += "\r\n";
    }
  }
  out_ += expand_capability(entry_.cnorm) + expand_capability(entry_.rmkx) +
          expand_capability(entry_.rmcup);
  flush();
  if (have_saved_modes_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
}

void Terminal::wait_keys(std::deque<uint8_t>& queue) {
  const std::size_t before = queue.size();
  while (queue.size() == before)
    if (input_.wait(-1, queue)) handle_signals();
}

void Terminal::poll_keys(std::deque<uint8_t>& queue) {
  if (input_.wait(0, queue)) handle_signals();
}

void Terminal::wait_writable(int fd) {
  while (input_.wait_writable(fd)) handle_signals();
}

void Terminal::handle_signals() {
  bool resumed = false;
  bool again = false;
  for (auto signals = signals_->take(); !signals.empty(); signals = signals_->take()) {
    for (int signo : signals) {
      if (ends_program(signo)) throw ConsoleClosed{signo};
      if (signo == SIGTSTP) {
        suspend();
        resumed = true;  // the SIGCONT that follows is already answered
      } else if (signo == SIGCONT && !resumed) {
        // Stopped by someone else: the shell may have changed the modes since.
        enter();
        again = true;
      }
      again = again || signo == SIGWINCH;
    }
  }
  if (again) redraw();
}

// Ctrl-Z: the shell gets the terminal as it was, the process stops, and on
// its return the whole screen is drawn again.
void Terminal::suspend() {
  leave();
  signals_->stop();
  enter();
  redraw();
}

void Terminal::redraw() {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
  const Geometry geometry = known ? centred(size.ws_col, size.ws_row) : centred(80, 25);
  if (!caps_ || geometry.columns != geometry_.columns || geometry.rows != geometry_.rows)
    caps_ = std::make_unique<Capabilities>(make_capabilities(entry_, geometry, spellings_));
  geometry_ = geometry;
  shown_.known = false;
  message_shown_ = false;
  // Keys typed while the message hides the screen would act unseen.
  input_.set_screen_hidden(!fits());
  if (have_frame_)
    present(frame_);
  else if (!fits())
    draw_too_small();
}

bool Terminal::fits() const {
  return geometry_.columns >= SCREEN_COLUMNS && geometry_.rows >= SCREEN_ROWS;
}

void Terminal::draw_too_small() {
  const std::string message[] = {
      "This screen needs a terminal of at least 80x25.",
      "This one is " + std::to_string(geometry_.columns) + "x" + std::to_string(geometry_.rows) +
          ": please make it larger.",
  };
  append_plain_pen(out_, shown_, *caps_);
  out_ += caps_->clear;
  const int top = geometry_.rows > 2 ? (geometry_.rows - 2) / 2 : 0;
  for (int i = 0; i < 2; ++i) {
    const int width = static_cast<int>(message[i].size());
    const int left = geometry_.columns > width ? (geometry_.columns - width) / 2 : 0;
    out_ += expand_capability(entry_.cup, top + i, left);
    out_ += message[i].substr(0, std::max(0, geometry_.columns - left - 1));
  }
  shown_ = TermState{};
  message_shown_ = true;
  flush();
}

void Terminal::present(const ScreenGrid& grid) {
  if (&grid != &frame_) frame_ = grid;
  have_frame_ = true;
  if (!fits()) {
    if (!message_shown_) draw_too_small();
  } else {
    frame_diff(shown_, frame_, *caps_, out_);
  }
  if (bell_) out_ += caps_->bel;
  bell_ = false;
  flush();
}

void Terminal::flush() {
  write_all(out_);
  out_.clear();
}

}  // namespace console
