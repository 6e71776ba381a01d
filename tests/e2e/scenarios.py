"""End-to-end scenarios of the real program under an X server.

Usage: scenarios.py <binary> <scenario>. Run it under scripts/run_on_xvfb.sh."""

import os
import sys
import tempfile
import time

import desktop
import waiting

# A game's file as it may come: comments, other sections, odd spacing, CRLF line ends.
GAME_FILE = (b"; Ostrevane settings\r\n"
             b"[VIDEO]\r\nWidth=1024\r\nLanguage=Klingon\r\n\r\n"
             b"[OV3_INIT]\r\nSound = 1\r\nLanguage = English\r\nIntro=0\r\n"
             b"\r\n[Last]\r\nx=\xe9t\xe9\r\n")

COMBO = (159, 155)  # the middle of Lang_Combo in the window
SAVE = (279, 155)  # the middle of Command1


def choose(program, steps_down):
    """Opens the drop-down and, once its list is there, moves down from English by steps_down
    items and takes that one."""
    desktop.click(program.window, *COMBO)
    items = desktop.wait_for_popup("the drop-down's list")
    desktop.keys(*(["Down"] * steps_down), "Return")
    desktop.wait_gone(items, "the drop-down's list")


def close_box(title):
    """Waits for the box titled `title` to hold the focus, then closes it with Return."""
    box = desktop.find_window(title)
    desktop.wait_for_focus(box, "the box %r" % title)
    desktop.keys("Return")
    desktop.wait_gone(box, "the box %r" % title)


def assert_only_language_changed(path, language):
    """The file is the game's as it was, but for the value of the one key."""
    expected = GAME_FILE.replace(b"Language = English", b"Language = " + language)
    actual = open(path, "rb").read()
    assert actual == expected, "file is now %r" % actual


def start_and_close(binary):
    with desktop.temp_root() as root:
        path = desktop.game_folder(root, GAME_FILE)
        program = desktop.Program(binary, root)
        try:
            print("window shown after %.2f s" % program.shown_after)
            started = time.monotonic()
            code = program.close()
            print("ended %.0f ms after the close request, exit code %d" %
                  ((time.monotonic() - started) * 1000, code))
            assert code == 0, "exit code %d" % code
            assert open(path, "rb").read() == GAME_FILE, "the settings file changed"
        finally:
            program.kill()


def save_german(binary):
    with desktop.temp_root() as root:
        path = desktop.game_folder(root, GAME_FILE)
        program = desktop.Program(binary, root)
        try:
            choose(program, 1)
            desktop.click(program.window, *SAVE)
            close_box("Sucess!!!")
            assert program.close() == 0
        finally:
            program.kill()
        assert_only_language_changed(path, b"German")


def save_found(program, item):
    """Choose the item and save where the file was found: the success box, and no other."""
    choose(program, item)
    desktop.click(program.window, *SAVE)
    close_box("Sucess!!!")
    assert not desktop.xdotool("search", "--onlyvisible", "--name", "Error|Browse"), \
        "a box other than the success box came up"


def save_through_picker(program, game_folder):
    """Save, find no settings file, type the game folder into the picker: the save goes there."""
    desktop.click(program.window, *SAVE)
    close_box("Error!!!")
    picker = desktop.find_window("Browse For Folder")
    desktop.wait_for_focus(picker, "the folder picker")
    desktop.type_text(game_folder)
    desktop.keys("Return")
    desktop.wait_gone(picker, "the folder picker")
    close_box("Sucess!!!")


def not_found_then_picker(binary):
    with desktop.temp_root() as empty, desktop.temp_root() as games:
        path = desktop.game_folder(games, GAME_FILE)
        program = desktop.Program(binary, empty)
        try:
            choose(program, 3)  # Italian
            save_through_picker(program, os.path.join(games, "Ostrevane"))
            assert program.close() == 0
        finally:
            program.kill()
        assert_only_language_changed(path, b"Italian")
        assert not os.path.exists(os.path.join(empty, "Ostrevane")), "wrote where nothing was"


PANEL = (4, 104, 320, 88)  # Picture2, which holds the status line, away from the stars
WINE_GAME = os.path.join(".wine", "drive_c", "Program Files")


def painted(panel):
    """Whether the window has painted the panel: before that it is one colour."""
    return len({panel[i:i + 4] for i in range(0, len(panel), 4)}) > 1


