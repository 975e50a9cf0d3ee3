#!/usr/bin/env python3
"""Whether a tmux pane shows a Screen as screen-preview dumps it, colours
included: reads `capture-pane -e -N -p` on standard input.

    pane_matches.py DEPTH TEXT_DUMP ATTR_DUMP [SCROLLED [ROW TEXT]]

DEPTH is how the terminal type shows colours: palette (VGA's own from the
256), eight (bold for bright, dark grey dimmed), eight-bold (dark grey as
bold black too, where dim cannot go with colours), or none (bold for bright,
reverse video for a background); `acs` compares the text only, as a
terminal in a non-UTF-8 locale draws it with its line-drawing set. SCROLLED
rows of the dump have gone off the top; ROW, from 1, shows TEXT instead of
the dump (the pager line), its colours unchecked. Cells that tmux keeps as
erased, not written, it does not capture: their colours go unchecked (the
frame diff's tests replay erasing into a model terminal). Says what differs
and exits 1 when anything does.
"""
import re
import sys

# VGA's colours in the 256-colour palette, and the console's colour order
# in ANSI's.
PALETTE = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
ANSI = [0, 4, 2, 6, 1, 5, 3, 7]

# How a terminal's line-drawing set shows box drawing and shades: the VT100
# names, which tmux keeps as the cell's character.
LINE_DRAWING = {}
for names, chars in (("x", "│║"), ("q", "─═"), ("l", "┌╔╒╓"), ("k", "┐╗╕╖"),
                     ("m", "└╚╘╙"), ("j", "┘╝╛╜"), ("t", "├╠╞╟"), ("u", "┤╣╡╢"),
                     ("w", "┬╦╤╥"), ("v", "┴╩╧╨"), ("n", "┼╬╪╫"), ("a", "░▒▓")):
    for ch in chars:
        LINE_DRAWING[ch] = names


def parse_capture(text):
    """Rows of cells (character, fg, bg, bold, dim, blink, reverse)."""
    rows = []
    state = {"fg": None, "bg": None, "bold": False, "dim": False, "blink": False, "reverse": False}
    for line in text.split("\n"):
        cells = []
        for sgr, ch in re.findall(r"\x1b\[([0-9;]*)m|([^\x1b\x0e\x0f])", line):
            if ch:
                cells.append((ch, dict(state)))
                continue
            params = [int(p) if p else 0 for p in sgr.split(";")]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    state.update(fg=None, bg=None, bold=False, dim=False, blink=False, reverse=False)
                elif p in (1, 2, 5, 7):
                    state[{1: "bold", 2: "dim", 5: "blink", 7: "reverse"}[p]] = True
                elif p == 22:
                    state.update(bold=False, dim=False)
                elif p in (25, 27):
                    state[{25: "blink", 27: "reverse"}[p]] = False
                elif 30 <= p <= 37 or 40 <= p <= 47:
                    state["fg" if p < 40 else "bg"] = p % 10
                elif 90 <= p <= 97 or 100 <= p <= 107:
                    state["fg" if p < 100 else "bg"] = p % 10 + 8
                elif p in (39, 49):
                    state["fg" if p == 39 else "bg"] = None
                elif p in (38, 48) and params[i + 1] == 5:
                    state["fg" if p == 38 else "bg"] = params[i + 2]
                    i += 2
                i += 1
        rows.append(cells)
    return rows


def expected_rendition(attr, depth):
    fg, bg, blink = attr & 15, (attr >> 4) & 7, bool(attr & 128)
    r = {"fg": None, "bg": None, "bold": False, "dim": False, "blink": blink, "reverse": False}
    if depth == "palette":
        r.update(fg=PALETTE[fg], bg=PALETTE[bg])
    elif depth == "eight" and fg == 8:  # not "eight-bold"
        r.update(fg=7, bg=ANSI[bg], dim=True)
    elif depth.startswith("eight"):
        r.update(fg=ANSI[fg & 7], bg=ANSI[bg], bold=fg > 7)
    else:
        r.update(bold=fg > 7, reverse=bg != 0)
    return r


def main():
    depth, text_file, attr_file = sys.argv[1:4]
    scrolled = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    pager_row = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    pager_text = sys.argv[6] if len(sys.argv) > 6 else ""
    texts = open(text_file, encoding="utf-8").read().split("\n")[:25]
    attrs = open(attr_file).read().split("\n")[:25]
    pane = parse_capture(sys.stdin.read())
    for row in range(1, 26):
        source = row + scrolled
        if row == pager_row or source > 25:
            want_text, want_attrs = pager_text if row == pager_row else "", None
        else:
            want_text = texts[source - 1]
            want_attrs = [int(attrs[source - 1][2 * i:2 * i + 2], 16) for i in range(80)]
        want_text = want_text.ljust(80)
        got = pane[row - 1] if row - 1 < len(pane) else []
        got_text = "".join(ch for ch, _ in got).ljust(80)
        if depth == "acs":
            want_text = "".join(LINE_DRAWING.get(ch, ch) for ch in want_text)
        if got_text.rstrip() != want_text.rstrip():
            sys.exit(f"row {row}: {got_text.rstrip()!r}\n  not {want_text.rstrip()!r}")
        if depth == "acs" or want_attrs is None:
            continue
        for col, (ch, shown) in enumerate(got[:80]):
            want = expected_rendition(want_attrs[col], depth)
            keys = ("bg", "reverse") if ch == " " else tuple(want)
            if any(shown[k] != want[k] for k in keys):
                sys.exit(f"row {row} column {col + 1} {ch!r}: {shown}\n  not {want}")


if __name__ == "__main__":
    main()
