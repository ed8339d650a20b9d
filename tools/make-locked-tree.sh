#!/usr/bin/env bash
# Makes a tree with a folder that no one may list, from the Linux side so that
# the Windows build under Wine meets it too: make-locked-tree.sh DIR
#   DIR/kept/k.pas  DIR/locked/l.pas  (DIR/locked: mode 000)
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 DIR" >&2
    exit 2
fi
[ ! -e "$1/locked" ] || chmod 755 "$1/locked"
rm -rf "$1"
mkdir -p "$1/kept" "$1/locked"
: > "$1/kept/k.pas"
: > "$1/locked/l.pas"
chmod 000 "$1/locked"
