#!/usr/bin/env bash
# Black-box runs of the real kzgen binary, as a user runs it: files, console
# bytes, exit status, a broken or slow console, files that cannot be written,
# concurrent runs, signals, the same second under faketime, and runs on a
# terminal: a key press during the diagonal search, typed-ahead text, a job in
# the background, the console encoding.
set -u
KZGEN=$(realpath "${KZGEN:?set KZGEN to the kzgen binary}")
[ -x "$KZGEN" ] || { echo "FAIL no kzgen binary at $KZGEN"; exit 1; }
HERE=$(cd "$(dirname "$0")" && pwd)
# A sanitizer build run under faketime (a preloaded library) must not insist
# on coming first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
WORK=$(mktemp -d)
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
    chmod -R u+w "$WORK"; rm -rf "$WORK"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

fresh() { local d="$WORK/$1"; mkdir -p "$d"; echo "$d"; }

# Runs under faketime start just after a real second begins (clock.sh).
source "$HERE/clock.sh"

banner=$(printf '\n  ＫＺＧＥＮ問題自動作成プログラム \n\n' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n')

# An easy puzzle: three files, a 760-byte grid, the banner first, status 0.
d=$(fresh easy)
(cd "$d" && "$KZGEN" /11 </dev/null >out.bin; echo $? >status)
check "/11 exits 0" test "$(cat "$d/status")" = 0
check "/11 writes a 760-byte kz.txt" test "$(stat -c %s "$d/kz.txt" 2>/dev/null)" = 760
check "/11 console starts with the CP932 banner" \
    test "$(head -c 40 "$d/out.bin" | od -An -tx1 | tr -d ' \n' | cut -c1-${#banner})" = "$banner"
check "kz.txt lines end in CR LF" test "$(tr -cd '\r' <"$d/kz.txt" | wc -c)" = 19
no_temporaries() { ! ls -A "$1" | grep -Eq '^\.kz(_k)?\.(txt|htm)\.'; }
check "no temporary or lock file is left behind" test -z "$(ls -A "$d" | grep -v -e '^kz' -e '^out.bin$' -e '^status$')"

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

# The three files are replaced as a set or not at all.  An earlier set lies in
# the directory; something makes one of the new files impossible to write.
# The run then says it cannot write, claims no success, keeps every earlier
# file as it was, leaves no temporary file and exits 3.
earlier=$(fresh earlier)
(cd "$earlier" && faketime '09:00:00' "$KZGEN" /21 </dev/null >/dev/null)
cannot_write_only() {  # the console says it cannot write and never that it succeeded
    iconv -f CP932 -t UTF-8 <"$1" | grep -qx '書き込めません' && ! iconv -f CP932 -t UTF-8 <"$1" | grep -q '出来ました'
}
same_set() {  # the files of directory $1 are those of $2 (a directory in their place stays one)
    for f in kz.txt kz.htm kz_k.htm; do
        [ -d "$1/$f" ] || cmp -s "$1/$f" "$2/$f" || return 1
    done
}
#  case                  | file size limit (KB) | set-up in the directory $d holding the earlier set
while IFS='|' read -r name limit setup; do
    name=$(echo $name); limit=$(echo $limit)
    d=$(fresh "set-$name")
    cp "$earlier"/kz* "$d"/
    if ! { cd "$d" && eval "$setup"; } 2>/dev/null; then
        echo "skip $name: the set-up is not possible here ($setup)"
        cd "$WORK"; continue
    fi
    cd "$WORK"
    (cd "$d" && ulimit -f "$limit" && "$KZGEN" /21 </dev/null >"$d.out"; echo $? >"$d.status")
    check "$name: exits 3" test "$(cat "$d.status")" = 3
    check "$name: says it cannot write, not that it succeeded" cannot_write_only "$d.out"
    check "$name: keeps the earlier set" same_set "$d" "$earlier"
    check "$name: leaves no temporary file" no_temporaries "$d"
done <<'CASES'
kz.txt is a directory      | unlimited | rm kz.txt && mkdir kz.txt
kz.htm is a directory      | unlimited | rm kz.htm && mkdir kz.htm
read-only kz.txt           | unlimited | chmod 444 kz.txt
read-only kz_k.htm         | unlimited | chmod 444 kz_k.htm
a nearly full disk         | unlimited | mount -t tmpfs -o size=40k tmpfs "$d" && mounts+=("$d") && cp "$earlier"/kz* "$d"/
a file size limit of 8 KB  | 8         | true
CASES
if [ "$(id -u)" != 0 ]; then
    d=$(fresh readonly)
    chmod a-w "$d"
    (cd "$d" && "$KZGEN" /11 </dev/null >out.bin; echo $? >status)
    check "read-only directory exits 3" test "$(cat "$d/status")" = 3
    check "read-only directory prints the cannot-write message" \
        sh -c "iconv -f CP932 -t UTF-8 <'$d/out.bin' | grep -q '^書き込めません$'"
fi

# The same second gives the same puzzle.
if command -v faketime >/dev/null; then
    a=$(fresh same1); b=$(fresh same2)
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
# terminal as it was; so does Ctrl-C.  The run starts at 10:20:33, whose next
# seconds take /35 seconds of searching, where faketime is there.
d=$(fresh key)
fake_start=()
command -v faketime >/dev/null && fake_start=(10:20:33)
check "key press and Ctrl-C during the diagonal search on a terminal" \
    python3 "$HERE/key_abort.py" "$KZGEN" "$d" "${fake_start[@]}"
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
        after_second_starts
        (cd "$a" && KZGEN_THREADS=1 ASAN_OPTIONS=verify_asan_link_order=0 faketime '10:20:30' "$KZGEN" "$sw" </dev/null >out.bin)
        after_second_starts
        (cd "$b" && KZGEN_THREADS=6 ASAN_OPTIONS=verify_asan_link_order=0 faketime '10:20:30' "$KZGEN" "$sw" </dev/null >out.bin)
        for f in kz.htm kz_k.htm kz.txt out.bin; do
            check "$sw: 1 and 6 workers write the same $f" cmp -s "$a/$f" "$b/$f"
        done
    done
fi

# A writable earlier file is replaced by one with its mode and group.
d=$(fresh keepmode)
cp "$earlier"/kz* "$d"/
chmod 640 "$d/kz.htm"; chmod 600 "$d/kz.txt"
group=$(id -gn)
[ "$(id -u)" = 0 ] && chgrp daemon "$d/kz.htm" && group=daemon
(cd "$d" && umask 022 && "$KZGEN" /21 </dev/null >/dev/null)
check "a replaced kz.htm is new" test -s "$d/kz.htm" -a "$(cmp -s "$d/kz.htm" "$earlier/kz.htm"; echo $?)" = 1
check "a replaced file keeps its mode and group" \
    test "$(stat -c '%a %G' "$d/kz.htm") $(stat -c %a "$d/kz.txt") $(stat -c %a "$d/kz_k.htm")" = "640 $group 600 644"

temporaries_of() { ls -A "$1" | grep -Ec '^\.kz(_k)?\.(txt|htm)\.'; }
wait_for_temporaries() {  # until the three new files wait under temporary names
    for _ in $(seq 100); do [ "$(temporaries_of "$1")" = 3 ] && return 0; sleep 0.1; done
    return 1
}
# While another run holds the lock on the directory itself, a finished run waits with its
# set under temporary names and the earlier set stays; released, the whole new
# set lands.  A terminating signal while it waits removes the temporary files.
# A name that turns into a directory meanwhile stops the whole set.
for ending in release TERM blocked; do
    d=$(fresh "lock-$ending")
    cp "$earlier"/kz* "$d"/
    exec {lock}<"$d"
    flock -x "$lock"
    (cd "$d" && exec "$KZGEN" /21 </dev/null >"$d.out") &
    pid=$!
    check "lock held ($ending): the new set waits under temporary names" wait_for_temporaries "$d"
    check "lock held ($ending): the earlier set stays meanwhile" same_set "$d" "$earlier"
    if [ "$ending" = TERM ]; then
        kill -TERM "$pid"; wait "$pid"; status=$?
        check "SIGTERM while waiting: ends by the signal" test "$status" = 143
        check "SIGTERM while waiting: removes the temporary files" no_temporaries "$d"
        check "SIGTERM while waiting: keeps the earlier set" same_set "$d" "$earlier"
    elif [ "$ending" = blocked ]; then
        rm "$d/kz_k.htm"; mkdir "$d/kz_k.htm"
        flock -u "$lock"
        wait "$pid"; status=$?
        check "kz_k.htm turned directory while waiting: exits 3" test "$status" = 3
        check "kz_k.htm turned directory while waiting: says it cannot write" cannot_write_only "$d.out"
        check "kz_k.htm turned directory while waiting: keeps kz.txt and kz.htm" same_set "$d" "$earlier"
        check "kz_k.htm turned directory while waiting: no temporary file is left" no_temporaries "$d"
    else
        flock -u "$lock"
        wait "$pid"; status=$?
        check "lock released: exits 0" test "$status" = 0
        check "lock released: every file of the set is new" \
            sh -c "! cmp -s '$d/kz.txt' '$earlier/kz.txt' && ! cmp -s '$d/kz.htm' '$earlier/kz.htm' && ! cmp -s '$d/kz_k.htm' '$earlier/kz_k.htm'"
        check "lock released: no temporary file is left" no_temporaries "$d"
    fi
    exec {lock}<&-
done

# Concurrent runs in one directory leave one run's whole set, never a mix.
set_digest() { cat "$1/kz.txt" "$1/kz.htm" "$1/kz_k.htm" 2>/dev/null | md5sum | cut -c1-32; }
seconds="10:00:01 10:00:03 10:00:05 10:00:07 10:00:09 10:00:11"
after_second_starts
for t in $seconds; do r=$(fresh "alone-$t"); (cd "$r" && faketime "$t" "$KZGEN" /21 </dev/null >/dev/null) & done
wait
sets=""
for t in $seconds; do sets="$sets $(set_digest "$WORK/alone-$t")"; done
mixed=0
for round in 1 2 3; do
    d=$(fresh "together-$round")
    after_second_starts
    for t in $seconds; do (cd "$d" && faketime "$t" "$KZGEN" /21 </dev/null >/dev/null) & done
    wait
    case "$sets" in *" $(set_digest "$d")"*) ;; *) mixed=$((mixed + 1)) ;; esac
