#!/bin/sh
# Runs a Windows executable under Wine in the project's private prefix.
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/skarvel-wine}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
# First use, and after the prefix set-up changed: the prefix as the program
# gets it (tools/wine-prefix-setup.sh). CTest starts several of these at
# once: the first sets the prefix up, under a lock, while the others wait
# for it instead of racing it.
setup=$(dirname "$0")/wine-prefix-setup.sh
stamp=$(cksum <"$setup")
if [ "$(cat "$WINEPREFIX/.skarvel-ready" 2>/dev/null)" != "$stamp" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ "$(cat "$WINEPREFIX/.skarvel-ready" 2>/dev/null)" != "$stamp" ]; then
      sh "$setup" "$WINEPREFIX" && echo "$stamp" >"$WINEPREFIX/.skarvel-ready"
    fi
  ) 9>"$WINEPREFIX.lock" || exit
fi
exec wine "$@"
