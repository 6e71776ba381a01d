"""End-to-end scenarios of the real Windows program under Wine on an X server.

Usage: windows_scenarios.py <wine prefix> <program.exe> <window_inspector.exe> <scenario>. Run it
under scripts/run_on_xvfb.sh. The prefix's Wine server is started here, with this display, and
stopped at the end; the game's settings file lies in the prefix's own programs folder, which is
where ProgramFiles points under Wine. What the window shows is read twice over: its pixels on
the X display, and its controls as another Windows program on the same desktop sees them
(window_inspector.exe)."""

import getpass
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import desktop
import scenarios
import waiting

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RUN_UNDER_WINE = os.path.join(ROOT, "scripts", "run_under_wine.sh")
LOGO = os.path.join(ROOT, "resources", "logo.png")
TITLE = desktop.TITLE

# Window styles, as the inspector gives them.
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_TABSTOP = 0x00020000, 0x00010000, 0x00010000

# Form1's client area, Picture1's drawing area in it, and where the logo lies in Picture1's
# image: 227 x 62 pixels centred on half of Picture1's outer size.
CLIENT = (328, 196)
PICTURE = (5, 5, 318, 95)
LOGO_BOX = (46, 17, 227, 62)
COMBO = (159, 155)  # the middle of Lang_Combo
SAVE = (279, 155)  # the middle of Command1
BOXES = ("Sucess!!!", "Error!!!", "Browse for Folder")
STATUS_NOT_FOUND = "Current Language : Language not found"


