"""Drawing the issue's screens: a canvas of 80x25 cells in the VGA colours,
its encoding into the escape sequences our screens keep to, and a checker
that plays a screen through the old console's rules.

    from ansi_screen import *
    c = Canvas()
    c.put(2, 10, "Hello", YELLOW)
    c.box(1, 1, 25, 80, "double", BLUE)
    c.save("content/issue/a/01.ans", mode="art")

Rows and columns are 1-based, column first in the console, but this module
takes (row, col) throughout, as a drawing program's cursor would. Glyphs are
given as Unicode text and stored as code page 437 bytes.
"""

import sys

COLUMNS, ROWS = 80, 25

(BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY,
 DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA,
 YELLOW, WHITE) = range(16)

# The console's colour order (blue is 1, red 4) to ANSI's (red is 31, blue 34).
ANSI_OF = [0, 4, 2, 6, 1, 5, 3, 7]

FULL, UPPER, LOWER = 0xDB, 0xDF, 0xDC
LIGHT, MEDIUM, DARK = 0xB0, 0xB1, 0xB2


def cp437(text):
    """Unicode text to code page 437 bytes; fails on a character it lacks."""
    return text.encode("cp437")


class Cell:
    __slots__ = ("glyph", "fg", "bg", "blink")

    def __init__(self, glyph=0x20, fg=LIGHT_GREY, bg=BLACK, blink=False):
        self.glyph, self.fg, self.bg, self.blink = glyph, fg, bg, blink

    def blank(self):
        return self.glyph in (0x20, 0x00, 0xFF) and self.bg == BLACK


class Canvas:
    def __init__(self, rows=ROWS):
        self.rows = rows
        self.cells = [[Cell() for _ in range(COLUMNS)] for _ in range(rows)]

    def cell(self, row, col):
        return self.cells[row - 1][col - 1]

    def inside(self, row, col):
        return 1 <= row <= self.rows and 1 <= col <= COLUMNS

    def put(self, row, col, text, fg=LIGHT_GREY, bg=None, blink=False):
        """Writes text from (row, col) rightwards; bg None keeps the cells'
        background. Characters past column 80 are dropped."""
        for i, byte in enumerate(cp437(text)):
            if self.inside(row, col + i):
                cell = self.cell(row, col + i)
                cell.glyph, cell.fg, cell.blink = byte, fg, blink
                if bg is not None:
                    cell.bg = bg
        return col + len(text)

    def centre(self, row, text, fg=LIGHT_GREY, bg=None, left=1, right=COLUMNS):
        col = left + (right - left + 1 - len(text)) // 2
        self.put(row, col, text, fg, bg)

    def fill(self, row, col, height, width, char=" ", fg=LIGHT_GREY, bg=BLACK):
        for r in range(row, row + height):
            self.put(r, col, char * width, fg, bg)

    def paint(self, row, col, height, width, fg=None, bg=None):
        """Changes colours only, keeping the glyphs."""
        for r in range(row, row + height):
            for c in range(col, col + width):
                if self.inside(r, c):
                    cell = self.cell(r, c)
                    if fg is not None:
                        cell.fg = fg
                    if bg is not None:
                        cell.bg = bg

    def box(self, row, col, height, width, style="double", fg=LIGHT_GREY, bg=None):
        h, v, tl, tr, bl, br = {
            "double": "═║╔╗╚╝",
            "single": "─│┌┐└┘",
            "double-top": "═│╒╕╘╛",
            "double-side": "─║╓╖╙╜",
        }[style]
        self.put(row, col, tl + h * (width - 2) + tr, fg, bg)
        for r in range(row + 1, row + height - 1):
            self.put(r, col, v, fg, bg)
            self.put(r, col + width - 1, v, fg, bg)
        self.put(row + height - 1, col, bl + h * (width - 2) + br, fg, bg)

    def pixel(self, x, y, colour):
        """Sets one pixel of an 80x50 picture made of half blocks: x 0..79,
        y 0..49. The other half of the cell keeps its colour. Backgrounds
        have only the eight dark colours, so two bright halves in one cell
        cannot both be exact: the lower one is then darkened."""
        row, col = y // 2 + 1, x + 1
        if not self.inside(row, col):
            return
        top, bottom = self.halves(row, col)
        if y % 2 == 0:
            top = colour
        else:
            bottom = colour
        self.set_halves(row, col, top, bottom)

    def halves(self, row, col):
        cell = self.cell(row, col)
        if cell.glyph == FULL:
            return cell.fg, cell.fg
        if cell.glyph == UPPER:
            return cell.fg, cell.bg
        if cell.glyph == LOWER:
            return cell.bg, cell.fg
        return cell.bg, cell.bg

    def set_halves(self, row, col, top, bottom):
        cell = self.cell(row, col)
        cell.blink = False
        if top == bottom:
            if top < 8:
                cell.glyph, cell.fg, cell.bg = 0x20, LIGHT_GREY, top
            else:
                cell.glyph, cell.fg, cell.bg = FULL, top, BLACK
        elif bottom < 8:
            cell.glyph, cell.fg, cell.bg = UPPER, top, bottom
        elif top < 8:
            cell.glyph, cell.fg, cell.bg = LOWER, bottom, top
        else:
            cell.glyph, cell.fg, cell.bg = UPPER, top, bottom & 7

    def encode(self, mode="art", end=None):
        return encode(self, mode, end)

    def save(self, path, mode="art", end=None):
        data = self.encode(mode, end)
        with open(path, "wb") as out:
            out.write(data)
        facts = check(data, mode)
        for fault in facts["faults"]:
            print(f"{path}: {fault}", file=sys.stderr)
        return data


