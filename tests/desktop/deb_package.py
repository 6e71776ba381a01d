"""The Debian package: `cpack -G DEB` builds it from the build folder, lintian finds no error or
warning in it, its control fields are the ones asked for, and the binary it holds, extracted with
`dpkg-deb -x`, shows its window and hands its verbs to the command-line program. Then, as
installed (its /usr laid over the system's in a mount namespace of the test's own): root's PATH,
which lacks /usr/games, finds the command, and GLib lists the desktop entry and starts it, as
gtk-launch does, into a window whose class is the entry's StartupWMClass. Run it under
scripts/run_on_xvfb.sh.

Usage: deb_package.py <build dir> <version>"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import desktop  # noqa: E402

APP_ID = "org.ostrevane.LanguageSelector"
# Debian's PATH for root (/etc/profile): no /usr/games.
ROOT_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"


def run(*command, cwd=None):
    result = subprocess.run(command, capture_output=True, text=True, cwd=cwd)
    output = result.stdout + result.stderr
    assert result.returncode == 0, "%s failed (%d):\n%s" % (command[0], result.returncode, output)
    return output


def build_package(build_dir, out_dir):
    run("cpack", "-G", "DEB", "-B", out_dir, "--config",
        os.path.join(build_dir, "CPackConfig.cmake"), cwd=build_dir)
    packages = glob.glob(os.path.join(out_dir, "*.deb"))
    assert len(packages) == 1, "packages made: %s" % packages
    return packages[0]


def check_fields(package, version):
    fields = {}
    for line in run("dpkg-deb", "--field", package).splitlines():
        if line and not line[0].isspace() and ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    expected = {"Package": "ostrevane-language", "Section": "games", "Version": version}
    for key, value in expected.items():
        assert fields.get(key) == value, "%s: %r" % (key, fields.get(key))
    depends = [d.strip().split()[0] for d in fields["Depends"].split(",")]
    for needed in ("qt6-wayland", "qt6-qpa-plugins", "libqt6widgets6", "libxmp4"):
        assert needed in depends, "Depends lacks %s: %s" % (needed, fields["Depends"])
    assert int(fields["Installed-Size"]) > 0
    assert "<" in fields["Maintainer"] and "@" in fields["Maintainer"], fields["Maintainer"]


def check_lintian(package):
    # lintian exits non-zero on errors; warnings fail here too. Notes are printed for the reader.
    result = subprocess.run(["lintian", "--tag-display-limit", "0", package],
                            capture_output=True, text=True)
    print(result.stdout, end="")
    found = [line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))]
    assert not found and result.returncode == 0, "lintian errors or warnings:\n" + "\n".join(found)


def run_extracted(package, root, version):
    run("dpkg-deb", "-x", package, root)
    binary = os.path.join(root, "usr", "games", "ostrevane-language")
    assert run(binary, "--version").strip() == "ostrevane-language " + version
    with desktop.temp_root() as games:
        program = desktop.Program(binary, games)
        try:
            print("the packaged binary showed its window after %.2f s" % program.shown_after)
            assert program.process.poll() is None, "the packaged binary ended"
        finally:
            program.kill()


def check_installed(root, version):
    """Runs in a mount namespace of its own, where the package's /usr lies over the system's."""
    run("mount", "-t", "overlay", "overlay", "-o",
        "lowerdir=%s:/usr" % os.path.join(root, "usr"), "/usr")
    command = shutil.which("ostrevane-language", path=ROOT_PATH)
    assert command == "/usr/bin/ostrevane-language", "root's PATH finds %s" % command
    assert run(command, "--version").strip() == "ostrevane-language " + version

    # GLib leaves out an entry whose command it cannot find on the PATH it runs with.
    os.environ["PATH"] = ROOT_PATH
    with desktop.temp_root() as home:
        os.environ.update(XDG_DATA_DIRS="/usr/share", XDG_DATA_HOME=home)
        launch_entry(home)


def launch_entry(home):
    import gi
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib
    from Xlib import display

    entry = Gio.DesktopAppInfo.new(APP_ID + ".desktop")
    assert entry is not None, "GLib does not list the desktop entry with PATH=" + ROOT_PATH
    assert entry.should_show(), "GLib hides the desktop entry"
    # The program's own path, which starts it whatever the PATH of the menu that reads it.
    assert entry.get_commandline() == "/usr/games/ostrevane-language", entry.get_commandline()
    context = Gio.AppLaunchContext()
    for name in ("ProgramFiles", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX"):
        context.unsetenv(name)
    context.setenv("HOME", home)
    context.setenv("SDL_AUDIODRIVER", "dummy")
    pids = []
    entry.launch_uris_as_manager([], context, GLib.SpawnFlags.DO_NOT_REAP_CHILD, None, None,
                                 lambda info, pid, data: pids.append(pid), None)
    assert len(pids) == 1, "launched %s" % pids
    code = None
    try:
        window = desktop.find_window(desktop.TITLE, pid=pids[0])
        desktop.wait_until_ready(window)
        d = display.Display()
        try:
            instance, window_class = d.create_resource_object("window", window).get_wm_class()
        finally:
            d.close()
        print("started from the desktop entry: WM_CLASS %r, %r" % (instance, window_class))
        assert window_class == entry.get_startup_wm_class() == APP_ID, \
            "window class %r, StartupWMClass %r" % (window_class, entry.get_startup_wm_class())
        code = close(window, pids[0])
        assert code == 0, "the program ended with %s when closed" % code
    finally:
        if code is None:
            os.kill(pids[0], 9)
            os.waitpid(pids[0], 0)


def close(window, pid):
    """Asks the window to close, again every 2 s as a user would click its close box; the exit
    status of the child, or None if it still runs after the suite's bound."""
    deadline = time.monotonic() + desktop.waiting.bound()
    asked = 0.0
    while time.monotonic() < deadline:
        if time.monotonic() - asked >= 2.0:
            desktop.request_close(window)
            asked = time.monotonic()
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return os.waitstatus_to_exitcode(status)
        time.sleep(0.05)
    return None


def installed_in_own_namespace(root, version):
    """check_installed, in a private mount namespace: as root, or as the root of a user namespace
    where the system allows one. Says so and skips where neither can mount."""
    as_root = [] if os.geteuid() == 0 else ["--user", "--map-root-user"]
    command = ["unshare", *as_root, "--mount", "--propagation", "private", "--",
               sys.executable, os.path.abspath(__file__), "--installed", root, version]
    if subprocess.run(["unshare", *as_root, "--mount", "true"], capture_output=True).returncode:
        print("installed package: skipped, no mount namespace can be made here")
        return
    result = subprocess.run(command, capture_output=True, text=True)
    print(result.stdout + result.stderr, end="")
    assert result.returncode == 0, "the installed package failed its checks"


def main():
    if sys.argv[1] == "--installed":
        check_installed(*sys.argv[2:4])
        return
    build_dir, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="ov-deb-") as out_dir:
        # What the test starts (cpack, lintian, GLib) keeps its caches in a home of its own,
        # never in the user's.
        os.environ["HOME"] = os.path.join(out_dir, "home")
        os.mkdir(os.environ["HOME"])
        for name in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            os.environ.pop(name, None)
        package = build_package(build_dir, out_dir)
        check_fields(package, version)
        check_lintian(package)
        root = os.path.join(out_dir, "root")
        run_extracted(package, root, version)
        run("desktop-file-validate",
            os.path.join(root, "usr/share/applications", APP_ID + ".desktop"))
        installed_in_own_namespace(root, version)
    print("package: passed")


if __name__ == "__main__":
    main()
