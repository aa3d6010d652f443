#!/bin/sh
# skarvel-cp stopped by SIGINT, SIGTERM or SIGHUP while its new file is
# complete (the signal arrives as it is synced to disk) ends by that signal,
# but only once the save is done: the file holds the new bytes, and no other
# file is left in the folder.
#   sh signal_during_save.sh SKARVEL-CP WORK
set -u
exe=$1
work=$2
new="7.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0"
failures=0
for pair in INT:2 TERM:15 HUP:1; do
  signal=${pair%:*}
  rm -rf "$work"
  mkdir -p "$work"
  printf '1 2 3' >"$work/rocket.cpf"
  (cd "$work" && strace -f -o /dev/null -e "inject=fsync:signal=SIG$signal:when=1" \
    "$exe" --set Cr=7 --save rocket.cpf >/dev/null 2>&1)
  status=$?
  expected=$((128 + ${pair#*:}))
  names=$(ls -A "$work")
  bytes=$(cat "$work/rocket.cpf")
  if [ "$status" -ne "$expected" ] || [ "$names" != rocket.cpf ] || [ "$bytes" != "$new" ]; then
    echo "SIG$signal: exit $status (expected $expected), folder holds [$names], file [$bytes]"
    failures=$((failures + 1))
  fi
done
rm -rf "$work"
[ "$failures" -eq 0 ]
