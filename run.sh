#!/usr/bin/env bash
# Sets up a Debian machine, builds the program and starts it under Wine on a
# private X display; saves a screenshot, prints its path, then closes the program.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="$root/build"

"$root/scripts/prepare.sh" "$build"
exec "$root/scripts/show-program.sh" "$build" "$root/dist/ServiceManager.exe" "$build/screenshot.png"
