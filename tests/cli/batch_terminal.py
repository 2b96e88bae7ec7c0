"""Runs kzbatch on a pseudo-terminal (standard input, output and error),
presses keys while it works, and checks that it finishes all the same
(the diagonal search's key test does not apply to a batch), that the progress
line updates in place on the terminal and that -q leaves only the summary.

    python3 batch_terminal.py KZBATCH WORKDIR
"""
import os
import pty
import select
import sys
import termios
import time

kzbatch, workdir = sys.argv[1], sys.argv[2]


def run(args):
    master, slave = pty.openpty()
    before = termios.tcgetattr(slave)
    pid = os.fork()
    if pid == 0:
        os.chdir(workdir)
        os.close(master)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.execv(kzbatch, [kzbatch] + args)
    out = b""
    # Generous: a sanitizer build makes the diagonal searches many times slower.
    deadline = time.time() + 600
    status = None
    while time.time() < deadline:
        os.write(master, b"x")  # a key press, as during kzgen's diagonal search
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                out += os.read(master, 65536)
            except OSError:
                pass
        done, st = os.waitpid(pid, os.WNOHANG)
        if done:
            status = st
            break
    if status is None:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    while True:
        ready, _, _ = select.select([master], [], [], 0.2)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    after = termios.tcgetattr(slave)
    os.close(master)
    os.close(slave)
    return status, out.decode("utf-8", "replace"), before == after


failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures += 1


status, out, same_terminal = run(["/31", "--from", "08:00:02", "--count", "24", "-j", "4", "--out", "tty"])
check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
      "kzbatch /31 on a terminal with keys pressed exits 0")
check(len([n for n in os.listdir(os.path.join(workdir, "tty")) if n.startswith("31-")]) == 24,
      "all 24 folders are written despite the key presses")
check("\r" in out and "/24 done, 0 without a puzzle, about" in out, "the progress line updates in place")
check("kzbatch /31: 24 of 24 seconds" in out, "the summary line follows")
check(same_terminal, "the terminal settings are left as they were")

status, out, _ = run(["-q", "/11", "--count", "3", "--out", "quiet"])
check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "-q on a terminal exits 0")
check("done," not in out and "kzbatch /11: 3 of 3 seconds" in out, "-q shows the summary and no progress")
sys.exit(1 if failures else 0)
