#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each manual page renders without a single warning of groff's (-ww), and
# names every option its program's --help lists.
#   manpages.sh PAGE [PROGRAM] ...   (a program to ask for --help, or -)
set -uo pipefail
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
failed=0
while [ $# -ge 2 ]; do
  page=$1
  program=$2
  shift 2
  out=$(groff -ww -man -Tutf8 -z "$page" 2>&1)
  [ -z "$out" ] || { echo "FAIL: $page: $out"; failed=1; }
  [ "$program" = - ] && continue
  text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  for option in $(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help |
                  grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    grep -q -- "$option" <<<"$text" || { echo "FAIL: $page does not name $option"; failed=1; }
  done
done
exit $failed
