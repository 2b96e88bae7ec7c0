#!/usr/bin/env bash
# The command-line convention of kzbatch, kzgrade, kzsite and kzprint, run
# through one table of cases: --opt=VALUE, -- before an operand that starts
# with -, --version, -h and --help, unknown options, an option without its
# value and a value given to an option that takes none.  Each case runs in a
# fresh folder holding lines.txt and -lines.txt (one puzzle each).
# kzsite and kzprint are left out when their variables are empty (a build
# without them).
set -u
HERE=$(dirname "${BASH_SOURCE[0]}")
source "$HERE/checks.sh"
source "$HERE/sanitizer_env.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=verify_asan_link_order=0
VERSION=$(sed -nE 's/.*kVersion = "([^"]+)".*/\1/p' "$HERE/../../src/core/version.h")
[ -n "$VERSION" ] || { echo "FAIL no version in src/core/version.h"; exit 1; }

declare -A BIN=([kzbatch]=${KZBATCH:?set KZBATCH to the kzbatch binary} [kzgrade]=${KZGRADE:?set KZGRADE to the kzgrade binary}
                [kzsite]=${KZSITE:-} [kzprint]=${KZPRINT:-})
for c in "${!BIN[@]}"; do [ -z "${BIN[$c]}" ] || BIN[$c]=$(realpath "${BIN[$c]}"); done
# Per command: an option with a value and one without, for the rows of "all".
declare -A VALUED=([kzbatch]=--out [kzgrade]=--pages [kzsite]=--out [kzprint]=--svg)
declare -A FLAG=([kzbatch]=--force [kzgrade]=--diagonal [kzsite]=--force [kzprint]=--diagonal)

# The text of a file with its last line end taken off, and whether it is
# empty or ends in a line end.
text_of() { local t; t=$(cat "$1"; printf x); t=${t%x}; [ -z "$t" ] || [ "${t: -1}" = $'\n' ] || return 1; printf '%s' "${t%$'\n'}"; }

# COMMAND|ARGS|STATUS|STDOUT|STDERR|FILE
# COMMAND "all" runs the row with each command; @CMD@, @VALUED@ and @FLAG@
# stand for the command's name and its options above.  STDOUT and STDERR
# are bash patterns for the whole stream (empty: nothing); FILE, when
# given, must be there afterwards.
run_case() {
    local cmd=$1 args=$2 status=$3 out=$4 err=$5 file=$6
    local bin=${BIN[$cmd]}
    local subst
    for subst in args out err file; do
        local v=${!subst}
        v=${v//@CMD@/$cmd}; v=${v//@VALUED@/${VALUED[$cmd]}}; v=${v//@FLAG@/${FLAG[$cmd]}}
        printf -v "$subst" '%s' "$v"
    done
    local d
    d=$(mktemp -d "$WORK/case.XXXX")
    echo 003502700000060000800704006026000450700000008018000960400307009000050000001208500 >"$d/lines.txt"
    cp "$d/lines.txt" "$d/-lines.txt"
    set -f
    # shellcheck disable=SC2086
    (cd "$d" && "$bin" $args >"$d/.out" 2>"$d/.err" </dev/null)
    local got=$?
    set +f
    local got_out got_err
    got_out=$(text_of "$d/.out") || got_out="(no line end) $(cat "$d/.out")"
    got_err=$(text_of "$d/.err") || got_err="(no line end) $(cat "$d/.err")"
    # shellcheck disable=SC2053
    if [ "$got" = "$status" ] && [[ $got_out == $out ]] && [[ $got_err == $err ]] && { [ -z "$file" ] || [ -e "$d/$file" ]; }; then
        check "$cmd $args" true
    else
        check "$cmd $args" false
        echo "     status $got (want $status)"
        echo "     stdout: $(head -c 300 <<<"$got_out")"
        echo "     stderr: $(head -c 300 <<<"$got_err")"
        [ -z "$file" ] || [ -e "$d/$file" ] || echo "     no $file"
    fi
}

while IFS='|' read -r cmd args status out err file; do
    case $cmd in ''|'#'*) continue ;; esac
    for c in kzbatch kzgrade kzsite kzprint; do
        [ "$cmd" = all ] || [ "$cmd" = "$c" ] || continue
        if [ -z "${BIN[$c]}" ]; then
            echo "skip $c $args: not built"
            continue
        fi
        run_case "$c" "$args" "$status" "$out" "$err" "$file"
    done
done <<EOF
# --version, -h and --help: standard output only, status 0.
all|--version|0|@CMD@ $VERSION||
all|-h|0|usage: @CMD@ *||
all|--help|0|usage: @CMD@ *||
# The reading ends at the first fault, --help or --version.
all|--help --bogus|0|usage: @CMD@ *||
all|--version -x|0|@CMD@ $VERSION||
all|--bogus --help|2||@CMD@: unknown option '--bogus' (@CMD@ --help shows the usage)|
# Options that are not there, values missing or not wanted: one line, status 2.
all|--bogus|2||@CMD@: unknown option '--bogus' (@CMD@ --help shows the usage)|
all|-x|2||@CMD@: unknown option '-x' (@CMD@ --help shows the usage)|
all|--bogus=1|2||@CMD@: unknown option '--bogus' (@CMD@ --help shows the usage)|
all|@VALUED@|2||@CMD@: option '@VALUED@' needs a value (@CMD@ --help shows the usage)|
all|@FLAG@=1|2||@CMD@: option '@FLAG@' takes no value (@CMD@ --help shows the usage)|
# --opt=VALUE: the value is used.
kzbatch|-q --count=1 --from=00:00:03 --out=b /11|0|kzbatch /11: 1 of 1 seconds from 00:00:03*||b/11-000003/kz.htm
kzgrade|--pages=p lines.txt|0|line*||p/1/kz.htm
kzsite|-q --days=1 --from=2027-01-01 --levels=/11 --out=s|0|kzsite /11: 1 of 1 dates*||s/2027-01-01/11/index.html
kzprint|--svg=g --per-page=1 -o book.pdf lines.txt|0|||g/1.svg
# --opt=VALUE with a refused value gives the value's own message.
kzbatch|--count=0 /11|2||kzbatch: --count wants a number of seconds from 1 to 86400 (got '0')|
kzgrade|--pages= lines.txt|2||kzgrade: --pages needs a directory|
kzsite|--days=0|2||kzsite: --days wants a number of dates from 1 to 3660 (got '0')|
kzprint|--paper=a3 -o book.pdf lines.txt|2||kzprint: --paper takes a4, a5, b5 or letter, not 'a3' (kzprint --help shows the usage)|
# -- ends the options: the next word is an operand, even one that starts with -.
kzbatch|--out b -- -15|2||kzbatch: switch -15 lacks its slash (write /-15)|
kzgrade|-- -lines.txt|0|line*1?28?1?1?2?0?0?0?solved||
kzsite|--out s -- --days|2||kzsite: unexpected argument '--days'; see kzsite --help|
kzprint|-o book.pdf -- -lines.txt|0|||book.pdf
EOF

echo "options_cli: $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
