#!/bin/sh
# Fails when a C++ source differs from the project's clang-format settings.
set -eu
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
