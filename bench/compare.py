#!/usr/bin/env python3
"""Measures the tool against the floor program on the X display in DISPLAY; bench/compare.sh
starts the X server and calls this. See compare.sh for what is printed.

Usage: compare.py <tool> <floor> <rounds> <seconds>
       compare.py --rss <minutes> <tool> <floor>
"""
import math
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

# The picture area, and where it lies inside each program's window: the floor's fills it, the
# tool's sits inside a 1-pixel border, and the area looked at lies inside the focus cue one pixel
# inside that, which shows from the window's activation on, before the first frame. Either side
# may be a build of the tool (OV_TOOL, OV_FLOOR), so the offset follows the program, not its side.
PICTURE_W, PICTURE_H = 314, 91
FLOOR_PROGRAM = "floor_program"


def picture_offset(program):
    return (2, 2) if os.path.basename(program) == FLOOR_PROGRAM else (7, 7)
SETTLE_S = 2.0
# Start-up varies far more from one start to the next than CPU does over seconds: each round
# also starts each program this many more times, ended at its first frame.
EXTRA_STARTS = 5
START_TIMEOUT_S = 20.0


def picture_shown(root, x, y):
    data = root.get_image(x, y, PICTURE_W, PICTURE_H, X.ZPixmap, 0xFFFFFFFF).data
    # 32 bits a pixel: blue, green, red and an unused byte. The picture starts black; the first
    # star pass plots 400 stars whose channels are 0 or 1, nearly all of them not black.
    return any(data[channel::4].strip(b"\0") for channel in range(3))


def start_and_time_first_frame(command, offset):
    """Starts command; returns (process, ms from just before its exec to its first frame on
    screen). The X server reports every change of the screen (DAMAGE on the root window); after
    each report the picture area is read back."""
    disp = display.Display()
    root = disp.screen().root
    disp.damage_query_version()
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    damage_id = root.damage_create(damage.DamageReportRawRectangles)
    disp.sync()
    try:
        start = time.monotonic()
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        area = None
        while time.monotonic() - start < START_TIMEOUT_S:
            if disp.pending_events() == 0:
                select.select([disp.fileno()], [], [], 0.05)
            while disp.pending_events():
                event = disp.next_event()
                if area is None and event.type == X.MapNotify and not event.override:
                    origin = event.window.translate_coords(root, 0, 0)
                    area = (offset[0] - origin.x, offset[1] - origin.y)
                if area is not None and picture_shown(root, *area):
                    return process, (time.monotonic() - start) * 1000
            if process.poll() is not None:
                sys.exit(f"{command[0]} ended before its first frame ({process.returncode})")
        process.kill()
        sys.exit(f"{command[0]}: no frame on screen within {START_TIMEOUT_S:.0f} s")
    finally:
        disp.damage_destroy(damage_id)
        disp.close()