def panel_showing(program, what, unlike=None, like=None):
    """The language panel's pixels once the window has painted it, unlike `unlike` and like
    `like` where given: the status line is set when the settings are read, and again when the
    game search answers, each painted a moment later."""
    def drawn():
        panel = program.pixels(*PANEL)
        if not painted(panel) or panel == unlike or (like is not None and panel != like):
            return None
        return panel
    return waiting.wait_until(drawn, what)


def reference_panels(binary, content):
    """The panel of a window that found no settings file, and of one whose file holds content,
    as the same window shows them."""
    with desktop.temp_root() as nothing, desktop.temp_root() as programs:
        desktop.game_folder(programs, content)
        program = desktop.Program(binary, None, home=nothing)
        try:
            not_found = panel_showing(program, "the language panel")
        finally:
            program.kill()
        program = desktop.Program(binary, programs, home=nothing)
        try:
            found = panel_showing(program, "the status line showing the file's language",
                                  unlike=not_found)
        finally:
            program.kill()
    return not_found, found


def found_in_home_saved(binary, prefix, furnish=None, memory=None):
    """ProgramFiles unset, the game below prefix (relative to the home), the home furnished with
    more where given and made in the folder memory where given: the window shows, its status line
    comes to show the file's language, as it does for the same file under ProgramFiles, and Save
    writes there with no other box and remembers the folder's very bytes."""
    french = GAME_FILE.replace(b"Language = English", b"Language = French")
    _, found_there = reference_panels(binary, french)
    with tempfile.TemporaryDirectory(prefix="ov-e2e-", dir=memory) as home:
        path = desktop.game_folder(os.path.join(home, prefix), french)
        if furnish is not None:
            furnish(home)
        program = desktop.Program(binary, None, home=home)
        try:
            print("window shown after %.2f s" % program.shown_after)
            panel_showing(program, "the status line showing the language of the file",
                          like=found_there)
            save_found(program, 1)  # German
            assert program.close() == 0
        finally:
            program.kill()
        assert open(path, "rb").read() == french.replace(b"French", b"German")
        remembered = open(os.path.join(home, ".config", "ostrevane",
                                       "ostrevane-language.conf"), "rb").read()
        assert os.fsencode(os.path.dirname(path)) in remembered, "not remembered: %r" % remembered


def game_in_wine_prefix(binary):
    """The game in ~/.wine, found by the search."""
    found_in_home_saved(binary, WINE_GAME)


def game_in_folder_not_utf8(binary):
    """The game in a Wine prefix whose name is not UTF-8 (~/Games/pr\\xe9fix)."""
    # "\udce9" is how Python holds the byte 0xE9 of a name, and the byte it gives the system.
    found_in_home_saved(binary, os.path.join("Games", "pr\udce9fix", "drive_c", "Program Files"))


BOTTLE_GAME = os.path.join(".local", "share", "bottles", "bottles", "B", "drive_c",
                           "Program Files")
LAUNCHER_FILE_CAP = 4 * 1024 * 1024


