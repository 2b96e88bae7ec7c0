#!/usr/bin/env bash
# Builds kzgen if needed and runs it in the current directory:
#   ./run.sh /11     an easy ordinary puzzle with mirror symmetry
# The first build configures without the tests and benchmarks, so only a C++
# compiler and CMake are needed; ./test.sh later turns them on in the same
# build directory.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$root/build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKZ_BUILD_TESTS=OFF -DKZ_BUILD_BENCHMARKS=OFF >/dev/null
fi
if [ ! -x "$root/build/kzgen" ] || [ -n "$(find "$root/src" "$root/CMakeLists.txt" -newer "$root/build/kzgen" -print -quit)" ]; then
    cmake --build "$root/build" -j"$(nproc)" --target kzgen >/dev/null
fi
exec "$root/build/kzgen" "$@"
