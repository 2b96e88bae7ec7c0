#!/usr/bin/env bash
# Builds the project's commands (kzgen, kzbatch, kzgrade) into build/ when
# they are missing or older than the sources, then runs kzgen in the current
# directory:
#   ./run.sh /11     an easy ordinary puzzle with mirror symmetry
# The first build configures without the tests and benchmarks, so only a C++
# compiler and CMake are needed; ./test.sh later turns them on in the same
# build directory.  What the script says about the build goes to standard
# error, and the build's own output into build/run-sh-build.log (shown when
# it fails), so kzgen's output is all that reaches standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build
stamp=$build/.run-sh-built
log=$build/run-sh-build.log

needs_build() {
    [ -x "$build/kzgen" ] && [ -x "$build/kzbatch" ] && [ -x "$build/kzgrade" ] && [ -f "$stamp" ] || return 0
    [ -n "$(find "$root/src" "$root/CMakeLists.txt" -newer "$stamp" -print -quit)" ]
}

if needs_build; then
    echo "run.sh: building kzgen, kzbatch and kzgrade in $build (the first build takes a few minutes)" >&2
    mkdir -p "$build"
    # Taken before the build: a source changed while it runs is built next time.
    touch "$stamp.new"
    if ! { { [ -f "$build/CMakeCache.txt" ] ||
             cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKZ_BUILD_TESTS=OFF -DKZ_BUILD_BENCHMARKS=OFF; } &&
           cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "run.sh: the build failed; its whole output is in $log" >&2
        rm -f "$stamp.new"
        exit 1
    fi
    mv "$stamp.new" "$stamp"
    echo "run.sh: built; running kzgen" >&2
fi
exec "$build/kzgen" "$@"
