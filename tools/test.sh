#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test tier: native unit
# tests, the same under AddressSanitizer+UndefinedBehaviorSanitizer and under
# ThreadSanitizer, the fuzz targets' regression inputs, and the Windows build
# under Wine. Fails when any test fails or any tier runs no tests.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
cd "$(dirname "$0")/.."
tools/install-deps.sh
for tier in native asan tsan fuzz windows; do
    echo "=== $tier"
    cmake --workflow --preset "$tier"
done
echo "=== all tiers passed"
