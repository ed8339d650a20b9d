#!/usr/bin/env bash
# Builds both builds and runs every benchmark, natively and under Wine:
#   mask matching against glibc fnmatch, the main-thread hand-over, and a
#   whole scan of the Free Pascal sources and of a tree of ten copies of
#   their names (about 100,000 files) against find and a plain walk; and
#   under Wine the program's start-up with its scan, against a bare window.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
cd "$(dirname "$0")/.."
tools/install-deps.sh
fpc=/usr/share/fpcsrc
big="$PWD/build/bench-tree"
tools/make-bench-tree.sh "$fpc" "$big" 10

cmake --preset native >/dev/null
cmake --build --preset native --target mask_bench handover_bench scan_bench
cmake --preset windows >/dev/null
cmake --build --preset windows --target handover_bench scan_bench startup_bench bare_window quillmere

# Paths as the program writes them: drive Z: is the Linux root.
program_path() { echo "Z:${1//\//\\}"; }

echo "=== mask list against fnmatch (native)"
build/native/scanner/mask_bench "$fpc" --benchmark_min_time=0.5
echo "=== main-thread hand-over (native)"
build/native/platform/handover_bench
for tree in "$fpc" "$big"; do
    echo "=== scan of $tree (native)"
    build/native/scanner/scan_bench "$(program_path "$tree")"
done

prefix="$PWD/build/bench-prefix"
display="$PWD/build/bench-display"
trap 'tools/wine-prefix.sh stop "$prefix"; tools/xvfb.sh stop "$display"' EXIT
tools/xvfb.sh start "$display" >/dev/null
export QUILLMERE_DISPLAY_FILE="$display/display"
tools/wine-prefix.sh start "$prefix"
echo "=== main-thread hand-over (Wine)"
tools/wine.sh "$prefix" build/windows/platform/handover_bench.exe
for tree in "$fpc" "$big"; do
    echo "=== scan of $tree (Wine)"
    tools/wine.sh "$prefix" build/windows/scanner/scan_bench.exe "$(program_path "$tree")"
done
echo "=== start-up with $fpc to scan (Wine, virtual display)"
QUILLMERE_EXE="$(program_path "$PWD/build/windows/mainwindow/Quillmere.exe")" \
    tools/wine.sh "$prefix" build/windows/e2e/startup_bench.exe "$(program_path "$fpc")" \
    "$(program_path "$PWD/build/windows/e2e/bare_window.exe")"
