#!/usr/bin/env python3
"""Writes to stdout what saving an article gives, from its page files: each
page's bytes without escape sequences, a lone CR before every 81st, 161st, ...
counted byte of the page, and each line feed as CR LF."""
import sys

out = bytearray()
for path in sys.argv[1:]:
    page = open(path, "rb").read()
    count = 0
    i = 0
    while i < len(page):
        byte = page[i]
        if byte == 0x1B:
            i += 1
            while i < len(page) and not (65 <= page[i] <= 90 or 97 <= page[i] <= 122):
                i += 1
            i += 1
            continue
        if count >= 80:
            out += b"\r"
            count = 0
        out += b"\r\n" if byte == 0x0A else bytes([byte])
        count += 1
        i += 1
sys.stdout.buffer.write(bytes(out))
