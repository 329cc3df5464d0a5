#!/usr/bin/env bash
# Checks the includes against the layer table, then builds everything and
# runs every test: first the libraries without a GUI, built with clang,
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the socket,
# queue and protocol peer tests under ThreadSanitizer, then the window
# families' test programs built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and run offscreen, then the whole
# project: every test with the windows on Qt's offscreen platform, then the
# GUI tests again on real X displays (private Xvfb servers), where the
# screen is read back and compared with what the windows draw and keys and
# clicks are sent through the X server as a person types; last, the typing
# tests once more with a window manager (openbox) running on that display.
# Ends with CTest's summary of that run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
start=$SECONDS
# Each stage's heading says how long the check has run so far.
stage() { echo "== $1 ($((SECONDS - start)) s in)"; }
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qel-ccache}"
export CTEST_OUTPUT_ON_FAILURE=1
# Paths relative to the checkout, so that a clone in another folder reuses
# the objects the cache already has.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

stage "includes and layers (docs/ARCHITECTURE.md)"
bash scripts/check-includes-test.sh
python3 scripts/check-includes.py
python3 scripts/check-map.py

stage "sanitizer build (clang; libraries without a GUI)"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQEL_SANITIZE=ON \
      -DQEL_BUILD_GUI=OFF -DQEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs" >build-sanitize.log 2>&1 || { tail -n 60 build-sanitize.log; exit 1; }
# The tests of the two builds without a GUI run while the next builds
# compile (most of their time is one long program on one core); their
# results are read before the window sanitizer stage runs its tests.
background_tests() { # <log> <command...>: runs in the background, the status in <log>.rc
    local log=$1
    shift
    ( set +e; "$@" >"$log" 2>&1; echo $? >"$log.rc" ) &
}
background_result() { # <log> <what>: waits for it, prints its output, fails with it
    while [ ! -e "$1.rc" ]; do sleep 1; done
    echo "-- $2"
    cat "$1"
    [ "$(cat "$1.rc")" -eq 0 ] || { echo "$2: failed" >&2; exit 1; }
}
rm -f build-sanitize/ctest.log.rc build-tsan/ctest.log.rc
background_tests build-sanitize/ctest.log env ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize -j "$jobs" --timeout 900 -L core

stage "thread sanitizer build (socket workers, the inbound queue and the protocol peers)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_GUI=OFF -DQEL_BUILD_BENCH=OFF \
      -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
      -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j "$jobs" --target net_tests core_base_tests peers_tests >build-tsan.log 2>&1 || { tail -n 60 build-tsan.log; exit 1; }
background_tests build-tsan/ctest.log env TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir build-tsan -j "$jobs" --timeout 900 -R '^(net_tests|core_base_tests|peers_tests)$'

stage "window sanitizer build (clang; the window families' test programs, offscreen)"
# Only what the stage runs: the window families' test programs and the
# chart window's (their libraries come with them), so that the whole check
# stays within its time on a cold eight-core machine. Left out for that
# time: the platform's, the window framework's and the application core's
# own GUI test programs, the whole-desk tests (trading_session_tests,
# desktop_tests, session_tests: Manager and the peers as programs) and the
# chart program's. They would add about four minutes of building on eight
# cores (some 650 objects and 31 programs) and, but for session_tests,
# under half a minute of running; session_tests' memory scan for the
# password runs past the watchdog's five minutes under the address
# sanitizer. A failing test fails the check: nothing runs twice.
# Every test program names a test that runs past five minutes, with its
# stack, so that a hang says where it is.
stage_start=$SECONDS
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DQEL_SANITIZE=ON -DQEL_BUILD_BENCH=OFF >/dev/null
families='^((trading|market|admin|algo)_[a-z]+_tests|market_tests|chart_window_tests)$'
left_out='^(trading_session_tests)$'
gui_tests=$(ctest --test-dir build-asan -N -L gui -R "$families" -E "$left_out" | awk '$1 == "Test" && $2 ~ /^#/ { print $3 }')
# shellcheck disable=SC2086 # one target a word
cmake --build build-asan -j "$jobs" --target $gui_tests >build-asan.log 2>&1 || { tail -n 60 build-asan.log; exit 1; }
background_result build-sanitize/ctest.log "the libraries without a GUI under the address sanitizer"
background_result build-tsan/ctest.log "the socket, queue and peer tests under the thread sanitizer"
echo "(the tests above ran while the thread and window sanitizer builds compiled: $((SECONDS - start)) s in)"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j "$jobs" --timeout 900 -L gui -R "$families" -E "$left_out"
echo "window sanitizer stage: $((SECONDS - stage_start)) s"

