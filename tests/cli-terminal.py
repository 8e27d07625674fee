#!/usr/bin/env python3
"""Types lines into exprtree-cli at a pseudo-terminal, one at a time, and
checks that each line's message and views, or its trace, appear while the
input is still open, before the next line is typed.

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
VIEWS = [
    ("5", "根＝ 1\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝5\nRoute\n   └ 5\n\n"),
    ("1+", "3文字目が不適当です\n根＝ 2\n 1 : 左＝ 0  右＝ 0  枝＝0　値＝1\n"
           " 2 : 左＝ 1  右＝ 0  枝＝2　+\nRoute\n   │   ┌ 1\n   └ + ┤\n\n"),
    ("2147483647", "整数のオーバーフロー.\n\n"),
    ("あ", "1文字目が不適当です\n根＝ 0\nRoute\n\n"),
]

TRACE_OF_X = ("x\n 1 scan 1 \"x\"\n 2 enter expression at 1\n 3   enter term at 1\n"
              " 4     enter signed at 1\n 5       enter power at 1\n 6         enter primary at 1\n"
              " 7           message at 1 \"1文字目が不適当です\": expected blank ( + - 0-9\n"
              " 8         leave primary\n 9       leave power\n10     leave signed\n"
              "11   leave term\n12 leave expression\n")
TRACE = [
    ("x", "1文字目が不適当です\n" + TRACE_OF_X),
    # The empty line between texts comes with the next text.
    ("x", "1文字目が不適当です\n\n" + TRACE_OF_X),
]

# The options, the lines typed, and the status at Ctrl-D.
SESSIONS = [([], VIEWS, 2), (["--format=trace"], TRACE, 1)]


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


def session(options, rows, expected_status):
    controller, terminal = pty.openpty()
    # The terminal neither echoes what is typed nor edits lines, so that
    # what it shows is the companion's output alone.
    attributes = termios.tcgetattr(terminal)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    env = dict(os.environ, LC_ALL="C.UTF-8")
    process = subprocess.Popen([sys.argv[1]] + options, stdin=terminal, stdout=terminal,
                               stderr=terminal, env=env, close_fds=True)
    os.close(terminal)
    for line, expected in rows:
        os.write(controller, line.encode() + b"\n")
        shown = read_until(controller, expected.encode())
        if shown != expected.encode():
            sys.exit(f"for {line!r} the terminal showed {shown!r}, expected {expected!r}")
        print(f"{options} {line!r}: answered while the input is open")
    # Ctrl-D at the start of a line ends the input.
    os.write(controller, b"\x04")
    status = process.wait(timeout=10)
    if status != expected_status:
        sys.exit(f"exit status {status}, expected {expected_status}")
    print(f"{options} ended at Ctrl-D with status {expected_status}")


def main():
    for options, rows, status in SESSIONS:
        session(options, rows, status)


main()
