#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test tier: native unit
# tests, the same under AddressSanitizer+UndefinedBehaviorSanitizer and under
# ThreadSanitizer, the fuzz targets' regression inputs, and the 32-bit and
# 64-bit Windows builds under Wine (the 32-bit one emulated where the kernel
# refuses 32-bit code). Fails when any test fails or any tier runs no tests.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
cd "$(dirname "$0")/.."
tools/install-deps.sh
for tier in native asan tsan fuzz; do
    echo "=== $tier"
    cmake --workflow --preset "$tier"
done

# CTest counts each GoogleTest program under Wine as one test: the programs'
# own counts, from the tier's last log.
test_counts() {
    awk '/^[0-9]+\/[0-9]+ Testing: /{name=$3}
         /^\[==========\] [0-9]+ tests? from .* ran\./{ran[name]=$2}
         /^\[  PASSED  \] /{passed[name]=$4}
         /^\[  SKIPPED \] [0-9]+ tests?, /{skipped[name]=$4}
         END{for (n in ran) printf "  %s: %d tests ran, %d passed, %d skipped\n", n, ran[n], passed[n], skipped[n]}' \
        "build/$1/Testing/Temporary/LastTest.log" | sort
}

echo "=== windows32"
# Where the kernel refuses 32-bit x86 programs, tools/install-deps.sh has an
# emulator run them; where it could not, the 32-bit build is only built.
if tools/can-run-32bit.sh; then
    cmake --workflow --preset windows32
    test_counts windows32
else
    cmake --preset windows32
    cmake --build --preset windows32
    # What reads the built programs runs on the Linux side.
    ctest --preset windows32 -R '^(package|.*_imports_and_manifest)$'
    echo "NOTE: this machine cannot run 32-bit x86 programs (tools/enable-32bit.sh says why); the 32-bit build's tests under Wine were built, not run."
fi

echo "=== windows (64-bit)"
cmake --workflow --preset windows
test_counts windows
echo "=== all tiers passed"
