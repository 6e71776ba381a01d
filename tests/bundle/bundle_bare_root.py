"""The portable bundle on bare systems. The bundle is made by its one documented command,
scripts/make-bundle.sh, in a copy of the source tree (tests/build/source_copy.py), then unpacked
by an ordinary user in a home folder of each bare Debian root (bare_root.py) and run there as
that user:
  - ldd, in the root, finds every library each bundled ELF file names in the bundle itself,
    unless packaging/bundle/system-libraries.txt leaves it to the system, and finds nothing
    missing, but PulseAudio's client where the root lacks it; every bundled library and plugin
    is listed with the Debian package it comes from, whose copyright file is there;
  - --version, --get and --set on a game folder, --list-games on a home with a Proton prefix;
  - the window, on this script's X server, found by its title, its status line drawn as the
    installed build draws it for the same language; the tune heard on a PulseAudio null sink
    where the root has PulseAudio's client library, and where it has none, the window all the
    same, without the tune, saying why;
  - ./install.sh then ./install.sh --uninstall, in fresh homes and one that holds other
    programs' files: the link on the PATH runs the program, the desktop entry passes
    desktop-file-validate and its Exec names the program, icons and metainfo are there, and
    the uninstall leaves the home as it was; a file of the user's where the link would go
    stops the install before it changes anything.
Prints the bundle's size and how long --version and the window take to start in the bare root,
against the installed build on this system. Needs root; run it under scripts/run_on_xvfb.sh.

Usage: bundle_bare_root.py <source dir> <copy dir> <root cache dir>"""

import fnmatch
import glob
import hashlib
import os
import re
import shutil
import stat
import statistics
import subprocess
import sys
import tempfile
import time

from gi.repository import GLib

here = os.path.dirname(os.path.abspath(__file__))
for folder in ("e2e", "support", "audio_servers", "build"):
    sys.path.insert(0, os.path.join(here, "..", folder))
import bare_root  # noqa: E402
import desktop  # noqa: E402
import scenarios  # noqa: E402
import sound_session  # noqa: E402
import source_copy  # noqa: E402
import waiting  # noqa: E402
from recorder import Recorder  # noqa: E402

SKIP = 77
APP_ID = "org.ostrevane.LanguageSelector"
APPLICATION_NAME = "Ostrevane Language Selector"
# Where the user unpacks the bundle: a folder of the home whose name holds a space.
UNPACK_FOLDER = "My Games"
GERMAN_FILE = scenarios.GAME_FILE.replace(b"Language = English", b"Language = German")
PULSE_SOCKET = "/run/ovtest-pulse/native"


def run(*command, cwd=None):
    result = subprocess.run(command, capture_output=True, text=True, cwd=cwd)
    assert result.returncode == 0, "%s failed (%d):\n%s%s" % (
        command[0], result.returncode, result.stdout, result.stderr)
    return result.stdout


# The bundle --------------------------------------------------------------------------------

def make_bundle(source, copy):
    """Runs the documented command in a copy of the source tree; the archive it made."""
    source_copy.mirror(source, copy)
    print(run(os.path.join(copy, "scripts", "make-bundle.sh"), cwd=copy).splitlines()[-1])
    archives = glob.glob(os.path.join(copy, "build-release",
                                      "ostrevane-language-*-linux-x86_64.tar.gz"))
    assert len(archives) == 1, "archives made: %s" % archives
    return archives[0]


def install_build(copy, prefix):
    """The release build installed on this system, as the README's recipe does; its program."""
    run("cmake", "--install", os.path.join(copy, "build-release"), "--prefix", prefix)
    return os.path.join(prefix, "bin", "ostrevane-language")


def unpack(root, archive):
    """The bundle unpacked by the user in a new home of theirs; the home and the bundle's
    folder, as paths of the root."""
    home = root.make_home(bare_root.USER_NAME)
    shutil.copy(archive, root.host_path(home))
    root.give(home)
    root.run(["mkdir", UNPACK_FOLDER], cwd=home)
    root.run(["tar", "-xzf", "../" + os.path.basename(archive)], cwd=home + "/" + UNPACK_FOLDER)
    name = os.path.basename(archive)[:-len(".tar.gz")]
    return home, "%s/%s/%s" % (home, UNPACK_FOLDER, name)


