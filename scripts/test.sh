#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every test: once as a
# warnings-as-errors release build, then fuzzes the Generate path for a minute, and last runs
# the suite again under AddressSanitizer and UndefinedBehaviorSanitizer. Each build is a preset
# of CMakePresets.json, in build/<preset>.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

# The suite builds and checks the Debian package as well, and compiles the benchmarks so they
# keep building with warnings as errors.
scripts/setup.sh run package test fuzz bench

echo "== Formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

echo "== Release build and tests"
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"

echo "== Fuzzing the Generate path for a minute"
# clang's libFuzzer, in a build of its own; new inputs go to a scratch folder, so the committed
# seed corpus stays as it is.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/generate_fuzz -max_total_time=60 -max_len=64 -timeout=20 \
    -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus tests/fuzz/corpus

echo "== Sanitizer build and tests"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
