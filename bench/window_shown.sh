# Sourced by the benchmark scripts. wait_for_window <pid>: returns once the program <pid> shows
# its window on the X display in DISPLAY, so that a measurement starts from a program that is up
# however long the machine took to start it; fails when the program ends first, or after a
# generous bound (60 s, times OV_TEST_TIME_SCALE) when no window ever comes.
wait_for_window() {
    local pid="$1" title="^Ostrevane - Language Selector \*Multi 5\*\$"
    local tries=$((1200 * ${OV_TEST_TIME_SCALE:-1}))
    for ((i = 0; i < tries; i++)); do
        if xdotool search --onlyvisible --pid "$pid" --name "$title" >/dev/null 2>&1; then
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before its window showed" >&2
            return 1
        fi
        sleep 0.05
    done
    echo "no window from the program within $((tries / 20)) s" >&2
    return 1
}
