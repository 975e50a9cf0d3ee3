/*
 * Gathers standard output, the text window and the keyboard around one grid: text written to
 * standard output passes through the ANSI interpreter into the grid, the window writes into the
 * same grid, and key bytes queue in `pending_`. Before a key read or write wait blocks, the
 * presenter is shown the grid. Bells reported by either writer go to the presenter, or are counted
 * without one.
 */
#include "console/console.h"

namespace console {

void Console::show_screen(std::string_view text) {
  write_text(text);
  write_text("\n");
}

void Console::write_text(std::string_view text) {
  // Recording comes before feeding, so the sink gets the raw bytes, escape sequences included.
  if (recording_) recording_->append(text);
  ansi_.feed(text);
  ring(ansi_.take_beeps());
}

void Console::clear_screen() {
  write_text("\x1b[2J");
}

bool Console::key_waiting() {
  if (pending_.empty()) keys_.poll_keys(pending_);
  return !pending_.empty();
}

uint8_t Console::read_key() {
  if (pending_.empty()) {
    // Presenting before polling shows everything written so far before the wait starts.
    if (presenter_) presenter_->present(grid_);
    keys_.poll_keys(pending_);
    while (pending_.empty()) keys_.wait_keys(pending_);
  }
  const uint8_t key = pending_.front();
  pending_.pop_front();
  return key;
}

uint8_t Console::wait_menu_key() {
  while (key_waiting()) read_key();
  return read_key();
}

uint8_t Console::read_key_echo() {
  const uint8_t key = read_key();
  const char echo = static_cast<char>(key);
  write_window(std::string_view(&echo, 1));
  return key;
}

void Console::wait_writable(int fd) {
  if (presenter_) presenter_->present(grid_);
  keys_.wait_writable(fd);
}

void Console::set_text_window(int left, int top, int right, int bottom) {
  window_.set_window({left, top, right, bottom});
}

void Console::set_text_colour(int colour) {
  window_.set_colour(colour);
}

void Console::set_text_background(int colour) {
  window_.set_background(colour);
}

void Console::clear_text_window() {
  window_.clear();
}

void Console::write_window(std::string_view text) {
  ring(window_.write(text));
}

void Console::write_window_formatted(std::string_view format, std::string_view text) {
  const auto at = format.find("%s");
  // With no "%s", the format is written alone and `text` is dropped.
  if (at == std::string_view::npos) return write_window(format);
  std::string out(format.substr(0, at));
  out += text;
  // Only the first "%s" is replaced: "Name: %s." with "A" gives "Name: A.".
  out += format.substr(at + 2);
  write_window(out);
}

void Console::save_rect(int left, int top, int right, int bottom, uint8_t* buffer) const {
  console::save_rect(grid_, {left, top, right, bottom}, buffer);
}

void Console::restore_rect(int left, int top, int right, int bottom, const uint8_t* buffer) {
  console::restore_rect(grid_, {left, top, right, bottom}, buffer);
}

void Console::ring(int beeps) {
  for (; beeps > 0; --beeps) {
    if (presenter_)
      presenter_->beep();
    else
      ++beeps_;
  }
}

}  // namespace console
