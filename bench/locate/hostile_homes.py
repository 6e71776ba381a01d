#!/usr/bin/python3
"""The game search on hostile homes, through the real program: the time and peak resident memory
of `--list-games`, and the time until the window shows, each home against a plain one (a game in
a bottle, nothing else) in the same rounds, so that a busy moment of the shared machine hits them
all. Every home holds that same game, and `--list-games` must list it.

Usage: bench/locate/hostile_homes.py [build folder] [rounds]

The window is timed only where an X display is reachable (run it under scripts/run_on_xvfb.sh);
the target is a window as quick as on the plain home, and a search within 1 s and 64 MB."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

TITLE = "^Ostrevane - Language Selector \\*Multi 5\\*$"
BOTTLE_GAME = ".local/share/bottles/bottles/B/drive_c/Program Files/Ostrevane"
FILE_CAP = 4 * 1024 * 1024  # the launcher files' size cap: each hostile file stays just below


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def plain(home):
    write(os.path.join(home, BOTTLE_GAME, "bin", "OV3Init.ini"),
          b"[OV3_INIT]\r\nLanguage=German\r\n")


def lutris_flow_list(home):
    """One Lutris game file of 4 MB: a game's prefix and program, then a long flow list."""
    plain(home)
    head = b"game:\n  exe: /g/Ostrevane/bin/x.exe\n  prefix: /g/pfx\nsystem:\n  env: ["
    items = b"a, " * ((FILE_CAP - len(head) - 16) // 3)
    write(os.path.join(home, ".config/lutris/games/big.yml"), head + items + b"a]\n")


def heroic_long_prefix(home):
    """A Heroic game file whose winePrefix is a 4 MB path of 2 M parts, under eight names."""
    plain(home)
    folder = os.path.join(home, ".config/heroic/GamesConfig")
    parts = (FILE_CAP - 64) // 2
    write(os.path.join(folder, "big.json"),
          b'{"g": {"winePrefix": "' + b"/a" * parts + b'"}}')
    for i in range(7):
        os.symlink("big.json", os.path.join(folder, "big-%d.json" % i))


def many_proton_prefixes(home):
    """A compatdata of 20 000 Proton prefixes, each as Proton leaves a fresh one."""
    plain(home)
    compatdata = os.path.join(home, ".local/share/Steam/steamapps/compatdata")
    for i in range(20000):
        for programs in ("Program Files", "Program Files (x86)"):
            os.makedirs(os.path.join(compatdata, str(100000 + i), "pfx/drive_c", programs,
                                     "Common Files"))


HOMES = {
    "plain": plain,
    "lutris, 4 MB flow list": lutris_flow_list,
    "heroic, 4 MB winePrefix x8": heroic_long_prefix,
    "compatdata, 20 000 prefixes": many_proton_prefixes,
}


def environment(home):
    env = {k: v for k, v in os.environ.items()
           if k not in ("ProgramFiles", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX")}
    env["HOME"] = home
    env["SDL_AUDIODRIVER"] = "dummy"
    return env


def list_games(program, home):
    """Seconds from spawn to exit of --list-games, its peak resident memory in MB, its output."""
    started = time.perf_counter()
    process = subprocess.Popen([program, "--list-games"], env=environment(home),
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = process.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    elapsed = time.perf_counter() - started
    if process.returncode != 0 or BOTTLE_GAME not in output:
        sys.exit("--list-games on %s: exit %d, output %r" % (home, process.returncode, output))
    return elapsed, usage.ru_maxrss / 1024.0


def window_shown(program, home, bound=120.0):
    """Seconds from spawn until the window is viewable on the display."""
    started = time.perf_counter()
    process = subprocess.Popen([program, "--no-music"], env=environment(home),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - started < bound:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(process.pid), "--name", TITLE], capture_output=True)
            if found.returncode == 0 and found.stdout.strip():
                return time.perf_counter() - started
            if process.poll() is not None:
                sys.exit("the program ended before its window showed")
            time.sleep(0.01)
        sys.exit("no window within %.0f s" % bound)
    finally:
        process.kill()
        process.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    program = os.path.join(build, "app", "ostrevane-language")
    with_window = bool(os.environ.get("DISPLAY"))
    with open("/proc/loadavg") as load:
        print("load average before: %s" % " ".join(load.read().split()[:3]))
    with tempfile.TemporaryDirectory(prefix="ov-bench-") as root:
        homes = {}
        for name, build_home in HOMES.items():
            homes[name] = os.path.join(root, "home-%d" % len(homes))
            os.makedirs(homes[name])
            build_home(homes[name])
        figures = {name: {"list": [], "peak": [], "window": []} for name in homes}
        for _ in range(rounds):
            for name, home in homes.items():
                elapsed, peak = list_games(program, home)
                figures[name]["list"].append(elapsed)
                figures[name]["peak"].append(peak)
                if with_window:
                    figures[name]["window"].append(window_shown(program, home))
    reference = {key: statistics.median(values) for key, values in figures["plain"].items()
                 if values}
    print("medians of %d rounds (ratio to the plain home)" % rounds)
    for name, values in figures.items():
        line = "%-28s --list-games %7.3f s (%5.1fx), peak %6.1f MB" % (
            name, statistics.median(values["list"]),
            statistics.median(values["list"]) / reference["list"],
            max(values["peak"]))
        if values["window"]:
            line += "; window shown after %6.3f s (%4.2fx)" % (
                statistics.median(values["window"]),
                statistics.median(values["window"]) / reference["window"])
        print(line)
    with open("/proc/loadavg") as load:
        print("load average after: %s" % " ".join(load.read().split()[:3]))


if __name__ == "__main__":
    main()
