#!/usr/bin/env bash
# Succeeds when this machine runs 32-bit Windows programs under Wine: its
# kernel, or the emulator it hands them to, must run 32-bit x86 programs,
# which 32-bit Wine itself is, and must reserve address space as Wine asks
# (an emulator that does not makes each Wine process take a minute to start,
# and some crash). With EMULATOR (a qemu-i386), asks that emulator instead.
#   can-run-32bit.sh [EMULATOR]
set -euo pipefail
[ $# -le 1 ] || { echo "usage: $0 [EMULATOR]" >&2; exit 2; }
emulator=()
[ $# -eq 0 ] || emulator=("$1")
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
gcc -m32 -O2 -ffreestanding -fno-pic -fno-stack-protector -nostdlib -static \
    -o "$scratch/fixed-noreplace" "$here/fixed-noreplace.c"
"${emulator[@]}" "$scratch/fixed-noreplace" 2>/dev/null
"${emulator[@]}" /usr/lib/wine/wine --version >/dev/null 2>&1
