#!/bin/sh
# Installs what building and testing Skarvel needs on Debian: compilers,
# Ninja, clang-format and clang-tidy, shellcheck and pyflakes (the scripts'
# checks), GoogleTest, Google Benchmark, GMP and MPFR (exact references for
# the tests), the mingw-w64 cross toolchain, Wine
# and Xvfb, what the artwork generator draws with, the tools that make and
# check the release packages (python3-pefile also reads the Windows programs
# back, desktop-file-utils checks the menu entries), libacl and libattr (a
# save keeps access lists and extended attributes), strace, acl and attr for
# tools/save-faults.py; clang 19 with
# wasi-libc and libc++ 19 for wasm32 for the WebAssembly module,
# fast_float for reading numbers, nlohmann's JSON for the tests' case tables.
# The module's tests run under the machine's own node 20 (not Debian's
# nodejs); the page's tests in Debian's chromium, firefox-esr and WebKitGTK
# (webkit2gtk-driver, with the MiniBrowser of its library), driven by the
# npm packages that tests/web/package-lock.json pins, installed with that
# node's npm; poppler-utils reads back the PDFs that Chromium prints of the
# fin at full size and of the stability card.
set -eu
PACKAGES="g++ clang libclang-rt-14-dev cmake ninja-build make git python3 clang-format clang-tidy
  shellcheck python3-pyflakes
  googletest libgtest-dev libbenchmark-dev libgmp-dev libmpfr-dev
  mingw-w64 wine wine64 fonts-wine xvfb xauth imagemagick python3-pil python3-pefile fonts-dejavu-core
  dpkg-dev lintian desktop-file-utils zip unzip
  libacl1-dev libattr1-dev strace acl attr
  libfast-float-dev clang-19 lld-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32
  wasi-libc nlohmann-json3-dev
  chromium firefox-esr webkit2gtk-driver poppler-utils"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# npm ci again only when the lock file has changed since the last time.
web=$(cd "$(dirname "$0")/../tests/web" && pwd)
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-package-lock.json"; then
  if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 20 ? 0 : 1)' 2>/dev/null ||
    ! command -v npm >/dev/null; then
    echo "install-deps.sh: the browser tests need Node.js 20 or later with its npm on the PATH" >&2
    exit 1
  fi
  (cd "$web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.installed-package-lock.json"
fi
