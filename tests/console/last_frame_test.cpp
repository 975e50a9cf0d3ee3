// The frame left above the shell prompt at the end, replayed into a model
// of the normal screen: the same glyphs and renditions the screen showed.
#include "console/last_frame.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/frame_diff.h"
#include "content/issue_screens.h"
#include "support/frame_check.h"

namespace {

using testing_support::TerminalSet;

class LastFrame : public testing::TestWithParam<TerminalSet> {};

TEST_P(LastFrame, ShowsEveryScreenAsTheScreenDid) {
  const TerminalSet& set = GetParam();
  const auto caps = set.capabilities();
  console::ScriptedKeys keys;
  for (std::size_t i = 0; i < content::EMBEDDED_SCREEN_COUNT; ++i) {
    console::Console screen(keys);
    screen.show_screen(content::EMBEDDED_SCREENS[i].text);
    const console::ScreenGrid& grid = screen.grid();
    // One row more than the frame, for the prompt under it.
    testing_support::ModelTerminal model(set.entry, console::SCREEN_COLUMNS,
                                         console::SCREEN_ROWS + 1, set.utf8);
    model.feed(console::last_frame_text(grid, *caps));
    ASSERT_EQ(model.faults(), std::vector<std::string>{}) << "screen " << i;
    const int rows = console::visible_rows(grid, *caps);
    EXPECT_EQ(model.cursor_row(), rows) << "screen " << i;
    for (int row = 1; row <= rows; ++row)
      for (int col = 1; col <= console::SCREEN_COLUMNS; ++col)
        ASSERT_EQ(testing_support::cell_mismatch(model.at(col - 1, row - 1), grid.at(col, row),
                                                 *caps, set.utf8),
                  "")
            << "screen " << i << " cell " << col << "," << row;
  }
}

// Dark grey on an eight-colour terminal, on the screen and after the end:
// light grey dimmed both times.
TEST(LastFrame, DarkGreyIsTheSameAsOnTheScreen) {
  const TerminalSet xterm{"xterm", testing_support::entry("xterm"), console::centred(80, 25)};
  const auto caps = xterm.capabilities();
  console::ScreenGrid grid;
  grid.at(1, 1) = {'x', 0x08};
  console::TermState shown;
  std::string bytes;
  console::frame_diff(shown, grid, *caps, bytes);
  testing_support::ModelTerminal screen(xterm.entry, 80, 25, true);
  screen.feed(bytes);
  testing_support::ModelTerminal after(xterm.entry, 80, 26, true);
  after.feed(console::last_frame_text(grid, *caps));
  for (const auto* model : {&screen, &after}) {
    const auto& cell = model->at(0, 0);
    EXPECT_EQ(cell.glyph, "x");
    EXPECT_EQ(cell.fg, 7);
    EXPECT_TRUE(cell.dim);
    EXPECT_FALSE(cell.bold);
  }
}

std::vector<TerminalSet> exact_sets() {
  std::vector<TerminalSet> sets;
  for (const TerminalSet& set : testing_support::terminal_sets())
    if (set.geometry.columns == 80 && set.geometry.rows == 25) sets.push_back(set);
  return sets;
}

INSTANTIATE_TEST_SUITE_P(Sets, LastFrame, testing::ValuesIn(exact_sets()),
                         testing_support::test_name);

}  // namespace
