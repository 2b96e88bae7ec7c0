#!/usr/bin/env python3
"""Hill-climbs the time of kzgrade's exact count: looks for the lines it is slowest on.

    bench/climb_count.py [--diagonal] [--starts N] [--steps N] [--seed S] [--counter PATH] [--out FILE]

Each start is a random set of 10 to 24 clues that do not clash.  Each step
changes one clue (moves it to another blank cell, possibly with another
digit, adds one, or drops one) and keeps the new line when its count takes
longer than the line it came from.  The time is the processor time of the
count alone, the fastest of three, as `count_lines --each` (in the build's
bench folder) reports it; run the script pinned to one processor
(`taskset -c N`), since the counter runs beside it.  Prints, per start, the
last line with its count, time and nodes, and the slowest of all; with
--out the lines of every start go to FILE as well, slowest first, one per
line, to be timed again (count_lines FILE) or kept as benchmark inputs.
"""
import argparse
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def peers_of(diagonal):
    peers = []
    for i in range(81):
        r, c = divmod(i, 9)
        p = set()
        for j in range(81):
            rr, cc = divmod(j, 9)
            if j == i:
                continue
            if rr == r or cc == c or (rr // 3 == r // 3 and cc // 3 == c // 3):
                p.add(j)
            elif diagonal and ((r == c and rr == cc) or (r + c == 8 and rr + cc == 8)):
                p.add(j)
        peers.append(p)
    return peers


class Climber:
    def __init__(self, counter, diagonal, rng):
        args = [counter] + (["--diagonal"] if diagonal else []) + ["--each"]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.peers = peers_of(diagonal)
        self.rng = rng

    def time(self, grid):
        self.proc.stdin.write("".join(map(str, grid)) + "\n")
        self.proc.stdin.flush()
        count, ms, nodes = self.proc.stdout.readline().split()
        return count, float(ms), int(nodes)

    def allowed(self, grid, i):
        """The digits cell i may hold beside the other clues."""
        used = {grid[j] for j in self.peers[i]}
        return [d for d in range(1, 10) if d not in used]

    def random_start(self):
        grid = [0] * 81
        for _ in range(self.rng.randint(10, 24)):
            i = self.rng.choice([k for k in range(81) if grid[k] == 0])
            digits = self.allowed(grid, i)
            if digits:
                grid[i] = self.rng.choice(digits)
        return grid

    def neighbour(self, grid):
        """The grid with one clue moved, added or dropped, or None when the draw fails."""
        g = list(grid)
        clues = [k for k in range(81) if g[k] != 0]
        blanks = [k for k in range(81) if g[k] == 0]
        what = self.rng.choice(("move", "add", "drop"))
        if what in ("move", "drop") and len(clues) <= 1:
            what = "add"
        if what in ("move", "drop"):
            g[self.rng.choice(clues)] = 0
        if what in ("move", "add"):
            i = self.rng.choice(blanks)
            digits = self.allowed(g, i)
            if not digits:
                return None
            g[i] = self.rng.choice(digits)
        return g


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--diagonal", action="store_true")
    ap.add_argument("--starts", type=int, default=20)
    ap.add_argument("--steps", type=int, default=500)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--counter", default=os.path.join(ROOT, "build", "bench", "count_lines"))
    ap.add_argument("--out")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    climber = Climber(a.counter, a.diagonal, rng)
    results = []
    kind = "diagonal" if a.diagonal else "ordinary"
    for start in range(a.starts):
        grid = climber.random_start()
        best = climber.time(grid)
        for _ in range(a.steps):
            g = climber.neighbour(grid)
            if g is None:
                continue
            t = climber.time(g)
            if t[1] > best[1]:
                grid, best = g, t
        line = "".join(map(str, grid))
        results.append((best[1], line, best[0], best[2]))
        print(f"{kind} start {start + 1}: {line} count {best[0]}, {best[1]:.3f} ms, {best[2]} nodes", flush=True)
    results.sort(reverse=True)
    ms, line, count, nodes = results[0]
    print(f"slowest {kind} line of {a.starts} starts x {a.steps} steps (seed {a.seed}): {line} count {count}, "
          f"{ms:.3f} ms, {nodes} nodes")
    if a.out:
        with open(a.out, "w") as out:
            for _, line, _, _ in results:
                out.write(line + "\n")
    climber.proc.stdin.close()
    climber.proc.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
