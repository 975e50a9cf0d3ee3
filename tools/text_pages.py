"""Turns an article's source text into its pages: one .ans file a page, each
clearing the screen in light grey on black, setting its colours, and holding at most 22 lines of at
most 79 characters, so the reader's pager line fits below.

    python3 tools/text_pages.py content/text/v-a.txt content/issue/v a
        writes content/issue/v/a-01.ans, a-02.ans, ...

The source, in UTF-8:
    %%style NAME PARAMS   a colour by name, e.g. "%%style head 1;33"
                          ("body" is used where no other is set)
    %%width N             wrap paragraphs to N columns, margin included (74)
    %%margin N            spaces before every line (2)
    %%page                starts the next page
    {NAME}                switches colour, at the start of a line or inside it;
                          at the start it also begins a new paragraph
    |text                 a line kept as written (tables, poems, signatures);
                          {NAME}|text gives it a colour
    text                  a paragraph: lines up to a blank line or a line
                          that starts with a colour, wrapped
    (blank line)          a blank line
"""

import re
import sys
import textwrap
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from ansi_screen import check, cp437  # noqa: E402

TAG = re.compile(r"\{([a-z0-9_-]*)\}")


def visible(text):
    return TAG.sub("", text)


def wrap(text, width):
    """Wraps a paragraph that may hold colour tags; tags take no room."""
    words = []
    for word in text.split():
        if words and not visible(words[-1]):
            words[-1] += word  # a tag standing alone belongs to the next word
        else:
            words.append(word)
    lines, current, length = [], [], 0
    for word in words:
        size = len(visible(word))
        if current and length + 1 + size > width:
            lines.append(" ".join(current))
            current, length = [], 0
        length += size + (1 if current else 0)
        current.append(word)
    if current:
        lines.append(" ".join(current))
    return lines


def parse(source):
    styles = {"body": "0;37"}
    width, margin = 74, 2
    pages, page, paragraph = [], [], []
    kept_colour = None  # the colour a kept line's tag left set, if any
    faults = []

    def flush():
        if paragraph:
            page.extend(wrap(" ".join(paragraph), width - margin))
            paragraph.clear()

    for raw in source.splitlines():
        if raw.startswith("%%"):
            flush()
            words = raw[2:].split()
            if words[0] == "style":
                styles[words[1]] = words[2]
            elif words[0] == "width":
                width = int(words[1])
            elif words[0] == "margin":
                margin = int(words[1])
            elif words[0] == "page":
                pages.append(page)
                page = []
            else:
                sys.exit(f"unknown directive: {raw}")
        elif not raw.strip():
            flush()
            page.append("")
        else:
            # Colour tags in front of a line start a new paragraph or a line
            # kept as written.
            lead = re.match(r"(\{[a-z0-9_-]*\})*", raw).group(0)
            rest = raw[len(lead):]
            if rest.startswith("|"):
                flush()
                page.append(lead + rest[1:])
                tags = TAG.findall(lead + rest)
                if tags:
                    kept_colour = tags[-1] or "body"
            else:
                if lead:
                    flush()
                elif not paragraph and kept_colour not in (None, "body"):
                    # A heading's colour running on into the text is a slip.
                    faults.append(f"untagged paragraph in {kept_colour!r}: {rest.strip()[:40]}")
                paragraph.append(lead + rest.strip())
                kept_colour = None
    flush()
    pages.append(page)
    # A page starts with its first text; blank lines at either end go.
    pages = [p for p in pages if any(line.strip() for line in p)]
    for p in pages:
        while p and not p[-1].strip():
            p.pop()
        while p and not p[0].strip():
            p.pop(0)
    return styles, margin, pages, faults


def render(styles, margin, lines):
    """One page: clear the screen, then each line and a line feed; a colour
    is set just before the first visible character that needs it (blanks
    look the same in any foreground). The first clear takes the background
    the Screen before left in force, so the page resets the colours and
    clears again."""
    out = bytearray(b"\x1b[2J\x1b[0m\x1b[2J")
    current, wanted = None, "body"

    def write(text):
        nonlocal current
        for ch in text:
            if ch != " " and styles[wanted] != current:
                out.extend(b"\x1b[" + styles[wanted].encode() + b"m")
                current = styles[wanted]
            out.extend(cp437(ch))

    for line in lines:
        text = line
        if text.strip():
            text = " " * margin + text
        pos = 0
        for match in TAG.finditer(text):
            write(text[pos:match.start()])
            wanted = match.group(1) or "body"
            if wanted not in styles:
                sys.exit(f"no style named {wanted!r}")
            pos = match.end()
        write(text[pos:].rstrip())
        out.extend(b"\n")
    return bytes(out)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: text_pages.py SOURCE OUTDIR ITEM_LETTER")
    source, outdir, item = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    styles, margin, pages, faults = parse(Path(source).read_text(encoding="utf-8"))
    outdir.mkdir(parents=True, exist_ok=True)
    total, bad = 0, bool(faults)
    for fault in faults:
        print(f"{source}: {fault}")
    for old in outdir.glob(f"{item}-[0-9][0-9].ans"):
        old.unlink()
    for number, lines in enumerate(pages, 1):
        data = render(styles, margin, lines)
        path = outdir / f"{item}-{number:02d}.ans"
        path.write_bytes(data)
        facts = check(data, "text")
        total += len(data)
        print(f"{path}: {len(lines)} lines, {len(data)} bytes")
        for fault in facts["faults"]:
            print(f"    {fault}")
            bad = True
    print(f"{len(pages)} pages, {total} bytes")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
