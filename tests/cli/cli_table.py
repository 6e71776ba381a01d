"""The command line, row by row: each row runs the real binary as its own process with no
display (DISPLAY and WAYLAND_DISPLAY unset) in a fresh folder, and checks its exit code, its
standard output, its standard error and every file of the folder afterwards.

Usage: cli_table.py <binary> [row name...]"""

import base64
import json
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

PROGRAM = "ostrevane-language"
LANGUAGES = ["English", "German", "French", "Italian", "Spanish"]

# Where the rows put the game: under the programs folder (the default) or elsewhere.
DEFAULT_INI = "pf/Ostrevane/bin/OV3Init.ini"
GAME_INI = "games/Ostrevane/bin/OV3Init.ini"

SIMPLE = b"[OV3_INIT]\r\nLanguage=French\r\n"
# A game's file as it may come: comments, other sections with the same key, odd spacing, CRLF
# line ends, Latin-1 text before and after the value.
GAME_FILE = (b"; Ostrevane settings \xa9 \xe9t\xe9\r\n"
             b"[VIDEO]\r\nWidth=1024\r\nLanguage=Klingon\r\n\r\n"
             b"[OV3_INIT]\r\n; the game reads this at start\r\nSound = 1\r\n"
             b"Language = English\r\nIntro=0\r\n"
             b"\r\n[Last]\r\nx=\xe9t\xe9\r\n")


# A byte no UTF-8 decoder takes, in a folder name: Python holds the byte 0xE9 of a name as
# "\udce9", hands the system that byte back, and decodes the program's output the same way.
NOT_UTF8 = "\udce9"


def library_folders(path):
    """A Steam libraryfolders.vdf listing one library, path written with VDF's escapes."""
    return b'"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' % path


def read_only(root, relative):
    os.chmod(os.path.join(root, relative), 0o444)


def folder_closed(root, relative):
    """A file anyone may write in a folder nobody may write in: the file could be changed in
    place but cannot be replaced."""
    path = os.path.join(root, relative)
    for depth in range(relative.count("/")):
        os.chmod(os.path.join(root, *relative.split("/")[:depth]), 0o755)
    os.chmod(os.path.dirname(path), 0o555)
    os.chmod(path, 0o666)


