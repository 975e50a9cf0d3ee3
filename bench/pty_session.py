#!/usr/bin/env python3
"""Runs a program in a pseudo-terminal of a given size and type, types a
session of keys one at a time, and prints how many bytes the program wrote
after each key (the first line: before any key).

    bench/pty_session.py [--term TERM] [--lang LANG] [--size 80x25]
                         [--keys "x x F1 ..."] [--quiet SECONDS] -- PROGRAM ARG...

A key is a word: F1, F2, ESC, PGDN, PGUP, or the characters to type. The next
key is typed once the program has written nothing for --quiet seconds.
"""
import argparse
import fcntl
import os
import select
import struct
import sys
import termios
import time

KEYS = {"F1": b"\x1bOP", "F2": b"\x1bOQ", "ESC": b"\x1b", "PGDN": b"\x1b[6~",
        "PGUP": b"\x1b[5~"}


def read_until_quiet(fd, quiet, limit=60.0):
    """Bytes the program writes until it is quiet for `quiet` seconds; None at its end."""
    got = bytearray()
    start = time.monotonic()
    while time.monotonic() - start < limit:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            if got:
                break
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return bytes(got) if got else None
        if not chunk:
            return bytes(got) if got else None
        got += chunk
    return bytes(got)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--lang", default="C.UTF-8")
    parser.add_argument("--size", default="80x25")
    parser.add_argument("--keys", default="")
    parser.add_argument("--quiet", type=float, default=0.3)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    cols, rows = (int(n) for n in args.size.split("x"))

    pid, fd = os.forkpty()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        env = dict(os.environ, TERM=args.term, LANG=args.lang, LC_ALL=args.lang)
        env.pop("ESCDELAY", None)
        os.execvpe(args.command[0], args.command, env)

    counts = [len(read_until_quiet(fd, args.quiet) or b"")]
    for word in args.keys.split():
        os.write(fd, KEYS.get(word, word.encode()))
        out = read_until_quiet(fd, args.quiet)
        counts.append(len(out or b""))
        if out is None:
            break
    # Whatever follows the last key (the program's end) is drained; a program
    # still running then loses its terminal.
    while read_until_quiet(fd, args.quiet, 5.0):
        pass
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    words = ["start"] + args.keys.split()
    for word, count in zip(words, counts):
        print(f"{word}\t{count}")
    sys.exit(os.waitstatus_to_exitcode(status) if status else 0)


if __name__ == "__main__":
    main()
