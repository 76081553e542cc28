#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fennick answers --help and --version, and refuses what it does not
# understand with exit status 2, without a display (a build machine's).
#   commandline.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
failed=0
# A program that starts its window instead fails at once rather than wait.
run() { timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
expect() {  # status, text the output holds, arguments...
  local want=$1 text=$2
  shift 2
  local out status
  out=$(run "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: fennick $*: status $status (wanted $want), output:"
    echo "$out"
    failed=1
  fi
}
expect 0 "--data-dir <dir>" --help
expect 0 "--data-dir <dir>" -h
expect 0 "Fennick $version" --version
expect 0 "Fennick $version" -platform offscreen --version
expect 2 "Unknown option 'no-such-option'" --no-such-option
expect 2 "Unexpected argument 'stray'" stray
expect 2 "Missing value after '--data-dir'" --data-dir
exit $failed
