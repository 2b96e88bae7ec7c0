#!/usr/bin/env bash
# kzgen beside a peer generator: Solo from Debian's sgt-puzzles.
#
#   bench/peers.sh [KZBENCH [KZBATCH]]   (defaults: build/bench/kzbench, build/kzbatch)
#
# For each kzgen level and the nearest Solo grade it runs kzbench on that
# switch (the median over kzbench's twelve clock values, with all workers and
# with one) and Solo making 100 puzzles of that grade with four-way mirror
# symmetry on a 3x3 grid (mean wall time per puzzle), and prints both with
# the ratio Solo / kzgen: above 1 means kzgen is faster.  Solo's parameter
# text is 3x3 (block size), m4 (four-way mirror symmetry) and d plus the
# grade's letter (i intermediate, a advanced, e extreme, u unreasonable).
# When kzbatch is built, it also prints kzbatch's puzzles per second with all
# workers (60 seconds' puzzles from 12:00:00 per switch) beside Solo's.
# sgt-puzzles is installed here when it is missing; the tests never need it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kzbench=${1:-$root/build/bench/kzbench}
kzbatch=${2:-$root/build/kzbatch}
[ -x "$kzbench" ] || { echo "no kzbench at $kzbench (build first)" >&2; exit 1; }

solo=$(command -v sgt-solo || true)
[ -n "$solo" ] || [ ! -x /usr/games/sgt-solo ] || solo=/usr/games/sgt-solo
if [ -z "$solo" ]; then
    echo "installing sgt-puzzles for Solo" >&2
    if [ "$(id -u)" = 0 ]; then apt-get install -y sgt-puzzles >&2; else sudo apt-get install -y sgt-puzzles >&2; fi
    solo=$(command -v sgt-solo || echo /usr/games/sgt-solo)
fi

puzzles=100
# kzgen switch, Solo grade name, Solo difficulty letter
pairs=("/12 Intermediate i" "/13 Advanced a" "/14 Extreme e" "/15 Extreme e" "/16 Unreasonable u")
all=$(nproc)

now_ns() { date +%s%N; }

# A / B with the given number of decimals.
divide() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { printf "%.*f", d, a / b }'; }

# The head of a table: the switch, three columns and the ratio.
table_head() {  # table_head TITLE ENGINE_COLUMN SOLO_COLUMN RATIO_COLUMN
    echo
    echo "$1"
    printf '| %-7s | %17s | %-12s | %15s | %12s |\n' "switch" "$2" "Solo grade" "$3" "$4"
    printf '|---------|-------------------|--------------|-----------------|--------------|\n'
}

# Median ms of one switch from kzbench's table line.
kz_median() {  # kz_median WORKERS SWITCH
    "$kzbench" --threads "$1" "$2" | awk -v sw="$2" '$1 == sw { print $2 }'
}

declare -A solo_ms
for pair in "${pairs[@]}"; do
    read -r _ grade letter <<<"$pair"
    [ -n "${solo_ms[$letter]:-}" ] && continue
    start=$(now_ns)
    generated=$("$solo" --generate "$puzzles" "3x3m4d$letter" 2>/dev/null | grep -c ':')
    end=$(now_ns)
    [ "$generated" = "$puzzles" ] || { echo "Solo made $generated of $puzzles $grade puzzles" >&2; exit 1; }
    solo_ms[$letter]=$(divide $((end - start)) "$((puzzles * 1000000))" 1)
done

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $all processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "command: bench/peers.sh $kzbench"
echo "Solo: $solo, $puzzles puzzles per grade, parameters 3x3m4d<grade>"
for workers in "$all" 1; do
    table_head "kzgen with $workers worker(s)" "kzgen median" "Solo per puzzle" "Solo/kzgen"
    for pair in "${pairs[@]}"; do
        read -r sw grade letter <<<"$pair"
        kz=$(kz_median "$workers" "$sw")
        printf '| %-7s | %14s ms | %-12s | %12s ms | %12s |\n' "$sw" "$kz" "$grade" "${solo_ms[$letter]}" \
            "$(divide "${solo_ms[$letter]}" "$kz" 2)"
    done
done

if [ -x "$kzbatch" ]; then
    count=60
    table_head "kzbatch with $all workers, $count seconds' puzzles from 12:00:00 per switch" \
        "kzbatch puzzles/s" "Solo puzzles/s" "kzbatch/Solo"
    for pair in "${pairs[@]}"; do
        read -r sw grade letter <<<"$pair"
        out=$(mktemp -d)
        start=$(now_ns)
        "$kzbatch" -q --from 12:00:00 --count "$count" --out "$out" "$sw" >/dev/null
        end=$(now_ns)
        rm -rf "$out"
        rate=$(divide "$count" "$(divide $((end - start)) 1e9 9)" 1)
        solo_rate=$(divide 1000 "${solo_ms[$letter]}" 1)
        printf '| %-7s | %17s | %-12s | %15s | %12s |\n' "$sw" "$rate" "$grade" "$solo_rate" \
            "$(divide "$rate" "$solo_rate" 2)"
    done
fi
