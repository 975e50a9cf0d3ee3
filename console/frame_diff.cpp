#include "console/frame_diff.h"

#include <algorithm>

namespace console {
namespace {

constexpr int GLYPH_SHIFT = 24;
// What a cell shows after erasing on a terminal that erases in its own
// colours: never what a frame asks for.
constexpr uint32_t UNKNOWN_LOOK = 0xFFFFFFFF;

bool is_blank(uint32_t look) {
  return look >> GLYPH_SHIFT == ' ';
}

// Writes one frame's bytes, keeping the terminal's state as it goes.
struct Encoder {
  TermState& st;
  const Capabilities& caps;
  std::string& out;

  uint32_t black_blank() const { return cell_look({' ', LIGHT_GREY_ON_BLACK}, caps); }

  // Whether erasing with a pen that suits `look` leaves cells that look so.
  bool erasable(uint32_t look) const {
    if (!is_blank(look)) return false;
    if (caps.erases_in_colour) return true;
    return caps.erases_plain && (look & PACKED_REVERSE) == 0;
  }

  void set_pen(uint32_t pen) {
    if (pen == st.pen) return;
    // sgr0 leaves the line-drawing set on some terminals.
    if (append_sgr(out, st.pen, pen, caps) && !caps.rmacs.empty()) st.line_drawing = -1;
    st.pen = pen;
  }

  // A blank shows only the background: the rest of the pen stays as it is.
  void pen_for_blank(uint32_t look) {
    if (suits_blank(st.pen, look)) return;
    set_pen(st.pen == UNKNOWN_PEN ? look & LOOK_RENDITION
                                  : (st.pen & ~PACKED_BLANK_PART) | (look & PACKED_BLANK_PART));
  }

  void set_line_drawing(bool on) {
    if (st.line_drawing == (on ? 1 : 0)) return;
    out += on ? caps.smacs : caps.rmacs;
    st.line_drawing = on ? 1 : 0;
  }

  void move_to(Place to) {
    if (st.cursor == to) return;
    append_move(out, st.cursor, to, caps);
    st.cursor = to;
  }

  // Writes the look of a cell where the cursor is.
  void put(int row, int col, uint32_t look) {
    const GlyphBytes& glyph = caps.glyphs[look >> GLYPH_SHIFT];
    if (is_blank(look)) {
      pen_for_blank(look);  // a space is a space in either character set
    } else {
      set_pen(look & LOOK_RENDITION);
      set_line_drawing(glyph.line_drawing);
    }
    const bool corner = row == SCREEN_ROWS && col == SCREEN_COLUMNS && caps.corner_scrolls;
    if (corner) out += caps.rmam;
    out.append(glyph.bytes.data(), glyph.size);
    if (corner) out += caps.smam;
    st.looks[(row - 1) * SCREEN_COLUMNS + col - 1] = look;
    const bool at_edge = col == SCREEN_COLUMNS && caps.last_column_is_edge;
    st.cursor = at_edge ? Place{} : Place{col + 1, row};
  }

  // Moves the cursor right to `col` by writing again the cells it passes,
  // when they need no change of pen and that is shorter than a move.
  bool write_through(int row, int col) {
    const Place at = st.cursor;
    if (at.row != row || at.col == 0 || at.col >= col) return false;
    // Every glyph takes a byte at least, and no move takes more than a cup.
    if (col - at.col > static_cast<int>(caps.cup[(row - 1) * SCREEN_COLUMNS + col - 1].size()))
      return false;
    const uint32_t* looks = &st.looks[(row - 1) * SCREEN_COLUMNS];
    const int limit = move_cost(at, {col, row}, caps);
    int cost = 0;
    for (int c = at.col; c < col; ++c) {
      const uint32_t look = looks[c - 1];
      const GlyphBytes& glyph = caps.glyphs[look >> GLYPH_SHIFT];
      const bool same_pen = is_blank(look) ? suits_blank(st.pen, look)
                                           : (look & LOOK_RENDITION) == st.pen &&
                                                 st.line_drawing == (glyph.line_drawing ? 1 : 0);
      cost += glyph.size;
      if (!same_pen || cost > limit) return false;
    }
    for (int c = at.col; c < col; ++c) {
      const GlyphBytes& glyph = caps.glyphs[looks[c - 1] >> GLYPH_SHIFT];
      out.append(glyph.bytes.data(), glyph.size);
    }
    st.cursor = {col, row};
    return true;
  }

