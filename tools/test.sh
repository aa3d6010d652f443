#!/bin/sh
# Runs every test: native at -O2 and -O0, with ASan and UBSan, the Windows
# build under Wine (including the end-to-end tests of the real program under
# Xvfb), a bounded fuzzing run, and a build of the benchmarks.
set -eu
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

sh tools/install-deps.sh

step() { printf '\n==== %s ====\n' "$*"; }

step "formatting"
sh tools/check-format.sh

# Each build's configure, build and test steps are a workflow preset.
for preset in default debug sanitize; do
  step "native: $preset"
  cmake --workflow --preset "$preset"
done

step "windows: mingw-w64 build, tests under Wine"
# A private display, so no test window lands on a desktop in use.
env -u DISPLAY sh tools/with-xvfb.sh cmake --workflow --preset mingw

step "fuzzing, ${FUZZ_SECONDS}s a target"
sh tools/run-fuzz.sh "$FUZZ_SECONDS"

step "benchmarks build"
cmake --workflow --preset bench

step "all tests passed"
