#!/usr/bin/env bash
# Black-box runs of kzbatch: its folders against kzgen's files for the same
# seconds under faketime, reruns that skip complete folders and --force,
# a batch stopped by SIGINT or killed, the bad command lines, the same output
# whatever the number of workers, a folder that cannot be written, and the
# progress line on a terminal.
set -u
KZBATCH=$(realpath "${KZBATCH:?set KZBATCH to the kzbatch binary}")
KZGEN=$(realpath "${KZGEN:?set KZGEN to the kzgen binary}")
IMAGES=$(realpath "${IMAGES:?set IMAGES to the source images folder}")
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/clock.sh"

export ASAN_OPTIONS=verify_asan_link_order=0

# kzgen's files for the puzzle of second HH:MM:SS, in directory $3.  Started
# under faketime at T, kzgen's start pause ends once the clock has passed
# T + 1, that is at T + 2 within a minute, and at the minute's end (:00) when
# started at :59.  So the puzzle of HH:MM:SS is made from HH:MM:(SS-2), and
# that of hh:mm:00 from the second before.  (No start time ends the pause at
# hh:mm:01, so those seconds are not compared.)
kzgen_second() {
    local sw=$1 at=$2 dir=$3 start
    local h=${at:0:2} m=${at:3:2} s=${at:6:2}
    if [ "$s" = 00 ]; then
        start=$(date -u -d "2020-01-01 $h:$m:00 1 second ago" +%H:%M:%S)
    else
        start=$(printf '%s:%s:%02d' "$h" "$m" $((10#$s - 2)))
    fi
    mkdir -p "$dir"
    after_second_starts
    (cd "$dir" && faketime "$start" "$KZGEN" "$sw" </dev/null >/dev/null 2>&1)
}

same_as_kzgen() {  # same_as_kzgen FOLDER KZGEN_DIR
    local f
    for f in kz.txt kz.htm kz_k.htm; do cmp -s "$1/$f" "$2/$f" || return 1; done
    for f in back.gif nan1.bmp nan2.bmp modoru.gif; do cmp -s "$1/images/$f" "$IMAGES/$f" || return 1; done
    test -s "$1/kzbatch.txt"
}

no_temporaries() { test -z "$(find "$1" -name '.kzbatch-tmp-*' -print -quit)"; }

# Every folder in DIR is whole: three files, four images and the record.
whole_folders() {
    local d f
    for d in "$1"/*/; do
        [ -d "$d" ] || continue
        for f in kz.txt kz.htm kz_k.htm kzbatch.txt images/back.gif images/nan1.bmp images/nan2.bmp images/modoru.gif; do
            [ -s "$d/$f" ] || { echo "  $d lacks $f"; return 1; }
        done
        [ "$(stat -c %s "$d/kz.txt")" = 760 ] || return 1
        tail -c 9 "$d/kz.htm" | grep -q '</html>' || return 1
    done
}

command -v faketime >/dev/null || { echo "FAIL faketime is not installed"; exit 1; }

# --- the same puzzles as kzgen, byte for byte --------------------------------
# Easy, easy diagonal without symmetry, levels 1 and 3, a guess puzzle, a
# diagonal level 4 thinned further; and seconds across midnight.
cases="/11:12:00:02:3 /2133:06:30:10:3 /12:13:45:05:3 /14:12:00:02:3 /16:12:00:02:3 /2522:12:00:02:2 /1522:23:59:58:3"
for c in $cases; do
    IFS=: read -r sw h m s n <<<"$c"
    stem=${sw#/}
    "$KZBATCH" -q --from "$h:$m:$s" --count "$n" --out "$WORK/same" "$sw" >"$WORK/same-$stem.out" 2>&1
    echo $? >"$WORK/same-$stem.status"
done
pids=()
for c in $cases; do
    IFS=: read -r sw h m s n <<<"$c"
    stem=${sw#/}
    for ((i = 0; i < n; i++)); do
        at=$(date -u -d "2020-01-01 $h:$m:$s $i seconds" +%H:%M:%S)
        kzgen_second "$sw" "$at" "$WORK/kzgen/$stem-${at//:/}" &
        pids+=($!)
        if [ ${#pids[@]} -ge 4 ]; then wait "${pids[@]}"; pids=(); fi
    done
done
wait
for c in $cases; do
    IFS=: read -r sw h m s n <<<"$c"
    stem=${sw#/}
    check "kzbatch $sw exits 0" test "$(cat "$WORK/same-$stem.status")" = 0
    for ((i = 0; i < n; i++)); do
        at=$(date -u -d "2020-01-01 $h:$m:$s $i seconds" +%H:%M:%S)
        name=$stem-${at//:/}
        check "$sw at $at: the folder $name holds kzgen's files and the images" \
            same_as_kzgen "$WORK/same/$name" "$WORK/kzgen/$name"
    done
done
check "the seconds after 23:59:59 go on from 00:00:00" \
    test -d "$WORK/same/1522-235958" -a -d "$WORK/same/1522-235959" -a -d "$WORK/same/1522-000000"
check "no temporaries are left" no_temporaries "$WORK/same"
check "the overview has one row per puzzle" \
    test "$(grep -c '<tr class="puzzle">' "$WORK/same/index.html")" = 20
check "the overview declares UTF-8 and links the pages" \
    sh -c "grep -q '<meta charset=\"utf-8\">' '$WORK/same/index.html' && grep -q 'href=\"1522-000000/kz_k.htm\"' '$WORK/same/index.html'"
check "the overview names the type and level in the program's words" \
    grep -q '<h2>/2522 斜めにも１～９が揃う問題・難問３_２（超難問だが理詰めで解ける）</h2>' "$WORK/same/index.html"

# --- the images: hard links to one copy, and a folder copied alone still works ---
inodes() { stat -c %i "$1"/*/images/nan2.bmp | sort -u | wc -l; }
check "the folders' images are links to far fewer copies than folders" \
    test "$(inodes "$WORK/same")" -lt "$(ls -d "$WORK"/same/*/ | wc -l)"
mkdir -p "$WORK/published"
cp -r "$WORK/same/14-120003" "$WORK/published/cp"
if command -v rsync >/dev/null; then rsync -a "$WORK/same/14-120003/" "$WORK/published/rsync/"; fi
mv "$WORK/same" "$WORK/same.away"  # the copy must not lean on the batch's folder
for copy in "$WORK"/published/*; do
    check "a folder copied alone ($(basename "$copy")) holds its pages and the images" \
        same_as_kzgen "$copy" "$WORK/kzgen/14-120003"
done
mv "$WORK/same.away" "$WORK/same"

# --- a rerun skips complete folders; --force makes them again ---------------
d=$WORK/same
before=$(stat -c %i "$d/12-134505" "$d/12-134506")
"$KZBATCH" -q --from 13:45:05 --count 3 --out "$d" /12 >"$WORK/rerun.out" 2>&1
check "a rerun exits 0" test $? = 0
check "a rerun keeps the complete folders" test "$(stat -c %i "$d/12-134505" "$d/12-134506")" = "$before"
check "a rerun says they were already there" grep -q '3 with a puzzle, 0 without, 3 already there' "$WORK/rerun.out"
rm "$d/12-134507/kz.htm"
"$KZBATCH" -q --from 13:45:05 --count 3 --out "$d" /12 >"$WORK/rerun2.out" 2>&1
check "a rerun makes an incomplete folder again" same_as_kzgen "$d/12-134507" "$WORK/kzgen/12-134507"
check "... and keeps the two whole ones" grep -q '2 already there' "$WORK/rerun2.out"
"$KZBATCH" -q --force --from 13:45:05 --count 3 --out "$d" /12 >"$WORK/force.out" 2>&1
check "--force exits 0" test $? = 0
check "--force replaces the folders" test "$(stat -c %i "$d/12-134505" "$d/12-134506")" != "$before"
check "--force makes nothing differently" \
    sh -c "for s in 134505 134506 134507; do cmp -s '$d'/12-\$s/kz.htm '$WORK'/kzgen/12-\$s/kz.htm || exit 1; done"
check "--force leaves no temporaries" no_temporaries "$d"

# --- the same output whatever the number of workers ----------------------------
"$KZBATCH" -q -j 1 --from 07:15:00 --count 12 --out "$WORK/j1" /13 >/dev/null 2>&1
"$KZBATCH" -q -j 8 --from 07:15:00 --count 12 --out "$WORK/j8" /13 >/dev/null 2>&1
check "-j 1 and -j 8 write the same folders and overview" diff -r "$WORK/j1" "$WORK/j8"
check "-j 1 wrote all twelve" test "$(ls -d "$WORK"/j1/13-* | wc -l)" = 12
check "-j 1: all twelve folders' images are links to one copy" test "$(inodes "$WORK/j1")" = 1
# With fewer seconds than threads, or once the last seconds are being made,
# the threads left over make attempts of the seconds still running.
for sw in /15 /1403 /16; do
    "$KZBATCH" -q -j 1 --from 09:00:00 --count 4 --out "$WORK/h1" $sw >/dev/null 2>&1
    "$KZBATCH" -q -j 6 --from 09:00:00 --count 2 --out "$WORK/h6" $sw >/dev/null 2>&1
    "$KZBATCH" -q -j 6 --from 09:00:00 --count 4 --out "$WORK/h6" $sw >/dev/null 2>&1
done
check "hard seconds with helping threads: -j 1 and -j 6 write the same folders" diff -r "$WORK/h1" "$WORK/h6"
check "... all twelve of them" test "$(ls -d "$WORK"/h6/*-09000* | wc -l)" = 12

# --- a puzzle that repeats an earlier second's is marked ------------------------
d=$WORK/repeat
"$KZBATCH" -q --from 00:42:41 --count 1 --out "$d" /12 >/dev/null 2>&1
"$KZBATCH" -q --from 00:46:46 --count 2 --out "$d" /12 >/dev/null 2>&1
check "/12 at 00:42:41 and 00:46:47 make the same files" \
    sh -c "for f in kz.htm kz_k.htm kz.txt; do cmp -s '$d/12-004241/'\$f '$d/12-004647/'\$f || exit 1; done"
check "the overview says 00:46:47 repeats 00:42:41, and only that row" \
    sh -c "grep -c 'と同じ問題</td>' '$d/index.html' | grep -qx 1 &&
           grep -q '<td class=\"t\">00:46:47</td>.*<a href=\"12-004241/kz.htm\">00:42:41</a> と同じ問題</td>' '$d/index.html'"

# --- stopped by SIGINT or SIGTERM: only whole folders, temporaries removed, and
# the batch ends by that signal (so a shell's loop over batches stops there) --
for sig in INT TERM; do
    d=$WORK/$sig
    report=$(python3 "$HERE/signal_end.py" "$sig" "$d/15-*" -- \
        "$KZBATCH" -q -j 4 --from 10:00:00 --count 60 --out "$d" /15 2>"$WORK/$sig.err")
    number=$(kill -l "$sig")
    check "SIG$sig ends the batch by that signal ($report)" test "$report" = "signal $number"
    made=$(ls -d "$d"/15-* 2>/dev/null | wc -l)
    check "SIG$sig came mid-run (some but not all of the 60 folders)" test "$made" -gt 0 -a "$made" -lt 60
    check "after SIG$sig only whole folders are left" whole_folders "$d"
    check "after SIG$sig no temporaries are left" no_temporaries "$d"
    check "SIG$sig says what happened in one line" \
        sh -c "test \$(wc -l <'$WORK/$sig.err') = 1 && grep -q 'stopped by signal $number' '$WORK/$sig.err'"
    check "after SIG$sig the overview lists the whole folders" \
        test "$(grep -c '<tr class="puzzle">' "$d/index.html")" = "$made"
done

# --- killed outright: the next run cleans up -----------------------------------
d=$WORK/kill
"$KZBATCH" -q -j 4 --from 10:00:00 --count 60 --out "$d" /15 >/dev/null 2>&1 &
pid=$!
sleep 1
kill -KILL "$pid"
wait "$pid" 2>/dev/null
mkdir -p "$d/.kzbatch-tmp-15-100059/images"
echo half >"$d/.kzbatch-tmp-15-100059/kz.htm"
check "a killed batch leaves only whole folders" whole_folders "$d"
"$KZBATCH" -q --from 11:00:00 --count 2 --out "$d" /11 >/dev/null 2>&1
check "the next run exits 0" test $? = 0
check "the next run removes what the killed one left" no_temporaries "$d"

# --- no lock file: DIR and each folder hold only what is published -----------------
d=$WORK/nolock
"$KZBATCH" -q --count 2 --out "$d" /11 >/dev/null 2>&1
check "a batch leaves in DIR only its folders and the overview" \
    test "$(ls -A "$d" | sort | tr '\n' ' ')" = "11-000000 11-000001 index.html "
check "a folder holds only what is published" \
    test "$(ls -A "$d/11-000000" | sort | tr '\n' ' ')" = "images kz.htm kz.txt kz_k.htm kzbatch.txt "
# One batch at a time in a DIR all the same.
"$KZBATCH" -q -j 2 --from 10:00:00 --count 60 --out "$d" /15 >/dev/null 2>&1 &
pid=$!
for ((t = 0; t < 1200; t++)); do
    [ -n "$(ls -d "$d"/15-* 2>/dev/null)" ] && break
    sleep 0.1
done
"$KZBATCH" -q --count 2 --out "$d" /12 >/dev/null 2>"$WORK/second.err"
check "a second batch into the same DIR meanwhile: status 2" test $? = 2
check "... it says another one is writing there" grep -q "another kzbatch is writing in $d" "$WORK/second.err"
kill -TERM "$pid"; wait "$pid" 2>/dev/null
# Runs as another user take copies of the programs, laid out as an install
# (PREFIX/bin, PREFIX/share/kzgen/images): the build may sit under a
# directory only its owner can enter, such as one made by mktemp -d.
other_user_programs() {
    local prefix=$WORK/other-user
    if [ ! -d "$prefix" ]; then
        mkdir -p "$prefix/bin" "$prefix/share/kzgen"
        cp "$KZBATCH" "$KZGEN" "$prefix/bin/" && cp -r "$IMAGES" "$prefix/share/kzgen/images"
        chmod -R a+rX "$prefix"
    fi
    OTHER_KZBATCH=$prefix/bin/$(basename "$KZBATCH")
    OTHER_KZGEN=$prefix/bin/$(basename "$KZGEN")
}

# A shared writable DIR (mode 1777) in which another user's batch of an
# earlier version left its lock file, which this user cannot open for
# writing: it is no longer in the way.
d=$WORK/shared
mkdir -p "$d" && chmod 1777 "$d" && : >"$d/.kzbatch.lock" && chmod 444 "$d/.kzbatch.lock"
as_other=()
shared_kzbatch=$KZBATCH
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$WORK"
    as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    other_user_programs
    shared_kzbatch=$OTHER_KZBATCH
fi
"${as_other[@]}" "$shared_kzbatch" -q --count 2 --out "$d" /11 >/dev/null 2>"$WORK/shared.err"
check "another user's stale .kzbatch.lock in a shared DIR: exits 0" test $? = 0
check "... and the folders are made" whole_folders "$d"

# --- a DIR whose path is about 3 000 bytes long: any path the system accepts ------
long=$WORK/$(printf 'p%.0s' {1..200})
for _ in $(seq 14); do long=$long/$(printf 'q%.0s' {1..200}); done
"$KZBATCH" -q --count 2 --out "$long" /11 >/dev/null 2>"$WORK/long.err"
check "a DIR of ${#long} bytes: exits 0" test $? = 0
check "a DIR of ${#long} bytes: both folders are there" test "$(ls -d "$long"/11-* | wc -l)" = 2
check "a DIR of ${#long} bytes: its folders are whole" whole_folders "$long"

# --- threads that cannot be started ------------------------------------------------
# Under a process limit of 1 no thread starts, under 3 two do.  kzgen's workers
# and kzbatch's makers fall back to the ones that started (or the calling
# thread) and write what one worker writes.  The limit holds for a user other
# than root, so the runs take a user id of their own; the fake clock is
# preloaded into kzgen itself, as the faketime command would need a process.
fake_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
if [ "$(id -u)" = 0 ] && [ -n "$fake_library" ]; then
    chmod 755 "$WORK"
    other_user_programs
    uid=$((40000 + RANDOM % 20000))
    limited() {  # limited NPROC COMMAND...: as user $uid under a process limit
        local n=$1; shift
        prlimit --nproc="$n" setpriv --reuid="$uid" --regid="$uid" --clear-groups \
            env ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" "$@"
    }
    kzgen_at() {  # kzgen_at DIR KZGEN_THREADS [limit]: /1322 at 10:20:30
        mkdir -p -m 777 "$1"
        (cd "$1" && ${3:+limited "$3"} env LD_PRELOAD="$fake_library" FAKETIME="@2026-12-25 10:20:30" \
            KZGEN_THREADS="$2" "$OTHER_KZGEN" /1322 </dev/null >out.bin 2>err.txt; echo $? >status)
    }
    kzgen_at "$WORK/threads-one" 1
    "$KZBATCH" -q -j 1 --from 07:15:00 --count 12 --out "$WORK/threads-batch-one" /13 >/dev/null 2>&1
    for limit in 1 3; do
        d=$WORK/threads-limit-$limit
        kzgen_at "$d" 6 "$limit"
        check "kzgen, process limit $limit: exits 0 and prints no error" \
            test "$(cat "$d/status")" = 0 -a ! -s "$d/err.txt"
        check "kzgen, process limit $limit: the files and console of one worker" \
            diff -r -x err.txt -x status "$WORK/threads-one" "$d"
        d=$WORK/threads-batch-$limit
        mkdir -m 777 "$d"
        limited "$limit" "$OTHER_KZBATCH" -q -j 6 --from 07:15:00 --count 12 --out "$d" /13 >/dev/null 2>"$d.err"
        check "kzbatch, process limit $limit: exits 0" test $? = 0
        # (A sanitizer's own thread may take one of the processes.)
        started='[12]'; [ "$limit" = 1 ] && started=0
        check "kzbatch, process limit $limit: one line says how many threads make the seconds" \
            sh -c "test \$(wc -l <'$d.err') = 1 && grep -q '^kzbatch: only $started of 6 threads could be started' '$d.err'"
        check "kzbatch, process limit $limit: the folders of -j 1" diff -r "$WORK/threads-batch-one" "$d"
    done
else
    echo "skip threads that cannot be started: needs root (to run as another user) and faketime's library"
fi

# --- memory that runs out -----------------------------------------------------------
# Preloaded, a malloc fails every large allocation after the first N, at
# points from before the first folder to the middle of the batch: the batch
# ends with status 1 and one line, leaving only whole folders and no
# temporary.  A sanitizer's own malloc would stand in front of the preloaded
# one, so only a plain build is checked.
if grep -q -e __asan_init -e __tsan_init "$KZBATCH"; then
    echo "skip memory that runs out: a sanitizer build"
elif cc -shared -fPIC -o "$WORK/large_malloc_fails.so" "$HERE/large_malloc_fails.c" 2>"$WORK/cc.err"; then
    for n in 20 30 40; do
        d=$WORK/oom-$n
        LD_PRELOAD="$WORK/large_malloc_fails.so" KZ_LARGE_MALLOCS=$n \
            "$KZBATCH" -q -j 4 --count 30 --out "$d" /15 >/dev/null 2>"$d.err"
        check "memory out after $n large allocations: status 1" test $? = 1
        check "memory out after $n large allocations: one line says so" \
            sh -c "test \$(wc -l <'$d.err') = 1 && grep -q '^kzbatch: out of memory' '$d.err'"
        check "memory out after $n large allocations: only whole folders" whole_folders "$d"
        check "memory out after $n large allocations: no temporaries" no_temporaries "$d"
    done
else
    echo "FAIL cannot build the preloaded malloc: $(cat "$WORK/cc.err")"; failures=$((failures + 1))
fi

# --- bad command lines: one line, status 2, nothing written -----------------------
touch "$WORK/a-file"
while IFS='|' read -r args message; do
    [ -n "$args" ] || continue
    rm -rf "$WORK/bad"
    # shellcheck disable=SC2086
    (cd "$WORK" && "$KZBATCH" $args >"$WORK/bad.out" 2>"$WORK/bad.err")
    status=$?
    check "kzbatch $args: status 2" test "$status" = 2
    check "kzbatch $args: one line on standard error: $message" \
        sh -c "test \$(wc -l <'$WORK/bad.err') = 1 && grep -q -- '^kzbatch: .*$message' '$WORK/bad.err'"
    check "kzbatch $args: nothing on standard output, no directory" \
        sh -c "test ! -s '$WORK/bad.out' && test ! -e '$WORK/bad'"
done <<EOF2
--frobnicate /15 --out bad|unknown option .--frobnicate. (kzbatch --help shows the usage)
--count 0 /15 --out bad|--count wants a number of seconds from 1 to 86400
--count 86401 /15 --out bad|--count wants
--from 25:00:00 /15 --out bad|--from wants a time HH:MM:SS
-j abc /15 --out bad|-j wants a number of workers
--out bad|no switch given
/15 /16 --out bad|one switch only
/9 --out bad|first character must be 1, 2 or 3
/17 --out bad|second character must be 1 to 6
/1 --out bad|second character must be 1 to 6
/15 --out a-file/bad|cannot create the directory a-file/bad
/15 --out /proc/kzbatch-bad|cannot create the directory
/15 --out /proc|cannot write in the directory /proc
15 --out bad|switch 15 lacks its slash (write /15)
--out bad -- 2133|switch 2133 lacks its slash (write /2133)
EOF2

"$KZBATCH" --version >"$WORK/version.out" 2>&1
check "--version exits 0 and prints the version" \
    sh -c "test $? = 0 && test \"\$(cat '$WORK/version.out')\" = 'kzbatch 1.1.0'"

"$KZBATCH" --help >"$WORK/help.out" 2>&1
check "--help exits 0 and prints the usage" \
    sh -c "test $? = 0 && grep -q '^usage: kzbatch \[-j N\] \[--from HH:MM:SS\] \[--count N\] \[--out DIR\] \[--force\] \[-q\] SWITCH' '$WORK/help.out'"

# --- a folder that cannot be written: status 1, the message names it ------------
# (An earlier version took a switch without its slash and named its folders
# as the slashed switch's.)
d=$WORK/conflict
"$KZBATCH" -q --count 2 --out "$d" /11 >/dev/null 2>&1
sed -i 's|^switch=/11$|switch=11|' "$d/11-000000/kzbatch.txt"
(cd "$WORK" && "$KZBATCH" -q --count 2 --out conflict /11 >/dev/null 2>"$WORK/conflict.err")
check "a folder of another switch under the same name: status 1" test $? = 1
check "... the message names the folder" grep -q 'cannot write folder conflict/11-000000' "$WORK/conflict.err"
check "... and the other switch's folder is kept" grep -q '^switch=11$' "$d/11-000000/kzbatch.txt"
d=$WORK/blocked
mkdir -p "$d"
echo "not a folder" >"$d/21-000001"
"$KZBATCH" -q --count 3 --out "$d" /21 >/dev/null 2>"$WORK/blocked.err"
check "a file in the way of a folder: status 1" test $? = 1
check "... the message names the folder" grep -q "cannot write folder $d/21-000001" "$WORK/blocked.err"
check "... no temporaries are left" no_temporaries "$d"

# --- standard error is quiet when it is not a terminal; progress on one -----------
"$KZBATCH" --count 3 --out "$WORK/plain" /11 >"$WORK/plain.out" 2>"$WORK/plain.err"
check "no progress when standard error is not a terminal" test ! -s "$WORK/plain.err"
check "the summary line on standard output" grep -q '^kzbatch /11: 3 of 3 seconds from 00:00:00, 3 with a puzzle' "$WORK/plain.out"
mkdir -p "$WORK/tty"
check "on a terminal: progress in place, key presses ignored, -q quiet" python3 "$HERE/batch_terminal.py" "$KZBATCH" "$WORK/tty"

echo "$((checks - failures)) of $checks kzbatch command-line checks passed"
[ "$failures" = 0 ]
