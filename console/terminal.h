#pragma once
#include <termios.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "console/capabilities.h"
#include "console/console.h"
#include "console/frame_diff.h"
#include "console/signal_owner.h"
#include "console/terminal_input.h"
#include "console/terminfo.h"

namespace console {

// The user's real terminal, through its terminfo entry: shows the grid
// centred, sending only what changed since the frame it last sent (see
// frame_diff), and reads keystrokes from standard input. Terminating signals
// and the end of input come out of the key waits as ConsoleClosed. The
// destructor puts the terminal back as it was and leaves the last frame
// visible above the shell prompt.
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
  // Rung with the next frame: however many bells a frame holds, one sounds.
  void beep() override { bell_ = true; }

 private:
  // The program's modes: keys one at a time without echo, output as sent,
  // the alternate screen, the keypad sending its keys, the cursor visible.
  void enter();
  // Back as found: renditions, cursor, keypad, the normal screen, the modes.
  void leave();
  void handle_signals();
  void suspend();
  // The terminal's size may have changed and it may show anything: all anew.
  void redraw();
  bool fits() const;
  void draw_too_small();
  void flush();

  LocaleSpellings spellings_;
  Terminfo entry_;
  termios saved_modes_{};
  bool have_saved_modes_ = false;
  std::unique_ptr<SignalOwner> signals_;
  TerminalInput input_;
  Geometry geometry_;
  std::unique_ptr<Capabilities> caps_;
  TermState shown_;
  ScreenGrid frame_;  // the last grid presented, the source of every redraw
  bool have_frame_ = false;
  bool message_shown_ = false;
  bool bell_ = false;
  std::string out_;
};

}  // namespace console
