#!/usr/bin/env bash
# Succeeds when this machine runs 32-bit Windows programs under Wine: its
# kernel must run 32-bit x86 programs, which 32-bit Wine itself is.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
/usr/lib/wine/wine --version >/dev/null 2>&1
