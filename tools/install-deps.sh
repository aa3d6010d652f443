#!/bin/sh
# Installs what building and testing Skarvel needs on Debian: compilers,
# Ninja, clang-format, GoogleTest, Google Benchmark, GMP and MPFR (exact
# references for the tests), the mingw-w64 cross toolchain, Wine and Xvfb,
# what the artwork generator draws with, the tools that make and check the
# release packages (python3-pefile also reads the Windows programs back),
# libacl and libattr (a save keeps access lists and extended attributes),
# and strace, acl and attr for tools/save-faults.py.
set -eu
PACKAGES="g++ clang libclang-rt-14-dev cmake ninja-build make git python3 clang-format
  googletest libgtest-dev libbenchmark-dev libgmp-dev libmpfr-dev
  mingw-w64 wine wine64 fonts-wine xvfb xauth imagemagick python3-pil python3-pefile fonts-dejavu-core
  dpkg-dev lintian zip unzip
  libacl1-dev libattr1-dev strace acl attr"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
