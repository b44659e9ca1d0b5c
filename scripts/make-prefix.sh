#!/usr/bin/env bash
# Creates the build's template Wine prefix once: a throwaway Windows machine
# that every test copies, so that no test sees what another one registered.
set -euo pipefail
template=$(realpath -m "${1:?usage: make-prefix.sh TEMPLATE_DIR}")
[ -f "$template/.ready" ] && exit 0

mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock 9
[ -f "$template/.ready" ] && exit 0
rm -rf "$template"
mkdir -p "$template"

export WINEPREFIX="$template" WINEDEBUG=-all
# No Mono or Gecko: nothing may ever ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineboot -i >/dev/null 2>&1
# Wine draws captions and frames itself instead of leaving them to a window
# manager that Xvfb does not have.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# A crashing program ends at once instead of waiting on Wine's crash dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Debian's Wine does not find its own Marlett in /usr/share/wine/fonts, and
# without it the caption buttons show letters instead of their symbols.
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  cp /usr/share/wine/fonts/marlett.ttf "$template/drive_c/windows/Fonts/"
fi
wineserver -w
touch "$template/.ready"
