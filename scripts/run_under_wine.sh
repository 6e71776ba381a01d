#!/usr/bin/env bash
# run_under_wine.sh <prefix> <program.exe> [<argument>...]: runs a Windows program under Wine in
# the Wine prefix <prefix> (the build's own, build-windows/wine-prefix) and gives back its exit
# status. It is the Windows build's CMAKE_CROSSCOMPILING_EMULATOR, through which ctest runs the
# tests and gtest_discover_tests lists them.
#
# The prefix is made on first use (wineboot), with Wine's X11 driver unmanaged: with no window
# manager, as on Xvfb, every window close otherwise stalls about two seconds. Wine offers to
# download neither its .NET runtime nor its HTML engine, which nothing here uses. Overrides the
# caller sets (a test turning Wine's sound drivers off, say) are the program's alone.
#
# Wine's server and its background programs (services.exe, winedevice.exe...) outlive the
# program that first needs them. Started by a test, they would hold its output pipe open and
# ctest would wait for them: so they are started here first, under a lock, with their output to
# /dev/null, the server staying for a minute after its last program. The program then only joins
# them. A listing of gtest's tests comes back with Unix line ends, which CMake's parser expects.
set -euo pipefail
prefix="$1"
shift
program_overrides="${WINEDLLOVERRIDES:-}"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix, its messages kept in <prefix>.log.
# wineserver -w waits until every program wineboot started has ended. Run as a condition, where
# errexit does not apply: each step needs the one before.
make_prefix() {
    rm -rf "$prefix" &&
        wineboot -i &&
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
        wineserver -w &&
        touch "$prefix/.ready"
}

# Runs once the lock is held; nothing started here may inherit the lock's descriptor.
prepare() {
    if [ ! -e "$prefix/.ready" ] && ! make_prefix >"$prefix.log" 2>&1 9>&-; then
        echo "$0: could not make the Wine prefix $prefix:" >&2
        cat "$prefix.log" >&2
        exit 1
    fi
    # wineserver exits with 2, starting nothing, when the prefix's server already runs.
    if wineserver -p60 >/dev/null 2>&1 9>&-; then
        wine cmd /c exit >/dev/null 2>&1 9>&-
    fi
}

mkdir -p "$(dirname "$prefix")"
{
    flock 9
    prepare
} 9>"$prefix.lock" </dev/null
WINEDLLOVERRIDES+="${program_overrides:+;$program_overrides}"

for argument in "$@"; do
    if [ "$argument" = --gtest_list_tests ]; then
        wine "$@" | tr -d '\r'
        exit "${PIPESTATUS[0]}"
    fi
done
exec wine "$@"
