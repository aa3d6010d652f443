#!/bin/sh
# Runs a Windows test executable under Wine in the project's private prefix.
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/skarvel-wine}"
mkdir -p "$WINEPREFIX"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# CTest starts several of these at once: the first makes the prefix, under a
# lock, while the others wait for it instead of racing it.
if [ ! -f "$WINEPREFIX/.skarvel-ready" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.skarvel-ready" ]; then
      wineboot -i >/dev/null 2>&1 && touch "$WINEPREFIX/.skarvel-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
