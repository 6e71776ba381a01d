#!/usr/bin/env bash
# Runs the tool and the floor program (bench/floor/: the same star pass on a 318 x 95 picture at
# 64 frames a second and the same tune through the same player, in a bare Qt widget) one after
# the other, ROUNDS times each, interleaved, under one virtual X server, and prints for each run
# and as medians with the median ratio tool/floor:
#   - CPU: the time all threads spent on a CPU, as a share of one core, over SECONDS after a
#     2 s settle (per-thread schedstat, in nanoseconds);
#   - wake-ups per second of every thread: its voluntary context switches, each a sleep ended
#     by a wake-up ("main" is the window's thread);
#   - memory at the end of the window, from /proc/PID/smaps_rollup: RSS, Pss (shared pages
#     divided among the processes that map them) and Anonymous (heap, stacks and written data,
#     which only this process holds; the page cache in RSS is the kernel's to drop);
#   - exec to first frame on screen: from just before the exec to the moment the X server's
#     picture area first holds a star (the server reports every change through DAMAGE); from
#     that run and from five more starts of each per round, ended at their first frame.
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER names another; the player still mixes
# in real time. With the defaults (4 rounds of 10 s) a run takes about two minutes.
#
# Usage: bench/compare.sh [ROUNDS] [SECONDS]
#        bench/compare.sh --rss MINUTES    both side by side, RSS, Pss and Anonymous once a
#                                          minute
# The programs are taken from build/ (override with OV_TOOL and OV_FLOOR; OV_FLOOR may name a
# second build of the tool, to measure what a change buys).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
tool="${OV_TOOL:-$root/build/app/ostrevane-language}"
floor="${OV_FLOOR:-$root/build/bench/floor/floor_program}"
for program in "$tool" "$floor"; do
    [ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
done

if [ "${1:-}" = "--rss" ]; then
    args=(--rss "${2:-10}" "$tool" "$floor")
else
    args=("$tool" "$floor" "${1:-4}" "${2:-10}")
fi

# One X server for all runs, stopped by its process id.
displayfd="$(mktemp)"
Xvfb -displayfd 4 -screen 0 800x600x24 -nolisten tcp -noreset 4>"$displayfd" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$displayfd"' EXIT
for _ in $(seq $((600 * ${OV_TEST_TIME_SCALE:-1}))); do
    [ -s "$displayfd" ] && break
    sleep 0.1
done
[ -s "$displayfd" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$displayfd")"

export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Debian's own python3, where python3-xlib is installed (another python3 may come first on PATH).
/usr/bin/python3 "$root/bench/compare.py" "${args[@]}"
