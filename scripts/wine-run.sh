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
  exec 8>&-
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
# The import is checked value by value, so that a program never runs with
# settings that silently did not arrive: a key alone proves nothing, since
# the keys such settings live under exist in every prefix.
registry_text() {
  # regedit writes UTF-16 files; either kind may be given.
  if [ "$(head -c 2 "$1" | od -An -tx1 | tr -d ' \n')" = fffe ]; then
    iconv -f UTF-16 -t UTF-8 "$1"
  else
    cat "$1"
  fi | tr -d '\r'
}
# The data of one value as `reg query` shows it: a number in hexadecimal for
# REG_DWORD, the text for REG_SZ; empty when the value is missing.
value_in_registry() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$(printf '%s' "$2" | sed 's/[][\\.*^$/]/\\&/g')  *REG_[A-Z_]*  *//p"
}
value_arrived() {
  local key=$1 name=$2 data=$3 shown
  shown=$(value_in_registry "$key" "$name")
  case "$data" in
    dword:*)
      local wanted=${data#dword:}
      [[ $wanted =~ ^[0-9A-Fa-f]{1,8}$ && $shown =~ ^0x[0-9A-Fa-f]+$ ]] &&
        [ $((16#$wanted)) -eq $((shown)) ]
      ;;
    \"*\")
      # A .reg file doubles each backslash of a text.
      local text=${data#\"}
      text=${text%\"}
      [ "$shown" = "${text//\\\\/\\}" ]
      ;;
    *)
      echo "wine-run: cannot check $key\\$name=$data" >&2
      return 1
      ;;
  esac
}
registry_arrived() {
  local line key="" name data
  while IFS= read -r line; do
    if [[ $line =~ ^\[(.*)\]$ ]]; then
      key=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\"([^\"]*)\"=(.*)$ ]]; then
      name=${BASH_REMATCH[1]}
      data=${BASH_REMATCH[2]}
      value_arrived "$key" "$name" "$data" || return 1
    fi
  done < <(registry_text "$WINE_RUN_REGISTRY")
}
if [ -n "${WINE_RUN_REGISTRY:-}" ]; then
  registry_file=$(winepath -w "$WINE_RUN_REGISTRY")
  wine regedit /S "$registry_file" >/dev/null 2>&1
  registry_arrived 2>/dev/null || wine regedit /S "$registry_file" >/dev/null 2>&1
  if ! registry_arrived; then
    echo "wine-run: $WINE_RUN_REGISTRY did not reach the registry" >&2
    exit 1
  fi
  wineserver -w
fi
# Wine's own processes (the service manager, the device hosts, the desktop)
# start with a prefix's first program and write to its error output; under
# load a device host now and then crashes inside Wine's ntoskrnl, and that
# report is not the test's. So a first program that only waits starts them,
# with an output of their own.
system_output="$prefix/.system-output"
mkfifo "$prefix/.hold"
wine cmd /c "echo ready& pause" <"$prefix/.hold" >"$system_output" 2>&1 &
exec 8>"$prefix/.hold"
for _ in $(seq 1200); do grep -q ready "$system_output" 2>/dev/null && break; sleep 0.05; done
# Wine does not always pass a crash on as the exit code: a program that
# crashes after one of its threads has ended ends with 0. So the crash report
# Wine writes counts too. The output goes to a file, not a pipe: the
# wineserver that the program's wine starts may hold it open until the end.
output="$prefix/.output"
timeout --kill-after=5 "$limit" wine "$@" >"$output" 2>&1
status=$?
cat "$output"
if grep -q '^wine: Unhandled ' "$output"; then
  echo "wine-run: the program crashed" >&2
  [ "$status" -ne 0 ] || status=1
fi
if grep -q '^wine: Unhandled ' "$system_output"; then
  echo "wine-run: a process of Wine's own crashed, which the test does not count:" >&2
  grep '^wine: Unhandled ' "$system_output" >&2
fi
exit "$status"
