#!/usr/bin/env bash
# Runs a Windows program under Wine: wine.sh PREFIX PROGRAM [ARGS...]
# With QUILLMERE_DISPLAY_FILE naming the display file of tools/xvfb.sh, the
# program runs on that display. QUILLMERE_WINE_BITS=32 runs it with the 32-bit
# loader (a 32-bit program), else the 64-bit one.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
    exit 2
fi
export WINEPREFIX="$1"
shift
if [ -n "${QUILLMERE_DISPLAY_FILE:-}" ]; then
    DISPLAY=":$(cat "$QUILLMERE_DISPLAY_FILE")"
    export DISPLAY
fi
export WINEDEBUG=-all
export WINESERVER=/usr/lib/wine/wineserver
# No Mono or Gecko: nothing here needs them, and their installers would prompt.
export WINEDLLOVERRIDES="mscoree,mshtml="
loader=/usr/lib/wine/wine64
[ "${QUILLMERE_WINE_BITS:-64}" != 32 ] || loader=/usr/lib/wine/wine
# Root reads any folder whatever its permissions, which no user of the
# program can: the programs under test run without that power, as a user's do.
if [ "$(id -u)" = 0 ]; then
    exec setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search \
        "$loader" "$@"
fi
exec "$loader" "$@"
