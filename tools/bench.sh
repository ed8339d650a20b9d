#!/usr/bin/env bash
# Builds both builds and runs the benchmarks, natively and under Wine, first
# on the machine as it is (idle) and then again while a process of ours spins
# on one core (busy), as a compiler or the IDE would:
#   mask       mask matching against glibc fnmatch (native)
#   handover   the main-thread hand-over against a condition-variable
#              ping-pong (native and Wine)
#   scan       a whole scan of the Free Pascal sources and of a tree of ten
#              copies of their names (about 100,000 files) against find and a
#              plain walk (native and Wine)
#   units      a scan of 10,000 folders of compiled units of three compilers,
#              each unit's first bytes read to tell its compiler, against a
#              plain walk and against the same scan without the reads
#              (native and Wine)
#   startup    the program's start-up with its scan of the Free Pascal
#              sources, against a bare window and a plain walk (Wine)
#   responsive the program scanning the 100,000-file tree: how long it takes
#              to answer a message from another process (Wine)
#   wide       the program scanning 30,000 folders that each hold a unit,
#              against a plain walk, and its main thread's CPU per folder (Wine)
#   longpath   the program with 2,000 folders that do not exist in Delphi 5's
#              search path: the time until the last grey mark against the
#              file-system checks alone, and its answers meanwhile (Wine)
#   growth     a scan of one and of ten copies of the Free Pascal sources'
#              names (about 10,000 and 100,000 files): time per file and
#              peak memory (native and Wine)
#   growth-1m  the same on a hundred copies (about 1,000,000 files); only
#              when named, as its tree takes minutes to make and to scan
# Usage: tools/bench.sh [--idle | --busy] [PART...]   (default: every part
# but growth-1m, idle and busy). BENCH_BUILD names the build folder
# (default: build).
set -euo pipefail
parts_default="mask handover scan units startup responsive wide longpath growth"
parts_all="$parts_default growth-1m"
modes="idle busy"
case "${1:-}" in
--idle) modes=idle; shift ;;
--busy) modes=busy; shift ;;
esac
parts="${*:-$parts_default}"
for part in $parts; do
    [[ " $parts_all " == *" $part "* ]] || {
        echo "usage: $0 [--idle | --busy] [PART...]   parts: $parts_all" >&2
        exit 2
    }
done
wants() { [[ " $parts " == *" $1 "* ]]; }
cd "$(dirname "$0")/.."
tools/install-deps.sh
build="${BENCH_BUILD:-build}"
fpc=/usr/share/fpcsrc
big="$PWD/$build/bench-tree"
wide="$PWD/$build/bench-wide-tree"
units="$PWD/$build/bench-units-tree"
one="$PWD/$build/bench-tree-1"
million="$PWD/$build/bench-tree-100"
if wants scan || wants responsive || wants growth; then tools/make-bench-tree.sh "$fpc" "$big" 10; fi
if wants growth; then tools/make-bench-tree.sh "$fpc" "$one" 1; fi
if wants growth-1m; then tools/make-bench-tree.sh "$fpc" "$million" 100; fi
if wants wide; then tools/make-bench-tree.sh --wide "$wide" 30000; fi
if wants units; then tools/make-bench-tree.sh --units "$units" 10000; fi

cmake --preset native -B "$build/native" >/dev/null
cmake --build "$build/native" -j2 --target mask_bench handover_bench scan_bench unit_scan_bench
cmake --preset windows -B "$build/windows" >/dev/null
cmake --build "$build/windows" -j2 --target handover_bench scan_bench unit_scan_bench startup_bench long_path_bench bare_window quillmere

# Paths as the program writes them: drive Z: is the Linux root.
program_path() { echo "Z:${1//\//\\}"; }

prefix="$PWD/$build/bench-prefix"
display="$PWD/$build/bench-display"
spinner=
stop_all() {
    [ -z "$spinner" ] || kill "$spinner" 2>/dev/null || true
    tools/wine-prefix.sh stop "$prefix"
    tools/xvfb.sh stop "$display"
}
trap stop_all EXIT
tools/xvfb.sh start "$display" >/dev/null
export QUILLMERE_DISPLAY_FILE="$display/display"
tools/wine-prefix.sh start "$prefix"

startup_bench() {
    QUILLMERE_EXE="$(program_path "$PWD/$build/windows/mainwindow/Quillmere.exe")" \
        tools/wine.sh "$prefix" "$build/windows/e2e/startup_bench.exe" "$(program_path "$1")" \
        "$(program_path "$PWD/$build/windows/e2e/bare_window.exe")"
}

run_parts() {
    local mode="$1"
    if wants mask; then
        echo "=== [$mode] mask list against fnmatch (native)"
        "$build/native/scanner/mask_bench" "$fpc" --benchmark_min_time=0.5
    fi
    if wants handover; then
        echo "=== [$mode] main-thread hand-over (native)"
        "$build/native/platform/handover_bench"
        echo "=== [$mode] main-thread hand-over (Wine)"
        tools/wine.sh "$prefix" "$build/windows/platform/handover_bench.exe"
    fi
    if wants scan; then
        for tree in "$fpc" "$big"; do
            echo "=== [$mode] scan of $tree (native)"
            "$build/native/scanner/scan_bench" "$(program_path "$tree")"
            echo "=== [$mode] scan of $tree (Wine)"
            tools/wine.sh "$prefix" "$build/windows/scanner/scan_bench.exe" "$(program_path "$tree")"
        done
    fi
    if wants units; then
        echo "=== [$mode] scan of 10,000 folders of compiled units (native)"
        "$build/native/searchlist/unit_scan_bench" "$(program_path "$units")"
        echo "=== [$mode] scan of 10,000 folders of compiled units (Wine)"
        tools/wine.sh "$prefix" "$build/windows/searchlist/unit_scan_bench.exe" "$(program_path "$units")"
    fi
    if wants startup; then
        echo "=== [$mode] start-up with $fpc to scan (Wine, virtual display)"
        startup_bench "$fpc"
    fi
    if wants responsive; then
        echo "=== [$mode] answers while scanning $big (Wine, virtual display)"
        startup_bench "$big" | grep -E 'folders hold|answer'
    fi
    if wants wide; then
        echo "=== [$mode] 30,000 folders with one unit each (Wine, virtual display)"
        startup_bench "$wide"
    fi
    for part in growth growth-1m; do
        wants "$part" || continue
        trees="$one $big"
        [ "$part" = growth ] || trees="$million"
        for tree in $trees; do
            echo "=== [$mode] growth: scan of $tree (native)"
            "$build/native/scanner/scan_bench" --growth "$(program_path "$tree")"
            echo "=== [$mode] growth: scan of $tree (Wine)"
            tools/wine.sh "$prefix" "$build/windows/scanner/scan_bench.exe" --growth "$(program_path "$tree")"
        done
    done
    if wants longpath; then
        echo "=== [$mode] 2,000 folders that do not exist in the IDE's search path (Wine, virtual display)"
        QUILLMERE_EXE="$(program_path "$PWD/$build/windows/mainwindow/Quillmere.exe")" \
            tools/wine.sh "$prefix" "$build/windows/e2e/long_path_bench.exe" 2000
    fi
}

for mode in $modes; do
    if [ "$mode" = busy ]; then
        bash -c 'while :; do :; done' &
        spinner=$!
    fi
    run_parts "$mode"
    if [ -n "$spinner" ]; then
        kill "$spinner"
        wait "$spinner" 2>/dev/null || true
        spinner=
    fi
done
