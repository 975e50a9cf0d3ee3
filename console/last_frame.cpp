#include "console/last_frame.h"

#include "console/frame_diff.h"
#include "console/sgr.h"

namespace console {

int visible_rows(const ScreenGrid& grid, const Capabilities& caps) {
  const uint32_t black = cell_look({' ', LIGHT_GREY_ON_BLACK}, caps);
  for (int row = SCREEN_ROWS; row > 0; --row)
    for (int col = 1; col <= SCREEN_COLUMNS; ++col)
      if (cell_look(grid.at(col, row), caps) != black) return row;
  return 0;
}

std::string last_frame_text(const ScreenGrid& grid, const Capabilities& caps) {
  // Leaving the alternate screen may have brought back the character sets
  // the shell had.
  std::string out = caps.enacs;
  const int rows = visible_rows(grid, caps);
  for (int row = 1; row <= rows; ++row) {
    uint32_t pen = UNKNOWN_PEN;
    bool line_drawing = false;
    for (int col = 1; col <= SCREEN_COLUMNS; ++col) {
      const Cell cell = grid.at(col, row);
      const GlyphBytes& glyph = caps.glyphs[cell.glyph];
      // The same renditions as on the screen; a blank keeps the pen it finds
      // when that has its background.
      const uint32_t blank = caps.drawn[cell.attr] & PACKED_BLANK_PART;
      const bool is_blank = caps.same_as[cell.glyph] == ' ';
      const uint32_t want = is_blank ? blank : caps.drawn[cell.attr];
      if (!(is_blank && pen != UNKNOWN_PEN && (pen & PACKED_BLANK_PART) == blank)) {
        append_sgr(out, pen, want, caps);
        pen = want;
      }
      if (!is_blank && glyph.line_drawing != line_drawing) {
        out += glyph.line_drawing ? caps.smacs : caps.rmacs;
        line_drawing = glyph.line_drawing;
      }
      out.append(glyph.bytes.data(), glyph.size);
    }
    if (line_drawing) out += caps.rmacs;
    // The carriage return ends a pending wrap after column 80 whatever the
    // terminal's output modes; without xenl the cursor has wrapped already.
    out += caps.sgr0;
    if (!caps.wraps_at_edge) out += "\r\n";
  }
  return out;
}

}  // namespace console
