#pragma once
#include <string>

#include "console/capabilities.h"
#include "console/cp437.h"
#include "console/screen_grid.h"
#include "support/model_terminal.h"
#include "support/terminal_sets.h"

namespace testing_support {

// What the model shows in one cell against what the frame asks for; empty
// when they agree.
inline std::string cell_mismatch(const ModelTerminal::Cell& got, console::Cell cell,
                                 const console::Capabilities& caps, bool utf8) {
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
  const uint32_t drawn = caps.drawn[cell.attr];
  const console::Rendition want =
      console::unpack(blank ? drawn & console::PACKED_BLANK_PART : drawn);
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
inline std::string difference(const ModelTerminal& model, const console::ScreenGrid& frame,
                              const TerminalSet& set, const console::Capabilities& caps) {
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

}  // namespace testing_support
