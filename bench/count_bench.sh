#!/usr/bin/env bash
# Times kzgrade's exact count alone on every public set and on the climbed
# lines, beside the earlier count and qqwing.
#
#   bench/count_bench.sh [BUILD_DIR [CORPUS_DIR]]   (defaults: build, ../shared/corpus)
#
# For each set (its plain lines as the corpus's extract.py prints them):
# build/bench/count_lines, the count now and the earlier count over digit
# sets (--old), each the processor time of the counts alone, with puzzles
# per second, the most nodes and the slowest line (the fastest of six
# timings of the twenty slowest); then `qqwing --solve --one-line` on the
# same lines (as bench/grade_bench.sh runs it: it solves, and counts no
# further; its --count-solutions counts every solution, which takes hours
# on the sets of several), its user and system time, one run.  With KZ_DIAGONAL=1 the sets are counted as diagonal
# puzzles too (qqwing knows no diagonals).  Everything runs pinned to one
# processor (KZ_BENCH_CPU, default the last one); the machine may be shared,
# so the load average is printed around each set.  qqwing is installed here
# when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
corpus=${2:-$root/../shared/corpus}
lines=$build/bench/count_lines
[ -x "$lines" ] || { echo "no $lines: build the benchmarks first" >&2; exit 2; }
cpu=${KZ_BENCH_CPU:-$(($(nproc) - 1))}
qqwing=$(command -v qqwing || true)
if [ -z "$qqwing" ]; then
    echo "installing qqwing" >&2
    if [ "$(id -u)" = 0 ]; then apt-get install -y qqwing >&2; else sudo apt-get install -y qqwing >&2; fi
    qqwing=$(command -v qqwing)
fi

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "# machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores visible, $(uname -sr)"
echo "# compiler: $("${compiler:-c++}" --version | head -n 1), build type $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
echo "# date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "# command: bench/count_bench.sh $*, pinned to processor $cpu"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for set in "$corpus"/*.txt; do
    name=$(basename "$set" .txt)
    python3 "$corpus/extract.py" <"$set" >"$work/$name.plain"
    [ -s "$work/$name.plain" ] || continue
    n=$(wc -l <"$work/$name.plain")
    echo
    echo "## $name ($n puzzles), load $(cut -d' ' -f1 /proc/loadavg)"
    taskset -c "$cpu" "$lines" "$work/$name.plain" | sed 's/^/now:     /'
    taskset -c "$cpu" "$lines" --old "$work/$name.plain" | sed 's/^/earlier: /'
    if [ "${KZ_DIAGONAL:-0}" = 1 ]; then
        taskset -c "$cpu" "$lines" --diagonal "$work/$name.plain" | sed 's/^/now:     /'
        taskset -c "$cpu" "$lines" --diagonal --old "$work/$name.plain" | sed 's/^/earlier: /'
    fi
    /usr/bin/time -o "$work/time" -f '%U %S' taskset -c "$cpu" "$qqwing" --solve --one-line \
        <"$work/$name.plain" >/dev/null
    awk -v n="$n" '{ t = $1 + $2; printf "qqwing --solve --one-line: %.2f s, %.0f puzzles/s\n", t, (t > 0 ? n / t : 0) }' \
        "$work/time"
    echo "load after: $(cut -d' ' -f1 /proc/loadavg)"
done

echo
echo "## climbed lines (bench/data/count_climbed.txt), load $(cut -d' ' -f1 /proc/loadavg)"
sed -n '/^# ordinary/,/^# diagonal/p' "$root/bench/data/count_climbed.txt" | grep -v '^#' >"$work/ordinary.txt"
sed -n '/^# diagonal/,$p' "$root/bench/data/count_climbed.txt" | grep -v '^#' >"$work/diagonal.txt"
for kind in ordinary diagonal; do
    flag=()
    [ "$kind" = diagonal ] && flag=(--diagonal)
    taskset -c "$cpu" "$lines" "${flag[@]}" "$work/$kind.txt" | sed "s/^/now ($kind):     /"
    taskset -c "$cpu" "$lines" "${flag[@]}" --old "$work/$kind.txt" | sed "s/^/earlier ($kind): /"
done
