#!/usr/bin/env bash
# Runs the offscreen and the Xvfb test suites of an existing build again and
# again while the machine is loaded, and prints each test that failed with
# the number of runs it failed in. Not part of CI: a test that waits for a
# time instead of for what it needs shows here, where a single run passes.
#
#   scripts/stress-tests.sh [-n RUNS] [-j JOBS] [--load N | --no-load] [--displays "N ..."] [--build DIR]
#
#   -n RUNS       rounds of both suites (default 10)
#   -j JOBS       ctest jobs of the offscreen suite (default: the cores)
#   --load N      N busy loops as the load (default: one per core)
#   --no-load     add no load of its own (on a machine that others already load)
#   --displays    X display numbers for the Xvfb suite, one ctest each
#                 (default: four free numbers from 90 up)
#   --build DIR   the build folder (default build), built beforehand with
#                 cmake --build DIR
#
# The load (busy loops) starts before the first round and stops at the
# end. The logs of every round stay in DIR/stress/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10
jobs=$(nproc)
load=$(nproc)
displays_wanted=()
build=build
while [ $# -gt 0 ]; do
    case $1 in
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --load) load=$2; shift 2 ;;
    --no-load) load=0; shift ;;
    --displays) read -r -a displays_wanted <<<"$2"; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [-n RUNS] [-j JOBS] [--load N | --no-load] [--displays \"N ...\"] [--build DIR]" >&2; exit 2 ;;
    esac
done
[ -f "$build/CTestTestfile.cmake" ] || { echo "no build in $build (cmake --build $build first)" >&2; exit 1; }

logs=$build/stress
rm -rf "$logs"
mkdir -p "$logs"

load_pids=()
xvfb_pids=()
cleanup() {
    [ "${#load_pids[@]}" -eq 0 ] || kill "${load_pids[@]}" 2>/dev/null || true
    [ "${#xvfb_pids[@]}" -eq 0 ] || kill "${xvfb_pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 1 "$load"); do
    ( while :; do :; done ) &
    load_pids+=($!)
done

# The X displays, one Xvfb each.
displays=()
if [ "${#displays_wanted[@]}" -eq 0 ]; then
    for n in $(seq 90 140); do
        [ "${#displays_wanted[@]}" -lt 4 ] || break
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        displays_wanted+=("$n")
    done
fi
for n in "${displays_wanted[@]}"; do
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >"$logs/xvfb-$n.log" 2>&1 &
    xvfb_pids+=($!)
    displays+=("$n")
done
for i in "${!displays[@]}"; do
    until [ -e "/tmp/.X11-unix/X${displays[$i]}" ]; do
        kill -0 "${xvfb_pids[$i]}" 2>/dev/null || { cat "$logs/xvfb-${displays[$i]}.log" >&2; exit 1; }
        sleep 0.1
    done
done
mapfile -t x11_tests < <(ctest --test-dir "$build" -N -L x11 | awk '$1 == "Test" && $2 ~ /^#/ { print $3 }')

# The failures of one ctest log, one a line: a GoogleTest test that failed
# ("program: Suite.Test"), or the program itself when it failed without one
# (a crash, a hang past the time-out).
failures() { # <log>
    awk '
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { program = $4 }
        /^\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$/ { print program ": " $4; failed[program] = 1 }
        /^The following tests FAILED:/ { list = 1; next }
        list && /^[ \t]+[0-9]+ - / {
            name = $3
            if (!(name in failed)) print name ": (the program: " substr($0, index($0, "(") + 1)
        }
    ' "$1" | sed 's/)$//'
}

: >"$logs/failures"
for run in $(seq 1 "$runs"); do
    echo "== round $run of $runs ($(date +%T), load $(cut -d' ' -f1 /proc/loadavg))"
    QT_QPA_PLATFORM=offscreen CTEST_OUTPUT_ON_FAILURE=1 \
        ctest --test-dir "$build" -j "$jobs" --timeout 900 -LE x11 >"$logs/offscreen-$run.log" 2>&1 || true
    shard_pids=()
    for i in "${!displays[@]}"; do
        names=()
        for k in "${!x11_tests[@]}"; do
            [ $((k % ${#displays[@]})) -eq "$i" ] && names+=("${x11_tests[$k]}")
        done
        [ "${#names[@]}" -gt 0 ] || continue
        pattern="^($(IFS='|'; echo "${names[*]}"))\$"
        DISPLAY=":${displays[$i]}" CTEST_OUTPUT_ON_FAILURE=1 \
            ctest --test-dir "$build" --timeout 900 -L x11 -R "$pattern" >"$logs/x11-$run-$i.log" 2>&1 &
        shard_pids+=($!)
    done
    for pid in "${shard_pids[@]}"; do
        wait "$pid" || true
    done
    for log in "$logs/offscreen-$run.log" "$logs"/x11-"$run"-*.log; do
        failures "$log"
    done | sort -u | tee -a "$logs/failures" | sed 's/^/   failed: /'
done

echo "== $runs rounds: the tests that failed, with the rounds they failed in"
if [ -s "$logs/failures" ]; then
    sort "$logs/failures" | uniq -c | sort -rn
    exit 1
fi
echo "none"
