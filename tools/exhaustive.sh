#!/bin/sh
# Runs the checks of every 32-bit pattern, in slices of 2^24 patterns, in
# parallel and resumable:
#
#   sh tools/exhaustive.sh cosine|texts|all|wasm [--jobs N] [--build-dir DIR] [--wasm-build-dir DIR]
#
# Each check is a program taking FIRST LAST and printing a line
# "checked N, ..., mismatches M". A finished slice leaves its line in
# DIR/exhaustive/CHECK/slice-XXXX.done (and what the program printed in
# slice-XXXX.log), so a second run does only the slices still missing; a
# rebuilt program starts its check afresh. At the end the counts of all
# slices are summed; the exit status is 0 only when every slice ran and
# found no mismatch. DIR is build/default (built with the default preset)
# unless given; --jobs defaults to the number of cores.
#
# wasm compares the WebAssembly module with the native build instead: the
# digests of every slice's cosines (2^31 angles) and number texts (2^32
# floats), the module's under node against DIR's slice_digest. The module
# comes from the wasm preset's build (build/wasm unless given).
set -eu
cd "$(dirname "$0")/.."
self=$(pwd)/tools/exhaustive.sh

SLICE_BITS=24

# Internal: runs one slice, called in parallel through xargs.
if [ "${1:-}" = "--slice" ]; then
  program=$2 state=$3 slice=$4
  name=$(printf 'slice-%04d' "$slice")
  first=$((slice << SLICE_BITS))
  last=$((first + (1 << SLICE_BITS) - 1))
  start=$(date +%s)
  status=0
  "$program" "$first" "$last" >"$state/$name.log.tmp" 2>&1 || status=$?
  seconds=$(($(date +%s) - start))
  summary=$(grep '^checked ' "$state/$name.log.tmp" | tail -n 1 || true)
  mv "$state/$name.log.tmp" "$state/$name.log"
  if [ -z "$summary" ] || [ "$status" -gt 1 ]; then
    printf '%s: %s %s failed (status %s), see %s\n' "$(basename "$program")" "$name" \
      "$(printf '0x%08X-0x%08X' "$first" "$last")" "$status" "$state/$name.log" >&2
    exit 0  # not done: the next run tries it again
  fi
  printf '%s\nseconds %s\n' "$summary" "$seconds" >"$state/$name.done.tmp"
  mv "$state/$name.done.tmp" "$state/$name.done"
  printf '%s %s: %s (%ss)\n' "$(basename "$program")" "$name" "$summary" "$seconds"
  exit 0
fi

usage() {
  echo "usage: sh tools/exhaustive.sh cosine|texts|all|wasm [--jobs N] [--build-dir DIR] [--wasm-build-dir DIR]" >&2
  exit 2
}

# The checks: name, program, number of slices from pattern 0. The cosine is
# even, so its check covers the patterns with the sign bit clear.
ALL_CHECKS="cosine texts"
check_program() {
  case $1 in
    wasm_*) echo slice_digest ;;
    *) echo "$1_exhaustive" ;;
  esac
}
check_slices() {
  case $1 in
    cosine | wasm_cosine) echo 128 ;;
    texts | wasm_texts) echo 256 ;;
  esac
}

[ $# -ge 1 ] || usage
case $1 in
  cosine | texts) checks=$1 ;;
  all) checks=$ALL_CHECKS ;;
  wasm) checks="wasm_cosine wasm_texts" ;;
  *) usage ;;
esac
shift
jobs=$(nproc 2>/dev/null || echo 2)
build=""
wasm_build=""
while [ $# -gt 0 ]; do
  case $1 in
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --build-dir) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
    --wasm-build-dir) [ $# -ge 2 ] || usage; wasm_build=$2; shift 2 ;;
    *) usage ;;
  esac
done
case $jobs in '' | *[!0-9]* | 0) usage ;; esac

if [ -z "$build" ]; then
  build=build/default
  cmake --preset default >/dev/null
