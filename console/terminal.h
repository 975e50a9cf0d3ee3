#pragma once
#include <signal.h>
#include <termios.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/screen_grid.h"

struct screen;  // ncurses' SCREEN

namespace console {

// The user's real terminal, through ncursesw: shows the grid (only the cells
// that changed, centred, code page 437 as Unicode, the console's colours) and
// reads keystrokes from standard input through a KeyDecoder. Terminating
// signals and the end of input come out of wait_keys/poll_keys as
// ConsoleClosed. The destructor puts the terminal back as it was and leaves
// the last frame visible above the shell prompt.
class Terminal : public KeySource, public Presenter {
 public:
  // Empty when standard input and output are terminals of a type that can
  // show a screen; otherwise one line saying what is missing.
  static std::string unavailable_reason();

  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void wait_keys(std::deque<uint8_t>& queue) override;
  void poll_keys(std::deque<uint8_t>& queue) override;
  void wait_writable(int fd) override;
  void present(const ScreenGrid& grid) override;
  void beep() override;

 private:
  // How the console's colours reach this terminal.
  enum class Colours { NONE, EIGHT, SIXTEEN, PALETTE };
  static constexpr int SIGNALS = 7;

  void install_signal_handlers();
  void restore_signal_handlers();
  void start_curses();
  void set_up_colours();
  // Waits at most `wait_ms` (-1: for ever) for input or a signal, then decodes
  // what has arrived.
  void pump(int wait_ms, std::deque<uint8_t>& queue);
  void read_input(std::deque<uint8_t>& queue);
  void handle_signals();
  void suspend();
  void redraw();
  void draw_too_small();
  bool fits() const;
  void draw_cell(int col, int row, Cell cell);
  short colour_number(int colour) const;
  short colour_pair(uint8_t attr) const;
  // The SGR sequence that shows `attr` in the text left behind at the end.
  std::string sgr(uint8_t attr) const;
  void write_last_frame() const;

  ::screen* screen_ = nullptr;
  termios saved_modes_{};
  bool have_saved_modes_ = false;
  std::array<struct sigaction, SIGNALS> old_actions_{};
  KeyDecoder decoder_;
  Colours colours_ = Colours::NONE;
  ScreenGrid frame_;  // the last grid presented, the source of every redraw
  bool have_frame_ = false;
  bool full_redraw_ = true;
  bool message_shown_ = false;
  int origin_col_ = 0;  // where the grid's top-left cell is on the terminal, 0-based
  int origin_row_ = 0;
};

}  // namespace console
