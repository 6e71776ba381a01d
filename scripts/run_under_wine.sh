#!/usr/bin/env bash
# run_under_wine.sh <prefix> <program.exe> [<argument>...]: runs a Windows program under Wine in
# the Wine prefix <prefix> (the build's own, build-windows/wine-prefix) and gives back its exit
# status. It is the Windows build's CMAKE_CROSSCOMPILING_EMULATOR, through which ctest runs the
# tests and gtest_discover_tests lists them.
#
# The prefix is made on first use (wineboot), with Wine's X11 driver unmanaged: with no window
# manager, as on Xvfb, every window close otherwise stalls about two seconds. Wine offers to
# download neither its .NET runtime nor its HTML engine, which nothing here uses.
#
# Wine's server and its background programs (services.exe, winedevice.exe...) outlive the
# program that first needs them. Started by a test, they would hold its output pipe open and
# ctest would wait for them: so they are started here first, under a lock, with their output to
# /dev/null, the server staying for a minute after its last program. The program then only joins
# them. A listing of gtest's tests comes back with Unix line ends, which CMake's parser expects.
set -euo pipefail
prefix="$1"
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Runs once the lock is held; nothing started here may inherit the lock's descriptor.
prepare() {
    if [ ! -e "$prefix/.ready" ]; then
        rm -rf "$prefix"
        wineboot -i 9>&-
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f 9>&-
        wineserver -w 9>&-
        touch "$prefix/.ready"
    fi
    # wineserver exits with 2, starting nothing, when the prefix's server already runs.
    if wineserver -p60 9>&-; then
        wine cmd /c exit 9>&-
    fi
}

mkdir -p "$(dirname "$prefix")"
{
    flock 9
    prepare
} 9>"$prefix.lock" </dev/null >/dev/null 2>&1

for argument in "$@"; do
    if [ "$argument" = --gtest_list_tests ]; then
        wine "$@" | tr -d '\r'
        exit "${PIPESTATUS[0]}"
    fi
done
exec wine "$@"