def system_libraries(source):
    patterns = []
    with open(os.path.join(source, "packaging", "bundle", "system-libraries.txt")) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                patterns.append(line)
    return patterns


def left_to_system(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


def elf_files(folder):
    for parent, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(parent, name)
            if not os.path.islink(path):
                with open(path, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        yield path


def needed(path):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]", run("readelf", "-d", path))


LDD_EACH = 'for f; do echo "== $f"; ldd "$f" || true; done'


def found_in_root(root, files):
    """For each file (a path of the root), the libraries ldd finds for it in the root: their
    paths, None for those not found."""
    found, current = {}, None
    for line in root.run(["/bin/sh", "-c", LDD_EACH, "sh", *files]).stdout.splitlines():
        if line.startswith("== "):
            current = found.setdefault(line[3:], {})
            continue
        match = re.match(r"\s*(\S+) => (?:not found|(\S+) \(0x)", line)
        if match:
            current[match.group(1)] = match.group(2)
    return found


def check_libraries(root, bundle, patterns, may_lack):
    """ldd on every ELF file of the bundle, in the root: each library a file names itself lies
    in the bundle unless the system provides it, and what is missing is may_lack, exactly."""
    host_bundle = root.host_path(bundle)
    files = {"%s/%s" % (bundle, os.path.relpath(p, host_bundle)): p
             for p in elf_files(host_bundle)}
    found = found_in_root(root, list(files))
    missing = set()
    for file, host_file in files.items():
        libraries = found[file]
        missing |= {name for name, path in libraries.items() if path is None}
        for name in needed(host_file):
            if left_to_system(name, patterns) or libraries.get(name) is None:
                continue
            assert libraries[name].startswith(bundle + "/"), \
                "%s finds %s at %s, outside the bundle" % (file, name, libraries[name])
    assert missing == set(may_lack), "libraries missing in the root: %s" % sorted(missing)
    bundled = os.listdir(os.path.join(host_bundle, "lib"))
    kept = [n for n in bundled if left_to_system(n, patterns)]
    assert not kept, "the bundle holds libraries the system provides: %s" % kept
    print("ldd in the bare root: %d ELF files, %d bundled libraries; missing: %s" % (
        len(files), len(bundled), ", ".join(sorted(missing)) or "nothing"))


def check_notices(folder):
    """Every bundled library and plugin is listed with the package it comes from, and that
    package's copyright file is in the bundle."""
    listed = {}
    with open(os.path.join(folder, "share", "doc", "bundled-packages.txt")) as f:
        for line in f:
            package, files = line.split(" ", 1)[0], line.split(": ", 1)[1].split()
            listed.update((file, package) for file in files)
    taken = {os.path.relpath(p, folder) for p in elf_files(folder)
             if os.path.relpath(p, folder).startswith(("lib/", "plugins/"))}
    assert set(listed) == taken, "bundled but not listed: %s; listed but not bundled: %s" % (
        sorted(taken - set(listed)), sorted(set(listed) - taken))
    for package in set(listed.values()):
        assert os.path.isfile(os.path.join(folder, "share", "doc", package, "copyright")), \
            "no copyright file of %s" % package


# The command line --------------------------------------------------------------------------

def check_command_line(root, home, bundle, version):
    def program(*args, env=None):
        return root.run(["./ostrevane-language", *args], env=dict({"HOME": home}, **(env or {})),
                        cwd=bundle).stdout

    assert program("--version") == "ostrevane-language %s\n" % version
    games = home + "/games"
    settings = desktop.game_folder(root.host_path(games), scenarios.GAME_FILE)
    root.give(games)
    game = games + "/Ostrevane"
    assert program("--get", "--game-dir", game) == "English\n"
    assert program("--set", "german", "--game-dir", game) == ""
    with open(settings, "rb") as f:
        assert f.read() == GERMAN_FILE, "--set changed more than the language"
    assert program("--get", "--game-dir", game) == "German\n"

    proton_home = root.make_home("proton")
    prefix = (proton_home + "/.local/share/Steam/steamapps/compatdata/123/pfx/drive_c/"
              "Program Files (x86)")
    desktop.game_folder(root.host_path(prefix), scenarios.GAME_FILE)
    root.give(proton_home)
    listed = program("--list-games", env={"HOME": proton_home})
    assert listed == "*1\tproton\t%s/Ostrevane\n" % prefix, "--list-games: %r" % listed
    return games


def command_start(command):
    """The median time, in seconds, a command's --version takes from exec to exit."""
    times = subprocess.run(command, capture_output=True, text=True, check=True).stdout.split()
    return statistics.median(float(t) for t in times)


# Nine runs of a program's --version, each timed by bash from exec to exit.
TIME_VERSION = ("TIMEFORMAT=%R; for i in 1 2 3 4 5 6 7 8 9; do"
                ' { time "$0" --version >/dev/null; } 2>&1; done')


# The window --------------------------------------------------------------------------------

def close(process, window):
    """Asks the window to close, again every 2 s as a user would; the exit status."""
    asked = time.monotonic()
    while time.monotonic() - asked < waiting.bound():
        desktop.request_close(window)
        try:
            return process.wait(2)
        except subprocess.TimeoutExpired:
            pass
    raise AssertionError("the program did not end after the close requests")


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode(errors="replace")


class Window:
    """A program showing its window, ready for the user (tests/e2e/desktop.py), its stderr kept
    in a file; the seconds from its start to its window."""

    def __init__(self, command, stderr_path, env=None):
        self.stderr_path = stderr_path
        started = time.monotonic()
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=open(stderr_path, "wb"))
        try:
            self.window = desktop.find_window(desktop.TITLE, self.process)
            self.shown_after = time.monotonic() - started
            desktop.wait_until_ready(self.window)
        except AssertionError as error:
            self.kill()
            raise AssertionError("%s; stderr: %r" % (error, self.stderr())) from None

    def stderr(self):
        return read_text(self.stderr_path)

    def status(self):
        return desktop.window_pixels(self.window, *scenarios.STATUS)

    def wait_status(self, like, what):
        waiting.wait_until(lambda: self.status() == like, what)

    def close(self):
        assert close(self.process, self.window) == 0, "exit status %s, stderr: %r" % (
            self.process.returncode, self.stderr())

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def reference_status(program, content, logs):
    """The status line the installed build draws for a settings file holding content, and how
    long its window took to show."""
    with tempfile.TemporaryDirectory(prefix="ov-bundle-") as folder:
        desktop.game_folder(os.path.join(folder, "programs"), content)
        os.mkdir(os.path.join(folder, "home"))
        env = {"HOME": os.path.join(folder, "home"), "PATH": bare_root.BASE_ENV["PATH"],
               "LANG": "C.UTF-8", "DISPLAY": os.environ["DISPLAY"],
               "XAUTHORITY": os.environ["XAUTHORITY"], "SDL_AUDIODRIVER": "dummy",
               "ProgramFiles": os.path.join(folder, "programs")}
        window = Window([program], os.path.join(logs, "installed-stderr.txt"), env)
        try:
            status = waiting.wait_until(
                lambda: (lambda area: area if scenarios.painted(area) else None)(window.status()),
                "the installed build's status line")
            window.close()
        finally:
            window.kill()
    return status, window.shown_after


