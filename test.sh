#!/usr/bin/env bash
# Sets up a Debian machine, builds everything and runs every test under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="$root/build"

"$root/scripts/prepare.sh" "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
