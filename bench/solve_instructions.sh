#!/bin/bash
# Instructions of one full solve of each solver_bench puzzle, counted by
# callgrind as the difference between 200 solves and none.
#
#   bench/solve_instructions.sh [BUILD_DIR] [SWITCH...]
set -euo pipefail
build=${1:-build}
shift || true
switches=("$@")
[ ${#switches[@]} -gt 0 ] || switches=(/12 /13 /14 /15 /23 /16)
command -v valgrind >/dev/null || { echo "solve_instructions: valgrind is needed" >&2; exit 2; }
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/bench/solve_repeat" "$@" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
printf '%-8s %14s %14s\n' switch "instr/solve" "as generator"
for sw in "${switches[@]}"; do
    base=$(count "$sw" 0)
    plain=$(count "$sw" 200)
    gen=$(count "$sw" 200 --as-generator)
    printf '%-8s %14d %14d\n' "$sw" $(((plain - base) / 200)) $(((gen - base) / 200))
done
