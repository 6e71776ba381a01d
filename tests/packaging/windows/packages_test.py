"""The Windows packages as a user meets them.

Usage:
  packages_test.py zip <packages folder> <version>
  packages_test.py setup <packages folder> <version> <installed_check.exe> <prefix folder>

zip: the zip holds exactly the program, its DLL and the notices, in one folder of its name.
setup: run under scripts/run_on_xvfb.sh. In a Wine prefix of its own, made in <prefix folder>
and removed at the end, the setup program installs silently (/S) into the programs folder; the
files are there, the executable's version information and icon read back as Windows reads them
(installed_check.exe), the Start menu's shortcuts start the program and its uninstaller, Add or
Remove Programs lists it; the program starts from there and shows its window with its icon.
The uninstaller, run silently, then leaves nothing of ours: no file, folder, shortcut or
registry key."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import desktop  # noqa: E402
import waiting  # noqa: E402

PRODUCT = "Ostrevane Language Selector"
PUBLISHER = "Ostrevane Language Selector developers"
PROGRAM = "ostrevane-language.exe"
# What both packages hold, the setup program adding its uninstaller.
FILES = [PROGRAM, "libxmp.dll", "copyright.txt", "libxmp-copyright.txt",
         "libxmp-COPYING.LIB.txt"]
UNINSTALLER = "Uninstall.exe"
SHORTCUTS = [PRODUCT + ".lnk", "Uninstall.lnk"]
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + PRODUCT
# Where the setup program keeps the folder it installed into, below its maker's key.
PUBLISHER_KEY = "HKLM\\Software\\" + PUBLISHER
ICONS = os.path.join(ROOT, "resources", "icons", "hicolor")


def package(folder, version, suffix):
    path = os.path.join(folder, "ostrevane-language-%s-windows-x86_64%s" % (version, suffix))
    assert os.path.isfile(path), "no package %s" % path
    return path


def check_zip(folder, version):
    path = package(folder, version, ".zip")
    top = os.path.basename(path)[:-len(".zip")]
    with zipfile.ZipFile(path) as archive:
        names = sorted(archive.namelist())
        assert archive.testzip() is None, "a damaged entry"
    expected = sorted("%s/%s" % (top, name) for name in FILES)
    assert names == expected, "the zip holds %r, not %r" % (names, expected)
    print("zip: %d files in %s/, %d bytes" % (len(names), top, os.path.getsize(path)))


class Prefix:
    """A Wine prefix of the test's own, its server started on this display."""

    def __init__(self, path, checker):
        self.path = path
        self.checker = checker
        self.env = dict(os.environ, WINEPREFIX=path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        shutil.rmtree(path, ignore_errors=True)
        subprocess.run(["wineboot", "-i"], env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # With no window manager, as on Xvfb, a window that closes otherwise stalls its program.
        self.wine("reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/t",
                  "REG_SZ", "/d", "N", "/f")
        self.wait_idle()

    def wine(self, *args, check=True):
        """Runs a program of the prefix to its end. Its output goes through files: Wine's
        background programs, started with the first, inherit it and outlive the program, and
        reading a pipe would wait for them."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            status = subprocess.run(["wine", *args], env=self.env, stdout=out,
                                    stderr=err).returncode
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(args, status, out.read(), err.read())
        if check and result.returncode != 0:
            raise AssertionError("wine %s: exit status %d, %r" %
                                 (" ".join(args), result.returncode, result.stderr[-2000:]))
        return result

    def start(self, *args):
        return subprocess.Popen(["wine", *args], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def wait_idle(self):
        """Waits until every program of the prefix has ended, and its server with them."""
        subprocess.run(["wineserver", "-w"], env=self.env)

    def stop(self):
        for flag in ("-k", "-w"):
            subprocess.run(["wineserver", flag], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    def unix(self, path):
        """The file a Windows path names, through the prefix's drive letters."""
        drive, rest = path.split(":", 1)
        return os.path.join(self.path, "dosdevices", drive.lower() + ":",
                            *[part for part in rest.split("\\") if part])

    def check(self, *args):
        """installed_check.exe's answer as a dictionary; None when it found nothing."""
        result = self.wine(self.checker, *args, check=False)
        if result.returncode != 0:
            return None
        lines = result.stdout.decode("utf-8").splitlines()
        return dict(line.rstrip("\r").split("=", 1) for line in lines if "=" in line)

    def registry(self, key):
        """The values of a registry key, as reg reads them; None when there is no such key."""
        result = self.wine("reg", "query", key, check=False)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            found = re.match(r"^    (.+?)    (REG_\w+)    ?(.*)$", line.rstrip("\r"))
            if found:
                values[found.group(1)] = found.group(3)
        return values


def listing(path):
    return sorted(os.listdir(path)) if os.path.isdir(path) else None


def same_path(a, b):
    """Whether two Windows paths name the same file: Windows compares names without case."""
    return a.lower() == b.lower()


def check_version(prefix, program, version):
    info = prefix.check("version", program)
    assert info is not None, "no version information in %s" % program
    fixed = version + ".0"
    assert info.get("FixedFileVersion") == fixed, info
    assert info.get("FixedProductVersion") == fixed, info
    assert info.get("FileVersion") == version and info.get("ProductVersion") == version, info
    assert info.get("ProductName") == PRODUCT, info
    assert info.get("CompanyName") == PUBLISHER, info
    assert info.get("FileDescription") and info.get("LegalCopyright"), info
    assert info.get("IconSizes") == "16 24 32 48 64 256", info
    print("version information: %s %s, %s; icon sizes %s" %
          (info["ProductName"], info["ProductVersion"], info["LegalCopyright"],
           info["IconSizes"]))


def check_shortcuts(prefix, start_menu, install_dir):
    folder = prefix.unix(start_menu)
    assert listing(folder) == sorted(SHORTCUTS), "Start menu folder %s: %r" % (
        start_menu, listing(folder))
    for name, target in zip(SHORTCUTS, (PROGRAM, UNINSTALLER)):
        link = prefix.check("shortcut", start_menu + "\\" + name)
        assert link is not None, "%s is not a shortcut" % name
        assert same_path(link["Target"], install_dir + "\\" + target), (name, link)
    print("Start menu: %s" % ", ".join(SHORTCUTS))


def check_entry(prefix, install_dir, version):
    entry = prefix.registry(UNINSTALL_KEY)
    assert entry is not None, "no entry in Add or Remove Programs (%s)" % UNINSTALL_KEY
    expected = {
        "DisplayName": PRODUCT,
        "DisplayVersion": version,
        "Publisher": PUBLISHER,
        "DisplayIcon": install_dir + "\\" + PROGRAM,
        "UninstallString": '"%s\\%s"' % (install_dir, UNINSTALLER),
    }
    wrong = {k: entry.get(k) for k, v in expected.items() if entry.get(k) != v}
    assert not wrong, "Add or Remove Programs' entry: %r, expected %r" % (wrong, expected)
    print("Add or Remove Programs: %s %s by %s" % (PRODUCT, version, PUBLISHER))


def icon_pixels(size):
    """Our icon of that size as RGBA bytes."""
    png = os.path.join(ICONS, "%dx%d" % (size, size), "apps", "org.ostrevane.LanguageSelector.png")
    return subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True,
                          check=True).stdout


def window_icons(window_id):
    """The icons the window gives the X display (_NET_WM_ICON), by size, as RGBA bytes."""
    from Xlib import X, display
    d = display.Display()
    try:
        window = d.create_resource_object("window", window_id)
        found = window.get_full_property(d.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    finally:
        d.close()
    values = list(found.value) if found is not None else []
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        argb = values[2:2 + width * height]
        values = values[2 + width * height:]
        icons[(width, height)] = b"".join(
            bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)) for p in argb)
    return icons


