"""Runs kzgen /35 (a hard diagonal puzzle whose grids are found by search) on
a pseudo-terminal, presses a key (an ordinary one, Ctrl-D, and in a last run
Ctrl-C) while the diagonal search runs, and checks the exit, that the
terminal settings are back as they were, that nothing of the key is left
waiting on the terminal for the shell to read (a Ctrl-D there would end the
user's session), and that no file (not even a temporary one) is left in the
directory.  The search runs while the workers make the attempts' removals."""
import fcntl
import glob
import os
import pty
import select
import signal
import sys
import termios
import time

kzgen, workdir = sys.argv[1], sys.argv[2]
# With a fake start time (for faketime) every run starts at a second whose
# search lasts for seconds, so the key always reaches a running search; at
# some seconds of the real clock the search is over in a tenth of one.  The
# fake clock comes from faketime's library preloaded into kzgen itself (not
# the faketime command, which would stand between), so that kzgen's own end,
# by SIGINT after Ctrl-C, is what is seen.
fake_start = sys.argv[3] if len(sys.argv) > 3 else None
fake_library = (glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + [None])[0]


def drain(fd, seconds):
    """Reads what the program printed, waiting at most `seconds`."""
    ready, _, _ = select.select([fd], [], [], seconds)
    if not ready:
        return b""
    try:
        return os.read(fd, 65536)
    except OSError:
        return b""


def run(key, start=None):
    master, slave = pty.openpty()
    before = termios.tcgetattr(slave)
    pid = os.fork()
    if pid == 0:
        os.chdir(workdir)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)  # Ctrl-C reaches the program
        os.close(master)
        signal.signal(signal.SIGINT, signal.SIG_DFL)  # as in an interactive session
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        if start and fake_library:
            os.environ["ASAN_OPTIONS"] = "verify_asan_link_order=0"
            os.environ["LD_PRELOAD"] = fake_library
            os.environ["FAKETIME"] = "@" + time.strftime("%Y-%m-%d ") + start
        os.execv(kzgen, [kzgen, "/35"])
    # Wait for the banner (after the start pause), then give the attempts,
    # each of which begins with a search, a moment to run.
    seen = b""
    deadline = time.time() + 10
    while b"*****" not in seen and time.time() < deadline:
        seen += drain(master, 0.1)
    time.sleep(0.5)
    os.write(master, key)
    deadline = time.time() + 20
    status = None
    while time.time() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        drain(master, 0.05)  # keep the console drained
    else:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        print("kzgen did not stop after", key)
        return False
    after = termios.tcgetattr(slave)
    left = waiting_input(slave)
    os.close(master)
    os.close(slave)
    if after != before:
        print("terminal settings changed after", key)
        return False
    if left:
        print("left on the terminal for the shell after", key, ":", left)
        return False
    return status


def waiting_input(slave):
    """What the next program reading the terminal would get at once: the
    bytes waiting on its input, each one as it is (Ctrl-D too)."""
    attrs = termios.tcgetattr(slave)
    attrs[3] &= ~(termios.ICANON | termios.ECHO | termios.ISIG)
    attrs[6][termios.VMIN] = 0
    attrs[6][termios.VTIME] = 0
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    try:
        return os.read(slave, 256)
    except OSError:
        return b""


for key in (b"x", b"\x04"):
    status = run(key, fake_start)
    if status is False or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
        print("the key", key, "should end the search with status 1, got", status)
        sys.exit(1)
status = run(b"\x03", fake_start)
if status is False or not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGINT:
    print("Ctrl-C should end the run by SIGINT, got", status)
    sys.exit(1)
leftover = os.listdir(workdir)
if leftover:
    print("files left behind after the stopped searches:", leftover)
    sys.exit(1)
sys.exit(0)
