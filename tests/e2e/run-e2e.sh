#!/bin/sh
# Runs the end-to-end driver under Wine: in a private prefix of the build
# tree, with Wine quiet and without its optional installers, on an X display
# (a private Xvfb when DISPLAY is unset).
# Usage: run-e2e.sh PREFIX driver.exe [arguments...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ]; then
  SKARVEL_E2E_OWN_DISPLAY=1 exec sh "$here/../../tools/with-xvfb.sh" sh "$here/run-e2e.sh" "$@"
fi

WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# First use: make the prefix and set it up for unattended runs. Wine draws
# the window frames itself (there may be no window manager), a crash ends
# the process without a dialog, and the caption buttons get their font.
if [ ! -f "$WINEPREFIX/.e2e-ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.e2e-ready" ]; then
      wineboot -i >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      for font in /usr/share/wine/fonts/marlett.ttf; do
        [ -f "$font" ] && cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
      done
      wineserver -w
      touch "$WINEPREFIX/.e2e-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

status=0
wine "$@" || status=$?
if [ "${SKARVEL_E2E_OWN_DISPLAY:-}" = 1 ]; then
  # The display goes away after this: let this prefix's Wine finish first.
  timeout 30 wineserver -w || true
fi
exit "$status"
