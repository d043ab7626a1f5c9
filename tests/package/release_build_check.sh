#!/usr/bin/env bash
# Configures the release tree as scripts/run.sh does, with GoogleTest and Google Benchmark hidden
# from CMake, and builds the program: a test or benchmark library that creeps back into the
# release configure fails here, and so does any warning a newcomer would see on the way.
# The tree lives in a scratch folder of its own that is kept between runs, so a second run
# builds only what changed; its cache is thrown away first, so every run configures afresh.
# Usage: release_build_check.sh SOURCE_DIRECTORY SCRATCH_DIRECTORY
set -euo pipefail
source=$1
scratch=$2
exec </dev/null
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$scratch"
rm -f "$scratch/CMakeCache.txt"
cd "$source"
# A release configure that never asks for the two libraries leaves both variables unused, which
# CMake would otherwise warn about.
cmake --preset release -B "$scratch" --no-warn-unused-cli \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$scratch/configure.log" 2>&1 || fail "configure: $(cat "$scratch/configure.log")"
! grep -n -A5 'CMake Warning' "$scratch/configure.log" || fail "the configure warns (above)"

cmake --build "$scratch" -j "$(nproc)" --target korvessa-npc-generator \
    >"$scratch/build.log" 2>&1 || fail "build: $(cat "$scratch/build.log")"
! grep -n -A3 'warning:' "$scratch/build.log" || fail "the build warns (above)"

program=$scratch/ui/korvessa-npc-generator
[[ -x "$program" ]] || fail "no program at $program"
# Nothing in the release tree is a test.
tests=$(ctest --test-dir "$scratch" -N | grep '^Total Tests:')
[[ "$tests" == "Total Tests: 0" ]] || fail "the release tree has tests: $tests"
echo "release tree configured without test or benchmark libraries; $program built without a warning"
