#!/usr/bin/env bash
# Builds the benchmarks in a release build of their own and runs them: whole engine runs beside
# the floor of writing as many bytes, then the window's Generate beside a plain text box, then
# the memory check. The tests never run these; figures are only meaningful on a quiet machine.
# Extra arguments go to the engine benchmark, e.g. --benchmark_filter=32767.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=build/perf
repetitions=${KORVESSA_BENCH_REPETITIONS:-5}

scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVESSA_BUILD_UI=ON \
    -DKORVESSA_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)" --target benchmarks

echo "== Engine: whole runs against the floor (medians of $repetitions)"
"$build/bench/engine_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true "$@"

window_bench="$build/bench/window_bench"
if [[ ! -x "$window_bench" ]]; then
    echo "The windows are not part of this build; no window figures."
    exit 0
fi
export XDG_RUNTIME_DIR="$root/$build/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# One key=value field of a window_bench run.
field() { sed -n "s/^$1=//p" <<< "$2"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== Window: Generate with 32767 sheets against QPlainTextEdit::setPlainText (medians of $repetitions, a fresh process each)"
window_ms=() window_kb=() plain_ms=() plain_kb=()
for ((run = 0; run < repetitions; run++)); do
    window=$("$window_bench" generate 32767)
    plain=$("$window_bench" plain 32767)
    if [[ $(field checksum "$window") != $(field checksum "$plain") ]]; then
        echo "The window and the plain text box were given different texts." >&2
        exit 1
    fi
    window_ms+=("$(field milliseconds "$window")") window_kb+=("$(field peak_kb "$window")")
    plain_ms+=("$(field milliseconds "$plain")") plain_kb+=("$(field peak_kb "$plain")")
done
wm=$(printf '%s\n' "${window_ms[@]}" | median) wk=$(printf '%s\n' "${window_kb[@]}" | median)
pm=$(printf '%s\n' "${plain_ms[@]}" | median) pk=$(printf '%s\n' "${plain_kb[@]}" | median)
echo "text: $(field bytes "$window") bytes"
awk -v wm="$wm" -v wk="$wk" -v pm="$pm" -v pk="$pk" 'BEGIN {
    printf "                   time ms   peak MB\n"
    printf "Generate         %9.1f %9.1f\n", wm, wk / 1024
    printf "QPlainTextEdit   %9.1f %9.1f\n", pm, pk / 1024
    printf "Generate / QPlainTextEdit: time %.3f, peak %.3f\n", wm / pm, wk / pk
}'

echo "== Memory: 32767 sheets twice, then 1 sheet, then 1000 runs of 10"
memory=$("$window_bench" memory)
awk -v shown="$(field shown_kb "$memory")" -v start="$(field start_kb "$memory")" \
    -v first="$(field first_peak_kb "$memory")" -v peak="$(field peak_kb "$memory")" -v above="$(field above_start_kb "$memory")" \
    -v growth="$(field presses_rss_growth_kb "$memory")" \
    -v heap="$(field presses_heap_growth_bytes "$memory")" \
    -v slope="$(field presses_heap_bytes_per_press "$memory")" 'BEGIN {
    printf "resident with the window shown %.1f MB, after a first 1-sheet run %.1f MB (the start)\n",
        shown / 1024, start / 1024
    printf "peak of the whole process with 32767 sheets shown and wrapped: %.1f MB;", first / 1024
    printf " with a second such run replacing them: %.1f MB\n", peak / 1024
    printf "after the 1-sheet run: %.1f MB above the start\n", above / 1024
    printf "runs 100 to 1000 of 10 sheets: resident %+d kB, heap %+d bytes (%.1f bytes a run)\n",
        growth, heap, slope
}'
