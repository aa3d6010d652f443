#!/bin/sh
# Runs the end-to-end driver under Wine: in a private prefix of the build
# tree, with Wine quiet and without its optional installers, on an X display.
# Usage: run-e2e.sh PREFIX driver.exe [arguments...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# The display: DISPLAY when set, else the one that e2e-display.sh started for
# this CTest run, else a private Xvfb for this run of the driver alone. Only
# listing the tests needs none.
listing=false
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && listing=true
done
if [ -z "${DISPLAY:-}" ] && [ -s "$1-display" ] && kill -0 "$(cat "$1-xvfb.pid" 2>/dev/null)" 2>/dev/null; then
  DISPLAY=":$(cat "$1-display")"
  export DISPLAY
fi
if [ -z "${DISPLAY:-}" ] && [ "$listing" = false ]; then
  SKARVEL_E2E_OWN_DISPLAY=1 exec sh "$here/../../tools/with-xvfb.sh" sh "$here/run-e2e.sh" "$@"
fi

WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# First use, and after the prefix set-up changed: the prefix as the program
# gets it everywhere (tools/wine-prefix-setup.sh: its fonts), then set up for
# unattended runs: Wine draws the window frames itself (there may be no
# window manager) and a crash ends the process without a dialog.
setup=$here/../../tools/wine-prefix-setup.sh
stamp=$(cksum <"$setup")
if [ "$(cat "$WINEPREFIX/.e2e-ready" 2>/dev/null)" != "$stamp" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ "$(cat "$WINEPREFIX/.e2e-ready" 2>/dev/null)" != "$stamp" ]; then
      sh "$setup" "$WINEPREFIX"
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      wineserver -w
      echo "$stamp" >"$WINEPREFIX/.e2e-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Wine's own processes (its server, the desktop) live on for a while after
# the driver and keep whatever output they inherited open: hand them files,
# not the caller's pipes, so the caller sees the end of the output at once.
out=$(mktemp "${TMPDIR:-/tmp}/skarvel-e2e-out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/skarvel-e2e-err.XXXXXX")
status=0
wine "$@" </dev/null >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
if [ "${SKARVEL_E2E_OWN_DISPLAY:-}" = 1 ] || [ -z "${DISPLAY:-}" ]; then
  # Let this prefix's Wine finish: its desktop belongs to this display (or to
  # none), and the next run may have another.
  timeout 30 wineserver -w || true
fi
exit "$status"
