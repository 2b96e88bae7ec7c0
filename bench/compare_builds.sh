#!/usr/bin/env bash
# Compares the kzbench medians of two builds, run alternately.
#
#   bench/compare_builds.sh [-r ROUNDS] [-c CPUS] [-t THREADS] BASE_KZBENCH NEW_KZBENCH [SWITCH...]
#
# Runs BASE_KZBENCH and NEW_KZBENCH (two kzbench binaries, e.g. the
# build/bench/kzbench of two worktrees) one after the other, ROUNDS times
# (default 5), with the given switches (default /12 /13 /14 /15 /16 /23);
# odd rounds run base first, even rounds new first, so a load that rises or
# falls through a round weighs on both builds alike.
# -c CPUS pins every run with taskset (e.g. -c 13; default: not pinned).
# -t THREADS passes --threads THREADS (default 1; -t default leaves the
# worker count to kzbench: KZGEN_THREADS, else the processors the run may
# use, so pinned to one processor that is one worker).  Before every run it
# prints the load (uptime).  It prints each run's raw output under a line
# "== round R base|new", then a summary: per switch, for each build, the
# median over the rounds of kzbench's median and its lowest and highest
# value, the ratio of the two medians, and in how many rounds new's median
# was above base's median of the same round.
set -euo pipefail

rounds=5
cpus=
threads=1
while getopts 'r:c:t:' opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    c) cpus=$OPTARG ;;
    t) threads=$OPTARG ;;
    *) echo "usage: $0 [-r ROUNDS] [-c CPUS] [-t THREADS|default] BASE_KZBENCH NEW_KZBENCH [SWITCH...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
    echo "usage: $0 [-r ROUNDS] [-c CPUS] [-t THREADS|default] BASE_KZBENCH NEW_KZBENCH [SWITCH...]" >&2
    exit 2
fi
case $rounds in '' | *[!0-9]* | 0) echo "$0: -r takes a whole number above 0" >&2; exit 2 ;; esac
base=$1 new=$2
shift 2
for bin in "$base" "$new"; do
    [ -x "$bin" ] || { echo "$0: $bin is not an executable" >&2; exit 2; }
done
switches=("$@")
[ ${#switches[@]} -gt 0 ] || switches=(/12 /13 /14 /15 /16 /23)

args=()
[ "$threads" = default ] || args=(--threads "$threads")
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

raw=$(mktemp)
trap 'rm -f "$raw"' EXIT

echo "# base: $base"
echo "# new:  $new"
echo "# ${pin[*]:-(not pinned)} kzbench ${args[*]} ${switches[*]}, $rounds rounds, base first in odd rounds, new first in even; started $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
for ((r = 1; r <= rounds; ++r)); do
    order="base new"
    ((r % 2)) || order="new base"
    for build in $order; do
        bin=$base
        [ $build = base ] || bin=$new
        {
            echo "== round $r $build"
            echo "# load: $(uptime)"
            "${pin[@]}" "$bin" "${args[@]}" "${switches[@]}"
        } | tee -a "$raw"
    done
done
echo "# finished $(date -u '+%Y-%m-%d %H:%M:%S UTC')"

echo
echo "summary: kzbench median ms, median over $rounds rounds (lowest - highest)"
awk -v rounds="$rounds" '
    function median(list, n,    a, i, j, t) {
        n = split(list, a, " ")
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        lo = a[1]; hi = a[n]
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    /^== round / { round = $3; build = $4; next }
    /^\// {
        if (!($1 in seen)) { seen[$1] = 1; order[++count] = $1 }
        ms[$1, build] = ms[$1, build] " " $2
        value[$1, build, round] = $2
    }
    END {
        printf "%-7s %24s %24s %10s %12s\n", "switch", "base", "new", "new/base", "new slower"
        for (k = 1; k <= count; ++k) {
            s = order[k]
            mb = median(ms[s, "base"]); lb = lo; hb = hi
            mn = median(ms[s, "new"]); ln = lo; hn = hi
            slower = 0
            for (r = 1; r <= rounds; ++r) slower += (value[s, "new", r] + 0 > value[s, "base", r] + 0)
            printf "%-7s %8.1f (%5.1f - %6.1f) %8.1f (%5.1f - %6.1f) %10.3f %9d/%-2d\n",
                   s, mb, lb, hb, mn, ln, hn, (mb > 0 ? mn / mb : 0), slower, rounds
        }
    }' "$raw"