def sgr(current, target, glyph):
    """The escape sequences that change the colours from current to target
    (fg, bg, blink); a blank's foreground and a full block's background are
    not seen, so they are left as they are."""
    fg, bg, blink = target
    if glyph in (0x20, 0x00, 0xFF):
        fg, blink = current[0], current[2]
    elif glyph == FULL:
        bg = current[1]
    if (fg, bg, blink) == current:
        return b"", current
    cur_fg, cur_bg, cur_blink = current
    params = []
    if (cur_fg >= 8 and fg < 8) or (cur_blink and not blink):
        params = [0]
        cur_fg, cur_bg, cur_blink = LIGHT_GREY, BLACK, False
    if fg >= 8 and cur_fg < 8:
        params.append(1)
    if blink and not cur_blink:
        params.append(5)
    if (fg & 7) != (cur_fg & 7):
        params.append(30 + ANSI_OF[fg & 7])
    if bg != cur_bg:
        params.append(40 + ANSI_OF[bg])
    out = b""
    while params:  # at most four parameters a sequence
        out += b"\x1b[" + ";".join(map(str, params[:4])).encode() + b"m"
        params = params[4:]
    return out, (fg, bg, blink)


def encode(canvas, mode="art", end=None):
    """The canvas as a Screen. mode says where it ends up:
    art: as drawn, on a black screen; the cursor ends on row 24 at most so the
        reader's line feed scrolls nothing (end=(row, col) to choose where).
    readonly: a page of a read-only article: the pager line scrolls it up one
        row, so canvas row r is written on screen row r+1 and the canvas's
        rows 1 to 24 are what the reader finally sees.
    gallery: ends with a line feed on row 25, which with the reader's own
        line feed scrolls it up two rows: canvas rows 1 to 23 are drawn on
        screen rows 3 to 25 and end up on rows 1 to 23."""
    offset = {"art": 0, "readonly": 1, "gallery": 2}[mode]
    out = bytearray(b"\x1b[2J\x1b[0;37;40m\x1b[2J")
    attr = (LIGHT_GREY, BLACK, False)
    row, col = 1, 1  # the console's cursor
    for r in range(1, canvas.rows + 1):
        screen_row = r + offset
        line = canvas.cells[r - 1]
        used = [c for c in range(1, COLUMNS + 1) if not line[c - 1].blank()]
        if not used:
            continue
        if screen_row > ROWS:
            raise ValueError(f"canvas row {r} falls below the screen in mode {mode}")
        if screen_row == ROWS and used[-1] == COLUMNS:
            raise ValueError("column 80 of row 25 would scroll the screen")
        c = used[0]
        last = used[-1]
        while c <= last:
            cell = line[c - 1]
            if cell.blank():
                gap = c
                while gap <= last and line[gap - 1].blank():
                    gap += 1
                if attr[1] == BLACK and gap - c <= 3:
                    for k in range(c, gap):
                        out += b" "
                    col += gap - c
                    c = gap
                    continue
                c = gap
                continue
            # bring the cursor to (screen_row, c)
            if (row, col) != (screen_row, c):
                if row == screen_row and col < c and c - col <= 74:
                    out += b"\x1b[" + (str(c - col).encode() if c - col > 1 else b"") + b"C"
                elif row + 1 == screen_row and row < ROWS and c <= 75:
                    out += b"\n"
                    if c > 1:
                        out += b"\x1b[" + (str(c - 1).encode() if c > 2 else b"") + b"C"
                else:
                    out += b"\x1b[%d;%dH" % (screen_row, c) if c > 1 else b"\x1b[%dH" % screen_row
                row, col = screen_row, c
            seq, attr = sgr(attr, (cell.fg, cell.bg, cell.blink), cell.glyph)
            out += seq
            out.append(cell.glyph)
            if col < COLUMNS:
                col += 1
            else:
                row, col = row + 1, 1
            c += 1
    if mode == "gallery":
        out += b"\x1b[25H\n"
        return bytes(out)
    if mode == "readonly":
        end = end or (24, 1)
    end = end or (min(row, 24), col if row <= 24 else 1)
    if end != (row, col):
        out += b"\x1b[%d;%dH" % end
    return bytes(out)


# ---- the checker ----------------------------------------------------------

ALLOWED_D = {"", "1", "2", "3", "23", "255"}
SYMBOLS = {0x01, 0x02, 0x0F, 0x10, 0x13, 0x1D}


