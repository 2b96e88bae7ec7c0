"""Runs a command on a fresh pseudo-terminal, as an interactive shell runs a
job, and reports how it ended.

    terminal_run.py [--background] [--type TEXT] OUT REST -- COMMAND...

A session leader takes the terminal as its controlling terminal and starts
COMMAND in a process group of its own: the terminal's foreground group, or,
with --background, a group in the background (as `COMMAND &` does).  TEXT
(with \\n for Enter) is typed on the terminal as soon as the command starts,
before it reads anything: typed-ahead text.  When the command has ended,
everything it printed goes to the file OUT (with the terminal's CR LF turned
back into LF) and the complete lines still waiting in the terminal's input,
the text the next program would read, to the file REST.  Prints one line:
"exited N", "killed by signal N" or "stopped by signal N" (a stopped job is
killed), then "terminal settings changed" when they are not as before."""
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import time

args = sys.argv[1:]
background = "--background" in args
if background:
    args.remove("--background")
typed = b""
if "--type" in args:
    at = args.index("--type")
    typed = args[at + 1].encode().replace(b"\\n", b"\n")
    del args[at:at + 2]
out_file, rest_file = args[0], args[1]
command = args[args.index("--") + 1:]

master, slave = pty.openpty()
before = termios.tcgetattr(slave)
report_r, report_w = os.pipe()
done_r, done_w = os.pipe()

leader = os.fork()
if leader == 0:
    os.close(master)
    os.close(report_r)
    os.close(done_w)
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    # The leader plays the shell: it hands the terminal to the job or keeps
    # it, waits, and says how the job ended.
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    job = os.fork()
    if job == 0:
        os.setpgid(0, 0)
        for sig in (signal.SIGINT, signal.SIGQUIT, signal.SIGTTOU, signal.SIGHUP):
            signal.signal(sig, signal.SIG_DFL)
        if not background:
            while os.tcgetpgrp(slave) != os.getpgrp():
                time.sleep(0.01)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.execvp(command[0], command)
    try:
        os.setpgid(job, job)
    except OSError:
        pass  # the job has already done it
    if not background:
        os.tcsetpgrp(slave, job)
    _, status = os.waitpid(job, os.WUNTRACED)
    if os.WIFSTOPPED(status):
        report = "stopped by signal %d" % os.WSTOPSIG(status)
        os.kill(job, signal.SIGKILL)
        os.waitpid(job, 0)
    elif os.WIFSIGNALED(status):
        report = "killed by signal %d" % os.WTERMSIG(status)
    else:
        report = "exited %d" % os.WEXITSTATUS(status)
    os.write(report_w, report.encode())
    os.close(report_w)
    os.read(done_r, 1)  # keep the terminal's session until the rest is read
    os._exit(0)

os.close(report_w)
os.close(done_r)
if typed:
    os.write(master, typed)
printed = b""
report = b""
deadline = time.time() + 120
while time.time() < deadline:
    ready, _, _ = select.select([master, report_r], [], [], 0.1)
    if master in ready:
        try:
            printed += os.read(master, 65536)
        except OSError:
            pass
    if report_r in ready:
        report = os.read(report_r, 200)
        break
if not report:
    os.kill(leader, signal.SIGKILL)
    report = b"no end within 120 seconds"
# What is still on its way from the terminal.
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
    printed += chunk
fcntl.fcntl(slave, fcntl.F_SETFL, fcntl.fcntl(slave, fcntl.F_GETFL) | os.O_NONBLOCK)
rest = b""
while True:
    try:
        chunk = os.read(slave, 4096)
    except OSError:
        break
    if not chunk:
        break
    rest += chunk
after = termios.tcgetattr(slave)
os.write(done_w, b"x")
os.waitpid(leader, 0)

with open(out_file, "wb") as f:
    f.write(printed.replace(b"\r\n", b"\n"))
with open(rest_file, "wb") as f:
    f.write(rest)
print(report.decode())
if after != before:
    print("terminal settings changed")
