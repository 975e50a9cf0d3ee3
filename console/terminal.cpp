#include "console/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>

#include "console/cp437.h"

namespace console {
namespace {

// The self-pipe: signal handlers write the signal's number, the key wait reads it.
int signal_pipe[2] = {-1, -1};

// Ending the program, resizing, and Ctrl-Z with its return.
constexpr std::array<int, 7> HANDLED_SIGNALS = {SIGINT,   SIGTERM, SIGHUP, SIGQUIT,
                                                SIGWINCH, SIGTSTP, SIGCONT};

bool ends_program(int signo) {
  return signo == SIGINT || signo == SIGTERM || signo == SIGHUP || signo == SIGQUIT;
}

void on_signal(int signo) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signo);
  if (signal_pipe[1] >= 0 && write(signal_pipe[1], &byte, 1) < 0) {
    // A full pipe already holds enough to wake the key wait.
  }
  errno = saved_errno;
}

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Console colour order (blue before red) to the ANSI order of terminals.
constexpr std::array<short, 8> ANSI_ORDER = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA colours in the 256-colour palette; brown is #AA5500, not olive.
constexpr std::array<short, 16> VGA_PALETTE = {16,  19, 34, 37, 124, 127, 130, 248,
                                               240, 63, 83, 87, 203, 207, 227, 231};

int foreground(uint8_t attr) {
  return attr & 0x0F;
}
int background(uint8_t attr) {
  return (attr >> 4) & 0x07;
}
bool blinks(uint8_t attr) {
  return (attr & 0x80) != 0;
}

bool is_blank(Cell cell) {
  return (cell.glyph == 0 || cell.glyph == ' ' || cell.glyph == 0xFF) && background(cell.attr) == 0;
}

// The character a cell shows; what this terminal's locale cannot show is a blank.
wchar_t glyph_char(uint8_t glyph) {
  const auto ch = static_cast<wchar_t>(cp437_glyph(glyph));
  return wcwidth(ch) == 1 ? ch : L' ';
}

}  // namespace

std::string Terminal::unavailable_reason() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set";
  const std::string named = std::string("the terminal type \"") + type + "\"";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return named + " is not known";
  // Without cursor addressing there is no screen to draw on (TERM=dumb).
  const char* move = tigetstr("cup");
  const bool can_move = move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return can_move ? "" : named + " cannot place the cursor";
}

// Users on slow links set ESCDELAY for ncurses programs; it counts here too.
Terminal::Terminal() : decoder_(esc_timeout_ms(std::getenv("ESCDELAY"))) {
  std::setlocale(LC_ALL, "");
  have_saved_modes_ = tcgetattr(STDIN_FILENO, &saved_modes_) == 0;
  if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot make a pipe for signals");
  // Ours before ncurses starts, so that it installs none of its own.
  install_signal_handlers();
  try {
    start_curses();
  } catch (...) {
    restore_signal_handlers();
    throw;
  }
}

Terminal::~Terminal() {
  // Only the alternate screen takes the frame away at the end; a terminal
  // without one (the Linux console) still shows it.
  const char* alternate = tigetstr("smcup");
  const bool frame_goes = alternate != nullptr && alternate != reinterpret_cast<char*>(-1) &&
                          *alternate != '\0' && fits();
  curs_set(1);
  wattrset(stdscr, A_NORMAL);
  endwin();
  delscreen(screen_);
  if (have_saved_modes_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
  restore_signal_handlers();
  if (frame_goes) write_last_frame();
}

void Terminal::install_signal_handlers() {
  static_assert(HANDLED_SIGNALS.size() == SIGNALS);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // output interrupted by a resize goes on
  for (std::size_t i = 0; i < HANDLED_SIGNALS.size(); ++i) {
    const int signo = HANDLED_SIGNALS[i];
    sigaction(signo, nullptr, &old_actions_[i]);
    // What the user ignores (nohup, a shell without job control) stays ignored.
    const bool ignored = old_actions_[i].sa_handler == SIG_IGN;
    if (!ignored || signo == SIGWINCH || signo == SIGCONT) sigaction(signo, &action, nullptr);
  }
}

void Terminal::restore_signal_handlers() {
  for (std::size_t i = 0; i < HANDLED_SIGNALS.size(); ++i)
    sigaction(HANDLED_SIGNALS[i], &old_actions_[i], nullptr);
  for (int& fd : signal_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void Terminal::start_curses() {
  use_tioctl(TRUE);  // the window's real size wins over LINES and COLUMNS
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("terminal type \"") + (term ? term : "") +
                             "\" is not known");
  }
  set_term(screen_);
  cbreak();  // Ctrl-C, Ctrl-\ and Ctrl-Z still raise their signals
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the KeyDecoder reads standard input, not ncurses
  typeahead(-1);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  // Ctrl-S and Ctrl-Q are keys, not flow control that would freeze the screen.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  set_up_colours();
  redraw();
}

void Terminal::set_up_colours() {
  colours_ = Colours::NONE;
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 256 && COLOR_PAIRS > 128)
      colours_ = Colours::PALETTE;
    else if (COLORS >= 16 && COLOR_PAIRS > 128)
      colours_ = Colours::SIXTEEN;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64)
      colours_ = Colours::EIGHT;
  }
  if (colours_ == Colours::NONE) return;
  const int foregrounds = colours_ == Colours::EIGHT ? 8 : 16;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      const short pair = colour_pair(static_cast<uint8_t>(fg | bg << 4));
      if (pair != 0) init_pair(pair, colour_number(fg), colour_number(bg));
    }
  }
  // Pair 0 is the terminal's own default colours, which play no part: even
  // the blanks around a centred screen are light grey on black.
  wbkgdset(stdscr, ' ' | COLOR_PAIR(colour_pair(LIGHT_GREY_ON_BLACK)));
}