stage "full build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" >build.log 2>&1 || { tail -n 60 build.log; exit 1; }
QT_QPA_PLATFORM=offscreen ctest --test-dir build -j "$jobs" --timeout 900 -LE x11

stage "GUI tests on a real display (Xvfb)"
# The programs share a display's stacking and focus, so one display runs
# them one at a time; they are dealt round to several displays instead, one
# ctest each.
shards=4
displays=()
xvfb_pids=()
trap 'kill "${xvfb_pids[@]}" 2>/dev/null || true; wait "${xvfb_pids[@]}" 2>/dev/null || true' EXIT
for n in $(seq 90 140); do
    [ "${#displays[@]}" -lt "$shards" ] || break
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >"build/xvfb-$n.log" 2>&1 &
    xvfb_pids+=($!)
    displays+=("$n")
done
[ "${#displays[@]}" -eq "$shards" ] || { echo "no free X display numbers" >&2; exit 1; }
for i in "${!displays[@]}"; do
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X${displays[$i]}" ] && break
        kill -0 "${xvfb_pids[$i]}" 2>/dev/null || { cat "build/xvfb-${displays[$i]}.log" >&2; exit 1; }
        sleep 0.1
    done
done
display=${displays[0]}
mapfile -t x11_tests < <(ctest --test-dir build -N -L x11 | awk '$1 == "Test" && $2 ~ /^#/ { print $3 }')
shard_pids=()
for i in "${!displays[@]}"; do
    names=()
    for k in "${!x11_tests[@]}"; do
        [ $((k % shards)) -eq "$i" ] && names+=("${x11_tests[$k]}")
    done
    [ "${#names[@]}" -gt 0 ] || continue
    pattern="^($(IFS='|'; echo "${names[*]}"))\$"
    DISPLAY=":${displays[$i]}" ctest --test-dir build --timeout 900 -L x11 -R "$pattern" \
        >"build/x11-shard-$i.log" 2>&1 &
    shard_pids+=($!)
done
failed=0
for i in "${!shard_pids[@]}"; do
    wait "${shard_pids[$i]}" || failed=1
done
cat build/x11-shard-*.log
[ "$failed" -eq 0 ] || exit 1

stage "typing through the X server again, with a window manager (openbox) on the display"
# The display is the first shard's. The server resets when its last client
# leaves and may refuse a client meanwhile, so openbox is started again (up
# to three times) should it find the display not ready.
wm_pid=
trap 'kill $wm_pid "${xvfb_pids[@]}" 2>/dev/null || true; wait $wm_pid "${xvfb_pids[@]}" 2>/dev/null || true' EXIT
wm_up=0
for attempt in 1 2 3; do
    kill -0 "${xvfb_pids[0]}" 2>/dev/null || { echo "the X server of :$display has exited" >&2; cat "build/xvfb-$display.log" >&2; exit 1; }
    DISPLAY=":$display" openbox >build/openbox.log 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 50); do
        DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm_up=1; break; }
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$wm_up" -eq 1 ] && break
    echo "openbox did not start on :$display (try $attempt):" >&2
    cat build/openbox.log >&2
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=
    sleep 1
done
[ "$wm_up" -eq 1 ] || { cat "build/xvfb-$display.log" >&2; exit 1; }
DISPLAY=":$display" QEL_DESKTOP_WM=openbox ctest --test-dir build --timeout 900 -R '^desktop_tests-x11$'
echo "the whole check: $((SECONDS - start)) s"
