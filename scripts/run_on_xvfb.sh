#!/usr/bin/env bash
# run_on_xvfb.sh <command> [<argument>...]: runs the command on an X server of its own (Xvfb,
# 800 x 600, 24 bits) and gives back its exit status. The server is stopped by its PID, and waited
# for, when the command ends.
#
# The server picks a free display number itself and names it once it takes connections
# (-displayfd), skipping any number whose sockets are still held. xvfb-run -a instead guesses a
# number from the lock files in /tmp and leaves its server to die after it returns; with several
# runs at once on a busy machine, a guess could meet a server still dying that took the socket
# with it, and the program found no display. Nor does anything here wait for a signal from the
# server, so it runs alike under xvfb-run or any other X server.
set -euo pipefail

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
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -auth "$XAUTHORITY" \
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
