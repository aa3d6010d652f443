#!/bin/sh
# One private X display for a whole CTest run of the end-to-end tests, so the
# tests need not each start their own: `start` runs Xvfb on a free display
# number in the background and notes it beside the Wine prefix, `stop` lets
# that prefix's Wine finish and stops that Xvfb (only that one). Both do
# nothing when DISPLAY is set: the tests then run on it.
# Usage: e2e-display.sh start|stop PREFIX
set -eu
action=$1
prefix=$2
number_file="$prefix-display"
pid_file="$prefix-xvfb.pid"

[ -z "${DISPLAY:-}" ] || exit 0

case "$action" in
  start)
    mkdir -p "$(dirname "$prefix")"
    rm -f "$number_file" "$pid_file"
    # Detached, and with none of CTest's pipes, so this test ends at once.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
      3>"$number_file.new" </dev/null >"$prefix-xvfb.log" 2>&1 &
    echo $! >"$pid_file"
    tries=0
    while [ ! -s "$number_file.new" ]; do
      if ! kill -0 "$(cat "$pid_file")" 2>/dev/null; then
        echo "e2e-display.sh: Xvfb did not start:" >&2
        cat "$prefix-xvfb.log" >&2
        exit 1
      fi
      tries=$((tries + 1))
      if [ "$tries" -gt 200 ]; then
        echo "e2e-display.sh: Xvfb gave no display number within 20 s" >&2
        exit 1
      fi
      sleep 0.1
    done
    tr -d ' \n' <"$number_file.new" >"$number_file"
    rm -f "$number_file.new"
    echo "e2e display :$(cat "$number_file")"
    ;;
  stop)
    if [ -f "$pid_file" ]; then
      if [ -d "$prefix" ]; then
        WINEPREFIX=$prefix timeout 30 wineserver -w || true
      fi
      kill "$(cat "$pid_file")" 2>/dev/null || true
    fi
    rm -f "$number_file" "$pid_file"
    ;;
  *)
    echo "usage: e2e-display.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