fi
# Only the checks this build defines a program for; "all" skips the others.
targets=$(cmake --build "$build" --target help 2>/dev/null || true)
wanted=""
for check in $checks; do
  if printf '%s\n' "$targets" | grep -q "$(check_program "$check")"; then
    wanted="$wanted $check"
  elif [ "$checks" = "$check" ]; then
    echo "exhaustive: this build has no program $(check_program "$check")" >&2
    exit 2
  else
    echo "exhaustive: $check skipped, this build has no program $(check_program "$check")"
  fi
done
for check in $wanted; do
  cmake --build "$build" --target "$(check_program "$check")" -j "$jobs" >/dev/null
done
case $checks in
  wasm_*)
    if [ -z "$wasm_build" ]; then
      wasm_build=build/wasm
      cmake --preset wasm >/dev/null
    fi
    cmake --build "$wasm_build" --target skarvel_proof -j "$jobs" >/dev/null
    proof=$(cd "$wasm_build/tests/web" && pwd)/skarvel_proof.wasm
    ;;
esac

failed=0
started=$(date +%s)
for check in $wanted; do
  program=$build/tests/exhaustive/$(check_program "$check")
  # The cosine's plain path, when asked for, keeps slices of its own.
  state=$build/exhaustive/$check
  case $check in *cosine) state=$state${SKARVEL_COSINE_PATH:+.$SKARVEL_COSINE_PATH} ;; esac
  mkdir -p "$state"
  # Results hold only for the program that found them.
  stamp=$(cksum <"$program")
  case $check in
    wasm_*)
      # The module's digests against the native program's, by a script
      # that takes FIRST LAST like the other checks' programs.
      compare=$(pwd)/tests/web/slice_compare.mjs
      native=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
      stamp=$(cat "$native" "$proof" "$compare" | cksum)
      printf '#!/bin/sh\nexec node "%s" %s "%s" "%s" "$@"\n' "$compare" "${check#wasm_}" "$native" "$proof" \
        >"$state/compare"
      chmod +x "$state/compare"
      program=$state/compare
      ;;
  esac
  if [ "$(cat "$state/program" 2>/dev/null || true)" != "$stamp" ]; then
    rm -f "$state"/slice-*
    printf '%s\n' "$stamp" >"$state/program"
  fi
  slices=$(check_slices "$check")
  i=0
  todo=""
  count=0
  while [ "$i" -lt "$slices" ]; do
    if [ ! -f "$state/$(printf 'slice-%04d' "$i").done" ]; then
      todo="$todo $i"
      count=$((count + 1))
    fi
    i=$((i + 1))
  done
  echo "$check: $count of $slices slices to run, $jobs at a time"
  if [ -n "$todo" ]; then
    # shellcheck disable=SC2086
    printf '%s\n' $todo | xargs -P "$jobs" -I SLICE sh "$self" --slice "$program" "$state" SLICE
  fi

  done_count=$(find "$state" -name 'slice-*.done' | wc -l)
  # Sum every "word N" pair of the summary lines, in the order they appear.
  total=$(for f in "$state"/slice-*.done; do [ -f "$f" ] && head -n 1 "$f"; done | awk '
    { gsub(",", ""); for (i = 1; i < NF; i += 2) { if (!($i in sum)) order[n++] = $i; sum[$i] += $(i + 1) } }
    END { for (k = 0; k < n; k++) printf "%s%s %.0f", (k ? ", " : ""), order[k], sum[order[k]] }')
  seconds=$(for f in "$state"/slice-*.done; do [ -f "$f" ] && sed -n 2p "$f"; done | awk '{ s += $2 } END { printf "%.0f", s }')
  echo "$check: $done_count of $slices slices, $total; $seconds s in the slices"
  mismatches=$(printf '%s\n' "$total" | sed -n 's/.*mismatches \([0-9]*\).*/\1/p')
  if [ "$done_count" -ne "$slices" ] || [ "${mismatches:-1}" != 0 ]; then
    failed=1
    grep -l -v '^checked .*mismatches 0$' "$state"/slice-*.log 2>/dev/null | sed 's/^/  see /' | head -n 20 || true
  fi
done
echo "exhaustive: $(($(date +%s) - started)) s wall time"
exit "$failed"
