#!/usr/bin/env bash
# Starts or stops a virtual X display for the window tests:
#   xvfb.sh start DIR [NUMBER]   xvfb.sh stop DIR
# DIR (in a build folder) keeps the server's pid and, in DIR/display, the
# number of the display it serves; programs read the number from there. The
# server picks a free number itself unless NUMBER is given, so two checkouts
# never collide.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR [NUMBER] | stop DIR" >&2
    exit 2
}

[ $# -ge 2 ] || usage
action="$1"
dir="$2"
pidfile="$dir/xvfb.pid"
displayfile="$dir/display"

# Ends the server this folder started, if it still runs. A pid file left by a
# crash may name another process by now, which is left alone.
stop_own() {
    if [ -f "$pidfile" ]; then
        local pid
        pid="$(cat "$pidfile")"
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$pidfile" "$displayfile"
}

case "$action" in
start)
    [ $# -le 3 ] || usage
    number="${3:-}"
    mkdir -p "$dir"
    stop_own
    if [ -n "$number" ]; then
        [[ "$number" =~ ^[0-9]+$ ]] || usage
        displayarg=(":$number")
    else
        displayarg=()
    fi
    # The server writes the display's number to the file once it accepts
    # connections. Its output must not hold the test runner's pipe open.
    Xvfb "${displayarg[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$displayfile" >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 100); do
        if [ -s "$displayfile" ]; then
            echo ":$(cat "$displayfile")"
            exit 0
        fi
        kill -0 "$(cat "$pidfile")" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    stop_own
    exit 1
    ;;
stop)
    [ $# -eq 2 ] || usage
    stop_own
    ;;
*)
    usage
    ;;
esac
