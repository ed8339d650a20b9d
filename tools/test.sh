#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test tier: native unit
# tests, the same under AddressSanitizer+UndefinedBehaviorSanitizer and under
# ThreadSanitizer, the fuzz targets' regression inputs, and the 32-bit and
# 64-bit Windows builds under Wine. Fails when any test fails or any tier runs
# no tests.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
cd "$(dirname "$0")/.."
tools/install-deps.sh
for tier in native asan tsan fuzz; do
    echo "=== $tier"
    cmake --workflow --preset "$tier"
done

echo "=== windows32"
# Some machines cannot run 32-bit x86 programs at all (the kernel refuses
# them, and 32-bit Wine with them): there the 32-bit build is only built.
if tools/can-run-32bit.sh; then
    cmake --workflow --preset windows32
else
    cmake --preset windows32
    cmake --build --preset windows32
    # What reads the built programs runs on the Linux side.
    ctest --preset windows32 -R '^(package|.*_imports_and_manifest)$'
    echo "NOTE: this machine cannot run 32-bit x86 programs; the 32-bit build's tests under Wine were built, not run."
fi

echo "=== windows (64-bit)"
cmake --workflow --preset windows
echo "=== all tiers passed"
