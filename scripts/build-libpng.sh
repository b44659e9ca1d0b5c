#!/usr/bin/env bash
# Cross-builds libpng 1.6 from Debian's source package into <build>/deps/libpng,
# statically and against the mingw zlib. Does nothing when it is already there.
set -euo pipefail
build=$(realpath -m "${1:?usage: build-libpng.sh BUILD_DIR}")
root=$(cd "$(dirname "$0")/.." && pwd)
install="$build/deps/libpng"
[ -f "$install/lib/libpng16.a" ] && exit 0

src="$build/deps/src"
mkdir -p "$src"
if ! ls -d "$src"/libpng1.6-*/ >/dev/null 2>&1; then
  # The newest listed version may be missing from the mirror (a security
  # update whose sources are gone), so try each version apt knows.
  for version in $(apt-cache showsrc libpng1.6 | awk '/^Version:/ {print $2}' | sort -r); do
    (cd "$src" && apt-get source -qq "libpng1.6=$version" >/dev/null 2>&1) && break
  done
fi
source_dir=$(ls -d "$src"/libpng1.6-*/ | head -n 1)

cmake -S "$source_dir" -B "$build/deps/libpng-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$install" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON >/dev/null
cmake --build "$build/deps/libpng-build" --target install >/dev/null
