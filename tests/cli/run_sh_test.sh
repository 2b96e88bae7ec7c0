#!/usr/bin/env bash
# run.sh in a scratch copy of the project with a stand-in cmake: on a fresh
# clone it builds every command (the README's next examples call
# build/kzbatch and build/kzgrade) and says so on standard error only, so
# standard output carries kzgen's bytes alone; it builds again only when a
# source is newer; a failed build shows its error and does not run kzgen.
# The stand-in builds the targets it is asked for (all three commands when
# none is named) as scripts that print their arguments, and kzsite and kzprint
# too when the configure step found their libraries; a stand-in dpkg-query
# says which packages are installed (those listed in $WORK/installed).
set -u
RUN_SH=$(cd "$(dirname "$0")/../.." && pwd)/run.sh
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

mkdir -p "$WORK/bin" "$WORK/p/src"
cp "$RUN_SH" "$WORK/p/run.sh"
echo 'project(stand_in)' >"$WORK/p/CMakeLists.txt"
echo 'int main() {}' >"$WORK/p/src/main.cpp"
cat >"$WORK/bin/cmake" <<'EOS'
#!/bin/bash
echo "cmake $*" >>"$STAND_IN_LOG"
installed() { grep -qx "$1" "$STAND_IN_INSTALLED"; }
if [ "$1" = -S ]; then
    mkdir -p "$4" && : >"$4/CMakeCache.txt"
    installed nlohmann-json3-dev && echo json >>"$4/CMakeCache.txt"
    installed pkg-config && installed libcairo2-dev && installed libpango1.0-dev && echo cairo >>"$4/CMakeCache.txt"
    exit 0
fi
[ "$1" = --build ] || exit 1
dir=$2
if [ -n "${STAND_IN_FAIL:-}" ]; then echo "main.cpp:1: error: stand-in failure"; exit 2; fi
targets=$(echo "$*" | sed -n 's/.*--target \([a-z ]*\).*/\1/p')
all="kzgen kzbatch kzgrade"
grep -qx json "$dir/CMakeCache.txt" && all="$all kzsite"
grep -qx json "$dir/CMakeCache.txt" && grep -qx cairo "$dir/CMakeCache.txt" && all="$all kzprint"
for t in ${targets:-$all}; do
    printf '#!/bin/bash\necho "%s $*"\n' "$t" >"$dir/$t"
    chmod +x "$dir/$t"
done
echo "[100%] Built"
EOS
cat >"$WORK/bin/dpkg-query" <<'EOS'
#!/bin/bash
grep -qx "${!#}" "$STAND_IN_INSTALLED" || exit 1
echo -n "install ok installed"
EOS
chmod +x "$WORK/bin/cmake" "$WORK/bin/dpkg-query"
export STAND_IN_LOG=$WORK/cmake.log STAND_IN_INSTALLED=$WORK/installed
: >"$STAND_IN_INSTALLED"
run() {  # run NAME ARGS...: ./run.sh ARGS with the stand-in; NAME.out, NAME.err, NAME.status
    local name=$1; shift
    : >"$STAND_IN_LOG"
    (cd "$WORK" && PATH="$WORK/bin:$PATH" ./p/run.sh "$@" >"$name.out" 2>"$name.err"; echo $? >"$name.status")
}
builds() { grep -c -- '--build' "$STAND_IN_LOG"; }

run fresh /11
check "a fresh clone: kzgen runs with its argument, status 0" test "$(cat "$WORK/fresh.out")" = "kzgen /11" -a "$(cat "$WORK/fresh.status")" = 0
check "a fresh clone: kzbatch and kzgrade are built too" test -x "$WORK/p/build/kzbatch" -a -x "$WORK/p/build/kzgrade"
check "a fresh clone: says on standard error that it builds" grep -q 'building' "$WORK/fresh.err"
check "a fresh clone: the build's output is not on standard output" test "$(wc -l <"$WORK/fresh.out")" = 1

run again /12
check "nothing changed: no build, nothing on standard error" test "$(builds)" = 0 -a ! -s "$WORK/again.err" -a "$(cat "$WORK/again.out")" = "kzgen /12"

touch -d '+2 seconds' "$WORK/p/src/main.cpp"
run changed /13
check "a newer source: built again" test "$(builds)" = 1 -a "$(cat "$WORK/changed.out")" = "kzgen /13"
check "a newer source: says so on standard error" grep -q 'building' "$WORK/changed.err"

rm -f "$WORK/p/build/kzgrade"
run missing /14
check "a command missing from build/: built again" test "$(builds)" = 1 -a -x "$WORK/p/build/kzgrade"

touch -d '+4 seconds' "$WORK/p/src/main.cpp"
STAND_IN_FAIL=1 run failed /15
check "a failed build: status 1, kzgen not run" test "$(cat "$WORK/failed.status")" = 1 -a ! -s "$WORK/failed.out"
check "a failed build: its error on standard error" grep -q 'error: stand-in failure' "$WORK/failed.err"
check "a failed build: names its log" grep -q 'build/run-sh-build.log' "$WORK/failed.err"
run after_failure /16
check "after a failed build the next run builds again" test "$(builds)" = 1 -a "$(cat "$WORK/after_failure.out")" = "kzgen /16"

# The libraries of kzsite and kzprint: said when they are missing, built when
# they come.  So far none is installed, and both commands were left out.
touch -d '-10 seconds' "$WORK/p/src/main.cpp"  # no longer newer than the last build
check "libraries missing: kzsite and kzprint named as left out" grep -q 'kzsite and kzprint left out' "$WORK/after_failure.err"
check "libraries missing: the one apt-get line that brings them" \
    grep -qE 'apt-get install pkg-config libcairo2-dev libpango1.0-dev nlohmann-json3-dev$' "$WORK/after_failure.err"
run still_missing /11
check "libraries still missing: no build again" test "$(builds)" = 0
echo nlohmann-json3-dev >>"$STAND_IN_INSTALLED"
run json_installed /11
check "the JSON library installed: configured again, kzsite built" \
    test "$(grep -c -- '-S ' "$STAND_IN_LOG")" = 1 -a -x "$WORK/p/build/kzsite" -a ! -e "$WORK/p/build/kzprint"
check "the JSON library installed: only kzprint left out, with what it still needs" \
    grep -qE 'kzprint left out.*apt-get install pkg-config libcairo2-dev libpango1.0-dev$' "$WORK/json_installed.err"
printf '%s\n' pkg-config libcairo2-dev libpango1.0-dev >>"$STAND_IN_INSTALLED"
run all_installed /11
check "all installed: kzprint built, nothing said left out" \
    test -x "$WORK/p/build/kzprint" -a "$(grep -c 'left out' "$WORK/all_installed.err")" = 0
run all_there /11
check "all there: no build again" test "$(builds)" = 0 -a ! -s "$WORK/all_there.err"

echo "$((checks - failures)) of $checks run.sh checks passed"
[ "$failures" = 0 ]