# Root may write anywhere: rows about permissions run as nobody when the table runs as root.
AS_OTHER_USER = (["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
                 if os.geteuid() == 0 else [])


class Row:
    def __init__(self, name, args, code, stdout=b"", stderr=r"", files=None, after=None,
                 setup=None, env=None, other_user=False, program=None, linked=False):
        self.name = name
        self.args = args  # "{root}" stands for the row's folder
        self.code = code
        # bytes: exactly; str: a regular expression over the text; a function of the output and
        # the row's folder: what is wrong with the output, or None.
        self.stdout = stdout
        self.stderr = stderr  # a regular expression that must match all of it
        self.files = files or {}  # the folder's files before the run ("{root}" in them too)
        self.after = after or {}  # files that change: their bytes afterwards
        self.setup = setup
        self.env = env or {}  # None unsets a variable
        self.other_user = other_user  # run as a user that does not own the folder
        self.program = program  # where in the folder a copy of the binary runs from, if set
        self.linked = linked  # a symbolic link to the binary stands there instead of a copy


def set_row(name, given, written, ini=GAME_INI, game_dir="{root}/games/Ostrevane",
            before=GAME_FILE):
    return Row(name, ["--set", given, "--game-dir", game_dir], 0, files={ini: before},
               after={ini: before.replace(b"Language = English", b"Language = " + written)})


# The game installed twice: in ~/.wine, and in a Proton prefix of the Steam app 123, where it is
# set to another language so that a read shows which one was read.
WINE_INI = "home/.wine/drive_c/Program Files/Ostrevane/bin/OV3Init.ini"
PROTON_GAME = ("home/.local/share/Steam/steamapps/compatdata/123/pfx/drive_c/"
               "Program Files (x86)/Ostrevane")
PROTON_INI = PROTON_GAME + "/bin/OV3Init.ini"
ITALIAN = SIMPLE.replace(b"French", b"Italian")
TWICE = {WINE_INI: SIMPLE, PROTON_INI: ITALIAN}
WINE_LINE = "\t\\S*/home/\\.wine/drive_c/Program Files/Ostrevane\n"
PROTON_LINE = "\t\\S*/compatdata/123/pfx/drive_c/Program Files \\(x86\\)/Ostrevane\n"
# What a search of a home without the game says, in the terms of a Linux user's places.
NOTHING_FOUND = (r"no installed game found; searched Wine prefixes, Steam libraries, Proton "
                 r"prefixes, Lutris, Heroic and Bottles; give --game-dir DIR, see "
                 r"--list-games -v")


def remembered(bin_folder):
    """The tool's own settings file, remembering that bin folder ({root} for the row's)."""
    return {"home/.config/ostrevane/ostrevane-language.conf":
            b"[General]\ngameFolder=" + bin_folder + b"\n"}


def link(root, relative, target):
    os.symlink(os.path.join(root, target), os.path.join(root, relative))


def help_fits_and_names_every_exit_code(stdout, root):
    """What is wrong with the help: a line wider than 80 columns, or an exit code it leaves out
    (with the words that say what it is for)."""
    text = stdout.decode("utf-8")
    wide = [line for line in text.splitlines() if len(line) > 80]
    if wide:
        return "lines wider than 80 columns: %r" % wide
    codes = text.split("\nExit codes:\n", 1)[-1].split("\n\n", 1)[0]
    for code, words in (("0", "done"), ("1", "a wrong command line"), ("1", "--set without"),
                        ("2", "no settings file"), ("2", "no installed game found"),
                        ("3", "could not be written")):
        meaning = re.search(r"(?:^|\n)  %s  ((?:.|\n     )*)" % code, codes)
        if not meaning or words not in meaning.group(1).replace("\n     ", " "):
            return "exit code %s without %r" % (code, words)
    return None


def json_games(*expected):
    """Checks --json output against the expected games: (origin, folder, language, app id,
    default), the folder relative to the row's folder, as bytes."""
    def check(stdout, root):
        games = json.loads(stdout)["games"]
        wanted = []
        for number, (origin, folder, language, app_id, default) in enumerate(expected, 1):
            path = os.fsencode(root) + b"/" + folder
            game = {"number": number, "origin": origin, "language": language,
                    "steamAppId": app_id, "default": default}
            for key, value in (("folder", path), ("settingsFile", path + b"/bin/OV3Init.ini")):
                try:
                    game[key] = value.decode("utf-8")
                except UnicodeDecodeError:
                    game[key] = None
                    game[key + "Base64"] = base64.b64encode(value).decode("ascii")
            wanted.append(game)
        return None if games == wanted else "games %r, expected %r" % (games, wanted)
    return check


NO_DISPLAY = r"^%s: no display to open the window on \(DISPLAY and WAYLAND_DISPLAY are unset or " \
             r"unreachable\); --get and --set work without one\.\n$" % PROGRAM
# After the reason for a wrong command line, on a line of its own.
TRY_HELP = r"\nTry '%s --help' for more information\.\n$" % PROGRAM

ROWS = [
    # --get: the value as the status line shows it, without the prefix.
    Row("get from the default folder", ["--get"], 0, b"French\n", files={DEFAULT_INI: SIMPLE}),
    Row("get from the game folder", ["--get", "--game-dir", "{root}/games/Ostrevane"], 0,
        b"French\n", files={GAME_INI: SIMPLE}),
    Row("get from the bin folder, trailing slash",
        ["--get", "--game-dir", "{root}/games/Ostrevane/bin/"], 0, b"French\n",
        files={GAME_INI: SIMPLE}),
    Row("get from a Bin folder named in another case", ["--get", "--game-dir", "{root}/g/BIN"], 0,
        b"Spanish\n", files={"g/BIN/ov3init.INI": b"[ov3_init]\nlanguage=Spanish\n"}),
    Row("get a game folder whose bin is spelt Bin", ["--get", "--game-dir", "{root}/g"], 0,
        b"German\n", files={"g/Bin/OV3Init.ini": b"[OV3_INIT]\nLanguage=German\n"}),
    Row("get an empty value", ["--get"], 0, b"\n", files={DEFAULT_INI: b"[OV3_INIT]\nLanguage=\n"}),
    Row("get a Latin-1 value as UTF-8", ["--get"], 0, "^Fran\u00e7ais\n$",
        files={DEFAULT_INI: b"[OV3_INIT]\nLanguage=Fran\xe7ais\n"}),
    Row("get with no settings file", ["--get"], 2,
        stderr=r"^%s: settings file not found: \S*/pf/Ostrevane/bin/OV3Init\.ini\n$" % PROGRAM),
    Row("get with no key", ["--get"], 2,
        stderr=r"^%s: no language in \S*/OV3Init\.ini \(key Language of section OV3_INIT\)\n$"
        % PROGRAM, files={DEFAULT_INI: b"[OV3_INIT]\nSound=1\n[VIDEO]\nLanguage=German\n"}),
    Row("get a key that says Language not found", ["--get"], 2, stderr=r"^%s: no language in "
        % PROGRAM, files={DEFAULT_INI: b"[OV3_INIT]\nLanguage=Language not found\n"}),
    Row("get from a settings file that cannot be read", ["--get"], 2,
        stderr=r"^%s: cannot read the settings file \S*/OV3Init\.ini\n$" % PROGRAM,
        files={"pf/Ostrevane/bin/OV3Init.ini/inside": b"a folder in the file's place"}),

    # --set: any case in, the list's spelling out, only the value's bytes change.
    set_row("set gERMAN", "gERMAN", b"German"),
    set_row("set english", "english", b"English"),
    set_row("set FRENCH", "FRENCH", b"French"),
    set_row("set ItAlIaN", "ItAlIaN", b"Italian"),
    set_row("set spanisH", "spanisH", b"Spanish"),
    set_row("set through the bin folder", "german", b"German",
            game_dir="{root}/games/Ostrevane/bin"),
    Row("set in the default folder", ["--set", "italian"], 0, files={DEFAULT_INI: SIMPLE},
        after={DEFAULT_INI: b"[OV3_INIT]\r\nLanguage=Italian\r\n"}),
    Row("set an unknown language", ["--set", "Klingon"], 1, files={DEFAULT_INI: SIMPLE},
        stderr=r"^%s: unknown language 'Klingon'; choose one of English, German, French, "
        r"Italian, Spanish\.%s" % (PROGRAM, TRY_HELP)),
    Row("set a language with a blank", ["--set", "German "], 1, files={DEFAULT_INI: SIMPLE},
        stderr=r"^%s: unknown language 'German '" % PROGRAM),
    Row("set into a read-only file", ["--set", "German"], 3, files={DEFAULT_INI: SIMPLE},
        setup=lambda root: read_only(root, DEFAULT_INI),
        stderr=r"^%s: cannot write \S*/OV3Init\.ini: the file is read-only\n$" % PROGRAM),
    # No copy can be made beside it, so the file itself is rewritten.
    Row("set where only the file may be written", ["--set", "German"], 0,
        files={DEFAULT_INI: SIMPLE}, other_user=True,
        setup=lambda root: folder_closed(root, DEFAULT_INI),
        after={DEFAULT_INI: b"[OV3_INIT]\r\nLanguage=German\r\n"}),
    Row("set into a missing folder", ["--set", "German", "--game-dir", "{root}/nowhere"], 2,
        stderr=r"^%s: settings file not found: \S*/nowhere/bin/OV3Init\.ini\n$" % PROGRAM),
    # A bin folder named without its settings file is still the bin folder, not a game folder.
    Row("get through a bin folder without the settings file",
        ["--get", "--game-dir", "{root}/g/bin"], 2, files={"g/bin/readme.txt": b"x"},
        stderr=r"^%s: settings file not found: \S*/g/bin/OV3Init\.ini\n$" % PROGRAM),
    Row("set where the folder has no settings file", ["--set", "German"], 2,
        files={"pf/Ostrevane/bin/readme.txt": b"x"},
        stderr=r"^%s: settings file not found: " % PROGRAM),
    Row("set where the file has no key", ["--set", "German"], 2,
        files={DEFAULT_INI: b"[OV3_INIT]\r\nSound=1\r\n"}, stderr=r"^%s: no language in " % PROGRAM),

    # A path is bytes: a folder name that is not UTF-8 is found, and printed as it is; a newline
    # or a tab in a reason's path is escaped, so that the reason stays on one line.
    Row("get from a game folder whose name is not UTF-8",
        ["--get", "--game-dir", "{root}/lat" + NOT_UTF8], 0, b"French\n",
        files={"lat%s/bin/OV3Init.ini" % NOT_UTF8: SIMPLE}),
    set_row("set in a game folder whose name is not UTF-8", "german", b"German",
            ini="lat%s/Ostrevane/bin/OV3Init.ini" % NOT_UTF8,
            game_dir="{root}/lat%s/Ostrevane" % NOT_UTF8),
    Row("a missing folder named with a newline, a tab and a byte not UTF-8",
        ["--get", "--game-dir", "{root}/no\nwhere\t" + NOT_UTF8], 2,
        stderr=r"^%s: settings file not found: \S*/no\\nwhere\\t%s/bin/OV3Init\.ini\n$"
        % (PROGRAM, NOT_UTF8)),
    Row("the program alone in a folder named with a newline", ["--get"], 0, b"French\n",
        files={DEFAULT_INI: SIMPLE}, program="in\nstall/" + PROGRAM),

    # Help and version, on standard output; every text our own, none of Qt's ("Displays ...").
    Row("help", ["--help"], 0, r"^(?!(.|\n)*Displays)Usage: \S*%s \[options\]\n(.|\n)*"
        r"-h, --help +Print this help(.|\n)*-V, --version +Print the program's name(.|\n)*--get"
        r"(.|\n)*--set <language>(.|\n)*--list-games(.|\n)*--json(.|\n)*--game-dir <folder>"
        r"(.|\n)*--game <selector>(.|\n)*-v, --verbose(.|\n)*--no-music"
        r"(.|\n)*Exit codes:\n  0  done\n  1  (.|\n)*  2  (.|\n)*  3  [^\n]*\n\n"
        r"Report problems on the home page: https://\S+\n$" % PROGRAM),
    # Started through a long path, the help still names the program alone.
    Row("help fits 80 columns and names every exit code", ["--help"], 0,
        help_fits_and_names_every_exit_code, program="a/long/folder/" + "x" * 40 + "/" + PROGRAM,
        linked=True),
    Row("help, short", ["-h"], 0, r"^Usage: "),
    Row("version", ["--version"], 0, b"%s 1.0.0\n" % PROGRAM.encode()),
    Row("version, short", ["-V"], 0, b"%s 1.0.0\n" % PROGRAM.encode()),

    # A wrong command line: the reason on one line, then where to read more; nothing written.
    Row("an unknown option", ["--frobnicate"], 1,
        stderr=r"^%s: unknown option '--frobnicate'\.%s" % (PROGRAM, TRY_HELP)),
    Row("an unknown option given a value", ["--get", "--frobnicate=2"], 1,
        stderr=r"^%s: unknown option '--frobnicate'\.%s" % (PROGRAM, TRY_HELP)),
    Row("an unknown letter among short options", ["--get", "-vx"], 1,
        stderr=r"^%s: unknown option '-x' in '-vx'\.%s" % (PROGRAM, TRY_HELP)),
    Row("set without a language", ["--set"], 1,
        stderr=r"^%s: missing value after '--set'\.%s" % (PROGRAM, TRY_HELP)),
    Row("a value given to a verb that takes none", ["--get=French"], 1,
        stderr=r"^%s: --get takes no value\.%s" % (PROGRAM, TRY_HELP)),
    Row("a verb twice", ["--get", "--get"], 1,
        stderr=r"^%s: --get given twice\.%s" % (PROGRAM, TRY_HELP)),
    Row("two verbs", ["--get", "--set", "German"], 1, files={DEFAULT_INI: SIMPLE},
        stderr=r"^%s: --get and --set cannot be used together\.%s" % (PROGRAM, TRY_HELP)),
    Row("help with a verb", ["--set", "German", "-h"], 1, files={DEFAULT_INI: SIMPLE},
        stderr=r"^%s: --set and -h cannot be used together\.%s" % (PROGRAM, TRY_HELP)),
    Row("a game folder twice", ["--get", "--game-dir", "a", "--game-dir", "b"], 1,
        stderr=r"^%s: --game-dir given twice\.%s" % (PROGRAM, TRY_HELP)),
    Row("an empty game folder", ["--get", "--game-dir", ""], 1,
        stderr=r"^%s: --game-dir needs a folder\.%s" % (PROGRAM, TRY_HELP)),
    Row("a game folder for the list", ["--list-games", "--game-dir", "a"], 1,
        stderr=r"^%s: --game-dir and --list-games cannot be used together\.%s"
        % (PROGRAM, TRY_HELP)),
    Row("an argument without an option", ["German"], 1,
        stderr=r"^%s: unexpected argument 'German'\.%s" % (PROGRAM, TRY_HELP)),

    # The window without a display: one line, exit 1, never Qt's abort.
    Row("no verb and no display", [], 1, stderr=NO_DISPLAY, files={DEFAULT_INI: SIMPLE}),
    Row("the window on a game folder, no display", ["--game-dir", "{root}/games/Ostrevane",
        "--no-music"], 1, stderr=NO_DISPLAY),
    Row("a display nobody serves", [], 1, stderr=NO_DISPLAY, env={"DISPLAY": ":4242"}),
    Row("a Wayland socket that is not there", [], 1, stderr=NO_DISPLAY,
        env={"WAYLAND_DISPLAY": "wayland-4242", "XDG_RUNTIME_DIR": "{root}"}),
    Row("X named as the platform, only Wayland set", [], 1, stderr=NO_DISPLAY,
        env={"QT_QPA_PLATFORM": "xcb", "WAYLAND_DISPLAY": "wayland-4242"}),
    # The verbs never load the window system plugin: an X platform without X does not abort.
    Row("get with the X platform asked for and no X", ["--get"], 0, b"French\n",
        files={DEFAULT_INI: SIMPLE}, env={"QT_QPA_PLATFORM": "xcb"}),

    # --list-games: one install a line; none found says where the search looked, but for a
    # script that reads the list as JSON, to which an empty list is the answer.
    Row("list games with none installed", ["--list-games"], 2, b"",
        files={"home/.config/placeholder": b""}, stderr=r"^%s: %s\n$" % (PROGRAM, NOTHING_FOUND)),
    Row("list games in a Wine prefix and a Steam library", ["--list-games"], 0,
        "^\\*1\twine\t\\S*/home/\\.wine/drive_c/Program Files/Ostrevane\n"
        " 2\tsteam\t\\S*/home/\\.local/share/Steam/steamapps/common/Ostrevane\n$",
        files={"home/.wine/drive_c/Program Files/Ostrevane/bin/OV3Init.ini": SIMPLE,
               "home/.local/share/Steam/steamapps/common/Ostrevane/bin/OV3Init.ini": SIMPLE}),
    # Still one install a line: a newline, a tab and a backslash in a path are escaped as C
    # writes them; every other byte is the path's own, so that a script can open the folder.
    Row("list a game in a library whose path holds a newline, a tab and a backslash",
        ["--list-games"], 0,
        r"^\*1\tsteam\t\S*/lib\\nra\\try\\\\x/steamapps/common/Ostrevane\n$",
        files={"home/.local/share/Steam/steamapps/libraryfolders.vdf":
               library_folders(b"{root}/lib\\nra\\try\\\\x"),
               "lib\nra\try\\x/steamapps/common/Ostrevane/bin/OV3Init.ini": SIMPLE}),
    Row("list a game in a prefix whose name is not UTF-8", ["--list-games"], 0,
        "^\\*1\tlutris\t\\S*/home/Games/pr%sfix/drive_c/Program Files/Ostrevane\n$" % NOT_UTF8,
        files={"home/Games/pr%sfix/drive_c/Program Files/Ostrevane/bin/OV3Init.ini" % NOT_UTF8:
               SIMPLE}),
    # Which install the window and the verbs use without --game-dir: the one marked.
    Row("list games marks the default, the first found", ["--list-games"], 0,
        "^\\*1\twine" + WINE_LINE + " 2\tproton" + PROTON_LINE + "$", files=TWICE),
    # The remembered folder is named through a link: the mark follows the folder, not its name.
    Row("list games marks the remembered install", ["--list-games"], 0,
        "^ 1\twine" + WINE_LINE + "\\*2\tproton" + PROTON_LINE + "$",
        files=dict(TWICE, **remembered(b"{root}/proton-link/bin")),
        setup=lambda root: link(root, "proton-link", PROTON_GAME)),
    Row("list games adds the default under ProgramFiles, which the search does not list",
        ["--list-games"], 0,
        "^ 1\twine" + WINE_LINE + "\\*2\tprogramfiles\t\\S*/pf/Ostrevane\n$",
        files={WINE_INI: SIMPLE, DEFAULT_INI: SIMPLE}),
    Row("--game picks the remembered install, which the search does not list",
        ["--get", "--game", "remembered"], 0, b"Spanish\n",
        files=dict({WINE_INI: SIMPLE, "elsewhere/Ostrevane/bin/OV3Init.ini":
                    SIMPLE.replace(b"French", b"Spanish")},
                   **remembered(b"{root}/elsewhere/Ostrevane/bin"))),
    Row("list games as JSON", ["--list-games", "--json"], 0,
        json_games(("wine", b"home/.wine/drive_c/Program Files/Ostrevane", "French", None, True),
                   ("proton", PROTON_GAME.encode(), "Italian", "123", False)),
        files=TWICE),
    Row("list games as JSON, no language, a path not UTF-8", ["--list-games", "--json"], 0,
        json_games(("lutris", b"home/Games/pr\xe9fix/drive_c/Program Files/Ostrevane", None,
                    None, True)),
        files={"home/Games/pr%sfix/drive_c/Program Files/Ostrevane/bin/OV3Init.ini" % NOT_UTF8:
               b"[OV3_INIT]\nSound=1\n"}),
    Row("list games as JSON, none found", ["--list-games", "--json"], 0, json_games()),

    # --game picks an install from that list: by origin, number or Steam app id.
    Row("set the Proton copy alone", ["--game", "proton", "--set", "German"], 0, files=TWICE,
        after={PROTON_INI: SIMPLE.replace(b"French", b"German")}),
    # Without --game, --set asks as the window's Save does where several installs are found
    # and nothing chose among them; --get reads the one marked.
    Row("set with two installs and nothing chosen names them", ["--set", "German"], 1,
        files=TWICE, stderr=r"^%s: the game is installed in 2 places; pick the one to set with "
        r"--game N, N its number:\n  \*1\twine%s   2\tproton%s" % (PROGRAM, WINE_LINE, PROTON_LINE)
        + TRY_HELP[2:]),
    Row("set with two installs, verbose, names them", ["--set", "German", "-v"], 1, files=TWICE,
        stderr=r"\n%s: the game is installed in 2 places; " % PROGRAM),
    Row("get with two installs prints the one marked", ["--get"], 0, b"French\n", files=TWICE),
    Row("set the one install found", ["--set", "German"], 0, files={WINE_INI: SIMPLE},
        after={WINE_INI: SIMPLE.replace(b"French", b"German")}),
    Row("set with two installs, one remembered", ["--set", "German"], 0,
        files=dict(TWICE, **remembered(b"{root}/" + PROTON_GAME.encode() + b"/bin")),
        after={PROTON_INI: SIMPLE.replace(b"French", b"German")}),
    Row("set with two installs, one remembered, verbose", ["--set", "German", "-v"], 0,
        files=dict(TWICE, **remembered(b"{root}/" + PROTON_GAME.encode() + b"/bin")),
        after={PROTON_INI: SIMPLE.replace(b"French", b"German")}, stderr=r"using the settings"),
    Row("set with two installs and one under ProgramFiles", ["--set", "German"], 0,
        files=dict(TWICE, **{DEFAULT_INI: SIMPLE}),
        after={DEFAULT_INI: SIMPLE.replace(b"French", b"German")}),
    Row("get the second install", ["--get", "--game", "2"], 0, b"Italian\n", files=TWICE),
    Row("get by Steam app id", ["--get", "--game", "123"], 0, b"Italian\n", files=TWICE),
    Row("get by origin, in another case", ["--get", "--game", "WINE"], 0, b"French\n",
        files=TWICE),
    Row("an ambiguous selector names the candidates", ["--set", "German", "--game", "proton"], 1,
        stderr=r"^%s: --game proton names 2 installs; give one's number:\n"
        r"   2\tproton\t\S*/compatdata/123/pfx/[^\n]*\n"
        r"   3\tproton\t\S*/compatdata/456/pfx/[^\n]*\n" % PROGRAM + TRY_HELP[2:],
        files=dict(TWICE, **{PROTON_INI.replace("123", "456"): SIMPLE})),
    Row("an unknown selector names every install", ["--get", "--game", "lutris"], 1,
        stderr=r"^%s: --game lutris names none of the installs found:\n  \*1\twine%s"
        r"   2\tproton%s" % (PROGRAM, WINE_LINE, PROTON_LINE) + TRY_HELP[2:], files=TWICE),
    Row("a selector with nothing installed", ["--get", "--game", "1"], 1,
        stderr=r"^%s: --game 1: %s%s" % (PROGRAM, NOTHING_FOUND, TRY_HELP)),
    Row("the window on an unknown selector", ["--game", "9"], 1, files=TWICE,
        stderr=r"^%s: --game 9 names none of the installs found:\n" % PROGRAM),
    Row("the window on the install picked, no display", ["--game", "proton"], 1, files=TWICE,
        stderr=NO_DISPLAY),
    Row("a game and a game folder", ["--get", "--game", "1", "--game-dir", "a"], 1,
        stderr=r"^%s: --game and --game-dir cannot be used together\.%s" % (PROGRAM, TRY_HELP)),
    Row("a game for the list", ["--list-games", "--game", "1"], 1,
        stderr=r"^%s: --game and --list-games cannot be used together\.%s" % (PROGRAM, TRY_HELP)),
    Row("JSON without the list", ["--get", "--json"], 1,
        stderr=r"^%s: --json works with --list-games only\.%s" % (PROGRAM, TRY_HELP)),
    Row("verbose without a verb", ["-v"], 1,
        stderr=r"^%s: --verbose works with --get, --set and --list-games" % PROGRAM),

    # -v: where the search looked, and why it went past each place.
    Row("verbose names a malformed libraryfolders.vdf", ["--list-games", "-v"], 0,
        "^\\*1\twine" + WINE_LINE + "$", files={
            WINE_INI: SIMPLE,
            "home/.local/share/Steam/steamapps/libraryfolders.vdf": b'"libraryfolders" { "0" {'},
        stderr=r"(^|\n)%s: search: \S*/home/\.local/share/Steam/steamapps/libraryfolders\.vdf: "
        r"malformed\b" % PROGRAM),
    Row("verbose get says which settings file it read", ["--get", "--verbose"], 0, b"French\n",
        files={WINE_INI: SIMPLE}, env={"ProgramFiles": None},
        stderr=r"\n%s: using the settings file \S*/home/\.wine/drive_c/Program Files/Ostrevane/"
        r"bin/OV3Init\.ini\n$" % PROGRAM),

    # Nothing found: said in the terms of a Linux user's places, never a path made of an unset
    # ProgramFiles.
    Row("get with nothing installed and ProgramFiles unset", ["--get"], 2,
        env={"ProgramFiles": None}, stderr=r"^%s: %s\n$" % (PROGRAM, NOTHING_FOUND)),
    Row("set with nothing installed and ProgramFiles unset", ["--set", "German"], 2,
        env={"ProgramFiles": None}, stderr=r"^%s: %s\n$" % (PROGRAM, NOTHING_FOUND)),
]


def snapshot(root):
    """Every file below root, by relative path, with its bytes (None: unreadable)."""
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            try:
                with open(path, "rb") as f:
                    files[os.path.relpath(path, root)] = f.read()
            except OSError:
                files[os.path.relpath(path, root)] = None
    return files


def check_output(row, result, root):
    """What is wrong with a finished run's exit code, standard output and standard error."""
    problems = []
    if result.returncode != row.code:
        problems.append("exit code %d, expected %d" % (result.returncode, row.code))
    if callable(row.stdout):
        wrong = row.stdout(result.stdout, root)
        if wrong:
            problems.append("stdout %r: %s" % (result.stdout, wrong))
    elif isinstance(row.stdout, bytes):
        if result.stdout != row.stdout:
            problems.append("stdout %r, expected %r" % (result.stdout, row.stdout))
    # Bytes that are not UTF-8 decode as Python's names hold them, never as U+FFFD, which is
    # what the program would print had it lost them.
    elif not re.search(row.stdout, result.stdout.decode("utf-8", "surrogateescape")):
        problems.append("stdout %r does not match %r" % (result.stdout, row.stdout))
    stderr = result.stderr.decode("utf-8", "surrogateescape")
    if not (re.search(row.stderr, stderr) if row.stderr else stderr == ""):
        problems.append("stderr %r does not match %r" % (stderr, row.stderr))
    return problems


def run_row(binary, row):
    with tempfile.TemporaryDirectory(prefix="ov-cli-") as root:
        for relative, content in row.files.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content.replace(b"{root}", os.fsencode(root)))
        program = binary
        if row.program:
            program = os.path.join(root, row.program)
            os.makedirs(os.path.dirname(program))
            if row.linked:
                os.symlink(binary, program)
            else:
                shutil.copy2(binary, program)
        if row.setup:
            row.setup(root)
        before = snapshot(root)
        modes = {relative: os.stat(os.path.join(root, relative)).st_mode
                 for relative in row.files if relative not in row.after}
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WINEPREFIX",
                            "XDG_DATA_HOME", "XDG_CONFIG_HOME")}
        env.update(ProgramFiles=os.path.join(root, "pf"), HOME=os.path.join(root, "home"),
                   XDG_RUNTIME_DIR=os.path.join(root, "run"))
        env.update({k: v.replace("{root}", root) for k, v in row.env.items() if v is not None})
        env = {k: v for k, v in env.items() if row.env.get(k, "") is not None}
        args = [a.replace("{root}", root) for a in row.args]
        prefix = AS_OTHER_USER if row.other_user else []
        # A verb that hangs fails its row rather than the whole table at CTest's limit.
        result = subprocess.run([*prefix, program, *args], env=env, cwd=root, capture_output=True,
                                timeout=waiting.bound())
        problems = check_output(row, result, root)
        expected = dict(before, **row.after)
        actual = snapshot(root)
        for relative in sorted(set(expected) | set(actual)):
            if expected.get(relative, "absent") != actual.get(relative, "absent"):
                problems.append("file %s: %r, expected %r" % (
                    relative, actual.get(relative, "absent"), expected.get(relative, "absent")))
        # The file keeps its permissions.
        for relative, mode in modes.items():
            if os.stat(os.path.join(root, relative)).st_mode != mode:
                problems.append("file %s changed its permissions" % relative)
        # Let the folder go even where a row closed parts of it.
        for folder, _, names in os.walk(root):
            os.chmod(folder, stat.S_IRWXU)
            for name in names:
                if not os.path.islink(os.path.join(folder, name)):  # never the binary it names
                    os.chmod(os.path.join(folder, name), stat.S_IRUSR | stat.S_IWUSR)
        return problems


def main(binary, names):
    rows = [row for row in ROWS if not names or row.name in names]
    assert rows, "no row named %r" % names
    failed = []
    for row in rows:
        problems = run_row(binary, row)
        print("%s: %s" % ("FAIL" if problems else "ok", row.name))
        for problem in problems:
            print("    " + problem)
        if problems:
            failed.append(row.name)
    if failed:
        sys.exit("failed: " + "; ".join(failed))


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), sys.argv[2:])
