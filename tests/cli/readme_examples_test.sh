#!/usr/bin/env bash
# The README's examples, run as written, top to bottom, in a fresh copy of the
# repository's files: every command line of its sh blocks that starts with
# build/ or ./build/ (the ones that need no install and no clock), with the
# built commands in the copy's build/.  Each must end with status 0, what
# the later ones read must be there, and afterwards git status must show
# nothing that the examples left.
set -u
: "${KZ_SOURCE_DIR:?}" "${KZ_BUILD_DIR:?}"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sanitizer_env.sh"

clone=$WORK/clone
mkdir -p "$clone/build"
# The files a clone would hold: those in git, and new ones not ignored.
(cd "$KZ_SOURCE_DIR" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c 'test -e "{}" && printf "%s\0" "{}"' | tar -c --null -T - -f -) | tar -x -C "$clone"
for cmd in kzgen kzbatch kzgrade kzsite kzprint; do ln -s "$KZ_BUILD_DIR/$cmd" "$clone/build/$cmd"; done
(cd "$clone" && git init -q . && git add -A && git -c user.name=t -c user.email=t@t commit -qm clone) ||
    { echo "FAIL could not make the copy"; exit 1; }

# The example lines, in the README's order.
mapfile -t examples < <(awk '/^```sh$/ {inside = 1; next} /^```/ {inside = 0} inside' "$clone/README.md" |
                        grep -E '^(\./)?build/')
check "the README has examples of every command" \
    test "$(printf '%s\n' "${examples[@]}" | grep -oE '^(\./)?build/kz[a-z]+' | sed 's#.*/##' | sort -u | tr '\n' ' ')" = \
         "kzbatch kzgrade kzprint kzsite "
for line in "${examples[@]}"; do
    (cd "$clone" && bash -c "$line" </dev/null >"$WORK/out" 2>"$WORK/err")
    status=$?
    check "status 0: $line" test "$status" = 0
    [ "$status" = 0 ] || tail -n 5 "$WORK/err"
done
check "kzgrade wrote its grades and pages, kzsite a site, kzprint four books and SVGs" \
    test -s "$clone/grades.tsv" -a -f "$clone/graded/3/kz.htm" -a -f "$clone/site/site.json" \
         -a -s "$clone/january.pdf" -a -s "$clone/week.pdf" -a -s "$clone/big.pdf" -a -f "$clone/grids/1.svg" -a -s "$clone/diagonal.pdf"
check "no kzgrade folder inside kzsite's site" test -z "$(ls -d "$clone"/site/[0-9] "$clone"/site/[0-9][0-9] 2>/dev/null)"
left=$(cd "$clone" && git status --porcelain --untracked-files=all)
check "git status shows nothing the examples left" test -z "$left"
[ -z "$left" ] && : || echo "$left" | head -20

echo "$((checks - failures)) of $checks README example checks passed"
[ "$failures" = 0 ]
