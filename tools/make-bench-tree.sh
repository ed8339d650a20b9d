#!/usr/bin/env bash
# Makes the trees of the scan benchmarks, with empty files:
#   make-bench-tree.sh SOURCE TARGET COPIES   mirrors the file and folder names
#                                             of a source tree COPIES times
#   make-bench-tree.sh --wide TARGET FOLDERS  FOLDERS folders side by side,
#                                             each holding one unit
#   make-bench-tree.sh --units TARGET FOLDERS FOLDERS folders of three compiled
#                                             units each, of Delphi 5, 6 or 7 in
#                                             turn (their first four bytes)
set -euo pipefail
usage() { echo "usage: $0 SOURCE TARGET COPIES | $0 --wide|--units TARGET FOLDERS" >&2; exit 2; }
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
if [ "$1" = --units ]; then
    [ -f "$target/.complete-units-$count" ] && exit 0
    rm -rf "$target"
    mkdir -p "$target"
    cd "$target"
    headers=('\x8b\x14\x1f\xf2' '\xdd\x00\x00\x0e' '\xdf\x00\x00\xff')
    seq -f "lib%05g" 0 $((count - 1)) | xargs mkdir
    for ((i = 0; i < count; i++)); do
        printf -v folder "lib%05d" "$i"
        for unit in a b c; do
            printf "${headers[i % 3]}unit" > "$folder/$unit.dcu"
        done
    done
    touch ".complete-units-$count"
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
