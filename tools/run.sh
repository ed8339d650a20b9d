#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under
# Wine: the 32-bit program, or with --64 the 64-bit one. With a display
# (DISPLAY set) it opens there, in your Wine prefix (WINEPREFIX, or ~/.wine),
# beside the IDE whose settings it edits. Without one it opens in a virtual
# display with a prefix of its own under build/, saves a screenshot as
# build/screenshot.png and closes again.
set -euo pipefail
usage() { echo "usage: $0 [--64]" >&2; exit 2; }
bits=32
case "${1:-}" in
"") ;;
--64) bits=64 ;;
*) usage ;;
esac
[ $# -le 1 ] || usage
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ "$bits" = 32 ] && ! tools/can-run-32bit.sh; then
    echo "This machine cannot run 32-bit programs: starting the 64-bit one." >&2
    bits=64
fi
preset=windows
[ "$bits" = 32 ] && preset=windows32
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target quillmere
program="$PWD/build/$preset/mainwindow/Quillmere.exe"
export QUILLMERE_WINE_BITS="$bits"

if [ -n "${DISPLAY:-}" ]; then
    export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
    exec tools/wine.sh "$WINEPREFIX" "$program"
fi

prefix="$PWD/build/run-prefix"
display="$PWD/build/run-display"
trap 'tools/wine-prefix.sh stop "$prefix"; tools/xvfb.sh stop "$display"' EXIT
tools/xvfb.sh start "$display" >/dev/null
export QUILLMERE_DISPLAY_FILE="$display/display"
DISPLAY=":$(cat "$QUILLMERE_DISPLAY_FILE")"
export DISPLAY
[ -f "$prefix/system.reg" ] || tools/wine-prefix.sh start "$prefix"
cmake --build --preset "$preset" --target wait_at_rest >/dev/null
tools/wine.sh "$prefix" "$program" &
# Waits for the main window at rest with its lists painted, and crops the
# screen to it.
if ! frame=$(tools/wine.sh "$prefix" "$PWD/build/$preset/e2e/wait_at_rest.exe" | tr -d '\r'); then
    echo "Quillmere did not show its finished window; no screenshot was taken." >&2
    exit 1
fi
import -window root -crop "$frame" +repage build/screenshot.png
echo "No display: Quillmere ran in a virtual one; see build/screenshot.png"
