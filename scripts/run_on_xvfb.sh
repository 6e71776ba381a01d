#!/usr/bin/env bash
# run_on_xvfb.sh [--screen <W>x<H>x<depth>] <command> [<argument>...]: runs the command on an X
# server of its own (Xvfb, 800x600x24 unless --screen says otherwise) and gives back its exit
# status. The server is stopped by its PID, and waited for, when the command ends.
#
# The server never resets (-noreset). By default an X server resets each time its last client
# leaves, and a client that connects meanwhile is turned away; a test that polls the display with
# short-lived clients (xdotool) while the program starts thus sometimes left the program without
# a display on a busy machine.
#
# The server picks a free display number itself and names it once it takes connections
# (-displayfd), skipping any number whose sockets are still held, where xvfb-run -a guesses one
# from the lock files in /tmp and leaves its server to die after it returns. Nothing here waits
# for a signal from the server either, so it runs alike under xvfb-run or any other X server.
set -euo pipefail

screen=800x600x24
if [ "${1:-}" = --screen ]; then
    screen="$2"
    shift 2
fi

work="$(mktemp -d)"
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT

# The server takes this cookie whatever display it ends up on; clients find it by the number.
export XAUTHORITY="$work/Xauthority"
cookie="$(mcookie)"
xauth -q add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for ((tries = 0; ; tries++)); do
    grep -q '^[0-9][0-9]*$' "$work/display" && break
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 1200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
display=":$(cat "$work/display")"
xauth -q add "$display" . "$cookie"

status=0
DISPLAY="$display" "$@" || status=$?
exit "$status"
