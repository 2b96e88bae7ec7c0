#!/usr/bin/env bash
# The set-up step of test.sh (tests/setup.sh) on simulated machines: which
# packages are missing, whether it runs as root, whether sudo works without a
# password, whether apt-get succeeds.  The stand-in apt-get, like the real
# one, works only as root.  dpkg-query, id, sudo, apt-get, node and
# npm are stand-ins on a PATH of their own that record every apt-get call.
set -u
SETUP=$(cd "$(dirname "$0")/.." && pwd)/setup.sh
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# stand_ins DIR MISSING UID SUDO APT: MISSING lists the packages dpkg-query
# reports as not installed (nodejs and npm: no such command); SUDO is
# none, ok or password; APT is ok or fail.  A successful apt-get install
# marks its packages installed.
stand_ins() {
    local dir=$1 missing=$2 uid=$3 sudo=$4 apt=$5
    mkdir -p "$dir/bin"
    : >"$dir/installed"
    : >"$dir/apt.log"
    cat >"$dir/bin/dpkg-query" <<EOS
#!/bin/bash
pkg=\${!#}
known=yes
case " $missing " in
    *" \$pkg "*) known=no; while read -r done; do [ "\$done" = "\$pkg" ] && known=yes; done <"$dir/installed" ;;
esac
[ \$known = yes ] || exit 1
echo -n "install ok installed"
EOS
    printf '#!/bin/bash\necho %s\n' "$uid" >"$dir/bin/id"
    case $sudo in
        ok) printf '#!/bin/bash\n[ "$1" = -n ] && shift\nexport STAND_IN_ROOT=yes\n"$@"\n' >"$dir/bin/sudo" ;;
        password) printf '#!/bin/bash\necho "sudo: a password is required" >&2\nexit 1\n' >"$dir/bin/sudo" ;;
    esac
    cat >"$dir/bin/apt-get" <<EOS
#!/bin/bash
echo "apt-get \$* DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-}" >>"$dir/apt.log"
# As apt-get does, refuse to work for anyone but root.
[ "$uid" = 0 ] || [ "\${STAND_IN_ROOT:-}" = yes ] || { echo "apt-get: not root" >>"$dir/apt.log"; exit 100; }
[ "$apt" = ok ] || exit 100
if [ "\$1" = install ]; then
    for a in "\$@"; do
        case \$a in
            -*|install) ;;
            nodejs) printf '#!/bin/bash\\n' >"$dir/bin/node"; /bin/chmod +x "$dir/bin/node" ;;
            npm) printf '#!/bin/bash\\n' >"$dir/bin/npm"; /bin/chmod +x "$dir/bin/npm" ;;
            *) echo "\$a" >>"$dir/installed" ;;
        esac
    done
fi
EOS
    # env runs the stand-in apt-get through this PATH.
    printf '#!/bin/bash\nwhile [ "${1#*=}" != "$1" ]; do export "$1"; shift; done\n"$@"\n' >"$dir/bin/env"
    case " $missing " in *" nodejs "*) ;; *) printf '#!/bin/bash\n' >"$dir/bin/node" ;; esac
    case " $missing " in *" npm "*) ;; *) printf '#!/bin/bash\n' >"$dir/bin/npm" ;; esac
    chmod +x "$dir"/bin/*
}

# One case a line: name | missing packages | uid | sudo | apt-get |
# expected status | expected apt-get install line ("-" none) | expected text.
cases='
complete|                  |1000|none    |ok  |0|-                                                                                   |
root installs|chromium     |0   |none    |ok  |0|apt-get install -y -qq --no-install-recommends chromium DEBIAN_FRONTEND=noninteractive|installing chromium
sudo installs|faketime nodejs|1000|ok    |ok  |0|apt-get install -y -qq --no-install-recommends faketime nodejs DEBIAN_FRONTEND=noninteractive|installing faketime nodejs
no sudo|libgtest-dev npm   |1000|none    |ok  |1|-                                                                                   |run as root: apt-get update && apt-get install -y --no-install-recommends libgtest-dev npm$
sudo wants a password|cmake|1000|password|ok  |1|-                                                                                   |run: sudo apt-get update && sudo apt-get install -y --no-install-recommends cmake$
apt-get fails|fonts-ipafont-gothic|0|none|fail|1|-                                                                                   |apt-get could not install fonts-ipafont-gothic
'
n=0
while IFS='|' read -r name missing uid sudo apt status install text; do
    [ -n "$name" ] || continue
    n=$((n + 1))
    trim() { local v=$1; v=${v#"${v%%[! ]*}"}; echo "${v%"${v##*[! ]}"}"; }
    missing=$(trim "$missing"); uid=$(trim "$uid"); sudo=$(trim "$sudo"); apt=$(trim "$apt")
    install=$(trim "$install"); text=$(trim "$text")
    dir=$WORK/case$n
    stand_ins "$dir" "$missing" "$uid" "$sudo" "$apt"
    # As test.sh runs it: under set -euo pipefail.
    out=$(PATH="$dir/bin" /bin/bash -c 'set -euo pipefail; source "$1"; kz_setup' setup "$SETUP" 2>&1)
    got=$?
    check "$name: status $status" test "$got" = "$status"
    if [ "$install" = - ]; then
        check "$name: apt-get installs nothing" sh -c "! grep -q '^apt-get install' '$dir/apt.log'"
    else
        check "$name: apt-get update, then install of the missing packages" \
            test "$(cat "$dir/apt.log")" = "apt-get update -qq DEBIAN_FRONTEND=noninteractive
$install"
    fi
    [ -z "$text" ] || check "$name: says \"$text\"" grep -q -- "$text" <<<"$out"
    # Without apt-get, the whole message is one line.
    [ -s "$dir/apt.log" ] || check "$name: prints at most one line" test "$(printf '%s' "$out" | grep -c '')" -le 1
    [ "$got" = "$status" ] || echo "  output: $out"
done <<<"$cases"

echo "$((checks - failures)) of $checks set-up checks passed"
[ "$failures" = 0 ]
