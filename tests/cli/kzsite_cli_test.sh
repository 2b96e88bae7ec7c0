#!/usr/bin/env bash
# Black-box runs of kzsite: its puzzles against kzbatch's for the same
# seconds, a rerun that adds dates and keeps the earlier ones byte for byte,
# a site of 60 dates at three levels without a repeated solution grid and the
# same whatever the number of workers, a second skipped because it repeats a
# grid already in the site, bad manifests and bad command lines that change
# nothing, --force, the feeds, and runs stopped by SIGINT or killed.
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
# The manifest says the second date was made at 00:00:00; the next date then
# starts its walk at 00:00:01, whose puzzle is the second date's own.
d=$WORK/dup
"$KZSITE" -q --from 2027-01-01 --days 2 --levels /11 --out "$d" >/dev/null
python3 - "$d/site.json" <<'EOF'
import json, sys
m = json.load(open(sys.argv[1]))
m['dates'][0]['puzzles'][0]['second'] = '00:00:00'
m['dates'][1]['puzzles'][0]['second'] = '00:00:00'
json.dump(m, open(sys.argv[1], 'w'))
EOF
"$KZSITE" -q --from 2027-01-01 --days 3 --levels /11 --out "$d" >/dev/null
check "a date passes over a second whose solution grid the site already has" \
    test "$(json_get "$d" "m['dates'][2]['puzzles'][0]['second']")" = 00:00:02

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
bad_manifest "against other --levels" "pass" --levels /11,/13
bad_manifest "against another --lang without --force" "pass" --lang en
cp "$WORK/good.json" "$b/site.json"
rm "$b/site.json" && mkdir "$b/site.json"
"$KZSITE" -q --days 1 --out "$b" >/dev/null 2>"$WORK/bad.err"
check "a manifest that is a directory: status 2 and one line" test $? = 2 -a "$(wc -l <"$WORK/bad.err")" = 1
rmdir "$b/site.json" && cp "$WORK/good.json" "$b/site.json"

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
EOF
"$KZSITE" --out '' >/dev/null 2>"$WORK/opt.err"
check "an empty --out: status 2 and one line" test $? = 2 -a "$(wc -l <"$WORK/opt.err")" = 1
touch "$WORK/plain-file"
"$KZSITE" -q --days 1 --out "$WORK/plain-file" >/dev/null 2>"$WORK/opt.err"
check "an --out that is a file: status 2 and one line" test $? = 2 -a "$(wc -l <"$WORK/opt.err")" = 1
check "--version prints the version" sh -c "'$KZSITE' --version | grep -qx 'kzsite 1\\.1\\.0 (2026-12-25)'"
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

# --- stopped by SIGINT, or killed: only whole dates, and a rerun resumes ----
for sig in INT KILL; do
    d=$WORK/stop-$sig
    "$KZSITE" -q -j 2 --from 2027-01-01 --days 30 --levels /11,/15 --out "$d" >/dev/null 2>"$WORK/stop.err" &
    pid=$!
    for ((t = 0; t < 600; t++)); do
        [ -n "$(ls -d "$d"/2027-* 2>/dev/null)" ] && break
        sleep 0.05
    done
    kill -"$sig" "$pid"
    wait "$pid" 2>/dev/null
    st=$?
    made=$(ls -d "$d"/2027-* 2>/dev/null | wc -l)
    check "SIG$sig came mid-run ($made of 30 dates)" test "$made" -gt 0 -a "$made" -lt 30
    if [ $sig = INT ]; then
        check "SIGINT ends the run with status 130 and says so in one line" \
            sh -c "test $st = 130 && test \$(wc -l <'$WORK/stop.err') = 1 && grep -q 'stopped by signal 2' '$WORK/stop.err'"
        check "after SIGINT every date folder is whole and in the manifest" whole_site "$d"
    fi
    "$KZSITE" -q -j 2 --from 2027-01-01 --days 30 --levels /11,/15 --out "$d" >/dev/null
    check "after SIG$sig a rerun leaves only whole dates, none temporary" whole_site "$d"
    full=$WORK/full
    [ -d "$full" ] || "$KZSITE" -q --from 2027-01-01 --days 30 --levels /11,/15 --out "$full" >/dev/null
    check "... and makes the same site as one whole run" test "$(digests "$d")" = "$(digests "$full")"
done

echo "kzsite_cli: $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
