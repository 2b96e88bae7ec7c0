#!/usr/bin/env bash
# Runs kzgrade's fuzz target (libFuzzer's, or the random driver) for a
# bounded time on the seed corpus.  What the run finds new, and a failing
# input, goes into a fresh scratch folder, never into the source tree.
# usage: run_fuzz.sh FUZZER SEED-DIR WORK-DIR SECONDS
set -u
fuzzer=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus"
"$fuzzer" "$work/corpus" "$seeds" -max_total_time="$seconds" -timeout=30 -max_len=4096 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/"
status=$?
if [ "$status" -ne 0 ]; then
    for f in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
        [ -e "$f" ] && { echo "failing input $f:"; od -c "$f" | head -40; }
    done
fi
exit "$status"
