#!/usr/bin/env python3
"""Measures the Windows tool against the bare Win32 program under the same Wine, on the X
display in DISPLAY; bench/windows/compare_wine.sh starts the X server and calls this.

Usage: compare_wine.py <wine prefix> <tool.exe> <bare.exe> <rounds> <seconds>

The two run one after the other, ROUNDS times each, interleaved, each alone on the display and
in the prefix, with the prefix's Wine server and its own programs (the desktop, services...)
already running. For each run, and as medians with the median ratio tool/bare:
  - CPU of the program's process (every thread), as a share of one core, over SECONDS after a
    2 s settle (per-thread schedstat);
  - CPU of Wine's own processes meanwhile (the server, the desktop and the services of the
    prefix), which serve the program's window;
  - exec to the window mapped with its first stars: from just before `wine program.exe` to the
    moment the X server's picture area first holds a star (DAMAGE reports every change); from
    that run and from five more starts of each per round, ended at their first frame.
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import compare  # noqa: E402  the per-thread CPU snapshot and the ratio

CLIENT_W, CLIENT_H = 328, 196
PICTURE_W, PICTURE_H = 318, 95
PICTURE_IN_CLIENT = 5  # both pictures sit at (4, 4) inside a one-pixel border
TITLES = {"tool": "Ostrevane - Language Selector *Multi 5*", "bare": "Bare Win32 frame"}
SETTLE_S = 2.0
EXTRA_STARTS = 5
START_TIMEOUT_S = 60.0 * float(os.environ.get("OV_TEST_TIME_SCALE") or 1)


def wine_env(prefix):
    return dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                WINEDLLOVERRIDES="mscoree,mshtml=")


def picture_area(window):
    """Where the picture lies in a Wine window without a window manager: the X window is the
    whole Windows window, its frame drawn by Wine, so the client area is inside that frame."""
    geometry = window.get_geometry()
    border = (geometry.width - CLIENT_W) // 2
    top = geometry.height - CLIENT_H - border
    return border + PICTURE_IN_CLIENT, top + PICTURE_IN_CLIENT


def has_stars(window, x, y):
    data = window.get_image(x, y, PICTURE_W, PICTURE_H, X.ZPixmap, 0xFFFFFFFF).data
    return any(data[channel::4].strip(b"\0") for channel in range(3))


def start_and_time_first_frame(prefix, program, title):
    """Starts the program; returns (process, ms from just before its exec to its first stars on
    screen). Every window mapped on the root is looked at for the title; after each change of
    the screen the picture area is read back."""
    disp = display.Display()
    root = disp.screen().root
    disp.damage_query_version()
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    damage_id = root.damage_create(damage.DamageReportRawRectangles)
    disp.sync()
    try:
        start = time.monotonic()
        process = subprocess.Popen(["wine", program], env=wine_env(prefix),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        mapped = []
        window = area = None
        while time.monotonic() - start < START_TIMEOUT_S:
            if disp.pending_events() == 0:
                select.select([disp.fileno()], [], [], 0.05)
            while disp.pending_events():
                event = disp.next_event()
                if event.type == X.MapNotify:
                    mapped.append(event.window)
            if window is None:
                for candidate in mapped:
                    try:
                        if candidate.get_wm_name() == title:
                            window, area = candidate, picture_area(candidate)
                    except Exception:  # gone meanwhile
                        pass
            if window is not None and has_stars(window, *area):
                return process, window, (time.monotonic() - start) * 1000
            if process.poll() is not None:
                sys.exit(f"{program} ended before its first frame ({process.returncode})")
        process.kill()
        sys.exit(f"{program}: no frame on screen within {START_TIMEOUT_S:.0f} s")
    finally:
        disp.damage_destroy(damage_id)
        disp.close()


def wine_processes(prefix, program_pid):
    """The prefix's own Wine processes besides the program: the server and the programs that
    run with the prefix in their environment."""
    found = []
    marker = f"WINEPREFIX={prefix}".encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == program_pid:
            continue
        try:
            with open(f"/proc/{entry}/comm") as comm:
                name = comm.read().strip()
            with open(f"/proc/{entry}/environ", "rb") as environ:
                ours = marker in environ.read().split(b"\0")
        except (FileNotFoundError, PermissionError, ProcessLookupError):
            continue
        if ours or name == "wineserver":
            found.append(int(entry))
    return found


def cpu_ns(pid):
    return sum(cpu for _, cpu, _ in compare.snapshot(pid).values())


def stop(process, window):
    """Asks the window to close, as its close box does; kills the program if it does not go."""
    disp = display.Display()
    try:
        protocols = disp.intern_atom("WM_PROTOCOLS")
        delete = disp.intern_atom("WM_DELETE_WINDOW")
        target = disp.create_resource_object("window", window.id)
        from Xlib import protocol
        event = protocol.event.ClientMessage(window=target, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        target.send_event(event, event_mask=X.NoEventMask)
        disp.flush()
    except Exception:  # the window went already
        pass
    finally:
        disp.close()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure(prefix, program, title, seconds):
    process, window, start_ms = start_and_time_first_frame(prefix, program, title)
    try:
        time.sleep(SETTLE_S)
        helpers = wine_processes(prefix, process.pid)
        t0 = time.monotonic()
        before = cpu_ns(process.pid), sum(cpu_ns(p) for p in helpers)
        time.sleep(seconds)
        after = cpu_ns(process.pid), sum(cpu_ns(p) for p in helpers)
        wall = time.monotonic() - t0
    finally:
        stop(process, window)
    share = [100 * (a - b) / 1e9 / wall for a, b in zip(after, before)]
    return {"start_ms": start_ms, "cpu": share[0], "wine_cpu": share[1]}


def time_start(prefix, program, title):
    process, window, start_ms = start_and_time_first_frame(prefix, program, title)
    stop(process, window)
    return start_ms


def main():
    prefix, tool, bare, rounds, seconds = sys.argv[1:6]
    rounds, seconds = int(rounds), float(seconds)
    programs = {"tool": tool, "bare": bare}
    for kind, program in programs.items():
        print(f"{kind}: {program}, {os.path.getsize(program) / 1e6:.2f} MB")
    runs = {"tool": [], "bare": []}
    starts = {"tool": [], "bare": []}
    for number in range(1, rounds + 1):
        order = ("tool", "bare") if number % 2 else ("bare", "tool")
        for kind in order:
            run = measure(prefix, programs[kind], TITLES[kind], seconds)
            runs[kind].append(run)
            starts[kind].append(run["start_ms"])
            print(f"round {number} {kind:4}: start {run['start_ms']:6.1f} ms, CPU "
                  f"{run['cpu']:5.2f} %, Wine's processes {run['wine_cpu']:5.2f} %", flush=True)
        for _ in range(EXTRA_STARTS):
            for kind in order:
                starts[kind].append(time_start(prefix, programs[kind], TITLES[kind]))
        extra = {k: " ".join(f"{ms:.0f}" for ms in starts[k][-EXTRA_STARTS:]) for k in order}
        print(f"round {number} more starts, ms: tool {extra['tool']}; bare {extra['bare']}",
              flush=True)

    print(f"\nmedians over {rounds} interleaved rounds of {seconds:.0f} s each:")
    print(f"{'':44}{'tool':>10}{'bare':>10}{'tool/bare':>11}")

    def row(label, tool_values, bare_values, unit="{:10.2f}"):
        ratios = [compare.ratio(t, b) for t, b in zip(tool_values, bare_values)]
        print(f"{label:44}" + unit.format(statistics.median(tool_values)) +
              unit.format(statistics.median(bare_values)) + f"{statistics.median(ratios):11.2f}")

    row("CPU of the program, % of one core", [r["cpu"] for r in runs["tool"]],
        [r["cpu"] for r in runs["bare"]])
    row("CPU of Wine's processes, % of one core", [r["wine_cpu"] for r in runs["tool"]],
        [r["wine_cpu"] for r in runs["bare"]])
    row("CPU of both, % of one core", [r["cpu"] + r["wine_cpu"] for r in runs["tool"]],
        [r["cpu"] + r["wine_cpu"] for r in runs["bare"]])
    row(f"exec to first stars, ms ({len(starts['tool'])} runs)", starts["tool"], starts["bare"],
        "{:10.1f}")


if __name__ == "__main__":
    main()