def window_env(root, home, games):
    """What the user's desktop gives the program: the display, with its cookie in the home."""
    cookie = home + "/.Xauthority"
    shutil.copy(os.environ["XAUTHORITY"], root.host_path(cookie))
    root.give(cookie)
    return {"HOME": home, "DISPLAY": os.environ["DISPLAY"], "XAUTHORITY": cookie,
            "ProgramFiles": games}


def check_window_with_tune(root, bundle, env, german, logs):
    """The window and its status line; the tune on a PulseAudio null sink, reached through a
    socket of the root that any user may use. The seconds until the window showed."""
    session = sound_session.Session()
    recorder = window = None
    socket_folder = root.host_path(os.path.dirname(PULSE_SOCKET))
    shutil.rmtree(socket_folder, ignore_errors=True)
    os.makedirs(socket_folder, 0o755)
    try:
        session.start_pulseaudio()
        assert session.tool("pactl", "load-module", "module-native-protocol-unix",
                            "auth-anonymous=1", "socket=" + root.host_path(PULSE_SOCKET)), \
            "PulseAudio took no socket in the root"
        recorder = Recorder(session, True)
        ready = recorder.first_data()
        window = Window(root.command(["./ostrevane-language"],
                                     dict(env, PULSE_SERVER="unix:" + PULSE_SOCKET), bundle),
                        os.path.join(logs, "pulse-stderr.txt"))
        window.wait_status(german, "the status line reading the language --set wrote")
        sound = recorder.first_sound(after=ready)
        print("tune heard %.2f s after the start, from the bare root" % (sound - ready))
        streams = session.pulse_streams() or []
        assert [s for s in streams if s.get("application.name") == APPLICATION_NAME], \
            "no stream of the program: %s" % streams
        window.close()
        assert window.stderr() == "", "the program wrote to stderr: %r" % window.stderr()
        return window.shown_after
    except BaseException:
        session.print_logs()
        raise
    finally:
        if window:
            window.kill()
        if recorder:
            recorder.stop()
        session.close()
        shutil.rmtree(socket_folder, ignore_errors=True)


