#!/usr/bin/env bash
# Runs one Windows program under Wine in a fresh copy of the build's template
# prefix, on an X display of its own, and gives up after a time limit.
# usage: wine-run.sh BUILD_DIR SECONDS PROGRAM [ARGUMENTS...]
# WINE_RUN_REGISTRY may name a .reg file to import into the prefix first;
# WINE_RUN_SCREEN_DEPTH gives the display's bits per pixel (24 by default).
set -u
build=$(realpath -m "$1")
limit=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

"$here/make-prefix.sh" "$build/wine-template" || exit 1
mkdir -p "$build/prefixes"
prefix=$(mktemp -d "$build/prefixes/XXXXXX")
# Hard links make the copy instant; only programs and libraries are shared,
# because Wine rewrites registry hives and profile files in place.
template="$build/wine-template"
cp -a --link "$template/." "$prefix/"
(cd "$template" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' \
    -o -iname '*.drv' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' \
    -o -iname '*.msstyles' -o -iname '*.nls' -o -iname '*.ttf' -o -iname '*.fon' \) -print0) |
  while IFS= read -r -d '' file; do cp --remove-destination -p "$template/$file" "$prefix/$file"; done

display_file="$prefix/.display"
Xvfb -displayfd 3 -screen 0 "1280x900x${WINE_RUN_SCREEN_DEPTH:-24}" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
# A loaded machine can take seconds to bring the server up; without it Wine
# would run the program on no display at all.
for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.05; done
if [ ! -s "$display_file" ]; then
  echo "wine-run: Xvfb did not start" >&2
  kill "$xvfb" >/dev/null 2>&1
  rm -rf "$prefix"
  exit 1
fi

cleanup() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  kill "$xvfb" >/dev/null 2>&1
  wait "$xvfb" 2>/dev/null
  [ -n "${KEEP_PREFIX:-}" ] || rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 124' INT TERM

export WINEPREFIX="$prefix" WINEDEBUG=-all DISPLAY=":$(cat "$display_file")"
export WINEDLLOVERRIDES="mscoree=;${WINEDLLOVERRIDES:-}"

# Settings that Wine reads only when its server starts (screen resolution, for
# one) go in before the program, then the server is let go.
# The import is checked key by key, so that a program never runs with
# settings that silently did not arrive.
registry_arrived() {
  local key
  while IFS= read -r key; do
    wine reg query "$key" >/dev/null 2>&1 || return 1
  done < <(tr -d '\r' <"$WINE_RUN_REGISTRY" | sed -n 's/^\[\(.*\)\]$/\1/p')
}
if [ -n "${WINE_RUN_REGISTRY:-}" ]; then
  registry_file=$(winepath -w "$WINE_RUN_REGISTRY")
  wine regedit /S "$registry_file" >/dev/null 2>&1
  registry_arrived || wine regedit /S "$registry_file" >/dev/null 2>&1
  if ! registry_arrived; then
    echo "wine-run: $WINE_RUN_REGISTRY did not reach the registry" >&2
    exit 1
  fi
  wineserver -w
fi
timeout --kill-after=5 "$limit" wine "$@"