done
check "six concurrent runs, three rounds: every directory holds one run's set ($mixed mixed)" test "$mixed" = 0

# Signals during the start pause (at least a second, when no minute change
# falls in it): an ignored hang-up stays ignored (nohup); a signal that was not
# ignored ends the run by that signal with no file.
#  signal | ignored at start | expected status
while read -r sig ignored expected; do
    d=$(fresh "signal-$sig-$ignored")
    while [ "$(date +%S)" -ge 55 ]; do sleep 0.2; done
    (cd "$d" && { [ "$ignored" = yes ] && trap '' "$sig"; exec "$KZGEN" /21 </dev/null >/dev/null; }) &
    pid=$!
    sleep 0.5
    kill -s "$sig" "$pid"
    wait "$pid" 2>/dev/null; status=$?
    check "SIG$sig (ignored at start: $ignored) gives status $expected" test "$status" = "$expected"
    if [ "$expected" = 0 ]; then
        check "SIG$sig ignored at start: the puzzle is written" test -s "$d/kz.txt"
    else
        check "SIG$sig: no file and no temporary file" test -z "$(ls -A "$d")"
    fi
done <<'CASES'
HUP  yes 0
HUP  no  129
TERM no  143
CASES

# The status a shell sees from a run that died by a signal and from one that
# exited with 128 + its number is the same; the run itself must end by it.
for sig in INT TERM; do
    d=$(fresh "signal-end-$sig")
    report=$(cd "$d" && python3 "$HERE/signal_end.py" "$sig" 0.5 -- "$KZGEN" /21)
    check "SIG$sig in the start pause ends kzgen by that signal ($report)" test "$report" = "signal $(kill -l "$sig")"
