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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"

echo "== Engine: whole runs against the floor (medians of $repetitions)"
"$build/bench/engine_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true "$@"