short Terminal::colour_number(int colour) const {
  switch (colours_) {
    case Colours::PALETTE:
      return VGA_PALETTE[colour];
    case Colours::SIXTEEN:
      return static_cast<short>(ANSI_ORDER[colour & 7] + (colour & 8));
    default:
      return ANSI_ORDER[colour & 7];
  }
}

// With 8 colours a terminal has only 64 pairs, pair 0 among them; black on
// black goes without one (see draw_cell).
short Terminal::colour_pair(uint8_t attr) const {
  const int fg = foreground(attr);
  const int bg = background(attr);
  switch (colours_) {
    case Colours::NONE:
      return 0;
    case Colours::EIGHT:
      if ((fg & 7) == 0 && bg == 0) return colour_pair(LIGHT_GREY_ON_BLACK);
      return static_cast<short>((fg & 7) + 8 * bg);
    default:
      return static_cast<short>(1 + fg + 16 * bg);
  }
}

void Terminal::wait_keys(std::deque<uint8_t>& queue) {
  const std::size_t before = queue.size();
  while (queue.size() == before) pump(decoder_.timeout_ms(now_ms()), queue);
}

void Terminal::poll_keys(std::deque<uint8_t>& queue) {
  pump(0, queue);
}

void Terminal::wait_writable(int fd) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLOUT, 0}, {signal_pipe[0], POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    if (ready < 0 && errno != EINTR && errno != EAGAIN) return;  // the write will tell
    if (ready > 0 && fds[1].revents != 0) handle_signals();
    if (ready > 0 && fds[0].revents != 0) return;
  }
}

void Terminal::pump(int wait_ms, std::deque<uint8_t>& queue) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
  const int ready = poll(fds, 2, wait_ms);
  if (ready < 0 && errno != EINTR && errno != EAGAIN) throw ConsoleClosed{0};
  // Signals first: a hangup ends the program as SIGHUP, not as the end of input.
  if (ready > 0 && fds[1].revents != 0) handle_signals();
  if (ready > 0 && fds[0].revents != 0) read_input(queue);
  decoder_.tick(now_ms(), queue);
}

void Terminal::read_input(std::deque<uint8_t>& queue) {
  char bytes[256];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), now_ms(), queue);
    return;
  }
  // The end of input, or a terminal that has gone away, can bring no more keys.
  if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
    throw ConsoleClosed{0};
}

void Terminal::handle_signals() {
  unsigned char signals[64];
  bool resized = false;
  bool resumed = false;
  ssize_t count;
  while ((count = read(signal_pipe[0], signals, sizeof signals)) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      const int signo = signals[i];
      if (ends_program(signo)) throw ConsoleClosed{signo};
      if (signo == SIGTSTP) {
        suspend();
        resumed = true;  // the SIGCONT that follows is already answered
      } else if (signo == SIGCONT && !resumed) {
        // Stopped by someone else: the shell may have changed the modes since.
        reset_prog_mode();
        resized = true;
      }
      resized = resized || signo == SIGWINCH;
    }
  }
  if (resized) redraw();
}

// Ctrl-Z: the shell gets the terminal as it was, the process stops, and on
// its return the whole screen is drawn again.
void Terminal::suspend() {
  endwin();
  if (have_saved_modes_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  reset_prog_mode();
  redraw();
}

// After the start, a resize or a return from Ctrl-Z: the terminal may have
// any size and show anything, so everything is drawn anew.
void Terminal::redraw() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  origin_col_ = COLS > SCREEN_COLUMNS ? (COLS - SCREEN_COLUMNS) / 2 : 0;
  origin_row_ = LINES > SCREEN_ROWS ? (LINES - SCREEN_ROWS) / 2 : 0;
  werase(stdscr);
  clearok(curscr, TRUE);
  full_redraw_ = true;
  message_shown_ = false;
  // Keys typed while the message hides the screen would act unseen.
  decoder_.set_screen_hidden(!fits());
  if (have_frame_) {
    const ScreenGrid frame = frame_;
    present(frame);
  } else if (!fits()) {
    draw_too_small();
    wrefresh(stdscr);
  } else {
    wrefresh(stdscr);
  }
}

bool Terminal::fits() const {
  return COLS >= SCREEN_COLUMNS && LINES >= SCREEN_ROWS;
}

