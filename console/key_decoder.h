#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace console {

// Turns the bytes a terminal sends for keystrokes into the old console's key
// bytes: ASCII as typed, Enter 13, Backspace 8, a lone ESC 27, function and
// cursor keys as 0 and their scan code, other characters as their code page
// 437 byte (dropped when the code page has none). Time is an input, so the
// lone ESC is decided without sleeping.
class KeyDecoder {
 public:
  // How long an ESC waits for the rest of a sequence when ESCDELAY is unset.
  static constexpr int ESC_TIMEOUT_MS = 50;

  explicit KeyDecoder(int esc_wait_ms = ESC_TIMEOUT_MS) : esc_timeout_ms_(esc_wait_ms) {}

  // Bytes read from the terminal at `now_ms`; decoded key bytes are appended.
  void feed(std::string_view bytes, int64_t now_ms, std::deque<uint8_t>& keys);
  // Time passes with no input: an ESC, or an unfinished sequence, that has
  // waited its timeout is given out as typed keys.
  void tick(int64_t now_ms, std::deque<uint8_t>& keys);
  // Milliseconds until `tick` has work to do, or -1 when nothing is pending.
  int timeout_ms(int64_t now_ms) const;
  // While the screen is hidden (the terminal is too small to show it), keys
  // are still decoded but dropped: nothing acts that the user cannot see.
  void set_screen_hidden(bool hidden) { hidden_ = hidden; }

 private:
  void take(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys);
  void start(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys);
  void continue_utf8(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys);
  void continue_sequence(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys);
  void finish(uint8_t final_byte, std::deque<uint8_t>& keys);
  void broken(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys);
  void give_up(std::deque<uint8_t>& keys);

  int esc_timeout_ms_;
  std::string pending_;  // an escape sequence or UTF-8 character begun
  int64_t pending_since_ = 0;
  bool overlong_ = false;  // the sequence outgrew any key's; its bytes are dropped
  bool hidden_ = false;
};

// The ESC timeout that the ESCDELAY environment value asks for, a decimal
// number of milliseconds as users of ncurses programs set it; unset, empty or
// anything else gives the default.
int esc_timeout_ms(const char* escdelay);

}  // namespace console
