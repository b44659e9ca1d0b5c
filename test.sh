#!/usr/bin/env bash
# Sets up a Debian machine, builds everything and runs every test under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="$root/build"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build"
"$root/scripts/make-prefix.sh" "$build/wine-template"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
