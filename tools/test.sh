#!/bin/sh
# Runs every test: native at -O2 and -O0, with ASan and UBSan, the Windows
# build under Wine (including the end-to-end tests of the real program under
# Xvfb), a bounded fuzzing run, and a build of the benchmarks.
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

sh tools/install-deps.sh

step() { printf '\n==== %s ====\n' "$*"; }

step "formatting"
sh tools/check-format.sh

for preset in default debug sanitize; do
  step "native: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS"
  ctest --preset "$preset" -j "$JOBS"
done

step "windows: mingw-w64 build, tests under Wine"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$JOBS"
# A private display, so no test window lands on a desktop in use.
env -u DISPLAY sh tools/with-xvfb.sh ctest --preset mingw

step "fuzzing, ${FUZZ_SECONDS}s a target"
sh tools/run-fuzz.sh "$FUZZ_SECONDS"

step "benchmarks build"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$JOBS"

step "all tests passed"