void Terminal::draw_too_small() {
  const std::string message[] = {
      "This screen needs a terminal of at least 80x25.",
      "This one is " + std::to_string(COLS) + "x" + std::to_string(LINES) +
          ": please make it larger.",
  };
  werase(stdscr);
  const int top = LINES > 2 ? (LINES - 2) / 2 : 0;
  for (int i = 0; i < 2; ++i) {
    const int width = static_cast<int>(message[i].size());
    const int left = COLS > width ? (COLS - width) / 2 : 0;
    mvwaddnstr(stdscr, top + i, left, message[i].c_str(), COLS - left);
  }
  message_shown_ = true;
}

void Terminal::present(const ScreenGrid& grid) {
  const bool everything = full_redraw_ || !have_frame_;
  if (!fits()) {
    frame_ = grid;
    have_frame_ = true;
    full_redraw_ = true;
    if (!message_shown_) {
      draw_too_small();
      wrefresh(stdscr);
    }
    return;
  }
  for (int row = 1; row <= SCREEN_ROWS; ++row)
    for (int col = 1; col <= SCREEN_COLUMNS; ++col)
      if (everything || grid.at(col, row) != frame_.at(col, row))
        draw_cell(col, row, grid.at(col, row));
  frame_ = grid;
  have_frame_ = true;
  full_redraw_ = false;
  wmove(stdscr, origin_row_ + grid.cursor_row() - 1, origin_col_ + grid.cursor_col() - 1);
  curs_set(1);
  wrefresh(stdscr);
}

void Terminal::draw_cell(int col, int row, Cell cell) {
  const int fg = foreground(cell.attr);
  const int bg = background(cell.attr);
  attr_t attrs = blinks(cell.attr) ? A_BLINK : A_NORMAL;
  wchar_t glyph = glyph_char(cell.glyph);
  if (colours_ == Colours::EIGHT && fg == 0 && bg == 0) {
    glyph = L' ';  // black on black shows nothing but the black
  } else if (colours_ == Colours::EIGHT && fg == 8 && bg == 0) {
    attrs |= A_DIM;  // dark grey on black: light grey, dimmed
  } else if (colours_ == Colours::EIGHT && (fg & 8)) {
    attrs |= A_BOLD;
  } else if (colours_ == Colours::NONE) {
    if (fg & 8) attrs |= A_BOLD;
    if (bg != 0) attrs |= A_REVERSE;
  }
  const wchar_t text[2] = {glyph, L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attrs, colour_pair(cell.attr), nullptr);
  // The bottom-right cell of an exactly 80x25 terminal reports an error
  // (the cursor cannot move on), but is drawn.
  mvwadd_wch(stdscr, origin_row_ + row - 1, origin_col_ + col - 1, &shown);
}

void Terminal::beep() {
  ::beep();
}

std::string Terminal::sgr(uint8_t attr) const {
  const int fg = foreground(attr);
  const int bg = background(attr);
  std::string out = "\x1b[0";
  switch (colours_) {
    case Colours::PALETTE:
      out +=
          ";38;5;" + std::to_string(VGA_PALETTE[fg]) + ";48;5;" + std::to_string(VGA_PALETTE[bg]);
      break;
    case Colours::SIXTEEN:
      out += ";" + std::to_string((fg & 8 ? 90 : 30) + ANSI_ORDER[fg & 7]);
      out += ";" + std::to_string(40 + ANSI_ORDER[bg]);
      break;
    case Colours::EIGHT:
      if (fg & 8) out += ";1";
      out +=
          ";" + std::to_string(30 + ANSI_ORDER[fg & 7]) + ";" + std::to_string(40 + ANSI_ORDER[bg]);
      break;
    case Colours::NONE:
      if (fg & 8) out += ";1";
      if (bg != 0) out += ";7";
  }
  if (blinks(attr)) out += ";5";
  return out + "m";
}

// The alternate screen is gone after endwin: the last frame is written to
// the normal screen, so it stays above the shell prompt as on the old console.
// Each row is whole, so that the screen keeps its black on any terminal.
void Terminal::write_last_frame() const {
  if (!have_frame_) return;
  int last_row = SCREEN_ROWS;
  auto blank_row = [&](int row) {
    for (int col = 1; col <= SCREEN_COLUMNS; ++col)
      if (!is_blank(frame_.at(col, row))) return false;
    return true;
  };
  while (last_row > 0 && blank_row(last_row)) --last_row;
  std::string out;
  for (int row = 1; row <= last_row; ++row) {
    int shown_attr = -1;
    for (int col = 1; col <= SCREEN_COLUMNS; ++col) {
      const Cell cell = frame_.at(col, row);
      if (cell.attr != shown_attr) out += sgr(cell.attr);
      shown_attr = cell.attr;
      append_utf8(out, static_cast<char32_t>(glyph_char(cell.glyph)));
    }
    // The carriage return ends a pending wrap after column 80 whatever the
    // terminal's output modes.
    out += "\x1b[0m\r\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace console
