#!/usr/bin/env python3
"""screen-preview --dump against iconv -f CP437 -t UTF-8 on the same large
input, every Screen of the issue over and over, just under the previewer's
1 MiB limit; whole processes, start-up included.

    bench/preview_vs_iconv.py BUILD_DIR

Prints the CPU time of each (the least of 40 runs) and, when valgrind is
installed, the instructions callgrind counts; and their ratios.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

LIMIT = 1 << 20
RUNS = 40


def cpu_seconds(command):
    """User and system time of one run, its output thrown away."""
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null)
        _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{command[0]} failed")
    return usage.ru_utime + usage.ru_stime


def instructions(command, scratch):
    out = os.path.join(scratch, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--log-file=/dev/null",
                    f"--callgrind-out-file={out}"] + command,
                   stdout=subprocess.DEVNULL, check=True)
    with open(out) as counts:
        for line in counts:
            if line.startswith("totals:"):
                return int(line.split()[1])
    return 0


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    issue = os.path.join(here, "..", "content", "issue")
    screens = [open(path, "rb").read() for path in
               sorted(glob.glob(f"{issue}/*.ans") + glob.glob(f"{issue}/*/*.ans"))]
    data = bytearray()
    while True:
        for screen in screens:
            if len(data) + len(screen) > LIMIT:
                break
            data += screen
        else:
            continue
        break
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "screens.ans")
        with open(path, "wb") as f:
            f.write(data)
        preview = [os.path.join(sys.argv[1], "screen-preview"), "--dump", path]
        iconv = ["iconv", "-f", "CP437", "-t", "UTF-8", path]
        print(f"input: {len(data)} bytes, {len(screens)} Screens over and over")
        times = [min(cpu_seconds(c) for _ in range(RUNS)) for c in (preview, iconv)]
        print(f"CPU time, least of {RUNS}: screen-preview {times[0] * 1000:.1f} ms, "
              f"iconv {times[1] * 1000:.1f} ms, ratio {times[0] / max(times[1], 1e-6):.2f}")
        if shutil.which("valgrind"):
            counts = [instructions(c, scratch) for c in (preview, iconv)]
            print(f"instructions: screen-preview {counts[0]}, iconv {counts[1]}, "
                  f"ratio {counts[0] / counts[1]:.2f}")


if __name__ == "__main__":
    main()
