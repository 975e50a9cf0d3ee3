// The frame diff replayed into a model terminal of each capability set: the
// terminal must show the new frame exactly, whatever it showed before.
#include "console/frame_diff.h"

#include <gtest/gtest.h>

#include <random>

#include "console/console.h"
#include "content/issue_screens.h"
#include "support/frame_check.h"
#include "support/random_frames.h"

namespace {

using console::Capabilities;
using console::ScreenGrid;
using testing_support::difference;
using testing_support::ModelTerminal;
using testing_support::next_frame;
using testing_support::TerminalSet;

// A terminal that shows anything before the presenter starts.
void scribble(ModelTerminal& model, const TerminalSet& set) {
  const auto& e = set.entry;
  for (int row = 0; row < set.geometry.rows; ++row) {
    model.feed(console::expand_capability(e.cup, row, 0));
    model.feed(console::expand_capability(e.rev, 0, 0) + "garbage");
  }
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
                         testing_support::test_name);

}  // namespace