  // The bottom-right cell scrolls a terminal without xenl, unless automatic
  // margins are off while it is written; it stays as it was where they
  // cannot be turned off.
  bool can_write(int row, int col) const {
    return row != SCREEN_ROWS || col != SCREEN_COLUMNS || !caps.corner_scrolls ||
           (!caps.rmam.empty() && !caps.smam.empty());
  }

  void go_to(int row, int col) {
    if (st.cursor == Place{col, row}) return;
    if (!write_through(row, col)) move_to({col, row});
  }

  // The bytes of erasing with `erase` to blanks that look so, a change of
  // pen reckoned at 8.
  int erase_cost(const std::string& erase, uint32_t look) const {
    return static_cast<int>(erase.size()) + (suits_blank(st.pen, look) ? 0 : 8);
  }

  // The first column of the row's blank end that erasing to the end of the
  // line would bring up to date, or 81 when writing the cells is shorter.
  int erase_from(const uint32_t* have, const uint32_t* want, int first) const {
    const uint32_t last = want[SCREEN_COLUMNS - 1];
    if (caps.el.empty() || !erasable(last)) return SCREEN_COLUMNS + 1;
    // Beside a centred grid el would erase the black margin too.
    if (!caps.el_any_background && last != black_blank()) return SCREEN_COLUMNS + 1;
    int from = SCREEN_COLUMNS;
    while (from > first && want[from - 2] == last) --from;
    while (from <= SCREEN_COLUMNS && have[from - 1] == want[from - 1]) ++from;
    int changed = 0;
    for (int col = from; col <= SCREEN_COLUMNS; ++col) changed += have[col - 1] != want[col - 1];
    return changed > erase_cost(caps.el, last) ? from : SCREEN_COLUMNS + 1;
  }

  // Erases the run of blanks that starts at the cursor in place, when that
  // and stepping over it is shorter than writing it; true when it did.
  bool erase_run(int r, int col, const uint32_t* have, const uint32_t* want, int end) {
    const uint32_t look = want[col - 1];
    if (!erasable(look)) return false;
    int n = 1;
    while (col + n < end && want[col + n - 1] == look) ++n;
    if (caps.ech[n].empty()) return false;
    int writes = 0;  // the cells of the run that need writing
    for (int c = col; c < col + n; ++c) writes += have[c - 1] != look;
    const int cost = erase_cost(caps.ech[n], look);
    if (cost >= writes) return false;
    const int step = col + n <= SCREEN_COLUMNS ? move_cost({col, r}, {col + n, r}, caps) : 0;
    if (cost + step >= writes) return false;
    pen_for_blank(look);
    out += caps.ech[n];
    std::fill(&st.looks[(r - 1) * SCREEN_COLUMNS + col - 1],
              &st.looks[(r - 1) * SCREEN_COLUMNS + col - 1 + n], look);
    return true;
  }

  void row(int r, const uint32_t* want) {
    uint32_t* have = &st.looks[(r - 1) * SCREEN_COLUMNS];
    int first = 1;
    while (first <= SCREEN_COLUMNS && have[first - 1] == want[first - 1]) ++first;
    if (first > SCREEN_COLUMNS) return;
    const int erase = erase_from(have, want, first);
    for (int col = first; col < erase; ++col) {
      if (have[col - 1] == want[col - 1] || !can_write(r, col)) continue;
      go_to(r, col);
      if (!erase_run(r, col, have, want, erase)) put(r, col, want[col - 1]);
    }
    if (erase <= SCREEN_COLUMNS) {
      go_to(r, erase);
      pen_for_blank(want[SCREEN_COLUMNS - 1]);
      out += caps.el;
      std::fill(have + erase - 1, have + SCREEN_COLUMNS, want[SCREEN_COLUMNS - 1]);
    }
  }

