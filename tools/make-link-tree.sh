#!/usr/bin/env bash
# Makes the tree of symbolic links that the tests walk, from the Linux side so
# that the Windows build under Wine sees real links too: make-link-tree.sh DIR
#   DIR/a.pas  DIR/sub/b.pas  DIR/sub/loop -> ..  DIR/up -> sub  DIR/dangling -> gone
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 DIR" >&2
    exit 2
fi
rm -rf "$1"
mkdir -p "$1/sub"
: > "$1/a.pas"
: > "$1/sub/b.pas"
ln -s .. "$1/sub/loop"
ln -s sub "$1/up"
ln -s gone "$1/dangling"