def make_hostile(home):
    """What costs the game search most below a home: a Lutris game file of 4 MB with a long flow
    list, a Heroic winePrefix of 4 MB in 2 M parts under eight names, and a compatdata of 20 000
    Proton prefixes."""
    games = os.path.join(home, ".config", "lutris", "games")
    os.makedirs(games)
    with open(os.path.join(games, "big.yml"), "wb") as f:
        f.write(b"game:\n  prefix: /g/pfx\nsystem:\n  env: [" +
                b"a, " * (LAUNCHER_FILE_CAP // 3 - 32) + b"a]\n")
    heroic = os.path.join(home, ".config", "heroic", "GamesConfig")
    os.makedirs(heroic)
    with open(os.path.join(heroic, "big.json"), "wb") as f:
        f.write(b'{"g": {"winePrefix": "' + b"/a" * (LAUNCHER_FILE_CAP // 2 - 32) + b'"}}')
    for i in range(7):
        os.symlink("big.json", os.path.join(heroic, "big-%d.json" % i))
    compatdata = os.path.join(home, ".local", "share", "Steam", "steamapps", "compatdata")
    for i in range(20000):
        os.makedirs(os.path.join(compatdata, str(100000 + i), "pfx", "drive_c", "Program Files"))


def hostile_home(binary):
    """The game in a bottle, which the search reaches last, below a home that costs the search
    all it may: the window shows and is ready as on any home. The home sits in memory where the
    system has a tmpfs there: its 60 000 folders go in a blink."""
    memory = "/dev/shm" if os.path.isdir("/dev/shm") else None
    found_in_home_saved(binary, BOTTLE_GAME, make_hostile, memory)


def picked_folder_remembered(binary):
    """A folder picked once is where the next start looks: its Save needs no picker."""
    with desktop.temp_root() as home, desktop.temp_root() as games:
        path = desktop.game_folder(games, GAME_FILE)
        program = desktop.Program(binary, None, home=home)
        try:
            save_through_picker(program, os.path.join(games, "Ostrevane"))
            assert program.close() == 0
        finally:
            program.kill()
        program = desktop.Program(binary, None, home=home)
        try:
            save_found(program, 2)  # French
            assert program.close() == 0
        finally:
            program.kill()
        assert_only_language_changed(path, b"French")


def memory_mb(process, field):
    """A memory figure of the process's status, in MB: VmRSS what is resident now, VmHWM the
    most that has been."""
    with open("/proc/%d/status" % process.pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024.0
    raise AssertionError("no %s for the program" % field)


def save_read_only(binary):
    """A refused save says so in an "Error!!!" box and leaves the file as it was."""
    with desktop.temp_root() as root:
        path = desktop.game_folder(root, GAME_FILE)
        os.chmod(path, 0o444)
        program = desktop.Program(binary, root)
        try:
            choose(program, 1)
            desktop.click(program.window, *SAVE)
            close_box("Error!!!")
            assert program.close() == 0
        finally:
            program.kill()
        assert open(path, "rb").read() == GAME_FILE, "the read-only file changed"


def large_file(binary):
    """A 17 MiB file is not read: Save finds no language and asks for the folder, and the
    program stays small."""
    with desktop.temp_root() as root:
        content = GAME_FILE + b";" * (17 << 20)
        path = desktop.game_folder(root, content)
        program = desktop.Program(binary, root)
        try:
            choose(program, 1)
            desktop.click(program.window, *SAVE)
            close_box("Error!!!")
            picker = desktop.find_window("Browse For Folder")
            desktop.wait_for_focus(picker, "the folder picker")
            desktop.keys("Escape")
            desktop.wait_gone(picker, "the folder picker")
            peak = memory_mb(program.process, "VmHWM")
            print("peak resident memory %.1f MB" % peak)
            assert peak < 100, "the program used %.1f MB" % peak
            assert program.close() == 0
        finally:
            program.kill()
        assert open(path, "rb").read() == content, "the large file changed"


def keyboard_only_save(binary):
    """No mouse: Tab to the drop-down, Down to German, Tab to Save and Return save as a click
    does, with the success box alone. The box is the sign that Save had the focus."""
    with desktop.temp_root() as root:
        path = desktop.game_folder(root, GAME_FILE)
        program = desktop.Program(binary, root)
        try:
            # The window holds the keyboard focus once it is ready, on its picture.
            desktop.keys("Tab", "Tab", "Down", "Tab", "Return")
            close_box("Sucess!!!")
            assert not desktop.xdotool("search", "--onlyvisible", "--name", "Error|Browse"), \
                "a box other than the success box came up"
            assert program.close() == 0
        finally:
            program.kill()
        assert_only_language_changed(path, b"German")


# The status line, within the panel and inside the focus cue the panel shows once a click on it
# has given it the focus.
STATUS = (8, 117, 312, 22)
EMPTY_PANEL = (200, 182)  # a point of the panel where no control is, for a right click
PROTON_GAME = os.path.join(".local", "share", "Steam", "steamapps", "compatdata", "123", "pfx",
                           "drive_c", "Program Files (x86)")


def status_of(binary, content):
    """The status line of a window whose settings file holds content, as the window shows it."""
    with desktop.temp_root() as nothing, desktop.temp_root() as programs:
        desktop.game_folder(programs, content)
        program = desktop.Program(binary, programs, home=nothing)
        try:
            return waiting.wait_until(
                lambda: (lambda area: area if painted(area) else None)(program.pixels(*STATUS)),
                "the status line painted")
        finally:
            program.kill()


def wait_status(program, like, what):
    waiting.wait_until(lambda: program.pixels(*STATUS) == like, what)


def pointer():
    values = dict(item.split(":", 1) for item in desktop.xdotool("getmouselocation").split())
    return int(values["x"]), int(values["y"])


def menu_key(program, opening, key):
    """Opens the context menu (`opening`: "click" for a right click, or a key), then takes an
    item by its key once the menu is mapped."""
    desktop.wait_for_focus(program.window, "the window")
    if opening == "click":
        ox, oy = desktop.origin(program.window)
        at = (ox + EMPTY_PANEL[0], oy + EMPTY_PANEL[1])
        # Not --sync, which waits for a motion that never comes when the pointer is there.
        desktop.xdotool("mousemove", *at)
        waiting.wait_until(lambda: pointer() == at, "the pointer on the panel")
        desktop.xdotool("click", "3")
    else:
        desktop.keys(opening)
    menu = desktop.wait_for_popup("the context menu")
    desktop.keys(key)
    desktop.wait_gone(menu, "the context menu")


def sound_in(path):
    """The bytes of 16-bit sound the disk driver has written so far."""
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as f:
        data = f.read()
    return data[:len(data) - len(data) % 2]


def silence_after(path, mark, span=32768):
    """Whether the file has grown by two spans past mark and its last span is silent. The tune
    has no rest of even two samples of zeros (tests/music/render_tune shows it), so a span of
    them (0.2 s) means it stopped."""
    data = sound_in(path)
    return len(data) >= mark + 2 * span and not data[-span:].strip(b"\0")


def two_installs(binary):
    """The game in a Proton prefix and in ~/.wine, both French, nothing remembered: the first
    Save asks which copy; the Proton copy takes German and ~/.wine stays French; the next start
    is on the Proton copy; its context menu switches to ~/.wine, whose status line is read; and
    the music switch turned off there silences the tune, on brings it back, and with it off the
    start after plays none."""
    french = GAME_FILE.replace(b"Language = English", b"Language = French")
    german = GAME_FILE.replace(b"Language = English", b"Language = German")
    french_status, german_status = status_of(binary, french), status_of(binary, german)
    assert french_status != german_status
    with desktop.temp_root() as home:
        proton = desktop.game_folder(os.path.join(home, PROTON_GAME), french)
        wine = desktop.game_folder(os.path.join(home, WINE_GAME), french)
        program = desktop.Program(binary, None, home=home)
        try:
            wait_status(program, french_status, "the status line showing French")
            choose(program, 1)  # German
            desktop.click(program.window, *SAVE)
            chooser = desktop.find_window("Which copy of the game?")
            desktop.wait_for_focus(chooser, "the list of installs")
            desktop.keys("Down", "Return")  # from ~/.wine, found first, to the Proton copy
            desktop.wait_gone(chooser, "the list of installs")
            close_box("Sucess!!!")
            assert program.close() == 0
        finally:
            program.kill()
        assert open(proton, "rb").read() == german, "the Proton copy was not written"
        assert open(wine, "rb").read() == french, "the copy in ~/.wine changed"

        sound = os.path.join(home, "audio.raw")
        music = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": sound}
        program = desktop.Program(binary, None, home=home, extra_env=music)
        try:
            wait_status(program, german_status, "the next start on the Proton copy (German)")
            menu_key(program, "click", "1")  # ~/.wine, found first
            wait_status(program, french_status, "the status line read from ~/.wine")
            waiting.wait_until(lambda: sound_in(sound).strip(b"\0"), "the tune playing")
            menu_key(program, "shift+F10", "p")
            mark = len(sound_in(sound))
            waiting.wait_until(lambda: silence_after(sound, mark), "the tune silenced")
            menu_key(program, "click", "p")
            mark = len(sound_in(sound))
            waiting.wait_until(lambda: sound_in(sound)[mark:].strip(b"\0"), "the tune again")
            menu_key(program, "shift+F10", "p")
            mark = len(sound_in(sound))
            waiting.wait_until(lambda: silence_after(sound, mark), "the tune silenced again")
            assert program.close() == 0
        finally:
            program.kill()
        remembered = open(os.path.join(home, ".config", "ostrevane",
                                       "ostrevane-language.conf")).read()
        assert os.path.dirname(wine) in remembered, "~/.wine not remembered: %r" % remembered
        assert "playMusic=false" in remembered, "music off not remembered: %r" % remembered

        os.remove(sound)
        started = time.monotonic()
        program = desktop.Program(binary, None, home=home, extra_env=music)
        try:
            wait_status(program, french_status, "the start after on ~/.wine")
            # As long as the tune takes to start where there is music, twice over.
            end = time.monotonic() + 2 * max(1.0, time.monotonic() - started)
            while time.monotonic() < end:
                assert not os.path.exists(sound), "the sound output was opened"
                time.sleep(0.01)
            assert program.close() == 0
        finally:
            program.kill()


if __name__ == "__main__":
    binary, scenario = sys.argv[1], sys.argv[2]
    globals()[scenario](binary)
    print("%s: passed" % scenario)