  void all(const std::array<uint32_t, SCREEN_CELLS>& want, Place cursor) {
    for (int r = 1; r <= SCREEN_ROWS; ++r) row(r, &want[(r - 1) * SCREEN_COLUMNS]);
    move_to(cursor);
  }

  Place after_clear() const { return caps.at_top_left ? Place{1, 1} : Place{}; }

  void clear_in_black() {
    pen_for_blank(black_blank());
    out += caps.clear;
    st.looks.fill(black_blank());
    st.cursor = after_clear();
  }

  // Whether erasing the screen first comes out shorter, reckoned without
  // encoding twice: what it saves is the cells that turn blank (at most an
  // el for a blank end of a row), what it costs is rewriting the cells that
  // stay. Both are rough; weighed one to three, they choose as encoding both
  // ways would for every change between the Screens.
  bool clearing_pays(const std::array<uint32_t, SCREEN_CELLS>& want) const {
    if (caps.clear.empty() || !erasable(black_blank())) return false;
    const uint32_t black = black_blank();
    int saved = 0;
    int lost = static_cast<int>(caps.clear.size());
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      const uint32_t* have = &st.looks[r * SCREEN_COLUMNS];
      const uint32_t* next = &want[r * SCREEN_COLUMNS];
      int end = SCREEN_COLUMNS;
      while (end > 0 && next[end - 1] == black) --end;
      int blanked = 0;
      for (int c = 0; c < SCREEN_COLUMNS; ++c) {
        if (next[c] != black && have[c] == next[c])
          lost += caps.glyphs[next[c] >> GLYPH_SHIFT].size;
        if (next[c] == black && have[c] != black && c < end) ++blanked;
      }
      bool tail = false;
      for (int c = end; c < SCREEN_COLUMNS && !tail; ++c) tail = have[c] != black;
      saved += blanked + (tail ? static_cast<int>(caps.el.size()) + 3 : 0);
    }
    return saved > 3 * lost;
  }

  // The terminal may show anything: reset, erase everything in black (or
  // paint it, where erasing cannot), and take nothing as shown.
  void start_over() {
    out += caps.enacs;
    if (st.line_drawing != 0) out += caps.rmacs;
    st.line_drawing = 0;
    st.pen = UNKNOWN_PEN;
    set_pen(caps.drawn[LIGHT_GREY_ON_BLACK]);
    if (!caps.clear.empty() && erasable(black_blank())) {
      clear_in_black();  // the pen suits it already
    } else {
      // The grid is written whole, and the margins painted.
      out += caps.clear + caps.margins;
      st.looks.fill(UNKNOWN_LOOK);
      st.cursor = {};
    }
    st.known = true;
  }
};

}  // namespace

uint32_t cell_look(Cell cell, const Capabilities& caps) {
  const uint32_t glyph = caps.same_as[cell.glyph];
  const uint32_t drawn = caps.drawn[cell.attr];
  return glyph << GLYPH_SHIFT | (glyph == ' ' ? drawn & PACKED_BLANK_PART : drawn);
}

void frame_diff(TermState& shown, const ScreenGrid& next, const Capabilities& caps,
                std::string& out) {
  std::array<uint32_t, SCREEN_CELLS> want;
  for (int row = 1; row <= SCREEN_ROWS; ++row)
    for (int col = 1; col <= SCREEN_COLUMNS; ++col)
      want[(row - 1) * SCREEN_COLUMNS + col - 1] = cell_look(next.at(col, row), caps);
  const Place cursor{next.cursor_col(), next.cursor_row()};
  Encoder encoder{shown, caps, out};
  if (!shown.known)
    encoder.start_over();
  else if (encoder.clearing_pays(want))
    encoder.clear_in_black();
  encoder.all(want, cursor);
}

}  // namespace console
