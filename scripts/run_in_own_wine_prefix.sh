#!/usr/bin/env bash
# run_in_own_wine_prefix.sh <build prefix> <program.exe> [<argument>...]: runs a Windows program
# under Wine in a Wine prefix of its own, for a test that changes what every program of a prefix
# sees: the registry, the drives. The prefix is made for this run from the build's own (made
# first if need be, by run_under_wine.sh): a copy of its registry, its C: drive, Z: for the root
# folder, and a D: drive of its own, an empty folder. Its Wine server is stopped when the program
# ends, and the prefix goes with everything the program left in its registry and on D:. Gives
# back the program's exit status.
set -euo pipefail
build_prefix="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -e "$build_prefix/.ready" ]; then
    "$here/run_under_wine.sh" "$build_prefix" cmd /c exit >/dev/null
fi

own="$(mktemp -d "${TMPDIR:-/tmp}/ov-wine-prefix.XXXXXX")"
export WINEPREFIX="$own/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop() {
    # The prefix's own server, and the background programs it runs, end with it.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$own"
}
trap stop EXIT

mkdir -p "$WINEPREFIX/dosdevices" "$own/drive_d"
# The update stamp tells Wine the prefix is up to date, so it does not run wineboot again.
cp "$build_prefix"/*.reg "$build_prefix/.update-timestamp" "$WINEPREFIX/"
ln -s "$(cd "$build_prefix/drive_c" && pwd)" "$WINEPREFIX/dosdevices/c:"
ln -s "$own/drive_d" "$WINEPREFIX/dosdevices/d:"
ln -s / "$WINEPREFIX/dosdevices/z:"

# As in run_under_wine.sh: the server and Wine's background programs start first, their output
# to /dev/null, so that none holds the test's output open; the server stays until stopped (or ten
# seconds after its last program, should this script be killed).
wineserver -p10 >/dev/null 2>&1
wine cmd /c exit >/dev/null 2>&1 </dev/null

# A listing of gtest's tests comes back with Unix line ends, which CMake's parser expects.
set +e
listing=false
for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && listing=true
done
if $listing; then
    wine "$@" </dev/null | tr -d '\r'
    status="${PIPESTATUS[0]}"
else
    wine "$@" </dev/null
    status=$?
fi
exit "$status"
