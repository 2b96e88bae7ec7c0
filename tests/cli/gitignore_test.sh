#!/usr/bin/env bash
# What runs leave in a clone stays out of `git status`: kzgen, kzbatch into
# the current directory and into the README's example folder, and kzgrade
# --pages, run in a scratch repository that holds the project's .gitignore.
set -u
: "${KZGEN:?}" "${KZBATCH:?}" "${KZGRADE:?}"
IGNORE=$(cd "$(dirname "$0")/../.." && pwd)/.gitignore
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cd "$WORK" && git init -q . && cp "$IGNORE" .gitignore
"$KZGEN" /11 >/dev/null </dev/null
"$KZBATCH" /11 --from 10:00:00 --count 2 -q >/dev/null
"$KZBATCH" /11 --from 10:00:00 --count 2 -q --out week >/dev/null
grep -o "value=' [1-9]'\|value=''" kz.htm | sed "s/value=' \([1-9]\)'/\1/; s/value=''/0/" | tr -d '\n' >puzzle.line
echo >>puzzle.line
"$KZGRADE" --pages site puzzle.line >/dev/null
check "the runs wrote what they should" test -s kz.htm -a -d week -a -d site -a -n "$(ls -d 11-* 2>/dev/null)"
left=$(git status --porcelain --untracked-files=all -- . ':!.gitignore' ':!puzzle.line')
check "git status shows nothing the runs left" test -z "$left"
[ -z "$left" ] || echo "$left" | head -20

echo "$((checks - failures)) of $checks .gitignore checks passed"
[ "$failures" = 0 ]
