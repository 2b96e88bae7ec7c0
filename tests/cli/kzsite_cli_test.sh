#!/usr/bin/env bash
# Black-box runs of kzsite: its puzzles against kzbatch's for the same
# seconds, a rerun that adds dates and keeps the earlier ones byte for byte,
# a site of 60 dates at three levels without a repeated solution grid and the
# same whatever the number of workers, a second skipped because it repeats a
# grid already in the site, bad manifests and bad command lines that change
# nothing, --force, the feeds, runs stopped by SIGINT or killed, threads
# that cannot be started, a folder that cannot be written, and titles.
set -u
KZSITE=$(realpath "${KZSITE:?set KZSITE to the kzsite binary}")
KZBATCH=$(realpath "${KZBATCH:?set KZBATCH to the kzbatch binary}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
export ASAN_OPTIONS=verify_asan_link_order=0

# Every file under DIR with its digest, paths relative to DIR.
digests() { (cd "$1" && find . -type f ! -name '.*lock' -print0 | sort -z | xargs -0 sha256sum); }

# A field of site.json: json_get DIR EXPRESSION (Python over `m`).
json_get() { python3 -c "import json,sys; m=json.load(open(sys.argv[1]+'/site.json')); print($2)" "$1"; }

# Every date folder is listed in the manifest and whole, and nothing
# temporary is left.
whole_site() {
    python3 - "$1" <<'EOF'
import json, os, sys
d = sys.argv[1]
m = json.load(open(os.path.join(d, 'site.json')))
listed = {e['date'] for e in m['dates']}
folders = {n for n in os.listdir(d) if n[:2] == '20'}
ok = folders == listed and not [n for n in os.listdir(d) if n.startswith('.kzsite-tmp-')]
for e in m['dates']:
    for p in e['puzzles']:
        f = os.path.join(d, e['date'], p['switch'][1:])
        for n in ('index.html', 'puzzle.json', 'kz.htm', 'kz_k.htm', 'kz.txt', 'images/nan2.bmp'):
            ok = ok and os.path.getsize(os.path.join(f, n)) > 0
        ok = ok and open(os.path.join(f, 'index.html')).read().endswith('</html>\n')
sys.exit(0 if ok else 1)
EOF
}

# --- the puzzles are kzgen's, byte for byte ---------------------------------
# (kzbatch's folders are compared with kzgen itself in its own test.)
s=$WORK/same
"$KZSITE" -q --from 2027-03-01 --days 3 --levels /11,/2133,/15 --out "$s" >/dev/null
check "a site of three dates is made" test -f "$s/site.json"
same=yes
while read -r date sw second; do
    stem=${sw#/}
    b=$WORK/batch-$stem-${second//:/}
    "$KZBATCH" -q --from "$second" --count 1 --out "$b" "$sw" >/dev/null
    for f in kz.htm kz_k.htm kz.txt; do cmp -s "$s/$date/$stem/$f" "$b/$stem-${second//:/}/$f" || same=no; done
    for f in back.gif nan1.bmp nan2.bmp modoru.gif; do cmp -s "$s/$date/$stem/images/$f" "$b/$stem-${second//:/}/images/$f" || same=no; done
    python3 -c "
import json,sys; p=json.load(open('$s/$date/$stem/puzzle.json'))
sys.exit(0 if p['switch']=='$sw' and p['second']=='$second' and len(p['clues'])==81 and len(p['solution'])==81 and p['path'] else 1)" || same=no
done < <(json_get "$s" "'\n'.join(e['date']+' '+p['switch']+' '+p['second'] for e in m['dates'] for p in e['puzzles'])")
check "each puzzle's three files and images are kzgen's for its second; puzzle.json names it" test $same = yes
check "the images are one copy, hard-linked" \
    test "$(stat -c %i "$s/2027-03-01/15/images/nan2.bmp")" = "$(stat -c %i "$s/2027-03-03/11/images/nan2.bmp")"
check "the manifest keeps the fields kzprint reads" python3 - "$s" <<'EOF'
import json, sys
m = json.load(open(sys.argv[1] + '/site.json'))
assert m['format'] == 1 and m['lang'] == 'ja' and m['title'] and m['levels'] == ['/11', '/2133', '/15']
assert [e['date'] for e in m['dates']] == ['2027-03-01', '2027-03-02', '2027-03-03']
for e in m['dates']:
    assert [p['switch'] for p in e['puzzles']] == m['levels']
    for p in e['puzzles']:
        assert set(p) >= {'switch', 'second', 'clues', 'solution', 'grade'}
        assert p['grade'] in ('singles', '1', '2', '3', '4', 'guess')
        assert all(c == '0' or c == s for c, s in zip(p['clues'], p['solution']))
assert [p['grade'] for p in m['dates'][0]['puzzles']][::2] == ['singles', '4']
EOF

# --- a rerun with more dates keeps the earlier ones byte for byte -----------
r=$WORK/rerun
"$KZSITE" -q --from 2027-01-01 --days 3 --out "$r" >/dev/null
before=$(digests "$r" | grep ' ./2027-')
"$KZSITE" -q --from 2027-01-01 --days 5 --out "$r" >/dev/null
after=$(digests "$r" | grep -E ' ./2027-01-0[123]/')
check "a rerun with more dates leaves the earlier dates' files byte-identical" test "$before" = "$after"
check "... and adds the new dates with the next seconds" \
    test "$(json_get "$r" "[p['second'] for p in m['dates'][3]['puzzles']]")" = "['00:00:03', '00:00:03', '00:00:03']"
f=$WORK/fresh
"$KZSITE" -q --from 2027-01-01 --days 5 --out "$f" >/dev/null
check "... the same site as one run of five dates" test "$(digests "$r")" = "$(digests "$f")"
"$KZSITE" -q --from 2027-01-01 --days 5 --out "$r" >/dev/null
check "a rerun with nothing new changes nothing" test "$(digests "$r")" = "$(digests "$f")"
# A folder's images are part of it: one without them, or with one image
# altered (a file of its own, not the linked copy), is made again.
rm -r "$r/2027-01-02/13/images"
rm "$r/2027-01-04/15/images/nan2.bmp" && echo altered >"$r/2027-01-04/15/images/nan2.bmp"
"$KZSITE" -q --from 2027-01-01 --days 5 --out "$r" >/dev/null
check "a date folder without its images, or with one altered, is made again whole" \
    test "$(digests "$r")" = "$(digests "$f")"

# --- 60 dates at three levels: no repeated grid, any number of workers ------
six=$WORK/sixty
"$KZSITE" -q --from 2027-01-01 --days 60 --out "$six" >/dev/null
check "a site of 60 dates x 3 levels never repeats a solution grid" \
    test "$(json_get "$six" "len({p['solution'] for e in m['dates'] for p in e['puzzles']})")" = 180
check "... and each level walks its seconds upwards" \
    json_get "$six" "exit(0 if all(all(a['puzzles'][k]['second'] < b['puzzles'][k]['second'] for a, b in zip(m['dates'], m['dates'][1:])) for k in range(3)) else 1)"
one=$WORK/twenty-one
"$KZSITE" -q -j 1 --from 2027-01-01 --days 20 --out "$one" >/dev/null
check "... the same date folders with one worker as with all" \
    test "$(digests "$one" | grep ' ./2027-')" = "$(digests "$six" | grep -E ' ./2027-01-(0[1-9]|1[0-9]|20)/')"

# --- a second whose grid is already in the site is passed over --------------
# /12 gives one puzzle at 00:42:41 and at 00:46:47.  A site whose dates hold
# the puzzles of 00:42:41 and 00:46:46 (their folders not made yet, so they
# are made from the manifest's seconds) goes on at 00:46:48.
d=$WORK/dup
mkdir -p "$d"
for second in 004241 004646; do
    "$KZBATCH" -q --from "${second:0:2}:${second:2:2}:${second:4:2}" --count 1 --out "$WORK/dup-batch" /12 >/dev/null
done
python3 - "$WORK/dup-batch" "$d/site.json" <<'EOF'
import json, sys
def record(second):
    lines = open(f"{sys.argv[1]}/12-{second.replace(':', '')}/kzbatch.txt").read().splitlines()
    r = dict(l.split('=', 1) for l in lines if '=' in l)
    return {"switch": "/12", "second": second, "clues": r["puzzle_grid"], "solution": r["solution_grid"], "grade": "1"}
dates = [{"date": d, "puzzles": [record(s)]} for d, s in (("2027-01-01", "00:42:41"), ("2027-01-02", "00:46:46"))]
json.dump({"format": 1, "title": "Dup", "lang": "ja", "levels": ["/12"], "dates": dates}, open(sys.argv[2], "w"))
EOF
"$KZSITE" -q --from 2027-01-01 --days 3 --levels /12 --out "$d" >/dev/null
check "a date passes over a second whose solution grid the site already has" \
    test "$(json_get "$d" "' '.join(e['puzzles'][0]['second'] for e in m['dates'])")" = "00:42:41 00:46:46 00:46:48"

# --- a manifest that cannot be read: one line, status 2, nothing changed ----
b=$WORK/bad
"$KZSITE" -q --from 2027-01-01 --days 2 --out "$b" >/dev/null
cp "$b/site.json" "$WORK/good.json"
bad_manifest() {  # bad_manifest WHAT PYTHON-EDIT [ARGS...]
    local what=$1 edit=$2; shift 2
    cp "$WORK/good.json" "$b/site.json"
    python3 -c "import json,sys; t=open(sys.argv[1]).read(); $edit; open(sys.argv[1],'w').write(t)" "$b/site.json"
    local pre; pre=$(digests "$b"; ls -A "$b")
    "$KZSITE" -q --from 2027-01-01 --days 4 "$@" --out "$b" >/dev/null 2>"$WORK/bad.err"
    local st=$?
    check "manifest $what: status 2, one line, nothing changed" \
        test $st = 2 -a "$(wc -l <"$WORK/bad.err")" = 1 -a "$pre" = "$(digests "$b"; ls -A "$b")"
    grep -q '^kzsite: ' "$WORK/bad.err" || echo "  got: $(cat "$WORK/bad.err")"
}
bad_manifest "cut short" "t=t[:len(t)//2]"
bad_manifest "of another format" "t=t.replace('\"format\": 1','\"format\": 2')"
bad_manifest "with a date out of order" "m=json.loads(t); m['dates'].reverse(); t=json.dumps(m)"
bad_manifest "with clues that do not fit the solution" "m=json.loads(t); p=m['dates'][0]['puzzles'][0]; p['clues']=p['clues'].replace('0','1',1) if p['clues'][0]=='0' else '2'+p['clues'][1:] if p['clues'][0]=='1' else '1'+p['clues'][1:]; t=json.dumps(m)"
bad_manifest "missing a grade" "m=json.loads(t); del m['dates'][1]['puzzles'][2]['grade']; t=json.dumps(m)"
bad_manifest "with a bad second" "t=t.replace('00:00:01','24:00:01',1)"
bad_manifest "with a changed second" "m=json.loads(t); m['dates'][0]['puzzles'][0]['second']='00:00:09'; t=json.dumps(m)"
bad_manifest "with a changed grade" "m=json.loads(t); m['dates'][1]['puzzles'][1]['grade']='guess'; t=json.dumps(m)"
bad_manifest "with a solution that is no solution grid" "m=json.loads(t); p=m['dates'][0]['puzzles'][0]; s=p['solution']; p['solution']=s[1]+s[0]+s[2:]; p['clues']='00'+p['clues'][2:]; t=json.dumps(m)"
bad_manifest "with a NUL in its title" "m=json.loads(t); m['title']='a\\0b'; t=json.dumps(m)"
bad_manifest "with a line end in its title" "m=json.loads(t); m['title']='a\\nb'; t=json.dumps(m)"
bad_manifest "with U+FFFF in its title" "m=json.loads(t); m['title']='a\\uffff'; t=json.dumps(m)"
grep -q 'the title "a\\u{FFFF}" holds the noncharacter U+FFFF' "$WORK/bad.err" || echo "  got: $(cat "$WORK/bad.err")"
bad_manifest "against other --levels" "pass" --levels /11,/13
bad_manifest "against another --lang without --force" "pass" --lang en
cp "$WORK/good.json" "$b/site.json"
rm "$b/site.json" && mkdir "$b/site.json"
"$KZSITE" -q --days 1 --out "$b" >/dev/null 2>"$WORK/bad.err"
check "a manifest that is a directory: status 2 and one line" test $? = 2 -a "$(wc -l <"$WORK/bad.err")" = 1
rmdir "$b/site.json" && mkfifo "$b/site.json"
timeout 20 "$KZSITE" -q --days 1 --out "$b" >/dev/null 2>"$WORK/bad.err"
check "a manifest that is a named pipe: status 2 at once and one line" \
    test $? = 2 -a "$(cat "$WORK/bad.err")" = "kzsite: cannot read $b/site.json: it is not a regular file"
rm "$b/site.json" && cp "$WORK/good.json" "$b/site.json"

# --- --force remakes every page from the manifest --------------------------
pre=$(digests "$b" | grep -E '/kz(_k)?\.(htm|txt)$')
"$KZSITE" -q --force --from 2027-01-01 --days 2 --title 'Puzzle & Co' --out "$b" >/dev/null
check "--force with a new title remakes the play pages with it" \
    sh -c "grep -q '<h1>Puzzle &amp; Co</h1>' '$b/2027-01-02/15/index.html' && grep -q '<title>Puzzle &amp; Co</title>' '$b/feed.xml'"
check "... and keeps kzgen's files and the puzzles" \
    test "$pre" = "$(digests "$b" | grep -E '/kz(_k)?\.(htm|txt)$')" -a "$(json_get "$b" "m['title']")" = 'Puzzle & Co'

# --- bad command lines: one line, status 2, nothing written -----------------
n=0
while IFS='|' read -r what args; do
    n=$((n + 1))
    out=$WORK/opt-$n
    # shellcheck disable=SC2086
    "$KZSITE" $args --out "$out" >/dev/null 2>"$WORK/opt.err"
    st=$?
    check "bad option ($what): status 2, one line, nothing written" \
        test $st = 2 -a "$(wc -l <"$WORK/opt.err")" = 1 -a ! -e "$out"
done <<'EOF'
no dates|--days 0
too many dates|--days 3661
a word for days|--days seven
a date that does not exist|--from 2027-02-29
a date in another form|--from 27-1-1
another language|--lang fr
a switch kzgen only prints usage for|--levels /9
a switch without a type|--levels /17
a level twice|--levels /11,/13,/11
an empty level|--levels /11,
no workers|-j 0
an unknown option|--colour
a stray argument|/11
a value missing|--title
a range past 9999-12-31|--from 9999-12-31 --days 2
EOF
# Titles that the pages, feeds and books cannot hold, named in the message
# with the character shown.
while IFS='|' read -r title shown; do
    printf -v title "$title"
    out=$WORK/opt-title
    "$KZSITE" -q --days 1 --title "$title" --out "$out" >/dev/null 2>"$WORK/opt.err"
    st=$?
    check "--title $shown: status 2, one line naming it, nothing written" \
        test $st = 2 -a "$(wc -l <"$WORK/opt.err")" = 1 -a ! -e "$out"
    grep -qF -- "--title $shown" "$WORK/opt.err" || echo "  got: $(cat "$WORK/opt.err")"
done <<'EOF'
one\ntwo|"one\ntwo"
tab\tbed|"tab\tbed"
bell\a|"bell\u{0007}"
\033[31mred|"\u{001B}[31mred"
x\xef\xbf\xbe|"x\u{FFFE}"
x\xef\xbf\xbf|"x\u{FFFF}"
x\xc2\x85|"x\u{0085}"
bad\xff|"bad\xFF"
half\xe6\x95|"half\xE6\x95"
EOF
# The last date a site can hold, and a site that ends there can still grow.
e=$WORK/end
"$KZSITE" -q --from 9999-12-31 --days 1 --levels /11 --out "$e" >/dev/null
"$KZSITE" -q --from 9999-12-30 --days 2 --levels /11 --out "$e" >/dev/null
check "a site ending at 9999-12-31 is made and can grow" \
    test $? = 0 -a "$(json_get "$e" "' '.join(d['date'] for d in m['dates'])")" = "9999-12-30 9999-12-31"
"$KZSITE" --out '' >/dev/null 2>"$WORK/opt.err"
check "an empty --out: status 2 and one line" test $? = 2 -a "$(wc -l <"$WORK/opt.err")" = 1
touch "$WORK/plain-file"
"$KZSITE" -q --days 1 --out "$WORK/plain-file" >/dev/null 2>"$WORK/opt.err"
check "an --out that is a file: status 2 and one line" test $? = 2 -a "$(wc -l <"$WORK/opt.err")" = 1
check "--version prints the version" sh -c "'$KZSITE' --version | grep -qx 'kzsite 1\\.1\\.0'"
check "--help prints the usage with status 0" sh -c "'$KZSITE' --help | grep -q '^usage: kzsite'"

# --- the feeds ---------------------------------------------------------------
check "feed.xml is well-formed Atom" xmllint --noout "$six/feed.xml"
check "feed.xml lists the dates newest first" \
    test "$(xmllint --xpath "string(//*[local-name()='entry'][1]/*[local-name()='updated'])" "$six/feed.xml")" = 2027-03-01T00:00:00Z
check "feed.json has the JSON Feed 1.1 fields, newest first" python3 - "$six" <<'EOF'
import json, os, sys
d = sys.argv[1]
f = json.load(open(os.path.join(d, 'feed.json')))
assert f['version'] == 'https://jsonfeed.org/version/1.1' and f['title'] and isinstance(f['items'], list)
dates = [i['date_published'] for i in f['items']]
assert len(dates) == 60 and dates == sorted(dates, reverse=True) and dates[0] == '2027-03-01T00:00:00Z'
for i in f['items']:
    assert i['id'] and (i.get('content_text') or i.get('content_html')) and os.path.isfile(os.path.join(d, i['url']))
assert len({i['id'] for i in f['items']}) == 60
EOF

# --- stopped by a signal, or killed: only whole dates, and a rerun resumes --
# A stop signal ends the run by that signal, as kzbatch's does, once the
# whole dates are listed.  A kill leaves the manifest of a few seconds
# before: every date it lists is whole, and so is every date that was whole
# three seconds before the kill.  A rerun makes the site of one whole run.
full=$WORK/full
"$KZSITE" -q --from 2027-01-01 --days 30 --levels /11,/15 --out "$full" >/dev/null
d=$WORK/stop-INT
python3 - "$KZSITE" "$d" "$WORK/stop.err" <<'EOF'
import glob, signal, subprocess, sys, time
kzsite, d, err = sys.argv[1:]
p = subprocess.Popen([kzsite, "-q", "-j", "2", "--from", "2027-01-01", "--days", "30", "--levels", "/11,/15",
                      "--out", d], stdout=subprocess.DEVNULL, stderr=open(err, "w"))
deadline = time.time() + 60
while time.time() < deadline and not glob.glob(d + "/2027-*"):
    time.sleep(0.05)
p.send_signal(signal.SIGINT)
p.wait()
sys.exit(0 if p.returncode == -signal.SIGINT else 1)
EOF
check "SIGINT ends the run by SIGINT" test $? = 0
made=$(ls -d "$d"/2027-* 2>/dev/null | wc -l)
check "SIGINT came mid-run ($made of 30 dates)" test "$made" -gt 0 -a "$made" -lt 30
check "... and it says so in one line" \
    sh -c "test \$(wc -l <'$WORK/stop.err') = 1 && grep -q 'stopped by signal 2' '$WORK/stop.err'"
check "after SIGINT every date folder is whole and in the manifest" whole_site "$d"
"$KZSITE" -q -j 2 --from 2027-01-01 --days 30 --levels /11,/15 --out "$d" >/dev/null
check "after SIGINT a rerun makes the same site as one whole run" test "$(digests "$d")" = "$(digests "$full")"

d=$WORK/stop-KILL
"$KZSITE" -q -j 1 --from 2027-01-01 --days 30 --levels /11,/15 --out "$d" >/dev/null 2>&1 &
pid=$!
for ((t = 0; t < 1200; t++)); do
    [ "$(ls -d "$d"/2027-* 2>/dev/null | wc -l)" -ge 3 ] && break
    sleep 0.05
done
before=$(cd "$d" && ls -d 2027-* | sort)
sleep 3
kill -0 "$pid" 2>/dev/null
running=$?
kill -KILL "$pid"
wait "$pid" 2>/dev/null
check "SIGKILL came mid-run, over three seconds after some dates were whole" \
    test "$running" = 0 -a "$(ls -d "$d"/2027-* | wc -l)" -lt 30
check "after SIGKILL the manifest lists only whole dates, and every date whole three seconds before" python3 - "$d" "$before" <<'EOF'
import json, os, sys
d, before = sys.argv[1], set(sys.argv[2].split())
m = json.load(open(os.path.join(d, "site.json")))
listed = {e["date"] for e in m["dates"]}
for e in m["dates"]:
    for p in e["puzzles"]:
        f = os.path.join(d, e["date"], p["switch"][1:])
        assert json.load(open(os.path.join(f, "puzzle.json")))["solution"] == p["solution"]
        assert os.path.isfile(os.path.join(f, "images", "nan2.bmp"))
assert before <= listed, (before, listed)
for page in ("index.html", "archive.html", "feed.xml", "feed.json"):
    assert os.path.isfile(os.path.join(d, page))
EOF
"$KZSITE" -q -j 2 --from 2027-01-01 --days 30 --levels /11,/15 --out "$d" >/dev/null
check "after SIGKILL a rerun leaves only whole dates, none temporary" whole_site "$d"
check "... and makes the same site as one whole run" test "$(digests "$d")" = "$(digests "$full")"

# A stop that comes while the last files are written ends the run by it too:
# here the run is held at its last write, the summary to a full pipe.
cp -r "$full" "$WORK/stop-late"
check "a stop during the final writes ends the run by that signal" python3 - "$KZSITE" "$WORK/stop-late" <<'EOF'
import fcntl, os, signal, subprocess, sys, time
kzsite, d = sys.argv[1:]
r, w = os.pipe()
fcntl.fcntl(w, fcntl.F_SETFL, os.O_NONBLOCK)
try:
    while True:
        os.write(w, b"x" * 4096)
except BlockingIOError:
    pass
fcntl.fcntl(w, fcntl.F_SETFL, 0)
p = subprocess.Popen([kzsite, "-q", "--from", "2027-01-01", "--days", "30", "--levels", "/11,/15", "--out", d],
                     stdout=w, stderr=subprocess.DEVNULL)
os.close(w)
time.sleep(3)
held = p.poll() is None
p.send_signal(signal.SIGTERM)
time.sleep(0.5)
while os.read(r, 65536):
    pass
p.wait()
sys.exit(0 if held and p.returncode == -signal.SIGTERM else 1)
EOF

# --- threads that cannot be started -----------------------------------------
# Under a process limit of 1 no thread starts, under 2 the writer alone,
# under 3 the writer and one maker: the site is the one of -j 1.  The limit
# holds for a user other than root, so the runs take a user id of their own
# and a copy of the program laid out as an install.
other_user_program() {
    local prefix=$WORK/other-user
    if [ ! -d "$prefix" ]; then
        mkdir -p "$prefix/bin" "$prefix/share/kzgen"
        cp "$KZSITE" "$prefix/bin/" && cp -r "$(dirname "${BASH_SOURCE[0]}")/../../images" "$prefix/share/kzgen/images"
        chmod -R a+rX "$prefix"
        chmod 755 "$WORK"
    fi
    OTHER_KZSITE=$prefix/bin/$(basename "$KZSITE")
}
if [ "$(id -u)" = 0 ]; then
    other_user_program
    uid=$((40000 + RANDOM % 20000))
    "$KZSITE" -q -j 1 --from 2027-01-01 --days 4 --out "$WORK/threads-one" >/dev/null
    for limit in 1 2 3; do
        d=$WORK/threads-$limit
        mkdir -m 777 "$d"
        prlimit --nproc="$limit" setpriv --reuid="$uid" --regid="$uid" --clear-groups \
            env ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
            "$OTHER_KZSITE" -q -j 6 --from 2027-01-01 --days 4 --out "$d" >/dev/null 2>"$d.err"
        st=$?
        check "process limit $limit: exits 0" test $st = 0
        # (A sanitizer's own thread may take one of the processes.)
        check "process limit $limit: one line says how many threads make the puzzles" \
            sh -c "test \$(wc -l <'$d.err') = 1 && grep -q '^kzsite: only [0-2] of 6 threads could be started' '$d.err'"
        check "process limit $limit: the site of -j 1" test "$(digests "$d")" = "$(digests "$WORK/threads-one")"
    done
else
    echo "skip threads that cannot be started: needs root, to run as another user under a process limit"
fi

# --- a folder that cannot be written: status 2 before any work -------------
# Root writes in any folder, so the runs take another user's id.
if [ "$(id -u)" = 0 ]; then
    other_user_program
    for what in existing new; do
        d=$WORK/read-only-$what
        if [ $what = existing ]; then cp -r "$WORK/threads-one" "$d"; else mkdir "$d"; fi
        chmod -R a+rX,go-w "$d"
        pre=$(digests "$d"; ls -A "$d")
        start=$SECONDS
        setpriv --reuid=65534 --regid=65534 --clear-groups \
            "$OTHER_KZSITE" -q --from 2027-01-01 --days 8 --out "$d" >/dev/null 2>"$WORK/ro.err"
        st=$?
        check "a read-only $what site folder: status 2 at once, one line, nothing changed" \
            test $st = 2 -a $((SECONDS - start)) -lt 5 -a "$(cat "$WORK/ro.err")" = "kzsite: cannot write in the directory $d" \
            -a "$pre" = "$(digests "$d"; ls -A "$d")"
    done
else
    echo "skip a folder that cannot be written: needs root, to run as another user"
fi

echo "kzsite_cli: $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
