"""Starts a command, sends it a signal once it is at work, and prints how it
ended: "signal N" when the signal ended it (as a shell's loop must see, to
stop there), "exit N" when it exited.  Standard input is a pipe that stays
open and empty, so a reader of it waits.

    python3 signal_end.py SIGNAL READY -- COMMAND...

READY is a number of seconds to wait, or a glob pattern: the signal goes once
a path matches it (after at most 120 s)."""
import glob
import signal
import subprocess
import sys
import time

sig = getattr(signal, "SIG" + sys.argv[1])
ready = sys.argv[2]
command = sys.argv[sys.argv.index("--") + 1:]
process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
try:
    time.sleep(float(ready))
except ValueError:
    deadline = time.time() + 120
    while not glob.glob(ready) and time.time() < deadline and process.poll() is None:
        time.sleep(0.05)
process.send_signal(sig)
status = process.wait(timeout=120)
print(f"signal {-status}" if status < 0 else f"exit {status}")
