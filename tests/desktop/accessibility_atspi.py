"""What a screen reader reads of the real program: its accessibility tree over AT-SPI, on a
private D-Bus session and accessibility bus started (and stopped, by PID) here, with the game in
~/.wine and in a Proton prefix, the Proton copy remembered: the status line's description names
that copy's settings file, and the context menu lists both copies with that one checked. Run it
under scripts/run_on_xvfb.sh.

Usage: accessibility_atspi.py <binary>"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

TITLE = "Ostrevane - Language Selector *Multi 5*"


def start_session_bus():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    assert address, "the session bus gave no address"
    return bus, address


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(waiting.bound())
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_application(pyatspi, pid):
    """The program's application on the bus, once its window shows there with the status
    line in it: the tree a screen reader meets when the window comes up."""
    def shown():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid and window_shown(pyatspi, app):
                return app
        return None
    return waiting.wait_until(shown, "the program's window on the accessibility bus", period=0.2)


def window_shown(pyatspi, app):
    nodes = list(walk(app))
    return any(n.getRoleName() == "frame" and n.name == TITLE and
               "showing" in states(pyatspi, n) for n in nodes) and \
        any(n.getRoleName() == "label" and n.name.startswith("Current Language : ")
            for n in nodes)


def states(pyatspi, node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def one(nodes, what):
    assert len(nodes) == 1, "%s: %d found" % (what, len(nodes))
    return nodes[0]


def check_tree(pyatspi, app):
    nodes = list(walk(app))
    by_role = lambda role: [n for n in nodes if n.getRoleName() == role]  # noqa: E731
    showing = [n for n in nodes if "showing" in states(pyatspi, n)]

    # A top-level application window is a "frame" on AT-SPI, named by its title.
    window = one([n for n in by_role("frame") if n.name == TITLE], "window titled " + TITLE)
    assert window.description, "the window has no description"

    combo = one(by_role("combo box"), "combo box")
    labels = [target.name for relation in combo.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    # Qt names a combo box on Linux by its value and reads its label through this relation.
    assert labels == ["Language :"], "combo box %r is labelled by %s" % (combo.name, labels)
    assert combo.description, "the combo box has no description"

    button = one([n for n in by_role("push button") if n.name == "Save"], "push button Save")
    assert button.description, "Save has no description"

    status = [n for n in by_role("label") if n.name.startswith("Current Language : ")]
    one(status, "status line read as text")

    animation = one([n for n in by_role("animation") if n.name == "Ostrevane"],
                    "animation Ostrevane")
    # The starfield is one object, whatever window shows its picture.
    assert animation.childCount == 0, "the animation has %d children" % animation.childCount

    # Nothing the user can reach is silent: every control that takes focus has a name.
    unnamed = ["%s in %s" % (n.getRoleName(), n.parent.getRoleName() if n.parent else "-")
               for n in showing if "focusable" in states(pyatspi, n) and not n.name]
    assert not unnamed, "focusable controls without a name: %s" % unnamed
    print("accessibility tree: %d objects, %d showing" % (len(nodes), len(showing)))


def check_status_file(pyatspi, app, settings_file):
    """The status line's description names the settings file it reads, once the game search
    has found the game (the window does not wait for it)."""
    expected = "The language in the game's settings file " + settings_file

    def described():
        status = [n for n in walk(app) if n.getRoleName() == "label" and
                  n.name.startswith("Current Language : ")]
        return status and status[0].description == expected and status[0].name
    name = waiting.wait_until(described, "the status line described as %r" % expected,
                              period=0.2)
    assert name == "Current Language : French", "the status line reads %r" % name


def check_menu(pyatspi, app):
    """The context menu lists both copies, the remembered Proton one checked, then the picker
    and the music switch. A menu is no child of the application on the bus: it is met, as a
    screen reader meets it, through the focus of its items."""
    from gi.repository import GLib

    focused = []
    pyatspi.Registry.registerEventListener(
        lambda event: event.detail1 and focused.append(event.source),
        "object:state-changed:focused")
    window = subprocess.run(["xdotool", "search", "--pid", str(app.get_process_id()),
                             "--onlyvisible", "--name", "Language Selector"],
                            capture_output=True, text=True).stdout.split()[-1]
    geometry = dict(line.split("=", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
        text=True).stdout.splitlines() if "=" in line)
    # A right click on the panel, away from its controls, then Down to the first item.
    subprocess.run(["xdotool", "mousemove", "--sync", str(int(geometry["X"]) + 200),
                    str(int(geometry["Y"]) + 182)], check=True)
    subprocess.run(["xdotool", "click", "3"], check=True)
    subprocess.run(["xdotool", "key", "Down"], check=True)

    def menu():
        while GLib.MainContext.default().iteration(False):
            pass
        items = [n for n in focused if n.getRoleName().endswith("menu item")]
        return items[-1].parent if items else None
    parent = waiting.wait_until(menu, "an item of the context menu focused", period=0.05)
    shown = [(n.name, "checked" in states(pyatspi, n)) for n in walk(parent)
             if n.getRoleName().endswith("menu item")]
    names = [name for name, _ in shown]
    assert names == ["1 Wine \u2014 French \u2014 ~/.wine/drive_c/Program Files/Ostrevane",
                     "2 Steam (Proton) \u2014 French \u2014 \u2026/compatdata/123/pfx/\u2026/"
                     "Ostrevane",
                     "Choose another folder\u2026", "Play music"], names
    checked = [name for name, on in shown if on]
    assert checked == [names[1], "Play music"], "checked: %s" % checked
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    print("context menu: %s" % names)


def main():
    binary = sys.argv[1]
    # A home and a runtime folder of its own for everything the test starts: the program looks
    # for the game there, and the accessibility bus and the settings it reads keep their files
    # there, never in the user's.
    home = tempfile.TemporaryDirectory(prefix="ov-atspi-")
    runtime = tempfile.TemporaryDirectory(prefix="ov-atspi-run-")
    os.environ.update(HOME=home.name, XDG_RUNTIME_DIR=runtime.name)
    for name in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        os.environ.pop(name, None)
    bus, address = start_session_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stderr=subprocess.DEVNULL)
    program = None
    try:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   SDL_AUDIODRIVER="dummy")
        for name in ("ProgramFiles", "WINEPREFIX"):
            env.pop(name, None)
        # The game in ~/.wine and in a Proton prefix, the Proton copy remembered.
        for prefix in (os.path.join(".wine", "drive_c", "Program Files"),
                       os.path.join(".local", "share", "Steam", "steamapps", "compatdata", "123",
                                    "pfx", "drive_c", "Program Files (x86)")):
            bin_folder = os.path.join(home.name, prefix, "Ostrevane", "bin")
            os.makedirs(bin_folder)
            settings_file = os.path.join(bin_folder, "OV3Init.ini")
            with open(settings_file, "wb") as f:
                f.write(b"[OV3_INIT]\r\nLanguage=French\r\n")
        config = os.path.join(home.name, ".config", "ostrevane")
        os.makedirs(config)
        with open(os.path.join(config, "ostrevane-language.conf"), "wb") as f:
            f.write(b"[General]\ngameFolder=" + os.fsencode(bin_folder) + b"\n")
        program = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        import pyatspi  # connects to the bus named above, so only now

        app = find_application(pyatspi, program.pid)
        check_tree(pyatspi, app)
        check_status_file(pyatspi, app, settings_file)
        check_menu(pyatspi, app)
    finally:
        for process in (program, launcher, bus):
            if process is not None:
                stop(process)
        home.cleanup()
        runtime.cleanup()
    print("accessibility: passed")


if __name__ == "__main__":
    main()
