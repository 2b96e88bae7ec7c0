#!/usr/bin/env bash
# test.sh in a scratch copy of the project with stand-in cmake and ctest and a
# set-up step that finds nothing missing: a stage that fails does not stop the
# later ones, the script ends with a line per stage and the total, and exits 1
# when any stage failed, 0 when all passed.  The ThreadSanitizer stage leaves
# out the long runs its comment names, and nothing else of the suite.
set -u
TEST_SH=$(cd "$(dirname "$0")/../.." && pwd)/test.sh
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

mkdir -p "$WORK/bin" "$WORK/p/tests"
cp "$TEST_SH" "$WORK/p/test.sh"
echo 'kz_setup() { return 0; }' >"$WORK/p/tests/setup.sh"
# cmake: configures and builds whatever it is asked; a build of the folder
# named in STAND_IN_BUILD_FAILS fails.
cat >"$WORK/bin/cmake" <<'EOS'
#!/bin/bash
echo "cmake $*" >>"$STAND_IN_LOG"
[ "$1" = -S ] && mkdir -p "$4"
if [ "$1" = --build ] && [ "$(basename "$2")" = "${STAND_IN_BUILD_FAILS:-}" ]; then exit 2; fi
exit 0
EOS
# ctest: records its folder and arguments; fails in STAND_IN_CTEST_FAILS.
cat >"$WORK/bin/ctest" <<'EOS'
#!/bin/bash
echo "ctest $(basename "$PWD") $*" >>"$STAND_IN_LOG"
[ "$(basename "$PWD")" != "${STAND_IN_CTEST_FAILS:-}" ]
EOS
chmod +x "$WORK/bin/cmake" "$WORK/bin/ctest"
export STAND_IN_LOG=$WORK/log

run() {  # run NAME: ./test.sh with the stand-ins and the environment given; NAME.out, NAME.status
    local name=$1
    : >"$STAND_IN_LOG"
    (cd "$WORK/p" && PATH="$WORK/bin:$PATH" ./test.sh >"$WORK/$name.out" 2>&1; echo $? >"$WORK/$name.status")
    cp "$STAND_IN_LOG" "$WORK/$name.log"
}
ctest_ran_in() { grep -q "^ctest $2 " "$WORK/$1.log"; }

run all_pass
check "all stages pass: status 0" test "$(cat "$WORK/all_pass.status")" = 0
check "all stages pass: one passed line per stage" test "$(grep -cE '^test.sh: (release|asan|tsan) +passed' "$WORK/all_pass.out")" = 3
check "all stages pass: a total line with the time" grep -qE '^test.sh: all stages [0-9]+ min [0-9]+ s$' "$WORK/all_pass.out"

STAND_IN_CTEST_FAILS=build run release_fails
check "a failing release stage: status 1" test "$(cat "$WORK/release_fails.status")" = 1
check "a failing release stage: the sanitizer stages still run" \
    eval 'ctest_ran_in release_fails build-sanitize && ctest_ran_in release_fails build-tsan'
check "a failing release stage: summed up as failed, the others as passed" \
    eval "grep -qE '^test.sh: release +FAILED' '$WORK/release_fails.out' &&
          test \$(grep -cE '^test.sh: (asan|tsan) +passed' '$WORK/release_fails.out') = 2"
check "the summary comes last" eval "tail -n 4 '$WORK/release_fails.out' | head -n 1 | grep -q '^test.sh: release'"

STAND_IN_BUILD_FAILS=build-sanitize run asan_build_fails
check "a stage that does not build: its tests are not run, the next stage is" \
    eval '! ctest_ran_in asan_build_fails build-sanitize && ctest_ran_in asan_build_fails build-tsan'
check "a stage that does not build: summed up so, status 1" \
    eval "grep -qE '^test.sh: asan +failed to build' '$WORK/asan_build_fails.out' &&
          test \"\$(cat '$WORK/asan_build_fails.status')\" = 1"

# The names ctest -E is given in the ThreadSanitizer stage, matched as ctest
# matches them (an extended regular expression anywhere in the name).
tsan_exclude=$(sed -n 's/^ctest build-tsan .*-E \([^ ]*\).*/\1/p' "$WORK/all_pass.log")
excluded() { echo "$1" | grep -qE -- "$tsan_exclude"; }
for name in cli_batch kzsite_cli ParallelRuns.RunWithoutAcceptedAttemptMatchesOneWorker \
            ParallelRuns.OrdinarySwitchesMatchOneWorker ParallelRuns.DiagonalSearchSwitchesMatchOneWorker; do
    check "the ThreadSanitizer stage leaves out $name" excluded "$name"
done
for name in cli_runs kzgrade_cli GoldenRuns.OutputStaysByteForByteTheSame ParallelRuns.SharedAttemptsAreRaceFree; do
    check "the ThreadSanitizer stage keeps $name" eval "! excluded $name"
done

echo "$((checks - failures)) of $checks test.sh checks passed"
[ "$failures" = 0 ]
