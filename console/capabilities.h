#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "console/colour_map.h"
#include "console/glyph_map.h"
#include "console/screen_grid.h"
#include "console/terminfo.h"

namespace console {

constexpr int SCREEN_CELLS = SCREEN_COLUMNS * SCREEN_ROWS;

// The longest parameter string of one rendition that the diff joins with others.
constexpr std::size_t MAX_SGR_PARAMETERS = 24;

// Where the grid sits on the terminal.
struct Geometry {
  int columns = SCREEN_COLUMNS;  // the terminal's size
  int rows = SCREEN_ROWS;
  int left = 0;  // the terminal column and row of the grid's top-left cell, from 0
  int top = 0;
};

// The grid centred on a terminal of that size (at the top-left when smaller).
Geometry centred(int columns, int rows);

// A terminal's capabilities ready for the frame diff: every string it sends,
// expanded and without padding, for where the grid sits; an empty string is
// one the terminal lacks. Plain data, so that a test can make one.
struct Capabilities {
  ColourDepth depth = ColourDepth::NONE;

  // Cursor movement, in grid coordinates.
  std::array<std::string, SCREEN_CELLS> cup;             // to each cell, row by row
  std::array<std::string, SCREEN_COLUMNS + 1> hpa;       // to column n, from 1
  std::array<std::string, SCREEN_ROWS + 1> vpa;          // to row n, from 1
  std::array<std::string, SCREEN_COLUMNS + 1> cuf, cub;  // by n columns, from 1
  std::array<std::string, SCREEN_ROWS> cud, cuu;         // by n rows, from 1
  std::string cuf1, cub1, cud1, cuu1;
  std::string cr;            // to column 1: only where that is the terminal's first column
  std::string home;          // to row 1, column 1: only where that is the terminal's first cell
  bool at_top_left = false;  // the grid's first cell is the terminal's: clear puts the cursor there

  // Erasing. Where erasing fills with the current background (bce, or no
  // colours at all), the diff erases instead of writing blanks.
  std::string clear, el;
  std::array<std::string, SCREEN_COLUMNS + 1> ech;  // n cells from the cursor, which stays
  bool erases_in_colour = false;                    // bce with colours
  bool erases_plain = false;                        // no colours: an erased cell is a plain blank
  bool el_any_background = false;  // the grid reaches the right edge: el touches nothing else
  // Blanks that paint everything around the grid black, the cursor anywhere
  // after them, for terminals whose erasing cannot.
  std::string margins;

  // The last column. Writing grid column 80 leaves the cursor where no
  // relative move can start from when it is the terminal's last column;
  // writing the bottom-right cell scrolls a terminal without xenl.
  bool last_column_is_edge = false;
  bool wraps_at_edge = false;  // and writing there takes the cursor to the next row (no xenl)
  bool corner_scrolls = false;
  std::string smam, rmam;

  // Renditions. Where every one is an ECMA-48 SGR, the strings below are its
  // parameters ("38;5;130"), which the diff joins into one sequence.
  std::string sgr0;
  bool sgr_parameters = false;
  bool ecma48_resets = false;  // 22, 25 and 27 turn bold, blink and reverse off
  std::array<std::string, 256> fg, bg;
  std::string bold, dim, blink, rev;
  // The rendition of each attribute byte (packed); a blank shows only its
  // PACKED_BLANK_PART.
  std::array<uint32_t, 256> drawn{};

  // Glyphs.
  GlyphTable glyphs{};
  // The smallest glyph that reaches the terminal the same way: cells whose
  // glyphs share it look the same. A plain space for everything drawn blank.
  std::array<uint8_t, 256> same_as{};
  std::string smacs, rmacs;
  std::string
      enacs;  // makes the line-drawing set ready for smacs, once the terminal shows anything

  std::string bel;
};

Capabilities make_capabilities(const Terminfo& terminfo, const Geometry& geometry,
                               const LocaleSpellings& locale);

}  // namespace console
