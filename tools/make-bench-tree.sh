#!/usr/bin/env bash
# Mirrors the file and folder names of a source tree COPIES times, with empty
# files, for the scan benchmark: make-bench-tree.sh SOURCE TARGET COPIES
set -euo pipefail
if [ $# -ne 3 ] || [ -z "$1" ] || [ -z "$2" ] || ! [[ "$3" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 SOURCE TARGET COPIES" >&2
    exit 2
fi
source="$1"
target="$2"
copies="$3"
[ -f "$target/.complete-$copies" ] && exit 0
rm -rf "$target"
mkdir -p "$target"
cd "$source"
for ((i = 1; i <= copies; i++)); do
    find . -type d -printf "$target/copy$i/%P\0" | xargs -0 mkdir -p
    find . -type f -printf "$target/copy$i/%P\0" | xargs -0 touch
done
touch "$target/.complete-$copies"
