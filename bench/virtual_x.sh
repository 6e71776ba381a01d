# Sourced by the benchmark scripts: start_virtual_x <scratch folder> starts an X server of the
# script's own and points DISPLAY at it; stop_virtual_x stops it by its PID.
#
# Xvfb picks a free display itself and names it on a file descriptor once it accepts connections
# (-displayfd), so no display number is raced for with other servers on the machine and no
# signal handshake is waited on. The server is the script's own whether or not it already runs
# under xvfb-run or on some other display.

start_virtual_x() {
    local dir="$1"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    local tries=0
    until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$tries" -ge 1200 ]; then
            echo "Xvfb did not start" >&2
            cat "$dir/xvfb.log" >&2
            return 1
        fi
        tries=$((tries + 1))
        sleep 0.05
    done
    export DISPLAY=":$(cat "$dir/display")"
    # No cookie: a server started without one takes local clients, and an empty authority file
    # keeps a cookie meant for another server from being offered to this one.
    : >"$dir/Xauthority"
    export XAUTHORITY="$dir/Xauthority"
}

stop_virtual_x() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
