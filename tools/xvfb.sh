#!/bin/sh
# Starts or stops a virtual X display for the window tests: xvfb.sh start|stop NUMBER
set -eu
action="$1"
number="$2"
pidfile="/tmp/quillmere-xvfb-$number.pid"
case "$action" in
start)
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
    # Its output must not hold the test runner's pipe open.
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    echo $! > "$pidfile"
    for _ in $(seq 100); do
        [ -S "/tmp/.X11-unix/X$number" ] && exit 0
        sleep 0.1
    done
    echo "Xvfb :$number did not start" >&2
    exit 1
    ;;
stop)
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
    ;;
esac
