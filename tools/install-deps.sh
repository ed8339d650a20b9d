#!/usr/bin/env bash
# Installs the Debian packages that the builds, tests, benchmarks and fuzzer
# need, and makes 32-bit programs runnable where the kernel refuses them.
# Does nothing when all is in place already.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }

packages=(
  cmake make g++                      # native build
  googletest libgtest-dev             # unit tests (sources are reused by the cross build)
  libbenchmark-dev                    # benchmarks
  clang libclang-rt-14-dev            # libFuzzer with sanitizers
  g++-mingw-w64-x86-64-posix          # 64-bit Windows cross build
  g++-mingw-w64-i686-posix            # 32-bit Windows cross build
  wine64 wine32:i386                  # run the Windows builds
  xvfb imagemagick x11-utils          # virtual display, screenshots, and waiting for a window
  fpc-source                          # a real source tree for the benchmark
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # 32-bit Wine comes from the i386 architecture's packages.
  dpkg --print-foreign-architectures | grep -qx i386 || "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Where this cannot be done the 32-bit program is built but not run, and the
# tools say so: the rest of the set-up stands.
"$(dirname "$0")/enable-32bit.sh" || true
