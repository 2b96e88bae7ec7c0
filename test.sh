#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once in a release build
# (unit tests, command-line runs, the browser tests), then the unit and
# command-line tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and once more under ThreadSanitizer, which checks the workers that make
# attempts at once.  First installs whatever of the Debian packages the tests
# need is missing (tests/setup.sh), or says which command does and stops.
#
# Every stage runs even when an earlier one failed; the script ends with one
# line per stage and the total time, and exits 1 when any stage failed.
set -uo pipefail
root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

source "$root/tests/setup.sh"
kz_setup || exit 1

# minutes and seconds of a number of seconds: 754 -> "12 min 34 s"
duration() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

summary=()
failed=0
# stage NAME BUILD_DIR CTEST_ARGS... -- CMAKE_ARGS...: configures and builds
# BUILD_DIR, then runs ctest there with CTEST_ARGS.
stage() {
    local name=$1 dir=$2; shift 2
    local ctest_args=() cmake_args=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do ctest_args+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    cmake_args=("$@")
    local start=$SECONDS result
    echo "test.sh: stage $name in $dir"
    if ! cmake -S "$root" -B "$dir" "${cmake_args[@]}" || ! cmake --build "$dir" -j"$jobs"; then
        result="failed to build"
    elif ! (cd "$dir" && ctest --output-on-failure -j"$jobs" "${ctest_args[@]}"); then
        result="FAILED"
    else
        result="passed"
    fi
    [ "$result" = passed ] || failed=1
    summary+=("$(printf 'test.sh: %-9s %-15s %s' "$name" "$result" "$(duration $((SECONDS - start)))")")
}

stage release "$root/build" -- \
    -DCMAKE_BUILD_TYPE=Release -DKZ_BUILD_TESTS=ON -DKZ_BUILD_BENCHMARKS=ON
stage asan "$root/build-sanitize" -LE browser -- \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_SANITIZE=ON -DKZ_BUILD_BENCHMARKS=OFF
# The long whole-run comparisons of one worker with several, and the
# command-line runs of kzbatch and kzsite (timed against a slow build, sites of
# 60 dates several times over; their unit tests stay here), stay in the release
# and address-sanitizer stages: they would take many minutes here, and the
# golden runs with several workers and the command-line runs already drive
# every kind of attempt through the workers.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
stage tsan "$root/build-tsan" -LE browser \
    -E 'ParallelRuns\..*Match(es)?OneWorker|cli_batch|kzsite_cli' -- \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_THREAD_SANITIZE=ON -DKZ_BUILD_BENCHMARKS=OFF

printf '%s\n' "${summary[@]}"
echo "test.sh: all stages $(duration "$SECONDS")"
exit "$failed"