def check_window_silent(root, bundle, env, german, logs):
    """Without PulseAudio's client library the player cannot load: the window works all the
    same, without the tune, and says why."""
    window = Window(root.command(["./ostrevane-language"], env, bundle),
                    os.path.join(logs, "silent-stderr.txt"))
    try:
        window.wait_status(german, "the status line reading the language --set wrote")
        waiting.wait_until(lambda: re.search(r"no tune: libpulse\.so\.0\b", window.stderr()),
                           lambda: "the reason there is no tune; stderr: %r" % window.stderr())
        window.close()
    finally:
        window.kill()


# Install and uninstall ---------------------------------------------------------------------

def snapshot(folder):
    """Every path below folder with its kind, mode, owner and content (or link target)."""
    state = {}
    for parent, folders, files in os.walk(folder):
        for path in [parent] + [os.path.join(parent, n) for n in folders + files]:
            info = os.lstat(path)
            if stat.S_ISLNK(info.st_mode):
                what = "link to " + os.readlink(path)
            elif stat.S_ISDIR(info.st_mode):
                what = "folder"
            else:
                with open(path, "rb") as f:
                    what = hashlib.sha256(f.read()).hexdigest()
            state[os.path.relpath(path, folder)] = (what, info.st_mode, info.st_uid)
    return state


def assert_same(before, after, what):
    added, gone = sorted(set(after) - set(before)), sorted(set(before) - set(after))
    changed = sorted(p for p in set(before) & set(after) if before[p] != after[p])
    assert not (added or gone or changed), "%s: added %s, gone %s, changed %s" % (
        what, added, gone, changed)


# Each row: what the home is like, the environment beyond HOME ({home} is the home's path),
# and what the home holds before the install: folders (a name ending in /) and files.
INSTALL_CASES = [
    ("a fresh home", {}, []),
    ("XDG_DATA_HOME set", {"XDG_DATA_HOME": "{home}/data"}, []),
    ("a home with other programs", {},
     [".local/bin/", ".local/share/icons/hicolor/48x48/apps/",
      ".local/share/applications/org.example.Other.desktop"]),
]


