#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once in a release build
# (unit tests, command-line runs, the browser test), then the unit and
# command-line tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and once more under ThreadSanitizer, which checks the workers that make
# attempts at once.  First installs whatever of the Debian packages the tests
# need is missing (tests/setup.sh), or says which command does and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

source "$root/tests/setup.sh"
kz_setup || exit 1

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKZ_BUILD_TESTS=ON -DKZ_BUILD_BENCHMARKS=ON
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_SANITIZE=ON -DKZ_BUILD_BENCHMARKS=OFF
cmake --build "$root/build-sanitize" -j"$jobs"
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$jobs" -LE browser)

cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_THREAD_SANITIZE=ON -DKZ_BUILD_BENCHMARKS=OFF
cmake --build "$root/build-tsan" -j"$jobs"
# The long whole-run comparisons of one worker with several, and kzbatch's
# command-line runs (timed against a slow build; its unit tests stay here),
# stay in the release and address-sanitizer stages: they would take many minutes here, and the golden runs with
# several workers and the command-line runs already drive every kind of
# attempt through the workers.  kzsite's command-line runs (sites of 60 dates,
# several times over) stay there too; its unit tests stay here.
(cd "$root/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --output-on-failure -j"$jobs" -LE browser -E 'ParallelRuns\..*MatchOneWorker|kzsite_cli')
