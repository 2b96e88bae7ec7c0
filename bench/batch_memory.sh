#!/usr/bin/env bash
# Peak resident size of kzbatch by worker count: `kzbatch /11 --count 3N -j N
# -q` into a scratch directory, for each N given (default 1 15 256 1024).
#
#   bench/batch_memory.sh [BUILD_DIR] [N...]
#
# Prints a header (machine, compiler, date) and one line per N: workers,
# seconds, peak RSS in MB, wall time and status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 15 256 1024)
compiler=$(grep -m1 CMAKE_CXX_COMPILER:FILEPATH "$build/CMakeCache.txt" | cut -d= -f2)

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "compiler: $compiler $("$compiler" -dumpfullversion), $(grep -m1 CMAKE_BUILD_TYPE: "$build/CMakeCache.txt" | cut -d= -f2) build"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%8s %8s %14s %8s %7s\n' "-j" seconds "peak RSS (MB)" "wall (s)" status
for n in "${counts[@]}"; do
    rm -rf "$scratch/out"
    status=0
    /usr/bin/time -f '%M %e' -o "$scratch/time" "$build/kzbatch" /11 --count $((3 * n)) -j "$n" -q \
        --out "$scratch/out" >/dev/null 2>"$scratch/err" || status=$?
    read -r kb wall <"$scratch/time"
    printf '%8s %8s %14s %8s %7s\n' "$n" $((3 * n)) "$((kb / 1024))" "$wall" "$status"
done
