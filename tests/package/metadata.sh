#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the software centres' metadata: both name the one id,
# and appstreamcli (pedantic) and desktop-file-validate find nothing. Exit 77
# (skipped) when neither tool is installed.
#   metadata.sh DATA_DIR APP_ID
set -uo pipefail
data=$1
id=$2
desktop="$data/$id.desktop"
metainfo="$data/$id.metainfo.xml"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

grep -qx "Icon=$id" "$desktop" || fail "$desktop does not name the icon $id"
grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo does not have the id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo launches no $id.desktop"
for size in 16 24 32 48 64 128 256; do
  png="$data/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no $png"
done
# Each screenshot shown is one kept in the repository.
for shot in $(grep -oE 'screenshots/[a-z]+\.png' "$metainfo"); do
  [ -f "$data/$shot" ] || fail "$metainfo shows $shot, which data/ does not hold"
done

ran=0
if command -v appstreamcli >/dev/null; then
  ran=1
  out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
  echo "$out"
fi
if command -v desktop-file-validate >/dev/null; then
  ran=1
  out=$(desktop-file-validate "$desktop" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
[ $failed -eq 0 ] || exit 1
[ $ran -eq 1 ] || { echo "neither appstreamcli nor desktop-file-validate is installed"; exit 77; }
