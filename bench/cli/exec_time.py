#!/usr/bin/python3
"""Time from exec to exit of `--get` and `--set`, against references run in the same rounds:
/bin/true (what starting any process costs here), a bare QCoreApplication (what Qt costs), and
the same linked with Qt's widgets, as the program is.
The rounds interleave the commands so that a busy moment of the shared machine hits them all.

Usage: bench/cli/exec_time.py [build folder] [rounds]"""

import os
import statistics
import sys
import tempfile
import time

TARGET_MS = 25.0


def run_once(argv, env):
    """Milliseconds from spawning argv to reaping it, and the CPU milliseconds it used, with
    its output thrown away."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        started = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=[
            (os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
        _, status, usage = os.wait4(pid, 0)
        elapsed = (time.perf_counter_ns() - started) / 1e6
    finally:
        os.close(devnull)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s exited with %d" % (" ".join(argv), code))
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    program = os.path.join(build, "app", "ostrevane-language")
    bare = os.path.join(build, "bench", "cli", "bare_core_app")
    linked = os.path.join(build, "bench", "cli", "bare_linked_app")
    with tempfile.TemporaryDirectory(prefix="ov-bench-") as root:
        bin_folder = os.path.join(root, "Ostrevane", "bin")
        os.makedirs(bin_folder)
        with open(os.path.join(bin_folder, "OV3Init.ini"), "wb") as f:
            f.write(b"; settings\r\n[VIDEO]\r\nWidth=1024\r\n[OV3_INIT]\r\nLanguage=English\r\n")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["ProgramFiles"] = root
        commands = {
            "/bin/true": ["/bin/true"],
            "bare QCoreApplication": [bare],
            "the same, linking Qt Widgets": [linked],
            "--get": [program, "--get"],
            "--set German": [program, "--set", "German"],
            "--set French": [program, "--set", "French"],
        }
        times = {name: [] for name in commands}
        cpu = {name: [] for name in commands}
        for name, argv in commands.items():  # warm the page cache first
            run_once(argv, env)
        for _ in range(rounds):
            for name, argv in commands.items():
                wall, used = run_once(argv, env)
                times[name].append(wall)
                cpu[name].append(used)
    print("%d rounds, ms             exec to exit: median     p90   - /bin/true   CPU: median"
          % rounds)
    base = statistics.median(times["/bin/true"])
    for name, values in times.items():
        median = statistics.median(values)
        p90 = statistics.quantiles(values, n=10)[-1]
        print("  %-26s %14.2f %8.2f %12.2f %12.2f"
              % (name, median, p90, median - base, statistics.median(cpu[name])))
    bare_median = statistics.median(times["bare QCoreApplication"])
    for name in ("--get", "--set German"):
        median = statistics.median(times[name])
        print("%s: median %.2f ms (target < %.0f ms: %s), %.2f x a bare QCoreApplication"
              % (name, median, TARGET_MS, "met" if median < TARGET_MS else "MISSED",
                 median / bare_median))


if __name__ == "__main__":
    main()
