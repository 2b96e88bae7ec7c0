#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `cmake --install` does for a
# user, and checks the result: every command in PREFIX/bin with a well-formed
# man page in PREFIX/share/man/man1, the images the pages refer to in
# PREFIX/share/kzgen/images, and the installed kzgen making the same puzzle
# as the built one at the same (fake) second.
set -u
: "${CMAKE:?set CMAKE to the cmake binary}"
: "${KZ_BUILD_DIR:?set KZ_BUILD_DIR to the build directory}"
: "${KZ_SOURCE_DIR:?set KZ_SOURCE_DIR to the source directory}"
KZGEN=$(realpath "${KZGEN:?set KZGEN to the built kzgen}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix
MAN1=$PREFIX/share/man/man1
IMAGES=$PREFIX/share/kzgen/images
export ASAN_OPTIONS=verify_asan_link_order=0
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

check "cmake --install into a scratch prefix succeeds" \
    sh -c '"$0" --install "$1" --prefix "$2" >"$3" 2>&1 || { cat "$3"; exit 1; }' \
    "$CMAKE" "$KZ_BUILD_DIR" "$PREFIX" "$WORK/install.log"
check "kzgen is installed as an executable" test -x "$PREFIX/bin/kzgen"

# A man page is well-formed when it has the sections a reader looks for, a
# NAME line that whatis can read, and man (or groff) renders it without a
# warning.
man_page_ok() {
    local page=$1 name section
    name=$(basename "$page" .1)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'EXIT STATUS' EXAMPLES; do
        grep -Eq "^\.SH \"?$section\"?\$" "$page" || { echo "  $page: no $section section"; return 1; }
    done
    sed -n '/^\.SH "\{0,1\}NAME/{n;p;}' "$page" | grep -Eq "^$name \\\\- [^ ]" \
        || { echo "  $page: the line after NAME is not \"$name \\- what it does\""; return 1; }
    local warnings
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    elif command -v groff >/dev/null; then
        warnings=$(groff -man -ww -z "$page" 2>&1)
    else
        echo "  neither man nor groff is installed; sections checked only"
        warnings=
    fi
    [ -z "$warnings" ] || { echo "  $page: $warnings"; return 1; }
}

for command in "$PREFIX"/bin/*; do
    name=$(basename "$command")
    check "$name has its man page in share/man/man1" test -f "$MAN1/$name.1"
    [ -f "$MAN1/$name.1" ] && check "$name.1 is well-formed" man_page_ok "$MAN1/$name.1"
done
if command -v man >/dev/null; then
    check "man finds the installed kzgen page under the prefix" \
        test "$(MANPATH="$PREFIX/share/man" man -w kzgen 2>/dev/null)" = "$MAN1/kzgen.1"
fi

source "$(dirname "$0")/clock.sh"

# The installed program, started away from the source and build trees.
if command -v faketime >/dev/null; then
    mkdir -p "$WORK/installed" "$WORK/built"
    after_second_starts
    (cd "$WORK/installed" && faketime '13:45:07' "$PREFIX/bin/kzgen" /11 </dev/null >out.bin; echo $? >status)
    after_second_starts
    (cd "$WORK/built" && faketime '13:45:07' "$KZGEN" /11 </dev/null >out.bin)
    check "installed kzgen /11 exits 0" test "$(cat "$WORK/installed/status")" = 0
    for f in kz.htm kz_k.htm kz.txt out.bin; do
        check "installed kzgen writes the same $f as the built one" cmp -s "$WORK/installed/$f" "$WORK/built/$f"
    done
else
    echo "FAIL faketime is not installed"; failures=$((failures + 1))
fi

# Every image the pages refer to is installed, as in the source tree.
refs=$(cat "$WORK/installed/kz.htm" "$WORK/installed/kz_k.htm" 2>/dev/null | grep -oE "images/[A-Za-z0-9_.]+" | sort -u)
check "the pages refer to images" test -n "$refs"
for ref in $refs; do
    check "$ref is installed in share/kzgen" cmp -s "$IMAGES/${ref#images/}" "$KZ_SOURCE_DIR/$ref"
done

echo "$((checks - failures)) of $checks install checks passed"
[ "$failures" = 0 ]
