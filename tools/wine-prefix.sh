#!/usr/bin/env bash
# Creates a fresh Wine prefix and keeps one wineserver alive for it (start),
# or stops that server (stop): wine-prefix.sh start|stop PREFIX
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
fi
action="$1"
prefix="$2"
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINESERVER=/usr/lib/wine/wineserver

case "$action" in
start)
    [ -d "$prefix" ] && "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$prefix"
    # Wine's helper processes keep any inherited pipe open until the server
    # ends, so their output must not reach the test runner.
    "$here/wine.sh" "$prefix" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
    "$WINESERVER" -p >/dev/null 2>&1
    "$here/wine.sh" "$prefix" wineboot >/dev/null 2>&1
    # Wine draws the window frames itself: no window manager runs here.
    "$here/wine.sh" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    ;;
stop)
    "$WINESERVER" -k >/dev/null 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
