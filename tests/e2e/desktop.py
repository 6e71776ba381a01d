"""Drives the real program on an X display as a user would: windows found by their titles,
mouse and keyboard through XTEST (xdotool), close requests through WM_DELETE_WINDOW. Every step
waits for what the user would see before the next: the window up and animating with the input
focus, the drop-down's list mapped, a box holding the focus."""

import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

TITLE = "Ostrevane - Language Selector *Multi 5*"
# The inside of Picture1, where the stars fly, in the window: within the focus cue drawn one
# pixel inside its drawing area while it holds the focus, as it does from the start.
STARS = (7, 7, 314, 91)


def xdotool(*args):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return result.stdout.strip()


def visible_windows(title, pid=None):
    """Ids of the viewable windows whose title is exactly `title` (of the process pid, when
    given: a window of a program that was just killed may still be listed)."""
    owner = ["--all", "--pid", str(pid)] if pid is not None else []
    ids = xdotool("search", *owner, "--onlyvisible", "--name", "^%s$" % _regex(title)).split()
    return [int(i) for i in ids]


def find_window(title, process=None, timeout=waiting.BOUND, pid=None):
    """The id of a viewable window titled `title`, once there is one; of the process, or of the
    pid, when given. When the process that should show it ends first, fails at once."""
    def shown():
        if process is not None and process.poll() is not None:
            raise AssertionError("the program ended (status %s) before a window titled %r "
                                 "showed" % (process.returncode, title))
        ids = visible_windows(title, process.pid if process is not None else pid)
        return ids[-1] if ids else None
    return waiting.wait_until(shown, "a window titled %r" % title, timeout)


def wait_until_ready(window_id):
    """The program's settings are read before the first frame is drawn: stars in the picture
    mean the status line holds what was read; the focus means keys reach the window."""
    wait_for_focus(window_id, "the window")
    waiting.wait_until(lambda: any_colour(window_pixels(window_id, *STARS)),
                       "stars in the picture")


def wait_gone(window_id, what):
    """Waits until the window is no longer viewable."""
    waiting.wait_until(lambda: not _viewable(window_id), "%s closing" % what)


def wait_for_focus(window_id, what):
    """Waits until the window holds the keyboard focus, so that keys go to it."""
    waiting.wait_until(lambda: focused_window() == window_id, "the keyboard focus on %s" % what)


def focused_window():
    d = display.Display()
    try:
        focus = d.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id
    finally:
        d.close()


def popups():
    """Ids of the viewable override-redirect windows: a drop-down's open list, a completer."""
    d = display.Display()
    try:
        found = []
        for child in d.screen().root.query_tree().children:
            attributes = child.get_attributes()
            if attributes.override_redirect and attributes.map_state == X.IsViewable:
                found.append(child.id)
        return found
    finally:
        d.close()


def wait_for_popup(what):
    """The id of the one list that opened, once it is mapped."""
    return waiting.wait_until(lambda: (popups() or [None])[-1], "%s opening" % what)


def _viewable(window_id):
    d = display.Display()
    try:
        window = d.create_resource_object("window", window_id)
        return window.get_attributes().map_state == X.IsViewable
    except Exception:  # the window was destroyed
        return False
    finally:
        d.close()


def _regex(text):
    return "".join("\\" + c if c in ".*+?()[]{}|^$\\" else c for c in text)


def origin(window_id):
    """The window's client area origin on the screen."""
    out = xdotool("getwindowgeometry", "--shell", window_id)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"])


def click(window_id, x, y):
    """A left click at (x, y) of the window's client area, once the pointer is there."""
    ox, oy = origin(window_id)
    xdotool("mousemove", "--sync", ox + x, oy + y)
    xdotool("click", "1")


def keys(*names):
    xdotool("key", *names)


def type_text(text):
    xdotool("type", "--delay", "5", text)


def request_close(window_id):
    """What the close box does: a WM_DELETE_WINDOW message to the window."""
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()
    d.close()


def window_pixels(window_id, x, y, width, height):
    """The bytes of an area of a window's client area, as the screen shows it (32 bits a
    pixel: blue, green, red, unused)."""
    d = display.Display()
    try:
        window = d.create_resource_object("window", window_id)
        return window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
    finally:
        d.close()


def any_colour(data):
    return any(data[channel::4].strip(b"\0") for channel in range(3))


class Program:
    """The real binary, started with ProgramFiles pointing where the test says (None: unset)
    and a home folder of the test's (an empty one of its own when None): the program looks for
    the game below the home folder and remembers it there, and must never see the user's.
    Once constructed, the window is shown, animating and ready for the user's input."""

    def __init__(self, binary, program_files, extra_env=None, home=None, args=()):
        env = dict(os.environ)
        for name in ("ProgramFiles", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX"):
            env.pop(name, None)
        if program_files is not None:
            env["ProgramFiles"] = program_files
        self._own_home = temp_root() if home is None else None
        env["HOME"] = home if home is not None else self._own_home.name
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.update(extra_env or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary, *args], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
        try:
            self.window = find_window(TITLE, self.process)
            self.shown_after = time.monotonic() - self.started
            self.wait_until_ready()
        except AssertionError as error:
            self.kill()
            output = self.process.stdout.read().decode(errors="replace")
            raise AssertionError("%s; exit status %s, output %r" %
                                 (error, self.process.returncode, output[-2000:])) from None

    def wait_until_ready(self):
        wait_until_ready(self.window)

    def close(self):
        """Clicks the close box, again every 2 s as a user would if the first click came
        while a box that was closing still held the window; the exit status."""
        deadline = time.monotonic() + waiting.bound()
        while time.monotonic() < deadline:
            request_close(self.window)
            try:
                return self.process.wait(2.0)
            except subprocess.TimeoutExpired:
                pass
        self.process.kill()
        raise AssertionError("the program did not end after the close requests")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self._own_home is not None:
            self._own_home.cleanup()
            self._own_home = None

    def pixels(self, x, y, width, height):
        return window_pixels(self.window, x, y, width, height)


def game_folder(root, content):
    """Makes root/Ostrevane/bin/OV3Init.ini with content; returns the file's path."""
    path = os.path.join(root, "Ostrevane", "bin", "OV3Init.ini")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)
    return path


def wait_for_bytes(path, content, what):
    """Waits until the file holds exactly content."""
    def holds():
        with open(path, "rb") as f:
            return f.read() == content
    waiting.wait_until(holds, what)


def temp_root():
    return tempfile.TemporaryDirectory(prefix="ov-e2e-")
