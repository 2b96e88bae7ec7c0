#!/usr/bin/env bash
# Builds the project's commands into build/ when they are missing or older
# than the sources, then runs kzgen in the current directory:
#   ./run.sh /11     an easy ordinary puzzle with mirror symmetry
# The first build configures without the tests and benchmarks, so only a C++
# compiler and CMake are needed for kzgen, kzbatch and kzgrade; kzsite and
# kzprint are built where their libraries are installed, and the script says
# which are left out and the apt-get line that brings them.  Installing those
# libraries later makes the next run configure again and build them.
# ./test.sh later turns the tests and benchmarks on in the same build
# directory.  What the script says about the build goes to standard error,
# and the build's own output into build/run-sh-build.log (shown when it
# fails), so kzgen's output is all that reaches standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build
stamp=$build/.run-sh-built
# What the last build found of the optional libraries (see optional_state).
seen=$build/.run-sh-libraries
log=$build/run-sh-build.log

# The Debian packages kzsite and kzprint are built with.
optional_packages=(pkg-config libcairo2-dev libpango1.0-dev nlohmann-json3-dev)

# The optional packages that are not installed, on one line; on a system
# without dpkg, all of them, since there is no telling.
missing_packages() {
    local pkg missing=()
    for pkg in "${optional_packages[@]}"; do
        if ! command -v dpkg-query >/dev/null ||
           [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[*]}"
}

# The commands that the last build left out, on one line.
left_out() {
    local cmd out=()
    for cmd in kzsite kzprint; do [ -x "$build/$cmd" ] || out+=("$cmd"); done
    echo "${out[*]}"
}

needs_build() {
    [ -x "$build/kzgen" ] && [ -x "$build/kzbatch" ] && [ -x "$build/kzgrade" ] && [ -f "$stamp" ] || return 0
    [ -n "$(find "$root/src" "$root/CMakeLists.txt" -newer "$stamp" -print -quit)" ] && return 0
    # Libraries installed (or removed) since the last build: configure again.
    [ -n "$(left_out)" ] && [ "$(cat "$seen" 2>/dev/null)" != "$(missing_packages)" ]
}

if needs_build; then
    echo "run.sh: building the commands in $build (the first build takes about 35 s on two cores)" >&2
    mkdir -p "$build"
    # Taken before the build: a source changed while it runs is built next time.
    touch "$stamp.new"
    missing_packages >"$seen.new"
    configure=(cmake -S "$root" -B "$build")
    [ -f "$build/CMakeCache.txt" ] ||
        configure+=(-DCMAKE_BUILD_TYPE=Release -DKZ_BUILD_TESTS=OFF -DKZ_BUILD_BENCHMARKS=OFF)
    if ! { "${configure[@]}" && cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "run.sh: the build failed; its whole output is in $log" >&2
        rm -f "$stamp.new" "$seen.new"
        exit 1
    fi
    mv "$seen.new" "$seen"
    mv "$stamp.new" "$stamp"
    out=$(left_out)
    if [ -n "$out" ]; then
        packages=$(missing_packages)
        sudo=""
        [ "$(id -u)" = 0 ] || sudo="sudo "
        echo "run.sh: ${out// / and } left out of the build; to build them too: ${sudo}apt-get install ${packages:-${optional_packages[*]}}" >&2
    fi
    echo "run.sh: built; running kzgen" >&2
fi
exec "$build/kzgen" "$@"
