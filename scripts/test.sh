#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every test: once as a
# warnings-as-errors release build, then fuzzes the Generate path for a minute, and last runs
# the suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

scripts/setup.sh

echo "== Formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

echo "== Release build and tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVESSA_WERROR=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== Fuzzing the Generate path for a minute"
# clang's libFuzzer, in a build of its own; new inputs go to a scratch folder, so the committed
# seed corpus stays as it is.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKORVESSA_FUZZ=ON -DKORVESSA_BUILD_UI=OFF -DKORVESSA_BUILD_BENCH=OFF
cmake --build build/fuzz -j "$jobs" --target generate_fuzz
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/generate_fuzz -max_total_time=60 -max_len=64 -timeout=20 \
    -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus tests/fuzz/corpus

echo "== Sanitizer build and tests"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVESSA_WERROR=ON \
    -DKORVESSA_SANITIZE=ON -DKORVESSA_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --label-exclude no-sanitizer
