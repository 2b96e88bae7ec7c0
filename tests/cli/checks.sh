# Sourced by the command-line test scripts: one check per line of output,
# "ok   what" or "FAIL what", counted for the script's summary.
failures=0
checks=0

check() {  # check "description" command...
    local what=$1; shift
    checks=$((checks + 1))
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
