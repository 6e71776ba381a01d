#!/usr/bin/env bash
# Runs the real program on a virtual X server and prints the CPU use of each of its threads as a
# share of one core, over a window that starts 2 s after the program's window showed (start-up's
# own work is not measured). The window's thread (the one whose id is the process id) runs the
# frame loop: the stars, the logo and the event pump.
#
# Usage: bench/logo/thread_cpu.sh [path/to/ostrevane-language] [seconds]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
binary="${1:-$root/build/app/ostrevane-language}"
seconds="${2:-10}"

if [ -z "${OV_THREAD_CPU_INNER:-}" ]; then
    [ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }
    export OV_THREAD_CPU_INNER=1
    exec "$root/scripts/run_on_xvfb.sh" "$0" "$binary" "$seconds"
fi

export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
source "$root/bench/window_shown.sh"
"$binary" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wait_for_window "$pid"
sleep 2

# utime + stime of every thread, "tid name ticks" per line.
snapshot() {
    for stat in /proc/"$pid"/task/*/stat; do
        awk '{ line = $0; sub(/^.*\) /, "", line); split(line, f, " ");
               match($0, /\(.*\)/); name = substr($0, RSTART + 1, RLENGTH - 2);
               gsub(/ /, "_", name); print $1, name, f[12] + f[13] }' "$stat"
    done
}

t0="$(date +%s.%N)"
snapshot >"/tmp/thread_cpu.$$.0"
sleep "$seconds"
snapshot >"/tmp/thread_cpu.$$.1"
t1="$(date +%s.%N)"

awk -v wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v hz="$(getconf CLK_TCK)" -v pid="$pid" '
    NR == FNR { before[$1] = $3; next }
    { used = $3 - before[$1]; total += used
      printf "thread %s %-16s %6.2f %% of one core%s\n", $1, $2, 100 * used / hz / wall,
             ($1 == pid ? "  (window thread: frame loop)" : "") }
    END { printf "process total        %6.2f %% of one core over %.2f s\n", 100 * total / hz / wall, wall }
' "/tmp/thread_cpu.$$.0" "/tmp/thread_cpu.$$.1"
rm -f "/tmp/thread_cpu.$$.0" "/tmp/thread_cpu.$$.1"
