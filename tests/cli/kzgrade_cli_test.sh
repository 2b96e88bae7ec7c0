#!/usr/bin/env bash
# Black-box runs of kzgrade: a file of good and bad lines (output lines,
# messages, exit status), the forms collections ship, standard input,
# --diagonal, --explain, the usage errors, a closed output, and --pages on a
# full disk.
set -u
KZGRADE=$(realpath "${KZGRADE:?set KZGRADE to the kzgrade binary}")
[ -x "$KZGRADE" ] || { echo "FAIL no kzgrade binary at $KZGRADE"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

check() {  # check "description" command...
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
same() {  # same FILE EXPECTED-TEXT: the file holds exactly the text
    if [ "$(cat "$1")" = "$2" ]; then return 0; fi
    diff <(printf '%s\n' "$2") "$1" | sed 's/^/     /'
    return 1
}

# Puzzles kzgen made (/12 at 00:00:01, /13 and /16 at 00:00:00), a puzzle
# for singles alone, and a blank grid.
L1=003502700000060000800704006026000450700000008018000960400307009000050000001208500
L2=100000005000756000900103008090307020280000054010504090700802009000931000300000006
GUESS=080603050050000080007050600200941008008030400300872001004010700070000040030704010
EASY=003020600900305001001806400008102900700000008006708200002609500800203009005010300
BLANK=$(printf '.%.0s' $(seq 81))
# Faults: a short line, a letter, 5 twice in row 1, 6 twice in column 9 (rows
# 3 and 9), 3 twice in box 9 (rows 7 and 9 of columns 7-9).
SHORT=${L1:0:80}
LETTER=${L2:0:40}x${L2:41}
ROW=5${L1:1}
COLUMN=${L1:0:80}6
BOX=${EASY:0:62}3${EASY:63}

{
    echo "# a file of mixed lines"
    echo "$L1"
    echo
    echo "$L2"
    echo "$SHORT"
    echo "$GUESS"
    echo "$LETTER"
    echo "$ROW"
    echo "$COLUMN"
    echo "$BOX"
    printf '%s\r\n' "$EASY"
    printf '%s' "$BLANK"
} >"$WORK/mixed.txt"

HEADER=$(printf 'line\tclues\tsolutions\tgrade\tlevel1\tlevel2\tlevel3\tlevel4\tstop')
"$KZGRADE" "$WORK/mixed.txt" >"$WORK/out" 2>"$WORK/err"
echo $? >"$WORK/status"
check "mixed lines: exit status 1" same "$WORK/status" 1
check "mixed lines: one output line per puzzle, by line number" same "$WORK/out" "$HEADER
$(printf '2\t28\t1\t1\t2\t0\t0\t0\tsolved')
$(printf '4\t30\t1\t2\t3\t1\t0\t0\tsolved')
$(printf '6\t31\t1\tguess\t3\t0\t0\t0\tsolved')
$(printf '11\t32\t1\tsingles\t0\t0\t0\t0\tsolved')
$(printf '12\t0\t2+\t-\t-\t-\t-\t-\t-')"
check "mixed lines: one message per bad line" same "$WORK/err" "line 5: 80 characters, a puzzle has 81
line 7: 'x' at position 41, not a digit or '.'
line 8: 5 twice in row 1
line 9: 6 twice in column 9
line 10: 3 twice in box 9"

# Files as collections ship them: a byte-order mark, trailing blanks, lines
# of spaces, the puzzle as one field among others, full-width characters,
# and blocks of nine rows (with a title line, with boxes and rules).
wide() {  # the line in full-width digits and full stops
    python3 -c 'import sys; print("".join(chr(0xFF0E) if c == "." else chr(0xFF10 + int(c)) for c in sys.argv[1]), end="")' "$1"
}
DOTS=$(printf '%s' "$EASY" | tr 0 .)
{
    printf '\357\273\277%s \t\r\n' "$EASY"                    # 1
    printf ' \t \n'                                               # 2
    printf '%s:1\n' "$L1"                                          # 3 puzzle:count
    printf '00015097c6c3 %s  7.2\n' "$DOTS"                        # 4 hash puzzle rating
    printf '%s\t3\n' "$L2"                                         # 5 puzzle level
    printf '%s,%s\n' "$GUESS" "$L1"                                # 6 puzzle,solution
    printf '%s\n' "$(wide "$DOTS")"                                # 7 full-width
    echo "Grid 01"                                                 # 8 a title
    for r in 0 1 2 3 4 5 6 7 8; do echo "${L1:$((9 * r)):9}"; done  # 9-17
    echo "+-------+-------+-------+"                               # 18
    for r in 0 1 2 3 4 5 6 7 8; do                                  # 19-29
        row=${L2:$((9 * r)):9}
        echo "| ${row:0:1} ${row:1:1} ${row:2:1} | ${row:3:1} ${row:4:1} ${row:5:1} | ${row:6:1} ${row:7:1} ${row:8:1} |"
        [ $r = 2 ] || [ $r = 5 ] && echo "|-------+-------+-------|"
    done
    echo "+-------+-------+-------+"                               # 30
} >"$WORK/forms.txt"
"$KZGRADE" "$WORK/forms.txt" >"$WORK/out" 2>"$WORK/err"
check "collection forms: status 0" test $? = 0
check "collection forms: no message" same "$WORK/err" ""
check "collection forms: each puzzle graded, a block by its first row" same "$WORK/out" "$HEADER
$(printf '1\t32\t1\tsingles\t0\t0\t0\t0\tsolved')
$(printf '3\t28\t1\t1\t2\t0\t0\t0\tsolved')
$(printf '4\t32\t1\tsingles\t0\t0\t0\t0\tsolved')
$(printf '5\t30\t1\t2\t3\t1\t0\t0\tsolved')
$(printf '6\t31\t1\tguess\t3\t0\t0\t0\tsolved')
$(printf '7\t32\t1\tsingles\t0\t0\t0\t0\tsolved')
$(printf '9\t28\t1\t1\t2\t0\t0\t0\tsolved')
$(printf '19\t30\t1\t2\t3\t1\t0\t0\tsolved')"
# Messages count characters: a byte-order mark is none, a full-width digit one.
{ printf '\357\273\277%s\n' "${EASY:0:80}"; wide "${EASY:0:80}"; echo x; echo; for r in 0 1 2; do echo "${L1:$((9 * r)):9}"; done; } >"$WORK/count.txt"
"$KZGRADE" "$WORK/count.txt" >/dev/null 2>"$WORK/err"
check "messages in characters: status 1" test $? = 1
check "messages in characters" same "$WORK/err" "line 1: 80 characters, a puzzle has 81
line 2: 'x' at position 81, not a digit or '.'
line 4: a block of 3 rows, a puzzle has 9"

# The stop column: public puzzles of one solution that the ladder cannot
# finish, stuck where the trial ran and decided nothing, and stuck before the
# trial's window of placed cells.
printf '%s\n' .4..5..67...1...4....2.....1..8..3........2...6...........4..5.3.....8..2........ \
    ....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8... >"$WORK/hard.txt"
"$KZGRADE" "$WORK/hard.txt" >"$WORK/out"
check "stop column: stuck inside the window, and outside it" same <(cut -f 1,4,9 "$WORK/out") "$(printf 'line\tgrade\tstop\n1\tnone\tstuck 38\n2\tnone\ttrial window 32')"

# Standard input, without FILE and as "-"; only good lines: status 0.
printf '%s\n' "$L1" "$EASY" >"$WORK/good.txt"
"$KZGRADE" <"$WORK/good.txt" >"$WORK/out" 2>"$WORK/err"
check "standard input: status 0" test $? = 0
check "standard input: two graded lines" same "$WORK/out" "$HEADER
$(printf '1\t28\t1\t1\t2\t0\t0\t0\tsolved')
$(printf '2\t32\t1\tsingles\t0\t0\t0\t0\tsolved')"
check "standard input: no message" test ! -s "$WORK/err"
"$KZGRADE" - <"$WORK/good.txt" >"$WORK/out2"
check "'-' reads standard input" cmp -s "$WORK/out" "$WORK/out2"
: | "$KZGRADE" >"$WORK/out"
check "empty input: the header alone, status 0" test $? = 0
check "empty input: the header alone" same "$WORK/out" "$HEADER"

# Diagonal puzzles: /22 at 00:00:02, and the same line with a second 1 on the
# main diagonal, which is a fault only with --diagonal.
D=000090000500308001009000300002000800080401060006000400007000100300207009000040000
DBAD=1${D:1}
printf '%s\n' "$D" "$DBAD" >"$WORK/diag.txt"
"$KZGRADE" --diagonal "$WORK/diag.txt" >"$WORK/out" 2>"$WORK/err"
check "--diagonal: status 1" test $? = 1
check "--diagonal: graded as a diagonal puzzle" same "$WORK/out" "$HEADER
$(printf '1\t22\t1\t1\t4\t0\t0\t0\tsolved')"
check "--diagonal: the diagonal fault" same "$WORK/err" "line 2: 1 twice on the main diagonal"
"$KZGRADE" "$WORK/diag.txt" >"$WORK/out" 2>"$WORK/err"
check "without --diagonal both lines are puzzles" test $? = 0
check "without --diagonal both lines are graded" test "$(wc -l <"$WORK/out")" = 3

# --explain: one step per placement for singles alone, then "solved".
printf '%s\n' "$EASY" | "$KZGRADE" --explain >"$WORK/out"
check "--explain: status 0" test $? = 0
check "--explain: 49 placements, numbered" test "$(grep -cE '^  [0-9]+ (naked single|hidden single in (column|row|box)): r[1-9]c[1-9] = [1-9]$' "$WORK/out")" = 49
check "--explain: the last step is 49, then solved" same <(tail -n 2 "$WORK/out" | sed 's/:.*//') "  49 naked single
  solved"
printf '%s\n' "$L2" "$GUESS" | "$KZGRADE" --explain >"$WORK/out"
check "--explain: a level-2 ladder step with the candidates it removed" \
    grep -qE '^  [0-9]+ (x_wing|xy_wing)_[a-z_]+ \(level 2\): removes [1-9] from r[1-9]c[1-9]' "$WORK/out"
check "--explain: the guess puzzle shows the trial's digit" grep -qE '^  [0-9]+ trial: r[1-9]c[1-9] = [1-9] \(the other digit gets stuck\)$' "$WORK/out"
check "--explain: every puzzle ends solved" test "$(grep -c '^  solved$' "$WORK/out")" = 2
# A public "hardest" puzzle with one solution that the ladder leaves with too
# few cells placed for the trial.
STUCK=....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...
printf '%s\n' "$STUCK" | "$KZGRADE" --explain >"$WORK/out"
check "--explain: a puzzle stuck before the trial says so" \
    same <(tail -n 1 "$WORK/out") "  stuck with 32 of 81 cells placed: the trial runs only with 35 to 55 cells placed"
# A blank grid has many solutions: not solved, no steps.
printf '%s\n' "$BLANK" | "$KZGRADE" --explain >"$WORK/out"
check "--explain: a blank grid is not solved" same "$WORK/out" "$HEADER
$(printf '1\t0\t2+\t-\t-\t-\t-\t-\t-')
  not solved: two or more solutions"

# Usage: --help, --version, unknown options, files that cannot be read, a
# second file.
"$KZGRADE" --help >"$WORK/out" 2>"$WORK/err"
check "--help: status 0" test $? = 0
check "--help: prints the usage" grep -q '^usage: kzgrade \[--diagonal\] \[--explain\] \[--pages DIR\] \[FILE\]$' "$WORK/out"
"$KZGRADE" --version >"$WORK/out" 2>"$WORK/err"
check "--version: status 0" test $? = 0
# The version of the manual's title line.
MAN_TH=$(grep '^\.TH' "$(dirname "$0")/../../man/kzgrade.1")
VERSION=$(sed -E 's/.*"kzgen ([^"]+)".*/\1/' <<<"$MAN_TH")
check "--version: the release" same "$WORK/out" "kzgrade $VERSION"
usage_error() {  # usage_error "description" expected-message args...
    local what=$1 message=$2; shift 2
    "$KZGRADE" "$@" <"$WORK/good.txt" >"$WORK/out" 2>"$WORK/err"
    check "$what: status 2" test $? = 2
    check "$what: one line on standard error" same "$WORK/err" "$message"
    check "$what: nothing on standard output" test ! -s "$WORK/out"
}
usage_error "unknown option" "kzgrade: unknown option '--page' (kzgrade --help shows the usage)" --page "$WORK/good.txt"
usage_error "--pages without a value" "kzgrade: option '--pages' needs a value (kzgrade --help shows the usage)" --pages
usage_error "--pages with an empty directory" "kzgrade: --pages needs a directory" --pages ''
: >"$WORK/plain"
usage_error "--pages into a file" "kzgrade: cannot create the directory '$WORK/plain/p'" --pages "$WORK/plain/p"
usage_error "missing file" "kzgrade: cannot read '$WORK/none.txt': No such file or directory" "$WORK/none.txt"
usage_error "directory" "kzgrade: cannot read '$WORK': Is a directory" "$WORK"
usage_error "two files" "kzgrade: one FILE at most, not also '$WORK/good.txt'" "$WORK/good.txt" "$WORK/good.txt"

# A reader that goes away early: no hang, no crash, not status 0.
for i in $(seq 20000); do echo "$EASY"; done >"$WORK/many.txt"
"$KZGRADE" "$WORK/many.txt" 2>"$WORK/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
check "closed output pipe: status 2" test "$status" = 2
check "closed output pipe: no message" test ! -s "$WORK/err"

# A standard output closed at the start, as one that cannot be written; a
# closed standard input, as one that cannot be read.
"$KZGRADE" "$WORK/good.txt" >&- 2>"$WORK/err"
check "closed output: status 2" test $? = 2
check "closed output: one message" same "$WORK/err" "kzgrade: cannot write the output: Bad file descriptor"
"$KZGRADE" <&- >"$WORK/out" 2>"$WORK/err"
check "closed input: status 2" test $? = 2
check "closed input: one message" same "$WORK/err" "kzgrade: cannot read standard input: Bad file descriptor"

# --pages on a full disk: a folder is there whole (pages and images) or not
# at all, with no temporary folder left.  A file-size limit below the pages'
# size fails them; a program installed with a large image fails only the
# images.
printf '%s\n' "$EASY" "$L1" >"$WORK/two.txt"
(ulimit -f 4; "$KZGRADE" --pages "$WORK/full" "$WORK/two.txt" >/dev/null 2>"$WORK/err")
check "--pages, pages too large: status 1" test $? = 1
check "--pages, pages too large: a message per folder" same "$WORK/err" "kzgrade: cannot write the pages into '$WORK/full/1'
kzgrade: cannot write the pages into '$WORK/full/2'"
check "--pages, pages too large: nothing in the directory" same <(ls -A "$WORK/full") ""
mkdir -p "$WORK/prefix/bin" "$WORK/prefix/share/kzgen/images"
cp "$KZGRADE" "$WORK/prefix/bin/kzgrade"
for f in back.gif nan1.bmp modoru.gif; do printf 'GIF89a' >"$WORK/prefix/share/kzgen/images/$f"; done
head -c 40000 /dev/zero >"$WORK/prefix/share/kzgen/images/nan2.bmp"
(ulimit -f 30; "$WORK/prefix/bin/kzgrade" --pages "$WORK/full2" "$WORK/two.txt" >/dev/null 2>"$WORK/err")
check "--pages, an image too large: status 1" test $? = 1
check "--pages, an image too large: nothing in the directory" same <(ls -A "$WORK/full2") ""
# The same folders made again replace the earlier ones whole, in the mode a
# new directory gets.
(umask 022; "$KZGRADE" --pages "$WORK/again" "$WORK/two.txt" >/dev/null && "$KZGRADE" --pages "$WORK/again" "$WORK/two.txt" >/dev/null)
check "--pages again: status 0" test $? = 0
check "--pages again: the two folders alone" same <(ls -A "$WORK/again") "1
2"
check "--pages again: whole folders" test -s "$WORK/again/2/kz.htm" -a -s "$WORK/again/2/images/nan2.bmp"
check "--pages again: readable by others" same <(stat -c %a "$WORK/again/1" "$WORK/again/1/images") "755
755"

# --pages stopped by a signal: it ends by the signal, and every folder it
# leaves is whole.
for i in $(seq 400); do echo "$EASY"; done >"$WORK/many_pages.txt"
"$KZGRADE" --pages "$WORK/stopped" "$WORK/many_pages.txt" >/dev/null 2>&1 &
pid=$!
for i in $(seq 100); do [ "$(ls "$WORK/stopped" 2>/dev/null | wc -l)" -ge 3 ] && break; sleep 0.05; done
kill -TERM "$pid"
wait "$pid"
check "--pages stopped: ends by SIGTERM" test $? = 143
whole_folders() {
    local dir
    for dir in "$1"/* "$1"/.[!.]*; do
        [ -e "$dir" ] || continue
        case $(basename "$dir") in *[!0-9]*) echo "left: $dir"; return 1 ;; esac
        for f in kz.htm kz_k.htm kz.txt images/back.gif images/nan1.bmp images/nan2.bmp images/modoru.gif; do
            [ -s "$dir/$f" ] || { echo "missing: $dir/$f"; return 1; }
        done
    done
}
check "--pages stopped: only whole folders" whole_folders "$WORK/stopped"

# --pages: the pages of a puzzle kzgen made, graded here at the grade kzgen
# made it for (singles for /11 and /21, the trial for /16 and /26), are
# kzgen's own files byte for byte; a puzzle with two solutions or none that
# is finished by nothing gets no folder.
grid_line() {  # the 81-character line of a kz.txt text grid
    iconv -f CP932 -t UTF-8 "$1" | python3 -c '
import sys
lines = sys.stdin.read().split("\r\n")
digits = "１２３４５６７８９"
print("".join(str(digits.index(ch) + 1) if ch in digits else "0" for row in lines[1:18:2] for ch in row[1:18:2]))'
}
if [ -n "${KZGEN:-}" ]; then
    KZGEN=$(realpath "$KZGEN")
    for sw in /11 /16 /21 /26; do
        made="$WORK/made${sw#/}"; mkdir -p "$made"
        (cd "$made" && "$KZGEN" "$sw" </dev/null >/dev/null)
        diagonal=; [ "${sw:1:1}" = 2 ] && diagonal=--diagonal
        { echo "# $sw"; grid_line "$made/kz.txt"; echo "$BLANK"; } >"$WORK/pages.txt"
        rm -rf "$WORK/pages"
        "$KZGRADE" $diagonal --pages "$WORK/pages" "$WORK/pages.txt" >/dev/null 2>"$WORK/err"
        check "--pages $sw: status 0" test $? = 0
        for f in kz.htm kz_k.htm kz.txt; do
            check "--pages $sw: $f is kzgen's" cmp -s "$made/$f" "$WORK/pages/2/$f"
        done
        check "--pages $sw: the images beside the pages" test -s "$WORK/pages/2/images/nan2.bmp"
        check "--pages $sw: no folder for the blank grid" test ! -e "$WORK/pages/3"
    done
fi

# --pages into a directory whose path is about 3 000 bytes long: any path the
# system accepts works.
long=$WORK/$(printf 'p%.0s' {1..200})
for _ in $(seq 14); do long=$long/$(printf 'q%.0s' {1..200}); done
echo "$L1" | "$KZGRADE" --pages "$long" >/dev/null 2>"$WORK/err"
check "--pages into a path of ${#long} bytes: status 0" test $? = 0
check "--pages into a path of ${#long} bytes: the pages and images are there" \
    test -s "$long/1/kz.htm" -a -s "$long/1/kz_k.htm" -a -s "$long/1/kz.txt" -a -s "$long/1/images/nan2.bmp"

# Waiting for its input, kzgrade ends by the signal that stops it, as a shell's
# loop over files must see.
for sig in INT TERM; do
    report=$(python3 "$(dirname "$0")/signal_end.py" "$sig" 0.5 -- "$KZGRADE")
    check "SIG$sig ends kzgrade by that signal ($report)" test "$report" = "signal $(kill -l "$sig")"
done

if [ "$failures" -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "all passed"
