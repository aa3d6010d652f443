#!/bin/sh
# Regenerates the pictures of the web page under docs/ (web-desktop.png at
# 1280 x 800, web-phone.png at 360 x 740): builds the page with the wasm
# preset and photographs it in headless chromium with the example rocket
# opened and calculated.
# Usage: tools/web-screenshots.sh [build-dir]   (default: build/wasm)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/wasm}
sh tools/install-deps.sh

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset wasm -B "$build" >/dev/null
fi
cmake --build "$build" --target skarvel_page
node tools/web/screenshots.mjs "$build/web/site" docs
