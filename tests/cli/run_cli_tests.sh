#!/usr/bin/env bash
# Black-box runs of the real kzgen binary, as a user runs it: files, console
# bytes, exit status, a broken console, an unwritable file, the same second
# under faketime, and a key press during the diagonal search on a terminal.
set -u
KZGEN=$(realpath "${KZGEN:?set KZGEN to the kzgen binary}")
[ -x "$KZGEN" ] || { echo "FAIL no kzgen binary at $KZGEN"; exit 1; }
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
failures=0
checks=0

check() {  # check "description" command...
    local what=$1; shift
    checks=$((checks + 1))
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

fresh() { local d="$WORK/$1"; mkdir -p "$d"; echo "$d"; }

banner=$(printf '\n  ＫＺＧＥＮ問題自動作成プログラム \n\n' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n')

# An easy puzzle: three files, a 760-byte grid, the banner first, status 0.
d=$(fresh easy)
(cd "$d" && "$KZGEN" /11 </dev/null >out.bin; echo $? >status)
check "/11 exits 0" test "$(cat "$d/status")" = 0
check "/11 writes a 760-byte kz.txt" test "$(stat -c %s "$d/kz.txt" 2>/dev/null)" = 760
check "/11 console starts with the CP932 banner" \
    test "$(head -c 40 "$d/out.bin" | od -An -tx1 | tr -d ' \n' | cut -c1-${#banner})" = "$banner"
check "kz.txt lines end in CR LF" test "$(tr -cd '\r' <"$d/kz.txt" | wc -c)" = 19
check "no temporary file is left behind" test -z "$(ls -A "$d" | grep -v -e '^kz' -e '^out.bin$' -e '^status$')"

# The short usage: status 0, no banner, no files.
d=$(fresh usage)
(cd "$d" && "$KZGEN" /9 >out.bin; echo $? >status)
check "/9 exits 0" test "$(cat "$d/status")" = 0
check "/9 prints the short usage ending in its switch line" \
    sh -c "tail -c 200 '$d/out.bin' | iconv -f CP932 -t UTF-8 | tail -n 1 | grep -q '2:文字数を最小にします（対称にはなりません）'"
check "/9 writes no file" test ! -e "$d/kz.txt"

# No argument and a closed standard input: counts as Enter.
d=$(fresh noarg)
(cd "$d" && "$KZGEN" <&- >out.bin; echo $? >status)
check "no argument with stdin closed exits 0" test "$(cat "$d/status")" = 0
check "no argument makes an easy puzzle" test -s "$d/kz.txt"

# A broken or closed standard output never stops the puzzle.
d=$(fresh pipe)
(cd "$d" && "$KZGEN" /11 </dev/null | head -c 5 >/dev/null; echo "${PIPESTATUS[0]}" >status)
check "/11 | head -c 5 still exits 0" test "$(cat "$d/status")" = 0
check "/11 | head -c 5 still writes kz.txt" test -s "$d/kz.txt"
d=$(fresh closed)
(cd "$d" && "$KZGEN" /2133 </dev/null >&-; echo $? >status)
check "closed stdout exits 0" test "$(cat "$d/status")" = 0
check "closed stdout still writes a 760-byte kz.txt" test "$(stat -c %s "$d/kz.txt" 2>/dev/null)" = 760

# kz.txt cannot be created: the message, status 0, the pages still written.
d=$(fresh blocked)
mkdir "$d/kz.txt"
(cd "$d" && "$KZGEN" /11 </dev/null >out.bin; echo $? >status)
check "blocked kz.txt exits 0" test "$(cat "$d/status")" = 0
check "blocked kz.txt prints the cannot-write message" \
    sh -c "iconv -f CP932 -t UTF-8 <'$d/out.bin' | grep -q '^書き込めません$'"
if [ "$(id -u)" != 0 ]; then
    d=$(fresh readonly)
    chmod a-w "$d"
    (cd "$d" && "$KZGEN" /11 </dev/null >out.bin; echo $? >status)
    check "read-only directory exits 0" test "$(cat "$d/status")" = 0
    check "read-only directory prints the cannot-write message" \
        sh -c "iconv -f CP932 -t UTF-8 <'$d/out.bin' | grep -q '^書き込めません$'"
fi

# The same second gives the same puzzle.
if command -v faketime >/dev/null; then
    a=$(fresh same1); b=$(fresh same2)
    source "$HERE/clock.sh"
    after_second_starts
    (cd "$a" && ASAN_OPTIONS=verify_asan_link_order=0 faketime '13:45:07' "$KZGEN" /2122 </dev/null >out.bin)
    after_second_starts
    (cd "$b" && ASAN_OPTIONS=verify_asan_link_order=0 faketime '13:45:07' "$KZGEN" /2122 </dev/null >out.bin)
    check "faketime: same second, same kz.txt" cmp -s "$a/kz.txt" "$b/kz.txt"
    check "faketime: same second, same console" cmp -s "$a/out.bin" "$b/out.bin"
    check "faketime: the puzzle was made" test -s "$a/kz.txt"
else
    echo "FAIL faketime is not installed"; failures=$((failures + 1))
fi

# A key press during the diagonal search ends the run with status 1 and the
# terminal as it was; so does Ctrl-C.
d=$(fresh key)
check "key press and Ctrl-C during the diagonal search on a terminal" \
    python3 "$HERE/key_abort.py" "$KZGEN" "$d"
d=$(fresh nokey)
(cd "$d" && "$KZGEN" /31 </dev/null >/dev/null; echo $? >status)
check "/31 with stdin at /dev/null sees no key and succeeds" test "$(cat "$d/status")" = 0

# KZGEN_THREADS that is not a whole number from 1 to 1024: one line on
# standard error naming it, status 2 at once (before the one-second start
# pause), nothing on the console, no file.
for value in 0 -1 1025 abc 4x ""; do
    d=$(fresh "threads-bad-${value:-empty}")
    start=$(date +%s%N)
    (cd "$d" && KZGEN_THREADS="$value" "$KZGEN" /11 </dev/null >out.bin 2>err.txt; echo $? >status)
    took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    check "KZGEN_THREADS='$value' exits 2" test "$(cat "$d/status")" = 2
    check "KZGEN_THREADS='$value' prints one line naming the variable" \
        sh -c "test \"\$(wc -l <'$d/err.txt')\" = 1 && grep -q KZGEN_THREADS '$d/err.txt'"
    check "KZGEN_THREADS='$value' prints nothing on the console" test ! -s "$d/out.bin"
    check "KZGEN_THREADS='$value' touches no file" \
        test -z "$(ls -A "$d" | grep -v -e '^out.bin$' -e '^err.txt$' -e '^status$')"
    check "KZGEN_THREADS='$value' stops before the start pause (${took_ms} ms)" test "$took_ms" -lt 900
done

# One worker and several make the same puzzle in the same second.
if command -v faketime >/dev/null; then
    for sw in /1322 /1433 /2412; do
        a=$(fresh "one-${sw#/}"); b=$(fresh "many-${sw#/}")
        (cd "$a" && KZGEN_THREADS=1 ASAN_OPTIONS=verify_asan_link_order=0 faketime '10:20:30' "$KZGEN" "$sw" </dev/null >out.bin)
        (cd "$b" && KZGEN_THREADS=6 ASAN_OPTIONS=verify_asan_link_order=0 faketime '10:20:30' "$KZGEN" "$sw" </dev/null >out.bin)
        for f in kz.htm kz_k.htm kz.txt out.bin; do
            check "$sw: 1 and 6 workers write the same $f" cmp -s "$a/$f" "$b/$f"
        done
    done
fi

echo "$((checks - failures)) of $checks command-line checks passed"
[ "$failures" = 0 ]
