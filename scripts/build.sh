#!/usr/bin/env bash
# Configures and builds the project into a build folder (default: build/).
# usage: build.sh [BUILD_DIR] [cmake --build arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true

"$root/scripts/build-libpng.sh" "$build"
# The main build stages the program in dist/; any other build folder keeps
# its own staging, so that parallel builds never share one.
dist="$build/dist"
[ "$build" = "$root/build" ] && dist="$root/dist"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DDIST_DIR="$dist" >/dev/null
fi
cmake --build "$build" "$@"
