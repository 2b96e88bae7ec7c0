#!/usr/bin/env bash
# Time to an accepted puzzle by worker count, and the peak resident size of
# whole kzgen runs with one worker and with all of them.
#
#   bench/scaling.sh [BUILD_DIR] [SWITCH...]   (default: build, /14 /15 /16)
#
# Prints a header (machine, compiler, date, commands) and the raw kzbench
# tables for 1, 2, 4, 8 and all workers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
shift || true
switches=("$@")
[ ${#switches[@]} -gt 0 ] || switches=(/14 /15 /16)
all=$(nproc)

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $all processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "compiler: $(grep -m1 CMAKE_CXX_COMPILER:FILEPATH "$build/CMakeCache.txt" | cut -d= -f2) $("$(grep -m1 CMAKE_CXX_COMPILER:FILEPATH "$build/CMakeCache.txt" | cut -d= -f2)" -dumpfullversion), $(grep -m1 CMAKE_BUILD_TYPE: "$build/CMakeCache.txt" | cut -d= -f2) build"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD)"
for workers in 1 2 4 8 "$all"; do
    echo
    echo "\$ kzbench --threads $workers ${switches[*]}"
    "$build/bench/kzbench" --threads "$workers" "${switches[@]}"
done

# Peak resident size of a whole run (start pause, attempts, files).
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for workers in 1 "$all"; do
    echo
    echo "\$ KZGEN_THREADS=$workers /usr/bin/time -v kzgen /14"
    (cd "$scratch" && KZGEN_THREADS=$workers /usr/bin/time -v "$build/kzgen" /14 </dev/null 2>&1 >/dev/null |
        grep -E 'Maximum resident|Elapsed|Percent of CPU')
done
