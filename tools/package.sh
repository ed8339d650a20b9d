#!/usr/bin/env bash
# Installs what is missing, builds the 32-bit and the 64-bit program and makes
# their release packages: build/packages/Quillmere-<version>-win32.zip and
# -win64.zip, each holding Quillmere.exe and the user's guide.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
cd "$(dirname "$0")/.."
tools/install-deps.sh
mkdir -p build/packages
for preset in windows32 windows; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target quillmere
    (cd "build/$preset" && cpack -B "$PWD/../packages" >/dev/null)
done
rm -rf build/packages/_CPack_Packages
ls -1 build/packages/*.zip
