#!/usr/bin/env bash
# Builds the native tree and runs the benchmarks: bench.sh [TREE] [benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target mask_bench
build/native/scanner/mask_bench "$@"
