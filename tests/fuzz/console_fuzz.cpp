// libFuzzer target over the console's byte-driven parts: the escape
// interpreter, window output, the key decoder and the frame diff. Checks that
// the cursor never leaves the screen (or the window), that a stream fed in
// two pieces gives exactly what it gives fed whole, and that the diff's bytes
// replayed into a model terminal show the frames exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/frame_diff.h"
#include "console/key_decoder.h"
#include "console/screen_dump.h"
#include "support/frame_check.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_cursor_on_screen(const console::ScreenGrid& grid) {
  check(grid.cursor_col() >= 1 && grid.cursor_col() <= console::SCREEN_COLUMNS);
  check(grid.cursor_row() >= 1 && grid.cursor_row() <= console::SCREEN_ROWS);
}

void fuzz_standard_output(std::string_view data, std::size_t cut) {
  console::ScriptedKeys keys;
  console::Console whole(keys);
  whole.write_text(data);
  check_cursor_on_screen(whole.grid());
  console::Console pieces(keys);
  pieces.write_text(data.substr(0, cut));
  check_cursor_on_screen(pieces.grid());
  pieces.write_text(data.substr(cut));
  check(console::dump_text(whole.grid()) == console::dump_text(pieces.grid()));
  check(console::dump_attributes(whole.grid()) == console::dump_attributes(pieces.grid()));
}

void fuzz_window_output(std::string_view data) {
  if (data.size() < 6) return;
  console::ScriptedKeys keys;
  console::Console screen(keys);
  screen.set_text_window(data[0] % 90 - 5, data[1] % 30 - 2, data[2] % 90 - 5, data[3] % 30 - 2);
  screen.set_text_colour(static_cast<uint8_t>(data[4]));
  screen.set_text_background(static_cast<uint8_t>(data[5]));
  screen.write_window(data.substr(6));
  const console::Rect& window = screen.text_window().window();
  const auto& grid = screen.grid();
  check_cursor_on_screen(grid);
  check(grid.cursor_col() >= window.left && grid.cursor_col() <= window.right);
  check(grid.cursor_row() >= window.top && grid.cursor_row() <= window.bottom);
}

void fuzz_key_decoder(std::string_view data, std::size_t cut) {
  console::KeyDecoder whole_decoder, split_decoder;
  std::deque<uint8_t> whole, split;
  whole_decoder.feed(data, 0, whole);
  split_decoder.feed(data.substr(0, cut), 0, split);
  split_decoder.feed(data.substr(cut), 1, split);
  // Long after the last byte, everything pending has come out.
  whole_decoder.tick(1000, whole);
  split_decoder.tick(1000, split);
  check(whole == split);
  check(whole_decoder.timeout_ms(1000) == -1);
  check(whole.size() <= 2 * data.size());
}

// Three capability sets, read once: palette at 80x25, eight colours without
// bce centred, and no colours in ASCII.
const std::vector<testing_support::TerminalSet>& diff_sets() {
  static const std::vector<testing_support::TerminalSet> sets = {
      {"xterm-256color", testing_support::entry("xterm-256color"), console::centred(80, 25)},
      {"screen", testing_support::entry("screen"), console::centred(90, 27)},
      {"vt100", testing_support::entry("vt100"), console::centred(80, 25), false},
  };
  return sets;
}

// The screen after the first piece, then after the second, each replayed
// into a model of one of the sets.
void fuzz_frame_diff(std::string_view data, std::size_t cut) {
  static const auto caps = [] {
    std::vector<std::unique_ptr<console::Capabilities>> all;
    for (const auto& set : diff_sets()) all.push_back(set.capabilities());
    return all;
  }();
  const std::size_t which = cut % caps.size();
  const auto& set = diff_sets()[which];
  testing_support::ModelTerminal model(set.entry, set.geometry.columns, set.geometry.rows,
                                       set.utf8);
  console::ScriptedKeys keys;
  console::Console screen(keys);
  console::TermState shown;
  for (std::string_view piece : {data.substr(0, cut), data.substr(cut)}) {
    screen.write_text(piece);
    std::string bytes;
    console::frame_diff(shown, screen.grid(), *caps[which], bytes);
    model.feed(bytes);
    check(testing_support::difference(model, screen.grid(), set, *caps[which]).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  const std::size_t cut = data.empty() ? 0 : bytes[0] % (data.size() + 1);
  fuzz_standard_output(data, cut);
  fuzz_window_output(data);
  fuzz_key_decoder(data, cut);
  fuzz_frame_diff(data, cut);
  return 0;
}
