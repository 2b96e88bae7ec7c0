#!/usr/bin/env bash
# Times kzgrade on technique puzzles that kzgen made (levels 1-4 mixed).
#
#   bench/grade_bench.sh [BUILD_DIR [CORPUS_DIR]]   (defaults: build, ../shared/corpus)
#
# The puzzle file bench/data/technique_puzzles.txt holds the puzzles that
# /12, /13, /14 and /15 accept at the seconds 00:00:00 to 00:04:09 of the day;
# it is made with build/bench/make_grade_file when missing (a few minutes, on
# up to eight processes).  The file is repeated to 100 000 lines or more and
# graded five times by one kzgrade process (single-threaded); each run prints
# its wall time and puzzles per second, and every puzzle must come out with
# exactly one solution at the level kzgen accepted it for or higher.
#
# Then, when CORPUS_DIR holds the public puzzle collections (each file's
# plain lines as its extract.py prints them), kzgrade beside qqwing --solve
# on every set, both pinned to one processor (KZ_BENCH_CPU, default the last
# one), RUNS times each (default 3; the fastest run counts): processor and
# wall time, puzzles per processor second and the ratio kzgrade / qqwing
# (above 1: kzgrade faster), the puzzles by solution count, the slowest line with its time
# (build/bench/grade_lines) and the load average around each set, since the
# machine may be shared.  qqwing is installed here when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
corpus=${2:-$root/../shared/corpus}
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
echo "# command: bench/grade_bench.sh $*"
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

[ -f "$corpus/extract.py" ] || exit 0
qqwing=$(command -v qqwing || true)
if [ -z "$qqwing" ]; then
    echo "installing qqwing" >&2
    if [ "$(id -u)" = 0 ]; then apt-get install -y qqwing >&2; else sudo apt-get install -y qqwing >&2; fi
    qqwing=$(command -v qqwing)
fi
cpu=${KZ_BENCH_CPU:-$(($(nproc) - 1))}
runs=${RUNS:-3}
lines=$build/bench/grade_lines

# The fastest of $runs runs of a command: "WALL CPU" in seconds, CPU being
# its user and system time.  On a shared machine the processor time is the
# figure per core: the wall time also holds the waits for a processor that
# other work holds.
fastest() {  # fastest INPUT COMMAND...
    local input=$1 best_wall= best_cpu= start end wall used
    shift
    for ((run = 0; run < runs; run++)); do
        start=$(date +%s%N)
        /usr/bin/time -o "$work/time" -f '%U %S' taskset -c "$cpu" "$@" <"$input" >/dev/null
        used=$(awk '{ printf "%.3f", $1 + $2 }' "$work/time")
        end=$(date +%s%N)
        wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
        if [ -z "$best_cpu" ] || awk -v t="$used" -v b="$best_cpu" 'BEGIN { exit !(t < b) }'; then best_cpu=$used; fi
        if [ -z "$best_wall" ] || awk -v t="$wall" -v b="$best_wall" 'BEGIN { exit !(t < b) }'; then best_wall=$wall; fi
    done
    echo "$best_wall $best_cpu"
}

echo
echo "kzgrade beside $qqwing --solve on $corpus, one thread pinned to processor $cpu, fastest of $runs runs;"
echo "rates per processor second (user + system time), wall times beside them"
echo "| set | puzzles | solutions 0 / 1 / 2+ | kzgrade CPU / wall | kzgrade puzzles/s | qqwing CPU / wall | qqwing puzzles/s | kzgrade/qqwing | slowest line | load before / after |"
echo "|---|---:|---|---:|---:|---:|---:|---:|---|---|"
for set in "$corpus"/*.txt; do
    name=$(basename "$set" .txt)
    python3 "$corpus/extract.py" <"$set" >"$work/$name.once"
    once=$(wc -l <"$work/$name.once")
    [ "$once" -gt 0 ] || continue
    # A small set is timed repeated to 20 000 lines or more, for a time well
    # above the clock's hundredth of a second.
    copies=$(( (20000 + once - 1) / once ))
    for ((i = 0; i < copies; i++)); do cat "$work/$name.once"; done >"$work/$name.plain"
    n=$((once * copies))
    load_before=$(cut -d' ' -f1 /proc/loadavg)
    "$kzgrade" "$work/$name.once" >"$work/$name.graded"
    counts=$(awk -F'\t' 'NR > 1 { c[$3]++ } END { printf "%d / %d / %d", c["0"], c["1"], c["2+"] }' "$work/$name.graded")
    read -r kz_wall kz_cpu <<<"$(fastest "$work/$name.plain" "$kzgrade" -)"
    read -r qq_wall qq_cpu <<<"$(fastest "$work/$name.plain" "$qqwing" --solve --one-line)"
    slowest=$(taskset -c "$cpu" "$lines" "$work/$name.once" | sed 's/.*slowest line \([0-9]*\): \([0-9.]*\) ms.*/line \1, \2 ms/')
    load_after=$(cut -d' ' -f1 /proc/loadavg)
    [ "$copies" -gt 1 ] && name="$name ×$copies"
    awk -v set="$name" -v n="$n" -v c="$counts" -v kc="$kz_cpu" -v kw="$kz_wall" -v qc="$qq_cpu" -v qw="$qq_wall" \
        -v sl="$slowest" -v lb="$load_before" -v la="$load_after" \
        'function rate(t) { return (t > 0 ? sprintf("%.0f", n / t) : "-") }
         BEGIN { printf "| %s | %d | %s | %.2f / %.2f s | %s | %.2f / %.2f s | %s | %s | %s | %s / %s |\n",
                 set, n, c, kc, kw, rate(kc), qc, qw, rate(qc), (kc > 0 ? sprintf("%.2f", qc / kc) : "-"), sl, lb, la }'
done
