#include "console/ansi.h"

#include <algorithm>

#include "console/key_codes.h"
#include "console/vga.h"

namespace console {
namespace {

constexpr int PARAM_LIMIT = 9999;  // larger values mean the same as this one

// Bytes that text_byte does not simply draw.
bool is_control(uint8_t byte) {
  return byte == ESC || byte == '\n' || byte == '\r' || byte == '\b' || byte == '\a' ||
         byte == '\t';
}

}  // namespace

int AnsiInterpreter::take_beeps() {
  int beeps = beeps_;
  beeps_ = 0;
  return beeps;
}

void AnsiInterpreter::feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<uint8_t>(bytes[i]);
    if (state_ == State::TEXT && !is_control(byte)) {
      i += draw_run(bytes.substr(i)) - 1;
      continue;
    }
    switch (state_) {
      case State::TEXT:
        text_byte(byte);
        break;
      case State::ESCAPE:
        if (byte == '[') {
          state_ = State::SEQUENCE;
          params_.fill(0);
          param_count_ = 0;
          private_marker_ = false;
        } else {
          // A lone ESC is dropped; the byte after it is ordinary text.
          state_ = State::TEXT;
          text_byte(byte);
        }
        break;
      case State::SEQUENCE:
        sequence_byte(byte);
        break;
    }
  }
}

void AnsiInterpreter::text_byte(uint8_t byte) {
  switch (byte) {
    case ESC:
      state_ = State::ESCAPE;
      return;
    case '\n':
      line_feed();
      return;
    case '\r':
      grid_.move_cursor(1, grid_.cursor_row());
      return;
    case '\b':
      grid_.move_cursor(grid_.cursor_col() - 1, grid_.cursor_row());
      return;
    case '\a':
      ++beeps_;
      return;
    case '\t':
      do draw(' ');
      while ((grid_.cursor_col() - 1) % 8 != 0);
      return;
    default:
      draw(byte);
  }
}

void AnsiInterpreter::sequence_byte(uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    if (param_count_ == 0) param_count_ = 1;
    if (param_count_ <= MAX_PARAMS) {
      int& value = params_[param_count_ - 1];
      value = std::min(value * 10 + (byte - '0'), PARAM_LIMIT);
    }
  } else if (byte == ';') {
    if (param_count_ == 0) param_count_ = 1;
    if (param_count_ <= MAX_PARAMS) ++param_count_;  // later ones are not kept
  } else if (byte >= 0x3C && byte <= 0x3F) {
    private_marker_ = true;  // "[?25h" and the like: not ours, ignored whole
  } else if (byte >= 0x20 && byte <= 0x2F) {
    private_marker_ = true;  // intermediate bytes: likewise
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::TEXT;
    if (!private_marker_) run_sequence(byte);
  } else {
    // A control byte or a byte of 0x80 and above cuts the sequence short; the
    // byte itself is text again.
    state_ = State::TEXT;
    text_byte(byte);
  }
}

int AnsiInterpreter::param(int i, int fallback) const {
  if (i >= std::min(param_count_, MAX_PARAMS) || params_[i] == 0) return fallback;
  return params_[i];
}

void AnsiInterpreter::run_sequence(uint8_t final_byte) {
  const int col = grid_.cursor_col();
  const int row = grid_.cursor_row();
  switch (final_byte) {
    case 'J':  // erase the screen in the current colours, cursor home
      if (param(0, 0) == 2) {
        grid_.fill(WHOLE_SCREEN, blank());
        grid_.move_cursor(1, 1);
      }
      break;
    case 'H':  // cursor position: row;column, each 1 when left out
    case 'f':
      grid_.move_cursor(param(1, 1), param(0, 1));
      break;
    case 'A':  // cursor up
      grid_.move_cursor(col, row - param(0, 1));
      break;
    case 'B':  // cursor down
      grid_.move_cursor(col, row + param(0, 1));
      break;
    case 'C':  // cursor forward
      grid_.move_cursor(col + param(0, 1), row);
      break;
    case 'D':  // cursor back; "[255D" lands in column 1
      grid_.move_cursor(col - param(0, 1), row);
      break;
    case 's':  // save the cursor position: one slot
      saved_col_ = col;
      saved_row_ = row;
      break;
    case 'u':  // restore it
      grid_.move_cursor(saved_col_, saved_row_);
      break;
    case 'm':
      set_graphic_rendition();
      break;
    default:
      break;  // outside the subset: the sequence is dropped
  }
}

// Applies the parameters left to right; an empty one reads as 0 and values
// without a meaning (such as 433) change nothing.
void AnsiInterpreter::set_graphic_rendition() {
  const int count = std::clamp(param_count_, 1, MAX_PARAMS);
  for (int i = 0; i < count; ++i) {
    const int value = params_[i];
    if (value == 0) {
      attr_ = LIGHT_GREY_ON_BLACK;
    } else if (value == 1) {
      attr_ |= vga::BRIGHT;
    } else if (value == 5) {
      attr_ |= vga::BLINK;
    } else if (value >= 30 && value <= 37) {
      attr_ = (attr_ & ~(vga::FOREGROUND & ~vga::BRIGHT)) | vga::ANSI_ORDER[value - 30];
    } else if (value >= 40 && value <= 47) {
      attr_ = (attr_ & ~vga::BACKGROUND) | (vga::ANSI_ORDER[value - 40] << vga::BACKGROUND_SHIFT);
    }
  }
}

// Draws the glyphs at the start of `bytes` up to the first control byte or
// the end of the row, as draw does one by one; returns how many it drew.
std::size_t AnsiInterpreter::draw_run(std::string_view bytes) {
  const int col = grid_.cursor_col();
  const int row = grid_.cursor_row();
  const std::size_t room = static_cast<std::size_t>(SCREEN_COLUMNS - col + 1);
  Cell* cells = &grid_.at(col, row);
  std::size_t n = 0;
  for (; n < bytes.size() && n < room && !is_control(static_cast<uint8_t>(bytes[n])); ++n)
    cells[n] = {static_cast<uint8_t>(bytes[n]), attr_};
  if (n < room)
    grid_.move_cursor(col + static_cast<int>(n), row);
  else
    line_feed();
  return n;
}

// Writes one glyph and moves on; past column 80 the cursor goes to the next
// row at once, scrolling on row 25.
void AnsiInterpreter::draw(uint8_t glyph) {
  grid_.at(grid_.cursor_col(), grid_.cursor_row()) = {glyph, attr_};
  if (grid_.cursor_col() < SCREEN_COLUMNS)
    grid_.move_cursor(grid_.cursor_col() + 1, grid_.cursor_row());
  else
    line_feed();
}

void AnsiInterpreter::line_feed() {
  if (grid_.cursor_row() == SCREEN_ROWS) {
    grid_.scroll_up(WHOLE_SCREEN, blank());
    ++scrolls_;
  }
  grid_.move_cursor(1, grid_.cursor_row() + 1);
}

}  // namespace console
