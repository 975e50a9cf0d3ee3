/*
 * Replays the bytes a presenter sends into a grid of cells, the way a terminal described by one
 * terminfo entry would, so tests can check what landed where. The constructor collects the CSI
 * final bytes that the entry's cursor, erase and mode strings can produce. feed then runs each
 * byte through a small state machine (text, escape, CSI, charset designation). Glyphs are written
 * with the current pen, CSI sequences move, erase or switch modes, and anything the entry could
 * not send, any cursor leaving the screen and every line feed on the last row are appended to
 * faults_ instead of thrown.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminfo.h"

namespace testing_support {

// A terminal small enough to trust, for replaying what the presenter sends:
// the ECMA-48 controls that terminfo entries are made of, automatic margins
// with or without xenl, erasing with or without bce, the line-drawing set by
// designation or shift, UTF-8 or single bytes. It notes as a fault every
// sequence the entry it plays does not have, and every scroll.
class ModelTerminal {
 public:
  // Marks a colour no SGR has set; SGR 0 returns the pen to it, because the pen is reset to a
  // fresh Cell.
  static constexpr int DEFAULT_COLOUR = -1;

  // The pen has this same shape, so print copies the whole pen into a cell and then sets only
  // glyph and line_drawing.
  struct Cell {
    std::string glyph = " ";
    bool line_drawing = false;
    int fg = DEFAULT_COLOUR;
    int bg = DEFAULT_COLOUR;
    bool bold = false, dim = false, blink = false, reverse = false;
  };

  // Cells are stored row-major, columns*rows of them; columns and rows must be positive, since csi
  // clamps the cursor to rows_-1 and columns_-1.
  ModelTerminal(const console::Terminfo& entry, int columns, int rows, bool utf8)
      : entry_(entry),
        columns_(columns),
        rows_(rows),
        utf8_(utf8),
        cells_(static_cast<std::size_t>(columns * rows)) {
    // Only final bytes are kept, so a sequence with an allowed final byte but unexpected
    // parameters still passes.
    for (const std::string* s :
         {&entry.cup,  &entry.hpa,  &entry.vpa,  &entry.cuf,   &entry.cub,   &entry.cuu,
          &entry.cud,  &entry.cuf1, &entry.cub1, &entry.cuu1,  &entry.clear, &entry.el,
          &entry.ech,  &entry.smam, &entry.rmam, &entry.smcup, &entry.rmcup, &entry.cnorm,
          &entry.smkx, &entry.rmkx, &entry.home})
      allowed_ += final_bytes(*s);
  }

  // Bytes may be split anywhere across calls: the parser state, a partial CSI and a partial UTF-8
  // character all carry over.
  void feed(std::string_view bytes) {
    for (char c : bytes) byte(static_cast<uint8_t>(c));
  }

  // No bounds check: col must be in [0, columns) and row in [0, rows).
  const Cell& at(int col, int row) const { return cells_[row * columns_ + col]; }
  int cursor_col() const { return col_; }
  int cursor_row() const { return row_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  // The final bytes of the CSI sequences in a capability: which it may send.
  static std::string final_bytes(const std::string& capability) {
    std::string finals;
    const std::size_t size = capability.size();
    // Trace for "\x1b[%i%p1%d;%p2%dH": %i skips 2, %p1 skips 3, %d skips 2, ';' is below 0x40 and
    // steps by one, and 'H' ends it. Without the % skipping, the 'i' of %i would wrongly count as
    // a final byte.
    for (std::size_t i = 0; i + 1 < size; ++i) {
      if (capability[i] != '\x1b' || capability[i + 1] != '[') continue;
      std::size_t j = i + 2;
      while (j < size) {
        const char c = capability[j];
        if (c == '%') {  // a terminfo operation: %d, %p1, %{8}, %'R' and the like
          j += 2;
          const char op = capability[j - 1];
          if (op == 'p') j += 1;
          if (op == '\'') j += 2;
          while (op == '{' && j < size && capability[j++] != '}') {
          }
        } else if (c >= 0x40 && c <= 0x7E) {
          finals += c;
          break;
        } else {
          ++j;
        }
      }
      i = j;
    }
    return finals;
  }

  // acsc is a list of pairs, and the odd positions hold the characters the terminal draws with, so
  // only those are searched.
  bool draws_lines(char c) const {
    for (std::size_t i = 1; i < entry_.acsc.size(); i += 2)
      if (entry_.acsc[i] == c) return true;
    return false;
  }

  void fault(const std::string& what) { faults_.push_back(what); }

  // Inside a sequence every byte goes to that state's handler first, so control bytes are acted on
  // only in text.
  void byte(uint8_t b) {
    if (state_ == ESCAPE) return escape(b);
    if (state_ == DESIGNATE) {
      (designating_g1_ ? g1_graphics_ : g0_graphics_) = b == '0';
      state_ = TEXT;
      return;
    }
    if (state_ == CSI) return csi(b);
    switch (b) {
      case 0x1B:
        state_ = ESCAPE;
        return;
      case '\r':
        col_ = 0;
        pending_wrap_ = false;
        return;
      case '\n':
        line_feed();
        return;
      case '\b':
        if (col_ > 0) --col_;
        pending_wrap_ = false;
        return;
      case 0x0E:  // shift out to G1 and back in to G0
      case 0x0F:
        shifted_ = b == 0x0E;
        return;
    }
    // C0 bytes not handled above and DEL are noted; in single-byte mode, bytes of 0x80 and up
    // print as one-byte glyphs.
    if (b < 0x20 || b == 0x7F) return fault("control byte " + std::to_string(b));
    if (!utf8_ || b < 0x80) return print(std::string(1, static_cast<char>(b)));
    pending_ += static_cast<char>(b);
    const auto lead = static_cast<uint8_t>(pending_[0]);
    // The length comes from the lead byte alone: "\xE2\x94\x80" prints once, on its third byte. A
    // lead below 0xE0 means two bytes.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (pending_.size() == length) {
      print(pending_);
      pending_.clear();
    }
  }

  void escape(uint8_t b) {
    // Resetting first ends every escape after one byte, except the CSI and designation branches,
    // which set their own state.
    state_ = TEXT;
    if (b == '[') {
      state_ = CSI;
      sequence_.clear();
    } else if (b == '(' || b == ')') {
      state_ = DESIGNATE;
      designating_g1_ = b == ')';
    } else if (b == 'M') {
      if (row_ == 0) fault("reverse index at the top");
      // The cursor stays on row 0 and nothing scrolls.
      row_ = row_ > 0 ? row_ - 1 : 0;
    } else if (b != '=' && b != '>') {
      fault(std::string("ESC ") + static_cast<char>(b));
    }
  }

  void csi(uint8_t b) {
    if (b < 0x40 || b > 0x7E) {
      sequence_ += static_cast<char>(b);
      return;
    }
    state_ = TEXT;
    // Characters other than digits and ';' are dropped, so "?7" gives p={7}. An empty sequence
    // still gives p={0}, so p[0] always exists, and n is at least 1: a bare "CSI A" moves one row.
    const bool question = !sequence_.empty() && sequence_[0] == '?';
    std::vector<int> p;
    std::string number;
    for (char c : sequence_ + ";") {
      if (c == ';') {
        p.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else if (c >= '0' && c <= '9') {
        number += c;
      }
    }
    const int n = std::max(1, p[0]);
    if (b == 'm') return sgr(p);
    if (allowed_.find(static_cast<char>(b)) == std::string::npos)
      return fault("CSI " + sequence_ + static_cast<char>(b) + " not in the entry");
    // A pending wrap survives only mode changes and window reports; any move or erase cancels it.
    pending_wrap_ = pending_wrap_ && (b == 'h' || b == 'l' || b == 't');
    switch (b) {
      case 'H':
        // "5;10H" puts the cursor on row 4, column 9 (zero-based); a 0 or a missing value counts
        // as 1.
        row_ = std::max(1, p[0]) - 1;
        col_ = std::max(1, p.size() > 1 ? p[1] : 1) - 1;
        break;
      case 'G':
        col_ = n - 1;
        break;
      case 'd':
        row_ = n - 1;
        break;
      case 'A':
        row_ -= n;
        break;
      case 'B':
        row_ += n;
        break;
      case 'C':
        col_ += n;
        break;
      case 'D':
        col_ -= n;
        break;
      case 'K':
        erase(row_ * columns_ + col_, (row_ + 1) * columns_);
        break;
      case 'X':
        // n cells, stopping at the row end: column 78 with n=5 on 80 columns erases 78 and 79.
        erase(row_ * columns_ + col_, row_ * columns_ + std::min(columns_, col_ + n));
        break;
      case 'J':
        // Only 2 clears the whole screen; any other value clears from the cursor to the end.
        // Neither form moves the cursor.
        erase(p[0] == 2 ? 0 : row_ * columns_ + col_, rows_ * columns_);
        break;
      case 'l':
        if (p[0] == 7 && question) autowrap_ = false;
        break;
      case 'h':
        if (p[0] == 7 && question) autowrap_ = true;
        if (p[0] == 4 && !question) fault("insert mode");
        break;
    }
    // Any move that left the screen is noted, then clamped so that later writes stay inside
    // cells_.
    if (row_ < 0 || row_ >= rows_ || col_ < 0 || col_ >= columns_) fault("cursor off the screen");
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, columns_ - 1);
  }

  // Each rendition counts only if the entry has its capability. Resets and the eight colours need
  // setaf. For 38;5;N, i+=2 consumes N: "38;5;196" sets fg to 196 on a 256-colour entry.
  void sgr(const std::vector<int>& p) {
    const bool colours = !entry_.setaf.empty();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const int v = p[i];
      if (v == 0)
        pen_ = Cell{};
      else if (v == 1 && !entry_.bold.empty())
        pen_.bold = true;
      else if (v == 2 && !entry_.dim.empty())
        pen_.dim = true;
      else if (v == 5 && !entry_.blink.empty())
        pen_.blink = true;
      else if (v == 7 && !entry_.rev.empty())
        pen_.reverse = true;
      else if (v == 22 && colours)
        pen_.bold = pen_.dim = false;
      else if (v == 25 && colours)
        pen_.blink = false;
      else if (v == 27 && colours)
        pen_.reverse = false;
      else if (v >= 30 && v <= 37 && colours)
        pen_.fg = v - 30;
      else if (v >= 40 && v <= 47 && colours)
        pen_.bg = v - 40;
      else if (v >= 90 && v <= 97 && entry_.colours >= 16)
        pen_.fg = v - 90 + 8;
      else if (v >= 100 && v <= 107 && entry_.colours >= 16)
        pen_.bg = v - 100 + 8;
      else if ((v == 38 || v == 48) && entry_.colours >= 256 && i + 2 < p.size() && p[i + 1] == 5)
        (v == 38 ? pen_.fg : pen_.bg) = p[i += 2];
      else
        fault("SGR " + std::to_string(v) + " not in the entry");
    }
  }

  void print(const std::string& glyph) {
    // The wrap deferred by an xenl entry at the last column happens only now, when a glyph
    // actually follows.
    if (pending_wrap_) {
      pending_wrap_ = false;
      col_ = 0;
      line_feed();
    }
    Cell& cell = cells_[row_ * columns_ + col_];
    cell = pen_;
    const bool graphics = shifted_ ? g1_graphics_ : g0_graphics_;
    // The characters the entry's acsc draws with: DEC's 0x5F-0x7E, and
    // arrows and a block in some.
    cell.line_drawing = graphics && glyph.size() == 1 && draws_lines(glyph[0]);
    cell.glyph = glyph;
    // At the last column: with xenl the cursor stays and the wrap waits; without xenl it wraps at
    // once; with margins off the cursor stays and the next glyph overwrites that cell.
    if (col_ + 1 < columns_) {
      ++col_;
    } else if (autowrap_ && entry_.xenl) {
      pending_wrap_ = true;
    } else if (autowrap_) {
      col_ = 0;
      line_feed();
    }
  }

  // The grid never shifts: on the last row the cursor stays and the scroll is noted.
  void line_feed() {
    pending_wrap_ = false;
    if (row_ + 1 < rows_)
      ++row_;
    else
      fault("scrolled");
  }

  // Covers indexes from up to, but not including, to. With bce the blank takes only the pen's
  // background; its other attributes stay at their defaults.
  void erase(int from, int to) {
    Cell blank;
    if (entry_.bce) blank.bg = pen_.bg;
    for (int i = from; i < to; ++i) cells_[i] = blank;
  }

  enum State { TEXT, ESCAPE, CSI, DESIGNATE };
  const console::Terminfo entry_;
  int columns_, rows_;
  bool utf8_;
  std::vector<Cell> cells_;
  std::string allowed_ = "mhlt";  // SGR, modes and window reports: any entry
  std::vector<std::string> faults_;
  State state_ = TEXT;
  // sequence_ holds the parameter bytes of the current CSI; pending_ holds the bytes of a UTF-8
  // character read so far.
  std::string sequence_, pending_;
  Cell pen_;
  int col_ = 0, row_ = 0;
  bool pending_wrap_ = false, autowrap_ = true, shifted_ = false;
  bool g0_graphics_ = false, g1_graphics_ = false, designating_g1_ = false;
};

}  // namespace testing_support