def read_field(path, name):
    with open(path) as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def memory_mb(pid):
    """What the process holds now, in MB, read at one moment from /proc/PID/smaps_rollup: Rss,
    every page resident in its mappings, page cache included; Pss, the same with each page
    shared with other processes divided among them; Anonymous, the pages no file backs (heap,
    stacks, written data), which only this process holds and which the kernel cannot simply
    drop."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss", "Anonymous"):
                fields[name] = int(rest.split()[0]) / 1024
    return {"rss_mb": fields["Rss"], "pss_mb": fields["Pss"], "anon_mb": fields["Anonymous"]}


def snapshot(pid):
    """Per thread: name, CPU time in ns, voluntary context switches (the times it went to
    sleep, so the times it was woken)."""
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        base = f"/proc/{pid}/task/{tid}"
        try:
            with open(f"{base}/comm") as comm:
                name = "main" if tid == str(pid) else comm.read().strip()
            with open(f"{base}/schedstat") as schedstat:
                cpu_ns = int(schedstat.read().split()[0])
            switches = read_field(f"{base}/status", "voluntary_ctxt_switches")
        except (FileNotFoundError, ProcessLookupError):
            continue  # the thread ended meanwhile
        threads[tid] = (name, cpu_ns, switches)
    return threads


def measure(command, seconds):
    process, start_ms = start_and_time_first_frame(command, picture_offset(command[0]))
    try:
        time.sleep(SETTLE_S)
        t0, before = time.monotonic(), snapshot(process.pid)
        time.sleep(seconds)
        t1, after = time.monotonic(), snapshot(process.pid)
        memory = memory_mb(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()
    wall = t1 - t0
    cpu_ns = 0
    wakeups = {}
    for tid, (name, cpu, switches) in after.items():
        old = before.get(tid, (name, 0, 0))
        cpu_ns += cpu - old[1]
        wakeups[name] = wakeups.get(name, 0.0) + (switches - old[2]) / wall
    return {"start_ms": start_ms, "cpu": 100 * cpu_ns / 1e9 / wall, "wakeups": wakeups, **memory}


def time_start(command):
    process, start_ms = start_and_time_first_frame(command, picture_offset(command[0]))
    process.send_signal(signal.SIGTERM)
    process.wait()
    return start_ms


def describe(run):
    threads = ", ".join(f"{name} {rate:.0f}" for name, rate in sorted(run["wakeups"].items()))
    return (f"start {run['start_ms']:6.1f} ms, CPU {run['cpu']:5.2f} %, "
            f"RSS {run['rss_mb']:5.1f} MB, Pss {run['pss_mb']:5.1f} MB, "
            f"Anonymous {run['anon_mb']:5.2f} MB, wake-ups/s: {threads}")


def ratio(a, b):
    if b:
        return a / b
    return 1.0 if a == b else float("inf")


def compare(tool, floor, rounds, seconds):
    commands = {"tool": [tool], "floor": [floor]}
    runs = {"tool": [], "floor": []}
    starts = {"tool": [], "floor": []}
    for round_number in range(1, rounds + 1):
        # Alternate which goes first, so neither always runs on the warmer machine.
        order = ("tool", "floor") if round_number % 2 else ("floor", "tool")
        for kind in order:
            run = measure(commands[kind], seconds)
            runs[kind].append(run)
            starts[kind].append(run["start_ms"])
            print(f"round {round_number} {kind:5}: {describe(run)}", flush=True)
        for _ in range(EXTRA_STARTS):
            for kind in order:
                starts[kind].append(time_start(commands[kind]))
        extra = {kind: " ".join(f"{ms:.1f}" for ms in starts[kind][-EXTRA_STARTS:])
                 for kind in order}
        print(f"round {round_number} more starts, ms: tool {extra['tool']}; "
              f"floor {extra['floor']}", flush=True)

    print(f"\nmedians over {rounds} interleaved rounds of {seconds:.0f} s each:")
    print(f"{'':34}{'tool':>10}{'floor':>10}{'tool/floor':>12}")

    def row(label, value, unit_format="{:10.2f}"):
        tool_values = [value(r) for r in runs["tool"]]
        floor_values = [value(r) for r in runs["floor"]]
        paired(label, tool_values, floor_values, unit_format)

    def paired(label, tool_values, floor_values, unit_format):
        ratios = [ratio(t, f) for t, f in zip(tool_values, floor_values)]
        middle = statistics.median(ratios) if ratios else float("nan")
        shown = f"{middle:12.2f}" if math.isfinite(middle) else f"{'-':>12}"
        print(f"{label:34}" + unit_format.format(statistics.median(tool_values)) +
              unit_format.format(statistics.median(floor_values)) + shown)

    row("CPU, % of one core", lambda r: r["cpu"])
    paired(f"exec to first frame, ms ({len(starts['tool'])} runs)", starts["tool"],
           starts["floor"], "{:10.1f}")
    row("RSS, MB", lambda r: r["rss_mb"], "{:10.1f}")
    row("Pss, MB", lambda r: r["pss_mb"], "{:10.1f}")
    row("Anonymous, MB", lambda r: r["anon_mb"], "{:10.2f}")
    names = sorted({name for kind in runs for r in runs[kind] for name in r["wakeups"]},
                   key=lambda n: (n != "main", n))
    for name in names:
        row(f"wake-ups/s, {name}"[:33], lambda r, n=name: r["wakeups"].get(n, 0.0), "{:10.1f}")


def memory_over_time(minutes, tool, floor):
    """Both programs side by side for the given minutes; the memory of each once a minute, in MB,
    with the ratio tool/floor of Anonymous."""
    processes = {kind: start_and_time_first_frame([command], picture_offset(command))[0]
                 for kind, command in (("tool", tool), ("floor", floor))}
    try:
        print(f"{'':6}{'tool, MB':>24}{'floor, MB':>24}", flush=True)
        heads = f"{'RSS':>8}{'Pss':>8}{'Anon':>8}"
        print(f"{'minute':>6}{heads}{heads}{'Anon tool/floor':>17}", flush=True)
        for minute in range(minutes + 1):
            if minute:
                time.sleep(60)
            sizes = [memory_mb(p.pid) for p in processes.values()]
            columns = "".join(f"{m['rss_mb']:8.1f}{m['pss_mb']:8.1f}{m['anon_mb']:8.2f}"
                              for m in sizes)
            anon = ratio(sizes[0]["anon_mb"], sizes[1]["anon_mb"])
            print(f"{minute:6}{columns}{anon:17.2f}", flush=True)
    finally:
        for process in processes.values():
            process.send_signal(signal.SIGTERM)
            process.wait()


def main():
    if sys.argv[1] == "--rss":
        memory_over_time(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    else:
        compare(sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))


if __name__ == "__main__":
    main()