def check_install(root, bundle, name, extra_env, held):
    home = root.make_home("fresh")
    for path in held:
        host = root.host_path(home + "/" + path)
        os.makedirs(os.path.dirname(host), exist_ok=True)
        if not path.endswith("/"):
            with open(host, "w") as f:
                f.write("[Desktop Entry]\n")
    root.give(home)
    env = {k: v.format(home=home) for k, v in extra_env.items()}
    env["HOME"] = home
    before = snapshot(root.host_path(home))
    root.run([bundle + "/install.sh"], env, cwd=home)

    program = bundle + "/bin/ostrevane-language"
    link = root.host_path(home + "/.local/bin/ostrevane-language")
    assert os.readlink(link) == program, "%s: the link names %s" % (name, os.readlink(link))
    on_path = dict(env, PATH=home + "/.local/bin:" + bare_root.BASE_ENV["PATH"])
    assert root.run(["ostrevane-language", "--version"], on_path).stdout.startswith(
        "ostrevane-language "), name
    data = env.get("XDG_DATA_HOME", home + "/.local/share")
    entry = root.host_path("%s/applications/%s.desktop" % (data, APP_ID))
    validation = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    assert validation.returncode == 0, "%s: %s" % (name, validation.stdout + validation.stderr)
    keys = GLib.KeyFile()
    keys.load_from_file(entry, GLib.KeyFileFlags.NONE)
    command = GLib.shell_parse_argv(keys.get_string("Desktop Entry", "Exec"))[1]
    assert command == [program], "%s: the entry starts %s" % (name, command)
    shared = root.host_path(bundle + "/share")
    for kind in ("icons", "metainfo"):
        for parent, _, files in os.walk(os.path.join(shared, kind)):
            for file in files:
                relative = os.path.relpath(os.path.join(parent, file), shared)
                assert os.path.isfile(root.host_path(data + "/" + relative)), \
                    "%s: no %s" % (name, relative)

    root.run([bundle + "/install.sh", "--uninstall"], env, cwd=home)
    assert_same(before, snapshot(root.host_path(home)), "the home after --uninstall, " + name)


def check_install_refuses_a_file(root, bundle):
    """A file of the user's where the link would go: install stops before it changes
    anything."""
    home = root.make_home("fresh")
    os.makedirs(root.host_path(home + "/.local/bin"))
    with open(root.host_path(home + "/.local/bin/ostrevane-language"), "w") as f:
        f.write("#!/bin/sh\n")
    root.give(home)
    before = snapshot(root.host_path(home))
    result = root.run([bundle + "/install.sh"], {"HOME": home}, cwd=home, check=False)
    assert result.returncode != 0 and ".local/bin/ostrevane-language" in result.stderr, result
    assert_same(before, snapshot(root.host_path(home)), "the home after a refused install")


# -------------------------------------------------------------------------------------------

def main(source, copy, cache):
    if os.geteuid() != 0:
        print("bundle on a bare root: skipped, making and entering a root needs root")
        return SKIP
    archive = make_bundle(source, copy)
    version = re.search(r"ostrevane-language-(.+)-linux-x86_64", archive).group(1)
    roots = bare_root.prepare(cache)
    patterns = system_libraries(source)
    with tempfile.TemporaryDirectory(prefix="ov-bundle-") as work:
        installed = install_build(copy, os.path.join(work, "installed"))
        english, _ = reference_status(installed, scenarios.GAME_FILE, work)
        german, installed_shown = reference_status(installed, GERMAN_FILE, work)
        assert english != german, "the status line looks alike for two languages"

        root = roots["pulse"]
        home, bundle = unpack(root, archive)
        folder = root.host_path(bundle)
        print("bundle: %.1f MB packed, %.1f MB unpacked" % (
            os.path.getsize(archive) / 1e6,
            sum(os.lstat(os.path.join(p, n)).st_size
                for p, _, names in os.walk(folder) for n in names) / 1e6))
        check_libraries(root, bundle, patterns, may_lack=())
        check_notices(folder)
        games = check_command_line(root, home, bundle, version)
        env = window_env(root, home, games)
        bundle_shown = check_window_with_tune(root, bundle, env, german, work)
        for case in INSTALL_CASES:
            check_install(root, bundle, *case)
        check_install_refuses_a_file(root, bundle)
        in_root = command_start(root.command(["bash", "-c", TIME_VERSION, "./ostrevane-language"],
                                             {"HOME": home}, bundle))
        on_system = command_start(["bash", "-c", TIME_VERSION, installed])
        print("--version: %.0f ms in the bare root, %.0f ms for the installed build" % (
            in_root * 1000, on_system * 1000))
        print("window shown after %.2f s in the bare root, %.2f s for the installed build" % (
            bundle_shown, installed_shown))

        silent = roots["silent"]
        home, bundle = unpack(silent, archive)
        check_libraries(silent, bundle, patterns, may_lack=["libpulse.so.0"])
        games = home + "/games"
        desktop.game_folder(silent.host_path(games), GERMAN_FILE)
        silent.give(games)
        check_window_silent(silent, bundle, window_env(silent, home, games), german, work)
    print("bundle on a bare root: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
