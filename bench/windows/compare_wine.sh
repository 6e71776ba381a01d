#!/usr/bin/env bash
# Runs the Windows tool and the bare Win32 program (bench/windows/bare_win32.cpp: the same star
# pass, logo blend and refresh at the same pacing, and nothing else) under the same Wine, one
# after the other, ROUNDS times each, interleaved, on an X server of their own, and prints for
# each run and as medians with the median ratio tool/bare: the CPU of the program's process and
# of Wine's own processes meanwhile, as shares of one core over SECONDS after a 2 s settle, and
# the time from exec to the window mapped with its first stars (see compare_wine.py). With the
# defaults (4 rounds of 10 s) a run takes about two minutes.
#
# Usage: bench/windows/compare_wine.sh [ROUNDS] [SECONDS]
# The programs come from build-windows/ (override with OV_TOOL and OV_BARE); the Wine prefix is
# the one the window tests use (OV_WINE_PREFIX), whose server this starts with its display and
# stops at the end: run it while no Windows test runs.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${OV_TOOL:-$root/build-windows/app/ostrevane-language.exe}"
bare="${OV_BARE:-$root/build-windows/bench/windows/bare_win32.exe}"
prefix="${OV_WINE_PREFIX:-$root/build-windows/wine-prefix-windows}"
for program in "$tool" "$bare"; do
    [ -f "$program" ] || { echo "no program at $program: build the windows preset first" >&2; exit 1; }
done

if [ -z "${OV_BENCH_DISPLAY_OWN:-}" ]; then
    exec "$root/scripts/run_on_xvfb.sh" env OV_BENCH_DISPLAY_OWN=1 "$0" "$@"
fi
export WINEPREFIX="$prefix"
stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}
trap stop_wine EXIT
# The prefix's server and its programs, started with this display before the first program
# (scripts/run_under_wine.sh makes the prefix if need be).
stop_wine
"$root/scripts/run_under_wine.sh" "$prefix" cmd /c exit
# Debian's own python3, where python3-xlib is installed (another python3 may come first on PATH).
/usr/bin/python3 "$root/bench/windows/compare_wine.py" "$prefix" "$tool" "$bare" "${1:-4}" \
    "${2:-10}"
