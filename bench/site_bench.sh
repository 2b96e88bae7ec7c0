#!/usr/bin/env bash
# kzsite's figures: a year at the three default levels with all workers, a
# rerun that adds one day to it, the largest play page, and the year's
# archive opened in chromium.  Usage: bench/site_bench.sh [BUILD_DIR] > raw.txt
# Needs hyperfine (Debian package) and the browser test's npm packages
# (BUILD_DIR/tests/browser/node_modules, from its `npm ci`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
kzsite=$build/kzsite
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "# kzsite $("$kzsite" --version | cut -d' ' -f2-), commit $(git -C "$root" rev-parse --short HEAD), $(date -u +%FT%TZ)"
echo "# $(nproc) processors: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "## a year (365 dates x /11,/13,/15 = 1095 puzzles), all workers"
hyperfine --runs 3 --prepare "rm -rf '$work/year'" \
    "'$kzsite' -q --from 2027-01-01 --days 365 --out '$work/year'"
"$kzsite" -q --from 2027-01-01 --days 365 --out "$work/year"
echo
echo "## a rerun that adds one day to the year"
hyperfine --runs 10 --prepare "rm -rf '$work/rerun' && cp -a '$work/year' '$work/rerun'" \
    "'$kzsite' -q --from 2027-01-01 --days 366 --out '$work/rerun'"
echo
echo "## play pages (bytes): largest, smallest"
find "$work/year" -path '*/20*/*/index.html' -printf '%s\n' | sort -n | sed -n '1p;$p' | tac
echo
echo "## the year's archive opened in chromium"
NODE_PATH=$build/tests/browser/node_modules node "$root/bench/site_archive_open.js" "$work/year"
echo "archive.html: $(stat -c %s "$work/year/archive.html") bytes"
