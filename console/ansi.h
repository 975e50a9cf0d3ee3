#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "console/screen_grid.h"

namespace console {

// Interprets the standard-output byte stream as the old console's ANSI driver
// did, straight into the grid: ESC "[" sequences J (2 only), H, A, B, C, D, s,
// u and m; line feed as carriage return plus line feed; an immediate wrap
// after column 80; every other byte drawn as its code page 437 glyph. Its
// state lasts between calls, so a stream fed in pieces draws what it draws
// fed whole.
class AnsiInterpreter {
 public:
  explicit AnsiInterpreter(ScreenGrid& grid) : grid_(grid) {}

  void feed(std::string_view bytes);

  // Bell bytes seen since the last call.
  int take_beeps();
  // How often standard output has scrolled the screen.
  int scrolls() const { return scrolls_; }

 private:
  enum class State { TEXT, ESCAPE, SEQUENCE };
  static constexpr int MAX_PARAMS = 16;

  void text_byte(uint8_t byte);
  void sequence_byte(uint8_t byte);
  void run_sequence(uint8_t final_byte);
  void set_graphic_rendition();
  std::size_t draw_run(std::string_view bytes);
  void draw(uint8_t glyph);
  void line_feed();
  int param(int i, int fallback) const;
  Cell blank() const { return {' ', attr_}; }

  ScreenGrid& grid_;
  uint8_t attr_ = LIGHT_GREY_ON_BLACK;
  int saved_col_ = 1;
  int saved_row_ = 1;
  int beeps_ = 0;
  int scrolls_ = 0;

  State state_ = State::TEXT;
  std::array<int, MAX_PARAMS> params_{};
  int param_count_ = 0;  // parameters started so far, the current one included
  bool private_marker_ = false;
};

}  // namespace console
