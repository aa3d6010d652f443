#!/bin/sh
# Runs a command with an X display. When DISPLAY is set the command simply
# runs on it; otherwise a private Xvfb is started on a free display number,
# the command runs on that, and that Xvfb (and no other) is stopped after.
# The exit status is the command's.
set -eu

if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb.sh: Xvfb is not installed" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
# -displayfd: Xvfb takes the first free display number itself and writes it
# to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/log" 2>&1 &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

tries=0
while [ ! -s "$work/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-xvfb.sh: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ]; then
    echo "with-xvfb.sh: Xvfb gave no display number within 20 s" >&2
    exit 1
  fi
  sleep 0.1
done
DISPLAY=":$(tr -d ' \n' <"$work/display")"
export DISPLAY

status=0
"$@" || status=$?
exit "$status"