done

# Typed-ahead text: the program takes the first line typed at its prompt and
# leaves the following lines, never the rest of that line, to the next program.
d=$(fresh ahead-pipe)
(cd "$d" && printf 'xecho HI\nnext\n' | { "$KZGEN" >/dev/null; cat >rest; })
check "typed ahead on a pipe: the rest of the first line is read" test "$(cat "$d/rest")" = next
d=$(fresh ahead-tty)
report=$(cd "$d" && python3 "$HERE/terminal_run.py" --type 'xecho HI\nnext\n' out rest -- "$KZGEN")
check "typed ahead on a terminal: exits 0" test "$report" = "exited 0"
check "typed ahead on a terminal: the rest of the first line is read" test "$(cat "$d/rest")" = next

# A job in the background of its terminal runs to its end: it leaves the
# terminal's settings and its typed input alone, counts no key and takes no
# Enter (none is waited for).
#  case          | argument | typed
while IFS='|' read -r name arg typed; do
    name=$(echo $name); arg=$(echo $arg); typed=$(echo $typed)
    d=$(fresh "background-$arg")
    report=$(cd "$d" && python3 "$HERE/terminal_run.py" --background --type "$typed" out rest -- "$KZGEN" $arg)
    check "$name in the background: runs to its end, terminal untouched" test "$report" = "exited 0"
    check "$name in the background: writes the puzzle" test -s "$d/kz.txt"
    check "$name in the background: the typed text stays for the shell" \
        test "$(cat "$d/rest")" = "$(printf "${typed%\\n}")"
