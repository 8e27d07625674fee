#!/usr/bin/env python3
"""Types lines into exprtree-cli at a pseudo-terminal, one at a time, and
checks that each line's message and views appear while the input is still
open, before the next line is typed.

    cli-terminal.py EXPRTREE_CLI
"""
import os
import pty
import select
import subprocess
import sys
import termios
import time

# Each typed line and what the terminal must show for it, in this order.
ROWS = [
    ("5", "根＝ 1\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝5\nRoute\n   └ 5\n\n"),
    ("1+", "3文字目が不適当です\n根＝ 2\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝1\n"
           " 2 : 左＝ 1  右＝ 0  枝＝2　+\nRoute\n   │   ┌ 1\n   └ + ┤\n\n"),
    ("2147483647", "整数のオーバーフロー.\n\n"),
    ("あ", "1文字目が不適当です\n根＝ 0\nRoute\n\n"),
]


def read_until(fd, expected, seconds=10):
    """What the terminal shows until it holds expected, or fails after the time."""
    shown = b""
    deadline = time.monotonic() + seconds
    while expected not in shown.replace(b"\r\n", b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            sys.exit(f"waited in vain for {expected!r}; the terminal showed {shown!r}")
        shown += os.read(fd, 4096)
    return shown.replace(b"\r\n", b"\n")


def main():
    controller, terminal = pty.openpty()
    # The terminal neither echoes what is typed nor edits lines, so that
    # what it shows is the companion's output alone.
    attributes = termios.tcgetattr(terminal)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    env = dict(os.environ, LC_ALL="C.UTF-8")
    process = subprocess.Popen([sys.argv[1]], stdin=terminal, stdout=terminal,
                               stderr=terminal, env=env, close_fds=True)
    os.close(terminal)
    for line, expected in ROWS:
        os.write(controller, line.encode() + b"\n")
        shown = read_until(controller, expected.encode())
        if shown != expected.encode():
            sys.exit(f"for {line!r} the terminal showed {shown!r}, expected {expected!r}")
        print(f"{line!r}: answered while the input is open")
    # Ctrl-D at the start of a line ends the input.
    os.write(controller, b"\x04")
    status = process.wait(timeout=10)
    if status != 2:
        sys.exit(f"exit status {status}, expected 2")
    print("ended at Ctrl-D with status 2")


main()
