#!/usr/bin/env bash
# Starts the staged program under Wine in a fresh copy of the build's template
# prefix on a private X display, waits (bounded) until its main window is up,
# saves a screenshot of the display, prints its path, then closes the program.
# usage: show-program.sh BUILD_DIR PROGRAM SCREENSHOT
set -euo pipefail
build=$(realpath -m "${1:?usage: show-program.sh BUILD_DIR PROGRAM SCREENSHOT}")
program=$(realpath -m "${2:?}")
screenshot=$(realpath -m "${3:?}")
here=$(cd "$(dirname "$0")" && pwd)
limit=180

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

work=$(mktemp -d "$build/show-program.XXXXXX")
trap 'rm -rf "$work"' EXIT
ready="$work/ready"
done_file="$work/done"

"$here/wine-run.sh" "$build" "$limit" "$build/tests/support/show_program.exe" \
  "$(windows_path "$program")" "$(windows_path "$ready")" "$(windows_path "$done_file")" &
runner=$!

for _ in $(seq $((limit * 10))); do
  [ -s "$ready" ] && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "show-program: the main window did not come up" >&2
  touch "$done_file"
  wait "$runner" || true
  exit 1
fi

import -display "$(cat "$ready")" -window root "$screenshot"
touch "$done_file"
wait "$runner" || true
echo "$screenshot"
