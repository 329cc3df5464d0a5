#!/usr/bin/env bash
# Builds the project and starts Manager. Arguments are passed to Manager.
# When they name no server ("Cs:", "ServerIP:", "Qcs:"), the local protocol
# peers (QelPeers) are started first in a folder of their own, Manager runs
# in that folder (it reads the directory servers file the peers wrote there)
# with the demo trader and trusts the peers' test certificate authority, and
# the peers are stopped when Manager ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qel-ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" >build.log 2>&1 || { tail -n 60 build.log; exit 1; }
manager="$root/build/Source/FrontEnd/Manager/Manager"
peers="$root/build/tests/peers/QelPeers"

for arg in "$@"; do
    case "${arg#[-/]}" in
        [Cc][Ss]:* | [Ss][Ee][Rr][Vv][Ee][Rr][Ii][Pp]:* | [Qq][Cc][Ss]:*) exec "$manager" "$@" ;;
    esac
done

demo="$(mktemp -d "${TMPDIR:-/tmp}/qel-demo.XXXXXX")"
"$peers" "$demo" >"$demo/peers.out" 2>"$demo/peers.err" &
peers_pid=$!
stop_peers() {
    kill "$peers_pid" 2>/dev/null || true
    wait "$peers_pid" 2>/dev/null || true
    rm -rf "$demo"
}
trap stop_peers EXIT
for _ in $(seq 1 100); do
    grep -q '^READY' "$demo/peers.out" && break
    if ! kill -0 "$peers_pid" 2>/dev/null; then
        cat "$demo/peers.err" >&2
        exit 1
    fi
    sleep 0.1
done
grep -q '^READY' "$demo/peers.out" || { echo "run.sh: the demo peers did not start" >&2; exit 1; }
QEL_CA_FILE="$(sed -n 's/^CA_FILE=//p' "$demo/peers.out")"
export QEL_CA_FILE
export QEL_LOG_FOLDER="$demo"
trader="$(sed -n 's/^PID=//p' "$demo/peers.out")"
# The demo account's password is not a secret (the peers print it);
# Manager blanks it from its argument list at once all the same.
password="$(sed -n 's/^PASSWORD=//p' "$demo/peers.out")"
accounts="$(sed -n 's/^ACCOUNTS=//p' "$demo/peers.out")"
# Manager's own files (its settings, the last run's windows, layouts) live
# in a desk folder that outlives the run, so that a restart brings the
# windows back; each run copies the peers' servers file into it.
desk="${QEL_DEMO_DESK:-${XDG_DATA_HOME:-$HOME/.local/share}/qel-demo-desk}"
mkdir -p "$desk/Layouts"
cp "$demo/\$QelScsd.dat" "$desk/"
# A new desk starts with the demo's order defaults (time in force DAY, a
# destination per listing exchange); a desk's own choices are kept.
for defaults in '$QelDestInfo.dat' '$QelListExchInfo.dat'; do
    [ -e "$desk/$defaults" ] || cp "$demo/$defaults" "$desk/"
done
echo "Demo market on 127.0.0.1 ($demo); logging in as the demo trader $trader (accounts $accounts)."
echo "Settings, layouts and the open windows are kept in $desk."
(cd "$desk" && "$manager" "Pid:$trader" "Password:$password" "$@")
