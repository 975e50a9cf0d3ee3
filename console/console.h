#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/ansi.h"
#include "console/keyboard.h"
#include "console/screen_grid.h"
#include "console/text_window.h"

namespace console {

// Shows the grid somewhere: the real terminal, or nowhere in tests.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present(const ScreenGrid& grid) = 0;
  virtual void beep() = 0;
};

// The operations the reader calls: standard output through the ANSI
// interpreter, the text window, the keyboard. Everything lands in one grid,
// which is handed to the presenter whenever the reader waits for a key.
class Console {
 public:
  explicit Console(KeySource& keys, Presenter* presenter = nullptr)
      : keys_(keys), presenter_(presenter) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Standard output.
  void show_screen(std::string_view text);
  void write_text(std::string_view text);
  void clear_screen();

  // Keyboard. The whole reader rests on one rule: a menu's wait discards the
  // keys typed ahead, any other wait keeps them. wait_menu_key throws away
  // every key already typed and then waits for a fresh one, so a key held
  // down or typed while a Screen was still being written cannot act on the
  // next menu. read_key takes the oldest key typed, waiting only when there
  // is none: the second byte of an extended key, the closing screens, a
  // single Screen, the popups and the save dialog each use up one key typed
  // ahead. Both show the screen before they block.
  bool key_waiting();
  uint8_t read_key();
  uint8_t wait_menu_key();
  // read_key, then the key echoed through the text window's rules.
  uint8_t read_key_echo();
  // Waits until the file `fd` takes more bytes, showing the screen first, as
  // a key wait does: a save to a slow FIFO or device shows that it is saving,
  // and signals act while it waits.
  void wait_writable(int fd);

  // The text window.
  void set_text_window(int left, int top, int right, int bottom);
  void set_text_colour(int colour);
  void set_text_background(int colour);
  void clear_text_window();
  void write_window(std::string_view text);
  // `format` holds one "%s", which `text` takes the place of.
  void write_window_formatted(std::string_view format, std::string_view text);
  void save_rect(int left, int top, int right, int bottom, uint8_t* buffer) const;
  void restore_rect(int left, int top, int right, int bottom, const uint8_t* buffer);

  const ScreenGrid& grid() const { return grid_; }
  const TextWindow& text_window() const { return window_; }
  int output_scrolls() const { return ansi_.scrolls(); }
  // Bells rung with no presenter to ring them; tests read it.
  int beeps() const { return beeps_; }
  // Everything written to standard output from now on is appended to `sink`.
  void record_output(std::string* sink) { recording_ = sink; }

 private:
  void ring(int beeps);

  ScreenGrid grid_;
  AnsiInterpreter ansi_{grid_};
  TextWindow window_{grid_};
  std::deque<uint8_t> pending_;
  KeySource& keys_;
  Presenter* presenter_;
  std::string* recording_ = nullptr;
  int beeps_ = 0;
};

}  // namespace console
