#!/usr/bin/env python3
"""Random sparse clue sets, for timing the exact count where it searches most.

    bench/random_clues.py SEED COUNT [--diagonal] > FILE

Prints COUNT lines of 81 cells, each with 5 to 17 clues at random cells, every
clue a random digit that no clue before it holds in the same row, column, box
(or, with --diagonal, long diagonal); a cell where none fits stays blank.
Most such sets have many solutions or none; as diagonal puzzles a few make a
plain search walk a large tree.  Time them with build/bench/grade_lines.
"""
import random
import sys


def units(cell, diagonal):
    r, c = divmod(cell, 9)
    found = [("row", r), ("column", c), ("box", r // 3 * 3 + c // 3)]
    if diagonal and r == c:
        found.append(("main", 0))
    if diagonal and r + c == 8:
        found.append(("anti", 0))
    return found


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--diagonal"):
        sys.exit("usage: random_clues.py SEED COUNT [--diagonal]")
    rng = random.Random(int(sys.argv[1]))
    diagonal = len(sys.argv) == 4
    for _ in range(int(sys.argv[2])):
        grid = [0] * 81
        used = set()
        for cell in rng.sample(range(81), rng.randint(5, 17)):
            digits = list(range(1, 10))
            rng.shuffle(digits)
            for d in digits:
                if all((u, d) not in used for u in units(cell, diagonal)):
                    grid[cell] = d
                    used.update((u, d) for u in units(cell, diagonal))
                    break
        print("".join(map(str, grid)))


main()