def check_window(prefix, program):
    """The installed program starts and shows its window, whose icons are ours."""
    process = prefix.start(program)
    try:
        window = desktop.find_window(desktop.TITLE, process)
        desktop.wait_for_focus(window, "the window")
        icons = window_icons(window)
        assert icons, "the window gives the display no icon"
        for (width, height), rgba in sorted(icons.items()):
            assert width == height and rgba == icon_pixels(width), (
                "the window's %dx%d icon is not the program's" % (width, height))
        print("window shown from %s, icons %s" %
              (program, ", ".join("%dx%d" % size for size in sorted(icons))))
        # The close box's request, again each time the program has not ended 2 s after it.
        for _ in range(int(waiting.bound() / 2) + 1):
            desktop.request_close(window)
            try:
                assert process.wait(2.0) == 0, "exit status %d" % process.returncode
                return
            except subprocess.TimeoutExpired:
                pass
        raise AssertionError("the program did not end after the close requests")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def check_setup(folder, version, checker, prefix_path):
    setup = package(folder, version, "-setup.exe")
    prefix = Prefix(prefix_path, checker)
    try:
        folders = prefix.check("folders")
        install_dir = folders["ProgramFiles"] + "\\" + PRODUCT
        start_menu = folders["CommonPrograms"] + "\\" + PRODUCT
        prefix.wine(setup, "/S")
        installed = listing(prefix.unix(install_dir))
        assert installed == sorted(FILES + [UNINSTALLER]), "%s holds %r" % (install_dir,
                                                                             installed)
        print("installed into %s: %s" % (install_dir, ", ".join(installed)))
        program = install_dir + "\\" + PROGRAM
        check_version(prefix, program, version)
        check_shortcuts(prefix, start_menu, install_dir)
        check_entry(prefix, install_dir, version)
        check_window(prefix, program)

        # The uninstaller runs from a copy of itself, which outlives the one started here: the
        # prefix idle means it is done.
        prefix.wine(install_dir + "\\" + UNINSTALLER, "/S")
        prefix.wait_idle()
        left = [what for what, present in (
            (install_dir, os.path.exists(prefix.unix(install_dir))),
            (start_menu, os.path.exists(prefix.unix(start_menu))),
            (UNINSTALL_KEY, prefix.registry(UNINSTALL_KEY) is not None),
            (PUBLISHER_KEY, prefix.registry(PUBLISHER_KEY) is not None)) if present]
        assert not left, "left after uninstalling: %s" % ", ".join(left)
        print("uninstalled: no file, folder, shortcut or registry key left")
    finally:
        prefix.stop()
        shutil.rmtree(prefix_path, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "zip":
        check_zip(*sys.argv[2:])
    elif len(sys.argv) == 6 and sys.argv[1] == "setup":
        check_setup(*sys.argv[2:])
    else:
        sys.exit(__doc__)
    print("%s: passed" % sys.argv[1])
