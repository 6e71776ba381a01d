#!/usr/bin/env bash
# Runs the real program on a virtual X server of its own for 10 s and prints its frame rate and
# its CPU use as a share of one core. Runs alike from a desktop, a console or under xvfb-run.
#
# Usage: bench/stars/fps_cpu.sh [path/to/ostrevane-language] [seconds]
#
# Frames: each frame ends with one refresh of the picture area, which goes to the X server in one
# or two writes on the X socket, within well under a millisecond; the only other regular write is
# xcb's 4-byte sync request. So the program is started under strace, which stops
# it only at writev calls (seccomp filter), and the bursts of writev calls of more than 4 bytes
# made during the measured window (writes less than 4 ms apart belong to one burst) are counted
# as frames. A window that is not redrawn makes none of them; one frame per 1/64 s timer step
# gives about 64.
#
# CPU: utime + stime of the whole process (all threads: the window's thread and the music
# player's) from /proc/<pid>/stat, read at the start and the end of the window, over the
# window's wall time, in a second run without strace. A wait that spun would show close to 100 %.
#
# The window is measured from 2 s after the program's window showed (start-up and the first paint
# are not measured), however long the machine took to show it. Sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise; the player still mixes in real time.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
binary="${1:-$root/build/app/ostrevane-language}"
seconds="${2:-10}"
settle=2

if [ -z "${OV_FPS_INNER:-}" ]; then
    [ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }
    export OV_FPS_INNER=1
    exec "$root/scripts/run_on_xvfb.sh" "$0" "$binary" "$seconds"
fi

export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
source "$root/bench/window_shown.sh"
work="$(mktemp -d)"
trap 'kill "$tracer" 2>/dev/null || true; rm -rf "$work"' EXIT

strace -f --seccomp-bpf -qq -ttt -e trace=writev -e signal=none -o "$work/writes" \
    "$binary" >"$work/out" 2>&1 &
tracer=$!
# The program is strace's child; on a busy machine it may take a while to appear.
pid=
for _ in $(seq 600); do
    pid="$(pgrep -P "$tracer" | head -n 1)" || true
    [ -n "$pid" ] || ! kill -0 "$tracer" 2>/dev/null && break
    sleep 0.05
done
[ -n "$pid" ] || { echo "the program did not start" >&2; cat "$work/out" >&2; exit 1; }
wait_for_window "$pid"
sleep "$settle"

hz="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

t0="$(date +%s.%N)"
sleep "$seconds"
t1="$(date +%s.%N)"
kill "$pid"
wait "$tracer" 2>/dev/null || true

# CPU is measured in a second run without strace, whose stops at every write would add to it.
"$binary" >"$work/out2" 2>&1 &
pid=$!
wait_for_window "$pid"
sleep "$settle"
s0="$(date +%s.%N)"
c0="$(cpu_ticks "$pid")"
sleep "$seconds"
s1="$(date +%s.%N)"
c1="$(cpu_ticks "$pid")"
kill "$pid"
wait "$pid" 2>/dev/null || true

# strace -f lines: "<pid> <time> writev(fd, [...], n) = bytes".
frames="$(awk -v t0="$t0" -v t1="$t1" '
    $3 ~ /^writev\(/ && $2 >= t0 && $2 <= t1 && $NF + 0 > 4 {
        if ($2 - last > 0.004) n++
        last = $2
    }
    END { print n + 0 }' "$work/writes")"

awk -v f="$frames" -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v c0="$c0" -v c1="$c1" \
    -v hz="$hz" 'BEGIN {
    wall = t1 - t0
    printf "window: %.2f s\n", wall
    printf "frames: %d, %.1f frames per second\n", f, f / wall
    printf "CPU: %.2f %% of one core (%d ticks of 1/%d s over %.2f s)\n", \
        100 * (c1 - c0) / hz / (s1 - s0), c1 - c0, hz, s1 - s0
}'
