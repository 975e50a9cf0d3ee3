#include "console/key_decoder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/cp437.h"
#include "console/key_codes.h"

namespace console {
namespace {

using namespace scan;

// Longer than any key sequence a terminal sends; past this a sequence is noise.
constexpr std::size_t MAX_SEQUENCE = 32;

// What a complete escape sequence stands for.
struct Key {
  enum Kind { NONE, BYTE, EXTENDED } kind = NONE;
  uint8_t code = 0;
};

constexpr Key extended(uint8_t scan) {
  return {Key::EXTENDED, scan};
}
constexpr Key typed(uint8_t byte) {
  return {Key::BYTE, byte};
}

bool is_parameter(uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool is_intermediate(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool is_final(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// The number before the first ';' (0 when absent); -1 when the parameters
// hold anything but digits and separators, such as the '<' or '?' of mouse
// reports and replies, or intermediate bytes.
int first_parameter(std::string_view params) {
  int value = 0;
  bool first = true;
  for (char ch : params) {
    if (ch == ';' || ch == ':') {
      first = false;
    } else if (ch < '0' || ch > '9') {
      return -1;
    } else if (first && value < 10000) {
      value = value * 10 + (ch - '0');
    }
  }
  return value;
}

// "ESC [ n ~" and the rxvt variants ending in '$', '^' or '@' (modifiers).
Key tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:  // rxvt
      return extended(HOME);
    case 2:
      return extended(INSERT);
    case 3:
      return extended(DELETE);
    case 4:
    case 8:  // rxvt
      return extended(END);
    case 5:
      return extended(PAGE_UP);
    case 6:
      return extended(PAGE_DOWN);
  }
  if (number >= 11 && number <= 15) return extended(F1 + (number - 11));
  if (number >= 17 && number <= 21) return extended(F6 + (number - 17));
  return {};
}

// Final letters shared by the CSI and SS3 forms; lower case a-d are rxvt's
// arrows with Shift (CSI) or Ctrl (SS3).
Key letter_key(uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':
      return extended(UP);
    case 'B':
    case 'b':
      return extended(DOWN);
    case 'C':
    case 'c':
      return extended(RIGHT);
    case 'D':
    case 'd':
      return extended(LEFT);
    case 'H':
      return extended(HOME);
    case 'F':
      return extended(END);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return extended(F1 + (final_byte - 'P'));
  }
  return {};
}

// The keypad in application mode: "ESC O M" is Enter, "ESC O j".."ESC O y"
// are * + , - . / and the digits.
Key keypad_key(uint8_t final_byte) {
  if (final_byte == 'M') return typed(ENTER);
  if (final_byte >= 'j' && final_byte <= 'y')
    return typed(static_cast<uint8_t>('*' + (final_byte - 'j')));
  return {};
}

// "ESC [ params final". Modifier parameters after ';' are ignored, so
// Ctrl-Up gives Up.
Key csi_key(std::string_view params, uint8_t final_byte) {
  const int number = first_parameter(params);
  if (number < 0) return {};
  if (final_byte == '~' || final_byte == '$' || final_byte == '^' || final_byte == '@')
    return tilde_key(number);
  if (number > 1) return {};  // a report, not a key: "ESC [ 12 ; 40 R"
  return letter_key(final_byte);
}

// "ESC O final", some terminals put modifiers in front of the final: "ESC O 5 A".
Key ss3_key(std::string_view params, uint8_t final_byte) {
  if (first_parameter(params) < 0) return {};
  const Key key = letter_key(final_byte);
  return key.kind != Key::NONE ? key : keypad_key(final_byte);
}

// The Linux console's F1-F5: "ESC [ [ A".."ESC [ [ E".
Key linux_function_key(uint8_t final_byte) {
  if (final_byte >= 'A' && final_byte <= 'E') return extended(F1 + (final_byte - 'A'));
  return {};
}

void give(Key key, std::deque<uint8_t>& keys) {
  if (key.kind == Key::EXTENDED) keys.push_back(EXTENDED);
  if (key.kind != Key::NONE) keys.push_back(key.code);
}

// Bytes of a UTF-8 character that begins with `lead`, or 0 when no valid
// character begins with it.
int utf8_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `byte` may follow what has begun; the second byte's range rules out
// overlong forms, surrogates and code points past U+10FFFF.
bool utf8_continues(std::string_view begun, uint8_t byte) {
  if (byte < 0x80 || byte > 0xBF) return false;
  if (begun.size() != 1) return true;
  switch (static_cast<uint8_t>(begun[0])) {
    case 0xE0:
      return byte >= 0xA0;
    case 0xED:
      return byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90;
    case 0xF4:
      return byte <= 0x8F;
  }
  return true;
}

char32_t utf8_decode(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  char32_t ch = lead & (0x7F >> bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i) ch = (ch << 6) | (bytes[i] & 0x3F);
  return ch;
}

bool is_escape(std::string_view pending) {
  return !pending.empty() && static_cast<uint8_t>(pending[0]) == ESC;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, int64_t now_ms, std::deque<uint8_t>& keys) {
  const std::size_t before = keys.size();
  tick(now_ms, keys);
  for (char ch : bytes) take(static_cast<uint8_t>(ch), now_ms, keys);
  if (hidden_) keys.resize(before);
}

void KeyDecoder::tick(int64_t now_ms, std::deque<uint8_t>& keys) {
  if (pending_.empty() || now_ms - pending_since_ < esc_timeout_ms_) return;
  const std::size_t before = keys.size();
  give_up(keys);
  if (hidden_) keys.resize(before);
}

int KeyDecoder::timeout_ms(int64_t now_ms) const {
  if (pending_.empty()) return -1;
  const int64_t left = pending_since_ + esc_timeout_ms_ - now_ms;
  return left > 0 ? static_cast<int>(std::min<int64_t>(left, INT_MAX)) : 0;
}

int esc_timeout_ms(const char* escdelay) {
  if (escdelay == nullptr || *escdelay < '0' || *escdelay > '9') return KeyDecoder::ESC_TIMEOUT_MS;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(escdelay, &end, 10);
  if (errno != 0 || *end != '\0' || value > INT_MAX) return KeyDecoder::ESC_TIMEOUT_MS;
  return static_cast<int>(value);
}

void KeyDecoder::take(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys) {
  if (pending_.empty())
    start(byte, now_ms, keys);
  else if (is_escape(pending_))
    continue_sequence(byte, now_ms, keys);
  else
    continue_utf8(byte, now_ms, keys);
}

void KeyDecoder::start(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys) {
  if (byte == ESC || utf8_length(byte) > 0) {
    pending_.assign(1, static_cast<char>(byte));
    pending_since_ = now_ms;
    overlong_ = false;
  } else if (byte == 0x7F || byte == BACKSPACE) {
    keys.push_back(BACKSPACE);
  } else if (byte != 0 && byte < 0x80) {
    // Byte 0 would read as the start of an extended key; stray UTF-8 bytes are noise.
    keys.push_back(byte);
  }
}

void KeyDecoder::continue_utf8(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys) {
  if (!utf8_continues(pending_, byte)) {
    pending_.clear();
    start(byte, now_ms, keys);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (static_cast<int>(pending_.size()) < utf8_length(static_cast<uint8_t>(pending_[0]))) return;
  const int code = unicode_to_cp437(utf8_decode(pending_));
  if (code > 0 && code < 256) keys.push_back(static_cast<uint8_t>(code));
  pending_.clear();
}

void KeyDecoder::continue_sequence(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys) {
  if (pending_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      pending_ += static_cast<char>(byte);
      return;
    }
    // Alt and a key, or ESC typed twice: ESC is a key of its own.
    keys.push_back(ESC);
    pending_.clear();
    start(byte, now_ms, keys);
    return;
  }
  const bool csi = pending_[1] == '[';
  const bool linux_form = csi && pending_.size() == 3 && pending_[2] == '[';
  if (csi && pending_.size() == 2 && byte == '[') {
    pending_ += static_cast<char>(byte);  // the Linux console's F1-F5
  } else if (linux_form && !is_final(byte)) {
    broken(byte, now_ms, keys);
  } else if (is_final(byte) || (csi && byte == '$' && first_parameter(pending_.substr(2)) > 0)) {
    // rxvt ends Shift-modified keys with '$' ("ESC [ 7 $"), otherwise an intermediate.
    finish(byte, keys);
  } else if (is_parameter(byte) || is_intermediate(byte)) {
    if (pending_.size() < MAX_SEQUENCE)
      pending_ += static_cast<char>(byte);
    else
      overlong_ = true;
  } else {
    broken(byte, now_ms, keys);
  }
}

void KeyDecoder::finish(uint8_t final_byte, std::deque<uint8_t>& keys) {
  if (!overlong_) {
    const std::string_view params = std::string_view(pending_).substr(2);
    if (pending_[1] == 'O')
      give(ss3_key(params, final_byte), keys);
    else if (!params.empty() && params[0] == '[')
      give(linux_function_key(final_byte), keys);
    else
      give(csi_key(params, final_byte), keys);
  }
  pending_.clear();
}

void KeyDecoder::broken(uint8_t byte, int64_t now_ms, std::deque<uint8_t>& keys) {
  give_up(keys);
  start(byte, now_ms, keys);
}

// An escape sequence that went no further is what the user typed (Alt-[ gives
// ESC and '['); an unfinished UTF-8 character, or noise too long to be a
// key, is dropped.
void KeyDecoder::give_up(std::deque<uint8_t>& keys) {
  if (is_escape(pending_) && !overlong_)
    for (char ch : pending_) keys.push_back(static_cast<uint8_t>(ch));
  pending_.clear();
  overlong_ = false;
}

}  // namespace console
