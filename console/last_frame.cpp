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
    int line_drawing = 0;  // 1, 0, or -1 when not known
    for (int col = 1; col <= SCREEN_COLUMNS; ++col) {
      const Cell cell = grid.at(col, row);
      const GlyphBytes& glyph = caps.glyphs[cell.glyph];
      const uint32_t look = cell_look(cell, caps);
      const bool is_blank = caps.same_as[cell.glyph] == ' ';
      // The same renditions as on the screen; a blank keeps the pen it finds
      // when that has its background.
      if (!(is_blank && suits_blank(pen, look))) {
        // sgr0 may leave the line-drawing set (xterm's does).
        if (append_sgr(out, pen, look & LOOK_RENDITION, caps) && line_drawing == 1)
          line_drawing = -1;
        pen = look & LOOK_RENDITION;
      }
      if (!is_blank && line_drawing != (glyph.line_drawing ? 1 : 0)) {
        out += glyph.line_drawing ? caps.smacs : caps.rmacs;
        line_drawing = glyph.line_drawing ? 1 : 0;
      }
      out.append(glyph.bytes.data(), glyph.size);
    }
    if (line_drawing != 0) out += caps.rmacs;
    // The carriage return ends a pending wrap after column 80 whatever the
    // terminal's output modes; without xenl the cursor has wrapped already.
    out += caps.sgr0;
    if (!caps.wraps_at_edge) out += "\r\n";
  }
  return out;
}

}  // namespace console
