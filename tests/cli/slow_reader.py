"""Runs a command whose standard output is the non-blocking write end of a
small pipe (one page), reads it slowly, and writes everything read to OUT.

    slow_reader.py OUT -- COMMAND...

Prints "exited N" or "killed by signal N"."""
import fcntl
import os
import subprocess
import sys
import time

out_file = sys.argv[1]
command = sys.argv[sys.argv.index("--") + 1:]
read_end, write_end = os.pipe()
F_SETPIPE_SZ = 1031
try:
    fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
except OSError:
    pass  # the pipe keeps its size; the reader still lags
fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
job = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=write_end)
os.close(write_end)
time.sleep(3)  # the pipe fills while nobody reads
received = b""
while True:
    chunk = os.read(read_end, 256)
    if not chunk:
        break
    received += chunk
status = job.wait()
with open(out_file, "wb") as f:
    f.write(received)
print("exited %d" % status if status >= 0 else "killed by signal %d" % -status)
