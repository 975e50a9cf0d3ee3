// The frame diff replayed into a model terminal of each capability set: the
// terminal must show the new frame exactly, whatever it showed before.
#include "console/frame_diff.h"

#include <gtest/gtest.h>

#include <random>

#include "console/console.h"
#include "content/issue_screens.h"
#include "support/frame_check.h"

namespace {

using console::Capabilities;
using console::ScreenGrid;
using testing_support::difference;
using testing_support::ModelTerminal;
using testing_support::TerminalSet;

// A terminal that shows anything before the presenter starts.
void scribble(ModelTerminal& model, const TerminalSet& set) {
  const auto& e = set.entry;
  for (int row = 0; row < set.geometry.rows; ++row) {
    model.feed(console::expand_capability(e.cup, row, 0));
    model.feed(console::expand_capability(e.rev, 0, 0) + "garbage");
  }
}

// Frames with the texture of the issue's: runs of one attribute, blanks in
// several backgrounds, box drawing, shades and letters; sometimes a few
// cells changed, sometimes most of the screen.
ScreenGrid next_frame(const ScreenGrid& before, std::mt19937& random) {
  static constexpr uint8_t GLYPHS[] = {' ',  ' ',  ' ',  0,    'A',  'q',  '~',  0xB0, 0xB1, 0xB3,
                                       0xBA, 0xC4, 0xC9, 0xCD, 0xDB, 0xDF, 0xFF, 0x01, 0x82, 0xE0};
  static constexpr uint8_t ATTRS[] = {0x07, 0x07, 0x0F, 0x08, 0x00, 0x1F, 0x4E,
                                      0x30, 0x8C, 0x06, 0x70, 0x17, 0x88, 0x2A};
  ScreenGrid frame = before;
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int runs = pick(3) == 0 ? 400 : 1 + pick(12);
  for (int i = 0; i < runs; ++i) {
    const uint8_t attr = ATTRS[pick(sizeof ATTRS)];
    const int row = 1 + pick(console::SCREEN_ROWS);
    const int col = 1 + pick(console::SCREEN_COLUMNS);
    const int length = 1 + pick(pick(4) == 0 ? 80 : 8);
    for (int c = col; c < col + length && c <= console::SCREEN_COLUMNS; ++c)
      frame.at(c, row) = {GLYPHS[pick(sizeof GLYPHS)], attr};
  }
  frame.move_cursor(1 + pick(console::SCREEN_COLUMNS), 1 + pick(console::SCREEN_ROWS));
  return frame;
}

class FrameDiff : public testing::TestWithParam<TerminalSet> {};

TEST_P(FrameDiff, RandomFramesReachTheTerminalExactly) {
  const TerminalSet& set = GetParam();
  const auto caps = set.capabilities();
  ModelTerminal model(set.entry, set.geometry.columns, set.geometry.rows, set.utf8);
  scribble(model, set);
  std::mt19937 random(20231);
  console::TermState shown;
  ScreenGrid frame;
  for (int step = 0; step < 150; ++step) {
    frame = next_frame(frame, random);
    std::string bytes;
    console::frame_diff(shown, frame, *caps, bytes);
    model.feed(bytes);
    ASSERT_EQ(difference(model, frame, set, *caps), "") << "frame " << step;
    if (step % 50 == 49) shown.known = false;  // as after a resize: everything again
  }
}

// The issue's own Screens, one after another as a reader meets them.
TEST_P(FrameDiff, EveryScreenReachesTheTerminalExactly) {
  const TerminalSet& set = GetParam();
  const auto caps = set.capabilities();
  ModelTerminal model(set.entry, set.geometry.columns, set.geometry.rows, set.utf8);
  console::ScriptedKeys keys;
  console::Console screen(keys);
  console::TermState shown;
  for (std::size_t i = 0; i < content::EMBEDDED_SCREEN_COUNT; ++i) {
    screen.clear_screen();
    screen.show_screen(content::EMBEDDED_SCREENS[i].text);
    std::string bytes;
    console::frame_diff(shown, screen.grid(), *caps, bytes);
    model.feed(bytes);
    ASSERT_EQ(difference(model, screen.grid(), set, *caps), "") << "screen " << i;
  }
}

// Nothing changed: nothing sent.
TEST_P(FrameDiff, TheSameFrameAgainSendsNothing) {
  const auto caps = GetParam().capabilities();
  std::mt19937 random(7);
  const ScreenGrid frame = next_frame(ScreenGrid{}, random);
  console::TermState shown;
  std::string bytes;
  console::frame_diff(shown, frame, *caps, bytes);
  bytes.clear();
  console::frame_diff(shown, frame, *caps, bytes);
  EXPECT_EQ(bytes, "");
}

INSTANTIATE_TEST_SUITE_P(Sets, FrameDiff, testing::ValuesIn(testing_support::terminal_sets()),
                         [](const testing::TestParamInfo<TerminalSet>& info) {
                           std::string name;
                           for (char c : info.param.name) name += isalnum(c) ? c : '_';
                           return name;
                         });

}  // namespace
