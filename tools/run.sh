#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under
# Wine. With a display (DISPLAY set) it opens there, in your Wine prefix
# (WINEPREFIX, or ~/.wine), beside the IDE whose settings it edits. Without
# one it opens in a virtual display with a prefix of its own under build/,
# saves a screenshot as build/screenshot.png and closes again.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target quillmere
program="$PWD/build/windows/mainwindow/Quillmere.exe"

if [ -n "${DISPLAY:-}" ]; then
    export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
    exec env WINEDEBUG=-all /usr/lib/wine/wine64 "$program"
fi

number=98
prefix="$PWD/build/run-prefix"
tools/xvfb.sh start "$number"
trap 'tools/wine-prefix.sh stop "$prefix"; tools/xvfb.sh stop "$number"' EXIT
export DISPLAY=":$number"
[ -f "$prefix/system.reg" ] || tools/wine-prefix.sh start "$prefix"
tools/wine.sh "$prefix" "$program" &
sleep 8
import -window root build/screenshot.png
echo "No display: Quillmere ran in a virtual one; see build/screenshot.png"
