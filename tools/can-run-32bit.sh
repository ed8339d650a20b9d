#!/usr/bin/env bash
# Succeeds when this machine runs 32-bit Windows programs under Wine: its
# kernel, or the emulator it hands them to, must run 32-bit x86 programs,
# which 32-bit Wine itself is, and must reserve address space as Wine asks
# (an emulator that does not makes each Wine process take a minute to start,
# and some crash). With EMULATOR (a qemu-i386), asks that emulator instead.
# With --kernel, asks only the kernel (and an emulator registered with it):
# Wine is not asked.
#   can-run-32bit.sh [--kernel] [EMULATOR]
# Exit codes: 0 yes, 1 no, 2 cannot tell (the probe cannot be built).
set -euo pipefail
kernel_only=false
if [ "${1:-}" = --kernel ]; then
    kernel_only=true
    shift
fi
[ $# -le 1 ] || { echo "usage: $0 [--kernel] [EMULATOR]" >&2; exit 2; }
emulator=()
[ $# -eq 0 ] || emulator=("$1")
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if ! gcc -m32 -O2 -ffreestanding -fno-pic -fno-stack-protector -nostdlib -static \
    -o "$scratch/fixed-noreplace" "$here/fixed-noreplace.c" 2>"$scratch/gcc.log"; then
    echo "can-run-32bit: the 32-bit probe cannot be built (gcc -m32): $(head -1 "$scratch/gcc.log")" >&2
    exit 2
fi
"${emulator[@]}" "$scratch/fixed-noreplace" 2>/dev/null || exit 1
$kernel_only || "${emulator[@]}" /usr/lib/wine/wine --version >/dev/null 2>&1 || exit 1
