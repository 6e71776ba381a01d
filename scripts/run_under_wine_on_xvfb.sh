#!/usr/bin/env bash
# run_under_wine_on_xvfb.sh <prefix> <program.exe> [<argument>...]: runs a Windows program that
# opens windows under Wine, on an X server of its own (scripts/run_on_xvfb.sh), in the Wine prefix
# <prefix> (made on first use, as scripts/run_under_wine.sh makes one), and gives back its exit
# status.
#
# Wine's programs reach the display their Wine server's first programs were started on, so the
# prefix's server is started here, with this display, and stopped by the end: a prefix serves
# one such run at a time (the tests that use one hold a CTest resource lock on it).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${OV_WINE_DISPLAY_OWN:-}" ]; then
    exec "$here/run_on_xvfb.sh" env OV_WINE_DISPLAY_OWN=1 "$0" "$@"
fi
unset OV_WINE_DISPLAY_OWN
prefix="$1"

# Stops the prefix's server and every Wine program of it, and waits until they have gone.
stop_wine() {
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" wineserver -w >/dev/null 2>&1 || true
}

# A server left by an earlier run would serve another display.
stop_wine
status=0
"$here/run_under_wine.sh" "$@" || status=$?
stop_wine
exit "$status"
