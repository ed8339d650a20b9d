#!/usr/bin/env bash
# Makes the trees of the scan benchmarks, with empty files:
#   make-bench-tree.sh SOURCE TARGET COPIES   mirrors the file and folder names
#                                             of a source tree COPIES times
#   make-bench-tree.sh --wide TARGET FOLDERS  FOLDERS folders side by side,
#                                             each holding one unit
set -euo pipefail
usage() { echo "usage: $0 SOURCE TARGET COPIES | $0 --wide TARGET FOLDERS" >&2; exit 2; }
[ $# -eq 3 ] && [ -n "$1" ] && [ -n "$2" ] && [[ "$3" =~ ^[1-9][0-9]*$ ]] || usage
target="$2"
count="$3"
if [ "$1" = --wide ]; then
    [ -f "$target/.complete-wide-$count" ] && exit 0
    rm -rf "$target"
    mkdir -p "$target"
    cd "$target"
    seq -f "unit%05g" "$count" | xargs mkdir
    seq -f "unit%05g/unit.pas" "$count" | xargs touch
    touch ".complete-wide-$count"
    exit 0
fi
source="$1"
[ -f "$target/.complete-$count" ] && exit 0
rm -rf "$target"
mkdir -p "$target"
cd "$source"
for ((i = 1; i <= count; i++)); do
    find . -type d -printf "$target/copy$i/%P\0" | xargs -0 mkdir -p
    find . -type f -printf "$target/copy$i/%P\0" | xargs -0 touch
done
touch "$target/.complete-$count"