done <<'CASES'
diagonal search | /31 | x\n
no argument     |     | xecho HI\n
CASES

# A non-blocking standard output read slowly still gets every byte.
d=$(fresh slow)
after_second_starts; (cd "$d" && faketime '10:00:00' "$KZGEN" /15 </dev/null >full.bin)
after_second_starts; report=$(cd "$d" && python3 "$HERE/slow_reader.py" slow.bin -- faketime '10:00:00' "$KZGEN" /15)
check "slow reader of a non-blocking stdout: exits 0" test "$report" = "exited 0"
check "slow reader of a non-blocking stdout: gets all $(stat -c %s "$d/full.bin") bytes" \
    cmp -s "$d/full.bin" "$d/slow.bin"

# Console encoding: UTF-8 on a terminal with a UTF-8 locale, the CP932 bytes
# of a file run everywhere else; the files are CP932 either way.
for arg in /9 /21; do
    d=$(fresh "encoding-$arg")
    after_second_starts; (cd "$d" && LC_ALL=C.UTF-8 faketime '10:00:05' "$KZGEN" $arg </dev/null >file.bin && mkdir file && mv kz* file/ 2>/dev/null)
    iconv -f CP932 -t UTF-8 <"$d/file.bin" >"$d/file.utf8"
    check "$arg to a file under a UTF-8 locale: CP932 bytes" sh -c "! cmp -s '$d/file.bin' '$d/file.utf8'"
    for locale in C.UTF-8 C; do
        mkdir "$d/$locale"
        after_second_starts; report=$(cd "$d/$locale" && LC_ALL=$locale python3 "$HERE/terminal_run.py" out rest -- faketime '10:00:05' "$KZGEN" $arg)
        expected=$d/file.bin; [ "$locale" = C.UTF-8 ] && expected=$d/file.utf8
        check "$arg on a terminal under LC_ALL=$locale: $( [ "$locale" = C ] && echo CP932 || echo UTF-8 ) text" \
            sh -c "[ '$report' = 'exited 0' ] && cmp -s '$d/$locale/out' '$expected'"
        [ "$arg" = /21 ] && check "$arg on a terminal under LC_ALL=$locale: CP932 files" same_set "$d/$locale" "$d/file"
    done
done

# A C library without a CP932 converter: on a UTF-8 terminal the console
# needs none, so the first conversion comes while kz.txt is being written.
# The run stops with status 1 and a message, through the same clean-up as
# every other stop: no temporary file is left.
d=$(fresh no-cp932)
if cc -shared -fPIC -o "$WORK/no_cp932.so" "$HERE/no_cp932.c" 2>"$WORK/cc.err"; then
    report=$(cd "$d" && LC_ALL=C.UTF-8 python3 "$HERE/terminal_run.py" out rest -- \
        env LD_PRELOAD="$WORK/no_cp932.so" "$KZGEN" /21)
    check "no CP932 converter: status 1" test "$report" = "exited 1"
    check "no CP932 converter: says so" grep -q 'CP932' "$d/out"
    check "no CP932 converter: no file and no temporary file is left" \
        test -z "$(ls -A "$d" | grep -v -e '^out$' -e '^rest$')"
else
    echo "FAIL cannot build the preloaded library without a converter: $(cat "$WORK/cc.err")"
    failures=$((failures + 1))
fi

echo "$((checks - failures)) of $checks command-line checks passed"
[ "$failures" = 0 ]
