#!/usr/bin/env bash
# Times kzgrade on technique puzzles that kzgen made (levels 1-4 mixed).
#
#   bench/grade_bench.sh [BUILD_DIR]      (default: build)
#
# The puzzle file bench/data/technique_puzzles.txt holds the puzzles that
# /12, /13, /14 and /15 accept at the seconds 00:00:00 to 00:04:09 of the day;
# it is made with build/bench/make_grade_file when missing (a few minutes, on
# up to eight processes).  The file is repeated to 100 000 lines or more and
# graded five times by one kzgrade process (single-threaded); each run prints
# its wall time and puzzles per second, and every puzzle must come out with
# exactly one solution at the level kzgen accepted it for or higher.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
data=$root/bench/data/technique_puzzles.txt
maker=$build/bench/make_grade_file
kzgrade=$build/kzgrade
[ -x "$kzgrade" ] || { echo "no $kzgrade: build first" >&2; exit 2; }

if [ ! -s "$data" ]; then
    [ -x "$maker" ] || { echo "no $maker: build the benchmarks first" >&2; exit 2; }
    mkdir -p "$(dirname "$data")"
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    n=0
    for sw in /12 /13 /14 /15; do
        for first in 0 125; do
            "$maker" "$first" 125 "$sw" >"$tmp/part$n" &
            n=$((n + 1))
        done
    done
    wait
    for ((i = 0; i < n; i++)); do cat "$tmp/part$i"; done >"$data"
fi

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "# machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores visible, $(uname -sr)"
echo "# compiler: $("${compiler:-c++}" --version | head -n 1), build type $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
echo "# date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "# command: bench/grade_bench.sh ${1:-}"
puzzles=$(grep -vc '^#' "$data")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copies=$(( (100000 + puzzles - 1) / puzzles ))
for ((i = 0; i < copies; i++)); do grep -v '^#' "$data"; done >"$work/input.txt"
total=$((copies * puzzles))

# Each puzzle's grade must reach the level its switch asked for, with one
# solution.  Levels come from the comment lines of the data file.
"$kzgrade" "$data" >"$work/graded.txt"
awk -F'\t' '
    NR == FNR { if ($0 ~ /^# \/1[2-5] /) { split($0, f, " "); level[FNR + 1] = substr(f[2], 3, 1) - 1 }; next }
    FNR == 1 { next }
    { checked++
      if ($3 != "1") bad++
      else if (!($4 ~ /^[1-4]$/) || $4 + 0 < level[$1] || $(4 + level[$1]) + 0 == 0) bad++ }
    END { printf "checked %d puzzles: %d with a wrong count or level\n", checked, bad; exit bad > 0 }
' "$data" "$work/graded.txt"

pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
echo "kzgrade on $total puzzles ($copies copies of $puzzles), one process"
for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "${pin[@]}" "$kzgrade" "$work/input.txt" >"$work/out.txt"
    end=$(date +%s.%N)
    lines=$(($(wc -l <"$work/out.txt") - 1))
    [ "$lines" -eq "$total" ] || { echo "run $run: $lines result lines, expected $total" >&2; exit 1; }
    awk -v s="$start" -v e="$end" -v n="$total" -v r="$run" \
        'BEGIN { printf "run %d: %.3f s, %.0f puzzles/s\n", r, e - s, n / (e - s) }'
done
