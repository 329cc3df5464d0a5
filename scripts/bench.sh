#!/usr/bin/env bash
# The speed figures in one table. Builds the benchmark programs of bench/
# when they are out of date (in build/, RelWithDebInfo, as the full build of
# scripts/test.sh), runs them one after the other, each with its benchmarks'
# repetitions mixed in random order (--benchmark_enable_random_interleaving)
# and each side of a row taken from its fastest repetition, then prints one
# table: program, case, measured time, baseline time (measured in the same
# run), their ratio, the target ratio and whether it is met. Cases without a
# baseline or a target show "-" there and no verdict.
#
#   bash scripts/bench.sh             every program
#   bash scripts/bench.sh Quote Grid  the programs whose name matches one of
#                                     the patterns (grep -E), e.g. QuoteBench,
#                                     QuoteCacheBench, GridBench, GridSortBench
#
#   QEL_BENCH_REPETITIONS  repetitions of each benchmark (default 5)
#   QEL_BENCH_FLAGS        more flags for every program, e.g.
#                          "--benchmark_min_time=0.2"
#   QEL_BENCH_JOBS         build jobs (default: all cores)
#
# A full run with the defaults takes about 22 minutes (22 min 28 s on six
# cores of a 15-core machine: 70 programs, 205 rows, 5 repetitions of half a
# second each and the programs' own set-up; the programs run one at a time,
# so more cores do not make it shorter), plus the build when nothing is built
# yet (about 9 minutes with 15 jobs). Each program's own
# output is kept in build/bench-logs/<program>.log and the rows in
# build/bench-logs/rows.tsv. The exit status is 0 when targets are missed (a
# report) and 1 when a program fails to build or run, or a row has no figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

repetitions="${QEL_BENCH_REPETITIONS:-5}"
jobs="${QEL_BENCH_JOBS:-$(nproc)}"
read -r -a flags <<<"${QEL_BENCH_FLAGS:-}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qel-ccache}"
export QT_QPA_PLATFORM=offscreen # the grid and the window benchmarks draw off screen

# The programs: one for each bench/*.cpp, those the patterns name.
programs=()
for src in bench/*.cpp; do
    name="$(basename "$src" .cpp)"
    if [ $# -gt 0 ]; then
        matched=0
        for pattern in "$@"; do
            grep -Eq -- "$pattern" <<<"$name" && matched=1
        done
        [ "$matched" -eq 1 ] || continue
    fi
    programs+=("$name")
done
[ ${#programs[@]} -gt 0 ] || { echo "no benchmark program matches: $*" >&2; exit 1; }

echo "== building the benchmarks (build/, RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets="$(cmake --build build --target help)"
build=()
for name in "${programs[@]}"; do
    if grep -q "^bench_$name:" <<<"$targets"; then
        build+=("bench_$name")
    else
        echo "   $name is not built in this configuration (the window framework is off)"
    fi
done
[ ${#build[@]} -gt 0 ] || exit 1
cmake --build build -j "$jobs" --target "${build[@]}" >build-bench.log 2>&1 || { tail -n 60 build-bench.log; exit 1; }

logs=build/bench-logs
mkdir -p "$logs"
rows="$logs/rows.tsv"
: >"$rows"
failed=()
start=$SECONDS
echo "== running the programs (${#build[@]}), repetitions of each benchmark: $repetitions"
for program in "${build[@]}"; do
    log="$logs/$program.log"
    own="$logs/$program.rows"
    rm -f "$own"
    began=$SECONDS
    status=0
    QEL_BENCH_ROWS="$PWD/$own" timeout 900 "build/bench/$program" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        ${flags[@]+"${flags[@]}"} >"$log" 2>&1 || status=$?
    count=0
    [ -f "$own" ] && count=$(grep -c '^QELBENCH' "$own" || true)
    [ -f "$own" ] && cat "$own" >>"$rows"
    result="$count row$([ "$count" -eq 1 ] || echo s)"
    if [ "$status" -ne 0 ]; then
        result="$result, exit status $status (see $log)"
        failed+=("${program#bench_}")
    elif [ "$count" -eq 0 ]; then
        result="no rows (see $log)"
        failed+=("${program#bench_}")
    fi
    printf '   %-24s %4d s  %s\n' "${program#bench_}" $((SECONDS - began)) "$result"
done

echo
awk -F '\t' '
function shown(ns) {
    if (ns == "-") return "-"
    if (ns >= 1e6) return sprintf("%.2f ms", ns / 1e6)
    if (ns >= 1e3) return sprintf("%.2f us", ns / 1e3)
    return sprintf("%.1f ns", ns)
}
$1 == "QELBENCH" {
    n++
    program[n] = substr($2, 1, 6) == "bench_" ? substr($2, 7) : $2
    what[n] = $3; measured[n] = shown($4); baseline[n] = shown($5)
    ratio[n] = $6 == "-" ? "-" : sprintf("%.2fx", $6)
    target[n] = $7 == "-" ? "-" : sprintf("%.2fx", $7)
    verdict[n] = $8 == "met" ? "met" : $8 == "missed" ? "MISSED" : $8 == "error" ? "NO RESULT" : ""
    if (length(program[n]) > pw) pw = length(program[n])
    if (length(what[n]) > cw) cw = length(what[n])
    if ($8 == "met") met++
    if ($8 == "missed") missed++
    if ($8 == "error") errors++
}
END {
    if (pw < 7) pw = 7
    if (cw < 4) cw = 4
    format = "%-" pw "s  %-" cw "s  %11s  %11s  %7s  %7s  %s"
    line = sprintf(format, "program", "case", "measured", "baseline", "ratio", "target", "")
    sub(/ +$/, "", line)
    print line
    for (i = 1; i <= n; i++) {
        if (i > 1 && program[i] != program[i - 1]) printf "\n"
        line = sprintf(format, program[i], what[i], measured[i], baseline[i], ratio[i], target[i], verdict[i])
        sub(/ +$/, "", line)
        print line
    }
    printf "\n%d rows; %d with a target: %d met, %d missed", n, met + missed, met, missed
    if (errors) printf "; %d without a result", errors
    printf "\n"
}' "$rows"
echo "($(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s; ratio: measured time over the baseline's time in the same run; the fastest of $repetitions repetitions of each)"

if grep -q $'\terror$' "$rows"; then
    failed+=("rows without a result")
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
fi
