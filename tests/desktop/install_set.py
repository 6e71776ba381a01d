"""`cmake --install` into a temporary prefix installs exactly the listed files, and the desktop
entry and metainfo it installs pass their validators.

Usage: install_set.py <build dir> <version>"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from gi.repository import GLib

APP_ID = "org.ostrevane.LanguageSelector"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def expected_files():
    files = {
        "bin/ostrevane-language",
        "libexec/ostrevane-language/ostrevane-player.so",
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        "share/doc/ostrevane-language/copyright",
        "share/doc/ostrevane-language/changelog.gz",
        "share/man/man1/ostrevane-language.1.gz",
    }
    files |= {f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES}
    return files


def installed_files(prefix):
    found = set()
    for root, _, names in os.walk(prefix):
        for name in names:
            found.add(os.path.relpath(os.path.join(root, name), prefix))
    return found


def check_one_id(prefix, version):
    """The desktop entry, the metainfo and the icon all go by the one application id, and the
    metainfo's release is this version: a mismatch leaves a software centre without the app's
    name, icon or launcher. The entry names the program by its installed path, so that menus
    find it whatever the PATH, and the window's class, by which docks group the window with it."""
    entry = GLib.KeyFile()
    entry.load_from_file(os.path.join(prefix, "share/applications", APP_ID + ".desktop"),
                         GLib.KeyFileFlags.NONE)
    assert entry.get_string("Desktop Entry", "Icon") == APP_ID
    exec_line = entry.get_string("Desktop Entry", "Exec")
    assert exec_line == os.path.join(prefix, "bin", "ostrevane-language"), exec_line
    assert entry.get_string("Desktop Entry", "StartupWMClass") == APP_ID
    assert entry.get_string("Desktop Entry", "Name") == "Ostrevane Language Selector"

    component = ElementTree.parse(
        os.path.join(prefix, "share/metainfo", APP_ID + ".metainfo.xml")).getroot()
    assert component.findtext("id") == APP_ID
    launchable = component.find("launchable")
    assert (launchable.get("type"), launchable.text) == ("desktop-id", APP_ID + ".desktop")
    assert component.findtext("provides/binary") == "ostrevane-language"
    releases = [r.get("version") for r in component.findall("releases/release")]
    assert releases and releases[0] == version, "releases %s, version %s" % (releases, version)


def check_program(binary, version):
    """The installed program runs from its place: it needs no helper beside it."""
    assert run(binary, "--version").strip() == "ostrevane-language " + version


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    output = result.stdout + result.stderr
    assert result.returncode == 0, "%s failed (%d):\n%s" % (command[0], result.returncode, output)
    return output


def main():
    build_dir, version = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="ov-install-") as prefix:
        run("cmake", "--install", build_dir, "--prefix", prefix)
        expected, found = expected_files(), installed_files(prefix)
        assert found == expected, "missing: %s\nunexpected: %s" % (
            sorted(expected - found), sorted(found - expected))
        binary = os.path.join(prefix, "bin", "ostrevane-language")
        assert os.access(binary, os.X_OK), "the binary is not executable"
        check_program(binary, version)

        print(run("desktop-file-validate",
                  os.path.join(prefix, "share/applications", APP_ID + ".desktop")))
        print(run("appstreamcli", "validate", "--no-net", "--explain",
                  os.path.join(prefix, "share/metainfo", APP_ID + ".metainfo.xml")))
        check_one_id(prefix, version)
    print("installed %d files, as listed" % len(expected))


if __name__ == "__main__":
    main()
