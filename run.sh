#!/usr/bin/env bash
# Builds kzgen if needed and runs it in the current directory:
#   ./run.sh /11     an easy ordinary puzzle with mirror symmetry
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$root/build/kzgen" ] || [ -n "$(find "$root/src" "$root/CMakeLists.txt" -newer "$root/build/kzgen" -print -quit)" ]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build" -j"$(nproc)" --target kzgen >/dev/null
fi
exec "$root/build/kzgen" "$@"
