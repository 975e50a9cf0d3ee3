/*
 * Builds a Capabilities from a terminfo entry, the grid's place on the terminal and the locale's
 * glyph spellings, expanding every string ahead of time so that the frame diff only has to look
 * them up. make_capabilities sets the colour depth first, because the erasing and rendition steps
 * read caps.depth. It then fills the moves, the erasing strings and margins, the renditions with
 * the drawn table for each attribute byte, and last the glyph table with same_as. The move and
 * erasing steps add Geometry's left and top to turn grid coordinates from 1 into terminal
 * coordinates from 0.
 */
#include "console/capabilities.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace console {
namespace {

// The parameters of "ESC [ params m", or nothing when `sequence` is not one.
bool sgr_parameters(const std::string& sequence, std::string& params) {
  // The shortest string accepted is ESC, '[', one byte and 'm'; params is written before its
  // content is checked, so it may hold a rejected string when this returns false.
  if (sequence.size() < 4 || sequence.compare(0, 2, "\x1b[") != 0 || sequence.back() != 'm')
    return false;
  params = sequence.substr(2, sequence.size() - 3);
  // Only digits and semicolons, at most MAX_SGR_PARAMETERS bytes: "38;5;130" passes.
  return !params.empty() && params.size() <= MAX_SGR_PARAMETERS &&
         std::all_of(params.begin(), params.end(),
                     [](unsigned char c) { return c == ';' || std::isdigit(c); });
}

ColourDepth colour_depth(const Terminfo& t) {
  // Without both setaf and setab no colour is used, whatever the count says.
  if (t.setaf.empty() || t.setab.empty()) return ColourDepth::NONE;
  // Direct-colour entries (xterm-direct) take red, green and blue above 7:
  // their first eight are the ANSI colours still.
  if (t.colours > 256) return ColourDepth::EIGHT;
  // 256 gives PALETTE, 88 gives SIXTEEN, 8 gives EIGHT and fewer than 8 gives NONE.
  if (t.colours >= 256) return ColourDepth::PALETTE;
  if (t.colours >= 16) return ColourDepth::SIXTEEN;
  if (t.colours >= 8) return ColourDepth::EIGHT;
  return ColourDepth::NONE;
}

void set_up_moves(Capabilities& caps, const Terminfo& t, const Geometry& g) {
  // The cup table runs row by row from 0: column 3 of row 2 is index (2-1)*80+3-1 = 82, expanded
  // with terminal row g.top+1 and column g.left+2.
  for (int row = 1; row <= SCREEN_ROWS; ++row)
    for (int col = 1; col <= SCREEN_COLUMNS; ++col)
      caps.cup[(row - 1) * SCREEN_COLUMNS + col - 1] =
          expand_capability(t.cup, g.top + row - 1, g.left + col - 1);
  for (int col = 1; col <= SCREEN_COLUMNS; ++col)
    caps.hpa[col] = expand_capability(t.hpa, g.left + col - 1);
  for (int row = 1; row <= SCREEN_ROWS; ++row)
    caps.vpa[row] = expand_capability(t.vpa, g.top + row - 1);
  for (int n = 1; n <= SCREEN_COLUMNS; ++n) {
    caps.cuf[n] = expand_capability(t.cuf, n);
    caps.cub[n] = expand_capability(t.cub, n);
  }
  // Vertical moves stop at 24, the farthest one grid row can be from another.
  for (int n = 1; n < SCREEN_ROWS; ++n) {
    caps.cud[n] = expand_capability(t.cud, n);
    caps.cuu[n] = expand_capability(t.cuu, n);
  }
  caps.cuf1 = expand_capability(t.cuf1);
  caps.cub1 = expand_capability(t.cub1);
  caps.cud1 = expand_capability(t.cud1);
  caps.cuu1 = expand_capability(t.cuu1);
  // cr and home are kept only where their fixed target is the grid's column 1 or first cell.
  if (g.left == 0) caps.cr = expand_capability(t.cr);
  caps.at_top_left = g.left == 0 && g.top == 0;
  if (caps.at_top_left) caps.home = expand_capability(t.home);
}

void set_up_erasing(Capabilities& caps, const Terminfo& t, const Geometry& g) {
  caps.clear = expand_capability(t.clear);
  caps.el = expand_capability(t.el);
  for (int n = 1; n <= SCREEN_COLUMNS; ++n) caps.ech[n] = expand_capability(t.ech, n);
  caps.erases_plain = caps.depth == ColourDepth::NONE;
  caps.erases_in_colour = caps.depth != ColourDepth::NONE && t.bce;
  // True when the grid reaches the terminal's right edge, as with 80 columns and left 0.
  caps.el_any_background = g.left + SCREEN_COLUMNS >= g.columns;
  caps.last_column_is_edge = g.left + SCREEN_COLUMNS >= g.columns;
  const bool grid_in_corner = caps.last_column_is_edge && g.top + SCREEN_ROWS >= g.rows;
  // Without xenl, writing the last column wraps at once, and writing the bottom-right corner also
  // scrolls.
  caps.wraps_at_edge = caps.last_column_is_edge && !t.xenl;
  caps.corner_scrolls = grid_in_corner && !t.xenl;
  caps.smam = expand_capability(t.smam);
  caps.rmam = expand_capability(t.rmam);
  // On a 100x30 terminal centred (left 10, top 2), row 5 gets 10 blanks at column 0 and 10 at
  // column 90; row 0 gets 100 from column 0; row 29 gets 99 without xenl.
  for (int row = 0; row < g.rows; ++row) {
    const bool beside = row >= g.top && row < g.top + SCREEN_ROWS;
    const int right = beside ? g.left + SCREEN_COLUMNS : 0;
    // The terminal's last cell is left alone where writing it would scroll.
    const int end = row == g.rows - 1 && !t.xenl ? g.columns - 1 : g.columns;
    if (beside && g.left > 0)
      caps.margins += expand_capability(t.cup, row, 0) + std::string(g.left, ' ');
    if (right < end)
      caps.margins += expand_capability(t.cup, row, right) + std::string(end - right, ' ');
  }
}

void set_up_renditions(Capabilities& caps, const Terminfo& t) {
  caps.sgr0 = expand_capability(t.sgr0);
  caps.bold = expand_capability(t.bold);
  caps.dim = expand_capability(t.dim);
  caps.blink = expand_capability(t.blink);
  caps.rev = expand_capability(t.rev);
  // What cannot go with colours is not used at all (the Linux console cannot
  // dim a colour: its dark grey is bold black).
  if (caps.depth != ColourDepth::NONE) {
    // The ncv bits 4, 8, 16 and 32 mark reverse, blink, dim and bold as unable to go with colour.
    const std::pair<int, std::string*> no_colour_video[] = {
        {4, &caps.rev}, {8, &caps.blink}, {16, &caps.dim}, {32, &caps.bold}};
    for (const auto& [bit, attribute] : no_colour_video)
      if (t.ncv & bit) attribute->clear();
  }
  // NONE fills no fg or bg entries.
  const int colours = caps.depth == ColourDepth::PALETTE   ? 256
                      : caps.depth == ColourDepth::SIXTEEN ? 16
                      : caps.depth == ColourDepth::EIGHT   ? 8
                                                           : 0;
  for (int n = 0; n < colours; ++n) {
    caps.fg[n] = expand_capability(t.setaf, n);
    caps.bg[n] = expand_capability(t.setab, n);
  }
  // Joined into one sequence only when every part is an SGR of its own.
  std::vector<std::string*> parts = {&caps.bold, &caps.dim, &caps.blink, &caps.rev};
  for (int n = 0; n < colours; ++n) {
    parts.push_back(&caps.fg[n]);
    parts.push_back(&caps.bg[n]);
  }
  std::string params;
  // Every non-empty part is checked before any is rewritten, so a single failure leaves all of
  // them full sequences.
  caps.sgr_parameters = std::all_of(parts.begin(), parts.end(), [&](const std::string* part) {
    return part->empty() || sgr_parameters(*part, params);
  });
  // Each part becomes its own parameters in place: "\x1b[1m" becomes "1".
  if (caps.sgr_parameters)
    for (std::string* part : parts)
      if (!part->empty()) sgr_parameters(*part, *part);
  caps.ecma48_resets = caps.sgr_parameters && colours > 0;
  // Stripping what the terminal lacks makes attribute bytes that look alike pack equal.
  for (int attr = 0; attr < 256; ++attr) {
    Rendition r = rendition(static_cast<uint8_t>(attr), caps.depth, !caps.dim.empty());
    // What the terminal cannot show is not claimed to be shown.
    r.bold = r.bold && !caps.bold.empty();
    r.dim = r.dim && !caps.dim.empty();
    r.blink = r.blink && !caps.blink.empty();
    r.reverse = r.reverse && !caps.rev.empty();
    caps.drawn[attr] = pack(r);
  }
}

void set_up_glyphs(Capabilities& caps, const Terminfo& t, const LocaleSpellings& locale) {
  caps.smacs = expand_capability(t.smacs);
  caps.rmacs = expand_capability(t.rmacs);
  const bool line_drawing = !caps.smacs.empty() && !caps.rmacs.empty();
  // Without both smacs and rmacs, acsc is passed empty.
  caps.glyphs = make_glyph_table(locale, line_drawing ? std::string_view(t.acsc) : "");
  const bool used = std::any_of(caps.glyphs.begin(), caps.glyphs.end(),
                                [](const GlyphBytes& glyph) { return glyph.line_drawing; });
  if (used) caps.enacs = expand_capability(t.enacs);
  const GlyphBytes space = caps.glyphs[' '];
  for (int glyph = 0; glyph < 256; ++glyph) {
    const GlyphBytes& bytes = caps.glyphs[glyph];
    int same = 0;
    while (!(caps.glyphs[same] == bytes)) ++same;
    // Glyphs spelled like a space map to ' ', even where a smaller glyph has the same bytes.
    if (bytes == space) same = ' ';
    caps.same_as[glyph] = static_cast<uint8_t>(same);
  }
}

}  // namespace

Geometry centred(int columns, int rows) {
  // Integer halving rounds down: 100x30 gives left 10 and top 2, 81 columns gives left 0, and a
  // smaller terminal gives 0.
  return {columns, rows, std::max(0, (columns - SCREEN_COLUMNS) / 2),
          std::max(0, (rows - SCREEN_ROWS) / 2)};
}

Capabilities make_capabilities(const Terminfo& terminfo, const Geometry& geometry,
                               const LocaleSpellings& locale) {
  Capabilities caps;
  caps.depth = colour_depth(terminfo);
  set_up_moves(caps, terminfo, geometry);
  set_up_erasing(caps, terminfo, geometry);
  set_up_renditions(caps, terminfo);
  set_up_glyphs(caps, terminfo, locale);
  caps.bel = expand_capability(terminfo.bel);
  return caps;
}

}  // namespace console