def sequence_fault(body):
    final, params = body[-1], body[:-1]
    parts = params.split(";")
    if any(ch not in "0123456789;" for ch in params):
        return "bad parameter byte"
    num = lambda s: int(s) if s else -1
    if final == "J":
        return "" if params == "2" else "J other than 2"
    if final == "H":
        if len(parts) > 2:
            return "H with more than two parameters"
        if parts[0] and not 1 <= num(parts[0]) <= 25:
            return "H row out of range"
        if len(parts) > 1 and not 1 <= num(parts[1]) <= 80:
            return "H column out of range"
        return ""
    if final == "A":
        return "" if params in ("", "1") else "A other than 1"
    if final == "B":
        return "" if params == "" else "B with a parameter"
    if final == "C":
        return "" if params == "" or 1 <= num(params) <= 74 else "C out of range"
    if final == "D":
        return "" if params in ALLOWED_D else "D parameter not allowed"
    if final in "su":
        return "" if params == "" else "s/u with a parameter"
    if final == "m":
        if len(parts) > 4:
            return "m with more than four parameters"
        for p in parts:
            v = num(p)
            if not (v in (0, 1, 5) or 30 <= v <= 37 or 40 <= v <= 47):
                return "m parameter not allowed"
        return ""
    return "final letter not allowed: " + final


def check(data, mode="art"):
    """Plays a Screen through the console's rules and reports what the house
    rules forbid. mode: art, readonly, gallery, or text (a saveable page)."""
    faults = []
    if not data.startswith(b"\x1b[2J"):
        faults.append("does not begin with ESC[2J")
    row, col, scrolls, lfs, line, longest, positions = 1, 1, 0, 0, 0, 0, False
    grid = [[" "] * COLUMNS for _ in range(ROWS)]

    def line_feed():
        nonlocal row, col, scrolls
        if row == ROWS:
            scrolls += 1
            del grid[0]
            grid.append([" "] * COLUMNS)
        else:
            row += 1
        col = 1

    i = 0
    while i < len(data):
        b = data[i]
        if b == 0x1B:
            if data[i + 1:i + 2] != b"[":
                faults.append("ESC without [")
                i += 1
                continue
            j = i + 2
            while j < len(data) and not chr(data[j]).isalpha():
                j += 1
            if j == len(data):
                faults.append("unfinished sequence")
                break
            body = data[i + 2:j + 1].decode("latin-1")
            fault = sequence_fault(body)
            if fault:
                faults.append(f"{fault} in ESC[{body}")
            final = body[-1]
            nums = [int(p) if p else 0 for p in body[:-1].split(";")]
            if final not in "Jm":
                positions = True
            if final == "J":
                row, col = 1, 1
            elif final == "H":
                row = min(max(nums[0] or 1, 1), ROWS)
                col = min(max((nums[1] if len(nums) > 1 else 0) or 1, 1), COLUMNS)
            elif final == "C":
                col = min(col + (nums[0] or 1), COLUMNS)
            elif final == "D":
                col = max(col - (nums[0] or 1), 1)
            elif final == "A":
                row = max(row - 1, 1)
            elif final == "B":
                row = min(row + 1, ROWS)
            i = j + 1
            continue
        if b == 0x0A:
            lfs += 1
            line = 0
            line_feed()
        elif (b < 0x20 and b not in SYMBOLS) or b == 0x7F:
            faults.append(f"control byte 0x{b:02X}")
        else:
            line += 1
            longest = max(longest, line)
            grid[row - 1][col - 1] = bytes([b]).decode("cp437")
            if col < COLUMNS:
                col += 1
            else:
                line_feed()
        i += 1
    own_scrolls = scrolls
    want_own = 1 if mode == "gallery" else 0
    if own_scrolls != want_own:
        faults.append(f"the screen itself scrolls {own_scrolls} rows (want {want_own})")
    line_feed()  # the reader's own line feed after every Screen
    if mode == "text":
        if positions:
            faults.append("a text page positions the cursor")
        if lfs > 22:
            faults.append(f"{lfs} line feeds (at most 22)")
        if longest > 79:
            faults.append(f"a line of {longest} characters (at most 79)")
        line_feed()  # the pager line
    elif mode == "readonly":
        line_feed()
    want = {"art": 0, "text": 0, "readonly": 1, "gallery": 2}[mode]
    if scrolls != want:
        faults.append(f"scrolls {scrolls} rows once shown (want {want})")
    return {"faults": faults, "bytes": len(data), "line_feeds": lfs,
            "rows": ["".join(r).rstrip() for r in grid]}


if __name__ == "__main__":
    # ansi_screen.py MODE FILE...: checks files, prints size and faults.
    if len(sys.argv) < 3 or sys.argv[1] not in ("art", "readonly", "gallery", "text"):
        sys.exit("usage: ansi_screen.py art|readonly|gallery|text FILE...")
    bad = 0
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            facts = check(f.read(), sys.argv[1])
        status = "ok" if not facts["faults"] else "FAULTY"
        print(f"{path}: {facts['bytes']} bytes, {facts['line_feeds']} line feeds, {status}")
        for fault in facts["faults"]:
            print("   ", fault)
            bad = 1
    sys.exit(bad)
