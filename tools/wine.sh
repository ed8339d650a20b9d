#!/bin/sh
# Runs a Windows program under Wine: wine.sh PREFIX PROGRAM [ARGS...]
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
export WINESERVER=/usr/lib/wine/wineserver
# No Mono or Gecko: nothing here needs them, and their installers would prompt.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
