#!/usr/bin/env bash
# Times kzprint on a book of a year of puzzles, as a daily site gives it:
# 366 puzzles (of /13 and /15 from 122 seconds each, made by kzbatch, and
# of /11 as many as make up 366: a few seconds of the harder levels make no puzzle), at 4
# to a page, with the answers, on one core (taskset -c 0), by hyperfine;
# then the size of the book per page.
#
#   bench/print_bench.sh [BUILD_DIR]      (default: build)
#
# Also times the same book from a file of the puzzles' lines, which kzprint
# grades on the way, and prints the page count and fonts of the book.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
kzprint=$build/kzprint
kzbatch=$build/kzbatch
for tool in "$kzprint" "$kzbatch"; do [ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 2; }; done
command -v hyperfine >/dev/null || { echo "hyperfine is needed (Debian package hyperfine)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for sw in /13 /15; do "$kzbatch" -q --count 122 --out "$work/year" "$sw" >/dev/null; done
made=$(find "$work/year" -name kzbatch.txt | wc -l)
"$kzbatch" -q --count $((366 - made)) --out "$work/year" /11 >/dev/null
# The same puzzles as lines: row 1 first, 0 for a blank (from each kz.txt).
python3 - "$work/year" > "$work/year.txt" <<'PY'
import os, sys
d = sys.argv[1]
for name in sorted(n for n in os.listdir(d) if os.path.isdir(os.path.join(d, n))):
    rows = open(os.path.join(d, name, "kz.txt"), "rb").read().decode("cp932").split("\r\n")
    print("".join("0" if ch == "\u3000" else str(ord(ch) - ord("１") + 1) for r in range(9) for ch in rows[2 * r + 1][1::2]))
PY
echo "puzzles: $(wc -l < "$work/year.txt")"
echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "commit: $(git -C "$root" rev-parse --short HEAD)"
echo

hyperfine --warmup 2 --runs 15 -N \
    "taskset -c 0 $kzprint -o $work/year.pdf $work/year" \
    "taskset -c 0 $kzprint -o $work/lines.pdf $work/year.txt"

pages=$(pdfinfo "$work/year.pdf" | awk '/^Pages:/ {print $2}')
bytes=$(stat -c %s "$work/year.pdf")
echo
echo "book: $pages pages, $bytes bytes, $((bytes / pages)) bytes per page"
pdffonts "$work/year.pdf"