class Wine:
    """The Wine prefix the scenario runs in, its server started with this display."""

    def __init__(self, prefix, inspector):
        self.prefix = prefix
        self.inspector = inspector
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
        self.stop()
        # The prefix is made, when it is not yet, before the scenario puts the game in it; its
        # server starts here with this display.
        subprocess.run([RUN_UNDER_WINE, prefix, "cmd", "/c", "exit"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)

    def stop(self):
        """Stops the prefix's server and every Wine program of it, and waits until they have
        gone: a server left running would serve the next scenario's display from this one."""
        for flag in ("-k", "-w"):
            subprocess.run(["wineserver", flag], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    def start(self, program):
        return subprocess.Popen([RUN_UNDER_WINE, self.prefix, program], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def inspect(self, title):
        """The window titled `title` as the inspector describes it; None while none is shown."""
        result = subprocess.run([RUN_UNDER_WINE, self.prefix, self.inspector, title],
                                env=self.env, capture_output=True)
        return json.loads(result.stdout.decode("utf-8")) if result.returncode == 0 else None

    def inspect_class(self, kind):
        """The first shown top-level window of class `kind`, described; None while none is."""
        result = subprocess.run([RUN_UNDER_WINE, self.prefix, self.inspector, "--class", kind],
                                env=self.env, capture_output=True)
        return json.loads(result.stdout.decode("utf-8")) if result.returncode == 0 else None

    def drive_c(self):
        return os.path.join(self.prefix, "drive_c")

    def game_root(self):
        """The programs folder of the prefix, where the game is installed."""
        return os.path.join(self.drive_c(), "Program Files")

    def remove_game(self):
        shutil.rmtree(os.path.join(self.game_root(), "Ostrevane"), ignore_errors=True)

    def tool_settings(self):
        """The tool's own settings file, under the user's roaming application data."""
        return os.path.join(self.drive_c(), "users", getpass.getuser(), "AppData", "Roaming",
                            "Ostrevane", "ostrevane-language.conf")

    def close(self):
        self.stop()


class OwnWine(Wine):
    """A Wine prefix of the scenario's own, for a scenario that changes what every program of a
    prefix sees (the registry, the drives), made as scripts/run_in_own_wine_prefix.sh makes one:
    a copy of the registry of the prefix for windows, that prefix's C: drive, and a D: drive of
    its own, an empty folder. It goes, with what the scenario put in its registry and on D:, once
    closed; what the scenario put on C: it takes away itself."""

    def __init__(self, base, inspector):
        # The prefix for windows is made first, when it is not yet.
        Wine(base, inspector).stop()
        self.own = tempfile.mkdtemp(prefix="ov-wine-prefix-")
        self.base_drive_c = os.path.realpath(os.path.join(base, "drive_c"))
        prefix = os.path.join(self.own, "prefix")
        devices = os.path.join(prefix, "dosdevices")
        os.makedirs(devices)
        os.makedirs(self.drive_d())
        # The update stamp tells Wine the prefix is up to date; the ready mark, that it is made.
        for name in os.listdir(base):
            if name.endswith(".reg") or name in (".update-timestamp", ".ready"):
                shutil.copy(os.path.join(base, name), prefix)
        os.symlink(self.base_drive_c, os.path.join(devices, "c:"))
        os.symlink(self.drive_d(), os.path.join(devices, "d:"))
        os.symlink("/", os.path.join(devices, "z:"))
        super().__init__(prefix, inspector)

    def drive_c(self):
        return self.base_drive_c

    def drive_d(self):
        return os.path.join(self.own, "drive_d")

    def set_registry_text(self, key, name, value):
        subprocess.run([RUN_UNDER_WINE, self.prefix, "reg", "add", key, "/v", name, "/t",
                        "REG_SZ", "/d", value, "/f"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        self.stop()
        shutil.rmtree(self.own, ignore_errors=True)


def controls(description, kind):
    return [c for c in description["children"] if c["class"].lower() == kind.lower()]


def control(description, kind):
    found = controls(description, kind)
    assert len(found) == 1, "%d controls of class %s: %r" % (len(found), kind, description)
    return found[0]


class WineProgram:
    """The real program under Wine. Once constructed, the window is shown, animating, with the
    keyboard focus, as the user first sees it."""

    def __init__(self, wine, program):
        self.wine = wine
        self.started = time.monotonic()
        self.process = wine.start(program)
        try:
            self.window = waiting.wait_until(self._shown, "a window titled %r" % TITLE)
            self.shown_after = time.monotonic() - self.started
            description = waiting.wait_until(lambda: wine.inspect(TITLE), "the window described")
            self.offset = (description["client"][0] - description["window"][0],
                           description["client"][1] - description["window"][1])
            desktop.wait_for_focus(self.window, "the window")
            self.wait_for_stars("stars in the picture")
        except AssertionError as error:
            self.kill()
            output = self.process.stdout.read().decode(errors="replace")
            raise AssertionError("%s; exit status %s, output %r" %
                                 (error, self.process.returncode, output[-2000:])) from None

    def _shown(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended (status %s) before its window showed" %
                                 self.process.returncode)
        ids = desktop.visible_windows(TITLE)
        return ids[-1] if ids else None

    def inspect(self):
        return self.wine.inspect(TITLE)

    def pixels(self, x, y, width, height):
        """An area of the client area as the screen shows it (blue, green, red, unused)."""
        return desktop.window_pixels(self.window, self.offset[0] + x, self.offset[1] + y, width,
                                     height)

    def click(self, x, y):
        """A left click at (x, y) of the client area, once the pointer is there."""
        self.point_at(x, y)
        desktop.xdotool("click", "1")

    def point_at(self, x, y):
        """Moves the pointer to (x, y) of the client area, and waits until it is there."""
        ox, oy = desktop.origin(self.window)
        at = (ox + self.offset[0] + x, oy + self.offset[1] + y)
        # Not --sync, which waits for a motion that never comes when the pointer is there.
        desktop.xdotool("mousemove", *at)
        waiting.wait_until(lambda: scenarios.pointer() == at, "the pointer at %r" % (at,))

    def wait_for_stars(self, what):
        """Waits until the stars have moved: the picture changes between two looks."""
        first = self.pixels(*PICTURE)
        waiting.wait_until(lambda: desktop.any_colour(first) and self.pixels(*PICTURE) != first,
                           what)

    def status(self):
        return [c["text"] for c in controls(self.inspect(), "Static")
                if c["text"].startswith("Current Language : ")][0]

    def close(self):
        """The close box's request, again every 2 s as a user would; the exit status."""
        deadline = time.monotonic() + waiting.bound()
        while time.monotonic() < deadline:
            desktop.request_close(self.window)
            try:
                return self.process.wait(2.0)
            except subprocess.TimeoutExpired:
                pass
        self.kill()
        raise AssertionError("the program did not end after the close requests")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def no_box_shown():
    return not any(desktop.visible_windows(title) for title in BOXES)


def box(program, title, text):
    """Waits for the modal box titled `title` holding the focus, with text and one OK button,
    the window disabled behind it; returns its window."""
    window = desktop.find_window(title)
    desktop.wait_for_focus(window, "the box %r" % title)
    shown = waiting.wait_until(lambda: program.wine.inspect(title), "the box %r described" % title)
    texts = [c["text"] for c in controls(shown, "Static")]
    assert text in texts, "the box %r shows %r" % (title, texts)
    assert [c["text"] for c in controls(shown, "Button")] == ["OK"], shown
    assert shown["owned"], "the box %r has no owner" % title
    assert not program.inspect()["enabled"], "the window takes input behind the box"
    return window


def close_box(program, title, text):
    window = box(program, title, text)
    desktop.keys("Return")
    desktop.wait_gone(window, "the box %r" % title)


def after_prompts(program):
    """Once the last box has closed: the handler has returned when the stars move again, and
    no other box came."""
    program.wait_for_stars("the stars moving again")
    assert no_box_shown(), "another box came up"


def choose(program, steps_down):
    """Opens the drop-down with a click and, once its list is open, moves down from English by
    steps_down items and takes that one."""
    program.click(*COMBO)
    combo = lambda: control(program.inspect(), "ComboBox")
    waiting.wait_until(lambda: combo()["dropped"], "the drop-down's list opening")
    desktop.keys(*(["Down"] * steps_down), "Return")
    waiting.wait_until(lambda: not combo()["dropped"] and combo()["selected"] == steps_down,
                       "item %d chosen" % steps_down)


def logo_mask():
    """Whether each pixel of the logo is opaque, row by row, from its PNG's alpha channel."""
    alpha = subprocess.run(["convert", LOGO, "-alpha", "extract", "-depth", "8", "gray:-"],
                           capture_output=True, check=True).stdout
    assert len(alpha) == LOGO_BOX[2] * LOGO_BOX[3], len(alpha)
    return [value == 255 for value in alpha]


def check_logo(program):
    """Every opaque pixel of the logo is white on screen, where Picture1's image has it; most of
    its transparent ones are not (the stars, white at most here and there, show through)."""
    mask = logo_mask()
    x, y, width, height = LOGO_BOX
    area = lambda: program.pixels(PICTURE[0] + x, PICTURE[1] + y, width, height)
    white = lambda data: [data[i * 4:i * 4 + 3] == b"\xff\xff\xff" for i in range(len(mask))]
    waiting.wait_until(lambda: all(w for w, opaque in zip(white(area()), mask) if opaque),
                       "the logo's white letters")
    shown = white(area())
    transparent = [w for w, opaque in zip(shown, mask) if not opaque]
    assert sum(transparent) < len(transparent) // 10, "white around the letters"
    print("logo: %d white pixels where it is opaque" % sum(mask))


def check_layout(program):
    """The window and its controls as stored, as another program sees them."""
    shown = program.inspect()
    assert shown["title"] == TITLE, shown["title"]
    assert tuple(shown["client"][2:]) == CLIENT, shown["client"]
    style = shown["style"]
    assert style & WS_CAPTION == WS_CAPTION and style & WS_SYSMENU, hex(style)
    assert not style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), hex(style)
    window, area = shown["window"], shown["workarea"]
    off = [abs((window[i] * 2 + window[i + 2]) - (area[i] * 2 + area[i + 2])) for i in (0, 1)]
    assert max(off) <= 2, "not centred: window %r, work area %r" % (window, area)
    geometry = desktop.xdotool("getwindowgeometry", "--shell", program.window)
    values = dict(line.split("=", 1) for line in geometry.splitlines() if "=" in line)
    assert [int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")] == window, (values, window)

    expected = [
        ("Edit", [16, 48, 257, 20], None, False, False),
        ("OstrevanePanel", [4, 104, 320, 88], "", True, True),
        ("Button", [239, 145, 80, 20], "Save", True, True),
        ("ComboBox", [89, 145, 140, 20], "English", True, True),
        ("Static", [9, 177], "Ostrevane 2013", True, False),
        ("Static", [9, 149], "Language :", True, False),
        ("Static", [9, 121], "Current Language : French", True, False),
        ("OstrevanePictureBox", [4, 4, 320, 97], "", True, True),
    ]
    # In the order they were created, as the stored order has them.
    children = shown["children"]
    assert len(children) == len(expected), children
    for child, (kind, place, text, visible, tab_stop) in zip(children, expected):
        what = "%s at %r" % (kind, child["rect"])
        assert child["class"].lower() == kind.lower(), what
        assert child["rect"][:len(place)] == place, what
        assert text is None or child["text"] == text, "%s: %r" % (what, child["text"])
        assert child["visible"] == visible, what
        assert bool(child["style"] & WS_TABSTOP) == tab_stop, what
        if kind == "Static":
            # The window's font gives 7 pixels a character, as the stored widths have them.
            assert child["rect"][2] == 7 * len(text), "%s: width %d" % (what, child["rect"][2])
    assert not children[4]["enabled"], "the credit line is not greyed"
    combo = children[3]
    assert combo["items"] == ["English", "German", "French", "Italian", "Spanish"], combo
    assert combo["selected"] == 0, "English is not selected at start"
    assert children[shown["focus"]]["class"] == "OstrevanePictureBox", "focus not on Picture1"


def start_and_close(wine, program_path):
    """The window as stored, animating with the logo; closing it ends the process, and the
    settings file is as it was."""
    french = scenarios.GAME_FILE.replace(b"Language = English", b"Language = French")
    path = desktop.game_folder(wine.game_root(), french)
    program = WineProgram(wine, program_path)
    try:
        print("window shown after %.2f s" % program.shown_after)
        check_layout(program)
        check_logo(program)
        started = time.monotonic()
        code = program.close()
        print("ended %.0f ms after the close request, exit code %d" %
              ((time.monotonic() - started) * 1000, code))
        assert code == 0, "exit code %d" % code
    finally:
        program.kill()
    assert open(path, "rb").read() == french, "the settings file changed"


def save_german(wine, program_path):
    """German chosen and saved: one "Sucess!" box, the status line then reads German, and the
    file holds German with every other byte kept."""
    path = desktop.game_folder(wine.game_root(), scenarios.GAME_FILE)
    program = WineProgram(wine, program_path)
    try:
        choose(program, 1)
        program.click(*SAVE)
        close_box(program, "Sucess!!!", "Sucess!")
        after_prompts(program)
        assert program.status() == "Current Language : German", program.status()
        assert program.close() == 0
    finally:
        program.kill()
    scenarios.assert_only_language_changed(path, b"German")


def not_found_then_picker(wine, program_path):
    """No settings file: Save says "File not found!" and opens the folder dialog with the
    prompt and no owner; cancelled, nothing more comes and nothing is written."""
    program = WineProgram(wine, program_path)
    try:
        assert program.status() == STATUS_NOT_FOUND, program.status()
        program.click(*SAVE)
        close_box(program, "Error!!!", "File not found!")
        picker = desktop.find_window("Browse for Folder")
        desktop.wait_for_focus(picker, "the folder dialog")
        shown = waiting.wait_until(lambda: wine.inspect("Browse for Folder"),
                                   "the folder dialog described")
        prompt = "Select the game folder (Ostrevane) in the list below, then click OK."
        assert prompt in [c["text"] for c in controls(shown, "Static")], shown
        assert not shown["owned"], "the folder dialog has an owner"
        desktop.keys("Escape")
        desktop.wait_gone(picker, "the folder dialog")
        after_prompts(program)
        assert program.status() == STATUS_NOT_FOUND, program.status()
        assert program.close() == 0
    finally:
        program.kill()
    assert not os.path.exists(os.path.join(wine.game_root(), "Ostrevane")), "wrote somewhere"


def keyboard_only_save(wine, program_path):
    """No mouse: Tab goes from Picture1 to Picture2, Lang_Combo and Save, Down takes German on
    the drop-down and Return on Save saves as a click does."""
    path = desktop.game_folder(wine.game_root(), scenarios.GAME_FILE)
    program = WineProgram(wine, program_path)
    try:
        focused = lambda: (lambda d: d["children"][d["focus"]]["class"])(program.inspect())
        for kind in ("OstrevanePanel", "ComboBox", "Button", "OstrevanePictureBox",
                     "OstrevanePanel", "ComboBox"):
            desktop.keys("Tab")
            waiting.wait_until(lambda: focused() == kind, "the focus on the %s" % kind)
        desktop.keys("Down")
        waiting.wait_until(lambda: control(program.inspect(), "ComboBox")["selected"] == 1,
                           "German chosen")
        desktop.keys("Tab")
        waiting.wait_until(lambda: focused() == "Button", "the focus on Save")
        desktop.keys("Return")
        close_box(program, "Sucess!!!", "Sucess!")
        after_prompts(program)
        assert program.close() == 0
    finally:
        program.kill()
    scenarios.assert_only_language_changed(path, b"German")


STEAM_KEY = "HKCU\\Software\\Valve\\Steam"
# Steam's own folder where its installer puts it, as SteamPath names it (in lower case, with
# forward slashes, as Steam writes it), and a second library on D:.
STEAM = os.path.join("Program Files (x86)", "Steam")
STEAM_PATH = "c:/program files (x86)/steam"
LIBRARY = "SteamLibrary"
GAME = os.path.join("steamapps", "common")
# The installs as the menu and the question name them: where they were found, the language they
# hold, and their folder, past 40 characters with its start left out.
STEAM_LABEL = "Steam \u2014 French \u2014 \u2026\\steam\\steamapps\\common\\Ostrevane"
LIBRARY_LABEL = "Steam \u2014 German \u2014 \u2026\\steamapps\\common\\Ostrevane"
CHOOSE_ANOTHER = "Choose another folder\u2026"
QUESTION = "Which copy of the game?"
QUESTION_PROMPT = ("The game is installed in more than one place. Which copy should take the "
                   "language?")
FREE_PANEL = (20, 139)  # a point of the panel between the status line and the drop-down
STATUS_LINE = (30, 127)  # a point of the status line
PICTURE1_MIDDLE = (164, 52)  # where a menu opened from the keyboard opens at start
MENU = "#32768"  # the class of a popup menu's window


class SteamLibraries:
    """The game in two Steam libraries and nowhere else, nothing remembered: Steam's own folder
    on C: (French), named by the registry, and a library on D: (German) that Steam's
    libraryfolders.vdf lists. What it put on C: goes with it."""

    def __init__(self, wine):
        self.wine = wine
        french = scenarios.GAME_FILE.replace(b"Language = English", b"Language = French")
        german = scenarios.GAME_FILE.replace(b"Language = English", b"Language = German")
        self.steam = os.path.join(wine.drive_c(), STEAM)
        self.steam_file = desktop.game_folder(os.path.join(self.steam, GAME), french)
        self.library_file = desktop.game_folder(os.path.join(wine.drive_d(), LIBRARY, GAME),
                                                german)
        vdf = ('"libraryfolders"\n{\n'
               '\t"0"\n\t{\n\t\t"path"\t\t"C:\\\\Program Files (x86)\\\\Steam"\n\t}\n'
               '\t"1"\n\t{\n\t\t"path"\t\t"D:\\\\SteamLibrary"\n\t}\n}\n')
        with open(os.path.join(self.steam, "steamapps", "libraryfolders.vdf"), "w") as f:
            f.write(vdf)
        wine.set_registry_text(STEAM_KEY, "SteamPath", STEAM_PATH)
        self.forget()

    def forget(self):
        """Nothing remembered from an earlier run."""
        if os.path.exists(self.wine.tool_settings()):
            os.remove(self.wine.tool_settings())

    def remove_steam(self):
        shutil.rmtree(self.steam, ignore_errors=True)


def wait_for_status(program, language):
    waiting.wait_until(lambda: program.status() == "Current Language : " + language,
                       lambda: "the status line reading %s (it reads %r)" %
                       (language, program.status()))


def x_window_shown_at(rect):
    """Whether the X display shows a window mapped over exactly rect (x, y, width, height)."""
    d = desktop.display.Display()
    try:
        for child in d.screen().root.query_tree().children:
            if child.get_attributes().map_state != desktop.X.IsViewable:
                continue
            g = child.get_geometry()
            if [g.x, g.y, g.width, g.height] == list(rect):
                return True
        return False
    finally:
        d.close()


def open_menu(program, opening, at):
    """Opens the context menu (`opening`: "click" for a right click at `at`, a point of the
    window's client area, or a key, which opens it at the control with the focus, whose middle
    `at` is then); waits until the menu is shown, mapped on the display, its top edge level with
    that point and the point within its width. Returns its window's description."""
    if opening == "click":
        program.point_at(*at)
        desktop.xdotool("click", "3")
    else:
        desktop.keys(opening)
    menu = waiting.wait_until(lambda: program.wine.inspect_class(MENU), "the context menu")
    waiting.wait_until(lambda: x_window_shown_at(menu["window"]), "the menu mapped")
    left, top, width, _ = menu["window"]
    origin = program.inspect()["client"]
    screen = (origin[0] + at[0], origin[1] + at[1])
    assert top == screen[1] and left <= screen[0] <= left + width, (menu["window"], screen)
    return menu


def take_from_menu(program, key):
    desktop.keys(key)
    waiting.wait_until(lambda: program.wine.inspect_class(MENU) is None, "the menu closing")


def steam_libraries(wine, program_path):
    """The game in two Steam libraries, the second on D:: the window starts on Steam's own copy;
    a right click opens the context menu, whose second install, taken by its key, moves the
    window there: the status line reads its language, its tooltip names its file, the picker
    opens there, and Save writes there without asking. The next start is on that copy; the Menu
    key and Shift+F10 open the menu at the control with the focus, and its first install moves
    the window back, which is remembered."""
    libraries = SteamLibraries(wine)
    program = None
    try:
        program = WineProgram(wine, program_path)
        wait_for_status(program, "French")
        open_menu(program, "click", FREE_PANEL)
        take_from_menu(program, "2")
        wait_for_status(program, "German")

        # The tooltip, once the pointer rests on the status line.
        program.point_at(*STATUS_LINE)
        tip = waiting.wait_until(lambda: wine.inspect_class("tooltips_class32"),
                                 "the status line's tooltip")
        expected = "D:\\SteamLibrary\\steamapps\\common\\Ostrevane\\bin\\OV3Init.ini"
        assert tip["title"] == expected, tip["title"]

        # The picker opens on the game folder just remembered: OK at once takes it again.
        open_menu(program, "click", FREE_PANEL)
        take_from_menu(program, "c")
        picker = desktop.find_window("Browse for Folder")
        desktop.wait_for_focus(picker, "the folder dialog")
        desktop.keys("Return")
        desktop.wait_gone(picker, "the folder dialog")
        after_prompts(program)
        folder = control(program.inspect(), "Edit")["text"]
        assert folder == "D:\\SteamLibrary\\steamapps\\common\\Ostrevane\\bin", folder

        choose(program, 3)  # Italian
        program.click(*SAVE)
        close_box(program, "Sucess!!!", "Sucess!")
        after_prompts(program)
        assert not desktop.visible_windows(QUESTION), "asked which copy after the menu chose"
        wait_for_status(program, "Italian")
        assert program.close() == 0
        scenarios.assert_only_language_changed(libraries.library_file, b"Italian")
        scenarios.assert_only_language_changed(libraries.steam_file, b"French")

        # Not the first copy found: the one remembered. The focus starts on Picture1.
        program = WineProgram(wine, program_path)
        wait_for_status(program, "Italian")
        open_menu(program, "Menu", PICTURE1_MIDDLE)
        take_from_menu(program, "Escape")
        open_menu(program, "shift+F10", PICTURE1_MIDDLE)
        take_from_menu(program, "1")
        wait_for_status(program, "French")
        assert program.close() == 0
        remembered = open(wine.tool_settings(), encoding="utf-8").read().lower()
        assert "\\steam\\steamapps\\common\\ostrevane\\bin" in remembered, remembered
    finally:
        if program is not None:
            program.kill()
        libraries.remove_steam()
        libraries.forget()


def install_question(wine, program_path):
    """The game in two Steam libraries and nothing that chose between them: Save first asks
    which copy, in a dialog modal to the window with the installs, the first selected, and OK
    and Cancel; cancelled, nothing is written; asked again at the next Save, the second copy
    taken by the keyboard is written, and only it."""
    libraries = SteamLibraries(wine)
    program = None
    try:
        program = WineProgram(wine, program_path)
        wait_for_status(program, "French")
        choose(program, 3)  # Italian
        for answer in ("Escape", "Down Return"):
            program.click(*SAVE)
            question = desktop.find_window(QUESTION)
            desktop.wait_for_focus(question, "the question")
            shown = waiting.wait_until(lambda: wine.inspect(QUESTION), "the question described")
            assert QUESTION_PROMPT in [c["text"] for c in controls(shown, "Static")], shown
            choices = control(shown, "ListBox")
            assert choices["items"] == [STEAM_LABEL, LIBRARY_LABEL, CHOOSE_ANOTHER], choices
            assert choices["selected"] == 0, choices
            assert [c["text"] for c in controls(shown, "Button")] == ["OK", "Cancel"], shown
            assert shown["owned"], "the question has no owner"
            assert not program.inspect()["enabled"], "the window takes input behind the question"
            desktop.keys(*answer.split())
            desktop.wait_gone(question, "the question")
            if answer == "Escape":
                after_prompts(program)
                scenarios.assert_only_language_changed(libraries.steam_file, b"French")
                scenarios.assert_only_language_changed(libraries.library_file, b"German")
                assert not os.path.exists(wine.tool_settings()), "remembered after a cancel"
        close_box(program, "Sucess!!!", "Sucess!")
        after_prompts(program)
        wait_for_status(program, "Italian")
        scenarios.assert_only_language_changed(libraries.library_file, b"Italian")
        scenarios.assert_only_language_changed(libraries.steam_file, b"French")
        assert program.close() == 0
    finally:
        if program is not None:
            program.kill()
        libraries.remove_steam()
        libraries.forget()


# The scenarios that change the registry or the drives, each in a Wine prefix of its own.
OWN_PREFIX = {"steam_libraries", "install_question"}

if __name__ == "__main__":
    prefix, program_path, inspector, scenario = sys.argv[1:5]
    wine = (OwnWine if scenario in OWN_PREFIX else Wine)(prefix, inspector)
    try:
        wine.remove_game()
        globals()[scenario](wine, program_path)
    finally:
        wine.remove_game()
        wine.close()
    print("%s: passed" % scenario)
