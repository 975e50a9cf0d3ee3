// The frame diff replayed into a model terminal of each capability set: the
// terminal must show the new frame exactly, whatever it showed before.
#include "console/frame_diff.h"

#include <gtest/gtest.h>

#include <random>

#include "console/console.h"
#include "content/issue_screens.h"
#include "support/model_terminal.h"
#include "support/terminal_sets.h"

namespace {

using console::Capabilities;
using console::ScreenGrid;
using testing_support::ModelTerminal;
using testing_support::TerminalSet;

// What the model shows in one cell against what the frame asks for; empty
// when they agree.
std::string cell_mismatch(const ModelTerminal::Cell& got, console::Cell cell,
                          const Capabilities& caps, bool utf8) {
  const bool colours = caps.depth != console::ColourDepth::NONE;
  const console::GlyphBytes& bytes = caps.glyphs[cell.glyph];
  std::string glyph(bytes.bytes.data(), bytes.size);
  if (utf8) {  // every glyph exactly, from the code page itself
    glyph.clear();
    console::append_utf8(glyph, cell.glyph == 0 ? U' ' : console::cp437_glyph(cell.glyph));
  }
  if (got.glyph != glyph || got.line_drawing != bytes.line_drawing)
    return "glyph '" + got.glyph + "', not '" + glyph + "'";
  const bool blank = caps.same_as[cell.glyph] == ' ';
  const console::Rendition want =
      console::unpack(blank ? caps.blank[cell.attr] : caps.drawn[cell.attr]);
  const int fg = colours ? want.fg : ModelTerminal::DEFAULT_COLOUR;
  const int bg = colours ? want.bg : ModelTerminal::DEFAULT_COLOUR;
  if (got.bg != bg || got.reverse != want.reverse) return "background or reverse";
  if (blank) return "";
  if (got.fg != fg || got.bold != want.bold || got.dim != want.dim || got.blink != want.blink)
    return "foreground, bold, dim or blink";
  return "";
}

// The first difference between the model and the frame, margins and cursor
// included; empty when there is none.
std::string difference(const ModelTerminal& model, const ScreenGrid& frame, const TerminalSet& set,
                       const Capabilities& caps) {
  if (!model.faults().empty()) return "fault: " + model.faults().front();
  const console::Geometry& g = set.geometry;
  const console::Cell margin{' ', console::LIGHT_GREY_ON_BLACK};
  // A terminal that can neither skip nor safely write its last cell keeps it.
  const bool corner_kept = !set.entry.xenl && (set.entry.rmam.empty() || set.entry.smam.empty());
  for (int row = 0; row < g.rows; ++row) {
    for (int col = 0; col < g.columns; ++col) {
      if (corner_kept && row == g.rows - 1 && col == g.columns - 1) continue;
      const int grid_col = col - g.left + 1;
      const int grid_row = row - g.top + 1;
      const bool inside = grid_col >= 1 && grid_col <= console::SCREEN_COLUMNS && grid_row >= 1 &&
                          grid_row <= console::SCREEN_ROWS;
      const console::Cell want = inside ? frame.at(grid_col, grid_row) : margin;
      const std::string why = cell_mismatch(model.at(col, row), want, caps, set.utf8);
      if (!why.empty())
        return "terminal cell " + std::to_string(col) + "," + std::to_string(row) + ": " + why;
    }
  }
  if (model.cursor_col() != g.left + frame.cursor_col() - 1 ||
      model.cursor_row() != g.top + frame.cursor_row() - 1)
    return "cursor at " + std::to_string(model.cursor_col()) + "," +
           std::to_string(model.cursor_row());
  return "";
}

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
