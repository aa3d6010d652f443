#!/bin/sh
# Runs a Windows test executable under Wine in the project's private prefix.
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/skarvel-wine}"
mkdir -p "$WINEPREFIX"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
