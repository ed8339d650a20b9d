#!/usr/bin/env bash
# Builds the fuzz targets and fuzzes mask compilation and matching for a
# bounded time: fuzz.sh [SECONDS] (default 600). New crash inputs land in
# build/fuzz/artifacts; keep each one under scanner/fuzz/regressions.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 1 ] || ! [[ "${1:-600}" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [SECONDS]" >&2
    exit 2
fi
seconds="${1:-600}"
tools/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target mask_fuzz
mkdir -p build/fuzz/corpus build/fuzz/artifacts
build/fuzz/scanner/mask_fuzz -max_total_time="$seconds" -timeout=5 -artifact_prefix=build/fuzz/artifacts/ \
    build/fuzz/corpus scanner/fuzz/regressions
