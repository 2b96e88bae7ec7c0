# Puts in place what ./test.sh needs on a Debian machine; sourced by test.sh,
# which calls kz_setup before it builds anything.
#
# The Debian packages come through apt-get when this runs as root or sudo
# works without a password; otherwise kz_setup prints in one line the command
# to run (through sudo when it is there, else as root) and returns 1.  Node.js and npm count as present when the commands
# are there, whichever package brought them.  The browser test's npm
# packages are installed by `npm ci` inside CTest (test browser_driver_install).

KZ_DEBIAN_PACKAGES=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev faketime python3
                    libcairo2-dev libpango1.0-dev nlohmann-json3-dev poppler-utils libxml2-utils
                    clang libclang-rt-14-dev
                    chromium fonts-ipafont-gothic fonts-liberation fonts-dejavu-core man-db)

# The packages of the list that are not installed, one a line.
kz_missing_packages() {
    local pkg
    for pkg in "${KZ_DEBIAN_PACKAGES[@]}"; do
        [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = "install ok installed" ] || echo "$pkg"
    done
    command -v node >/dev/null || echo nodejs
    command -v npm >/dev/null || echo npm
}

kz_setup() {
    if ! command -v dpkg-query >/dev/null; then
        echo "test.sh: no dpkg-query, so not a Debian system: the tests need ${KZ_DEBIAN_PACKAGES[*]} nodejs npm or their equivalents"
        return 0
    fi
    local missing
    mapfile -t missing < <(kz_missing_packages)
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root
    if [ "$(id -u)" = 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        as_root=(sudo -n)
    elif command -v sudo >/dev/null; then
        echo "test.sh: missing ${missing[*]}; run: sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
        return 1
    else
        echo "test.sh: missing ${missing[*]}; run as root: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
        return 1
    fi
    echo "test.sh: installing ${missing[*]}"
    if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
       ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "test.sh: apt-get could not install ${missing[*]}"
        return 1
    fi
    mapfile -t missing < <(kz_missing_packages)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "test.sh: still missing after apt-get: ${missing[*]}"
        return 1
    fi
}
