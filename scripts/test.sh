#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every test: once in an
# optimised build with debug information and warnings as errors, then fuzzes the Generate path
# for a minute, and last runs the suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (all but the tests labelled no-sanitizer, which need the optimised program). Each build is a
# preset of CMakePresets.json, in build/<preset>. Works in a git clone and in an unpacked source
# archive alike.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

# The suite builds and checks the Debian package as well, and compiles the benchmarks so they
# keep building with warnings as errors.
scripts/setup.sh run package test fuzz bench

echo "== Formatting"
scripts/check_format.sh

echo "== Test build (optimised, with debug information, warnings as errors) and tests"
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

echo "== Sanitizer build and tests (all but those labelled no-sanitizer)"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
