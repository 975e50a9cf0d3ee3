#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/screen_grid.h"

namespace console {

// The user's real terminal, through ncursesw: shows the grid (only the cells
// that changed, centred, code page 437 as Unicode, the console's colours) and
// reads keystrokes from standard input through a KeyDecoder. Terminating
// signals and the end of input come out of wait_keys/poll_keys as
// ConsoleClosed. The destructor puts the terminal back as it was and leaves
// the last frame visible above the shell prompt.
class Terminal : public KeySource, public Presenter {
 public:
  // Empty when standard input and output are terminals; otherwise one line
  // saying what is missing.
  static std::string unavailable_reason();

  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void wait_keys(std::deque<uint8_t>& queue) override;
  void poll_keys(std::deque<uint8_t>& queue) override;
  void present(const ScreenGrid& grid) override;
  void beep() override;
};

}  // namespace console
