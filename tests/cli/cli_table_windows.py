"""The command line's table (cli_table.py) against the Windows program under Wine, row by row:
each row runs the real .exe as its own process in a fresh folder, in a Wine prefix of the test's
own, and checks its exit code, its standard output, its standard error and every file of the
folder afterwards.

The rows are the Linux table's, their paths given the Windows way (Z:\\ and backslashes, each
backslash of a path printed as \\\\, as text::OneLine writes it), but for
- those that are by nature Linux's, named in LINUX_ONLY with why; and
- those of the Linux search (Wine and Proton prefixes, Lutris, Heroic, Bottles, Steam under the
  home folder), for which WINDOWS_ROWS gives the same cases over the Windows search: Steam's
  libraries, from the registry's SteamPath and libraryfolders.vdf.

Wine sets APPDATA and the like itself for every program it starts, whatever the Unix
environment holds, so each row's program is started through with_environment.exe, which sets
APPDATA to the row's folder. ProgramFiles, which every Windows program's start sets again from
the registry's ProgramFilesDir, and Steam's SteamPath are set once, in the test's own prefix, to
links named pf and steam, which each row points at the folders of those names in its own
folder.

Usage: cli_table_windows.py <run_under_wine.sh> <build Wine prefix> <ostrevane-language.exe>
       <with_environment.exe> [row name...]"""

import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import cli_table as table  # noqa: E402
import waiting  # noqa: E402
from cli_table import PROGRAM, Row, SIMPLE, TRY_HELP  # noqa: E402

# Rows that stay Linux's, and why.
LINUX_ONLY = {
    # Other users and the permission bits of folders: what Windows has instead are ACLs.
    "set where only the file may be written":
        "another user, and a folder's permission bits",
    # Names are bytes on Linux and UTF-16 on Windows: no argument or file name can hold a byte
    # that is not UTF-8, and no file name a newline.
    "get from a game folder whose name is not UTF-8": "a file name that is not UTF-8",
    "set in a game folder whose name is not UTF-8": "a file name that is not UTF-8",
    "the program alone in a folder named with a newline": "a file name holding a newline",
    "a missing folder named with a newline, a tab and a byte not UTF-8":
        "an argument that is not UTF-8",
    "list a game in a prefix whose name is not UTF-8": "a file name that is not UTF-8",
    "list a game in a library whose path holds a newline, a tab and a backslash":
        "a file name holding a newline or a tab (and a backslash, which separates folders)",
    "list games as JSON, no language, a path not UTF-8": "a file name that is not UTF-8",
    # The display: the Windows program always has one, and opens its window without a verb.
    "no verb and no display": "no display to open the window on",
    "the window on a game folder, no display": "no display to open the window on",
    "a display nobody serves": "no display to open the window on",
    "a Wayland socket that is not there": "no display to open the window on",
    "X named as the platform, only Wayland set": "no display to open the window on",
    "the window on the install picked, no display": "no display to open the window on",
    "get with the X platform asked for and no X": "Qt's platform plugins",
    # The app id is a Proton prefix's: a game folder in a Steam library carries none.
    "get by Steam app id": "a Proton prefix's Steam app id",
    # Windows sets ProgramFiles for every program it starts.
    "get with nothing installed and ProgramFiles unset": "ProgramFiles unset",
    "set with nothing installed and ProgramFiles unset": "ProgramFiles unset",
}

# The Linux search's rows: each of their cases is one of WINDOWS_ROWS over Steam's libraries.
LINUX_SEARCH = {
    "list games in a Wine prefix and a Steam library",
    "list games marks the default, the first found",
    "list games marks the remembered install",
    "list games adds the default under ProgramFiles, which the search does not list",
    "--game picks the remembered install, which the search does not list",
    "list games as JSON",
    "set the Proton copy alone",
    "set with two installs and nothing chosen names them",
    "set with two installs, verbose, names them",
    "get with two installs prints the one marked",
    "set the one install found",
    "set with two installs, one remembered",
    "set with two installs, one remembered, verbose",
    "set with two installs and one under ProgramFiles",
    "get the second install",
    "get by origin, in another case",
    "an ambiguous selector names the candidates",
    "an unknown selector names every install",
    "the window on an unknown selector",
    "verbose names a malformed libraryfolders.vdf",
    "verbose get says which settings file it read",
}

# A path separator as the program prints it (doubled by text::OneLine), in a regular expression.
SEP = r"\\\\"
# What a search that found nothing says on Windows.
NOTHING_FOUND = (r"no installed game found; searched Steam libraries; give --game-dir DIR, see "
                 r"--list-games -v")

# Steam's own library in a row's folder, and a second one its libraryfolders.vdf can list.
STEAM_INI = "steam/steamapps/common/Ostrevane/bin/OV3Init.ini"
LIBRARY_INI = "lib/steamapps/common/Ostrevane/bin/OV3Init.ini"
ITALIAN = SIMPLE.replace(b"French", b"Italian")
TWO_LIBRARIES = {STEAM_INI: SIMPLE, LIBRARY_INI: ITALIAN,
                 "steam/steamapps/libraryfolders.vdf":
                     table.library_folders(b"{vdfroot}\\\\lib")}
STEAM_LINE = r"\tsteam\t\S*%ssteam%ssteamapps%scommon%sOstrevane\n" % (SEP, SEP, SEP, SEP)
LIBRARY_LINE = r"\tsteam\t\S*%slib%ssteamapps%scommon%sOstrevane\n" % (SEP, SEP, SEP, SEP)
LIBRARY_GAME = "lib\\steamapps\\common\\Ostrevane"


def remembered(bin_folder):
    """The tool's own settings file under %APPDATA%, remembering that bin folder ({winroot}
    for the row's folder, the Windows way)."""
    return {"appdata/Ostrevane/ostrevane-language.conf":
            b"[General]\r\ngameFolder=" + bin_folder + b"\r\n"}


# Where the links pf and steam are, which the test's prefix names as ProgramFiles and SteamPath.
LINKS = None


def json_games(*expected):
    """Checks --json output against the expected games: (origin, folder, language, app id,
    default), the folder relative to the row's folder, the Windows way; one under steam\\ is
    named through the link SteamPath names."""
    def check(stdout, root):
        games = json.loads(stdout)["games"]
        wanted = []
        for number, (origin, folder, language, app_id, default) in enumerate(expected, 1):
            top = LINKS if folder.startswith("steam\\") else root
            path = windows_path(top) + "\\" + folder
            wanted.append({"number": number, "origin": origin, "folder": path,
                           "settingsFile": path + "\\bin\\OV3Init.ini", "language": language,
                           "steamAppId": app_id, "default": default})
        return None if games == wanted else "games %r, expected %r" % (games, wanted)
    return check


# The Linux search's cases over Steam's libraries.
WINDOWS_ROWS = [
    # Windows takes "/" between folders too.
    Row("get from the bin folder named with slashes, trailing one",
        ["--get", "--game-dir", "{winroot}/games/Ostrevane/bin/"], 0, b"French\n",
        files={table.GAME_INI: SIMPLE}),
    # Names are UTF-16 on Windows: the arguments, the messages and the JSON hold them as UTF-8.
    Row("get from a game folder named beyond ASCII",
        ["--get", "--game-dir", "{winroot}\\Jos\u00e9\\\u20ac\U0001F600"], 0, b"French\n",
        files={"Jos\u00e9/\u20ac\U0001F600/bin/OV3Init.ini": SIMPLE}),
    Row("set in a game folder named beyond ASCII",
        ["--set", "german", "--game-dir", "{winroot}\\Jos\u00e9"], 0,
        files={"Jos\u00e9/bin/OV3Init.ini": SIMPLE},
        after={"Jos\u00e9/bin/OV3Init.ini": SIMPLE.replace(b"French", b"German")}),
    Row("get from the remembered folder named beyond ASCII", ["--get"], 0, b"Spanish\n",
        files=dict({"Jos\u00e9/Ostrevane/bin/OV3Init.ini": SIMPLE.replace(b"French", b"Spanish")},
                   **remembered("{winroot}\\Jos\u00e9\\Ostrevane\\bin".encode()))),
    Row("a missing folder named beyond ASCII", ["--get", "--game-dir", "{winroot}\\\u00e9t\u00e9"],
        2, stderr=r"^%s: settings file not found: \S*%s\u00e9t\u00e9%sbin%sOV3Init\.ini\n$"
        % (PROGRAM, SEP, SEP, SEP)),
    Row("list games as JSON, a library named beyond ASCII", ["--list-games", "--json"], 0,
        json_games(("steam", "Biblioth\u00e8que\\steamapps\\common\\Ostrevane", "French", None,
                    True)),
        files={"steam/steamapps/libraryfolders.vdf":
               table.library_folders("{vdfroot}\\\\Biblioth\u00e8que".encode()),
               "Biblioth\u00e8que/steamapps/common/Ostrevane/bin/OV3Init.ini": SIMPLE}),
    # A reason's path stays on one line.
    Row("a missing folder named with a newline and a tab",
        ["--get", "--game-dir", "{winroot}\\no\nwhere\t"], 2,
        stderr=r"^%s: settings file not found: \S*%sno\\nwhere\\t%sbin%sOV3Init\.ini\n$"
        % (PROGRAM, SEP, SEP, SEP)),
    Row("list games in Steam's library and one its libraryfolders.vdf lists", ["--list-games"], 0,
        "^\\*1" + STEAM_LINE + " 2" + LIBRARY_LINE + "$", files=TWO_LIBRARIES),
    Row("list games marks the remembered install", ["--list-games"], 0,
        "^ 1" + STEAM_LINE + "\\*2" + LIBRARY_LINE + "$",
        files=dict(TWO_LIBRARIES, **remembered(b"{winroot}\\" + LIBRARY_GAME.encode() + b"\\bin"))),
    Row("list games adds the default under ProgramFiles, which the search does not list",
        ["--list-games"], 0,
        "^ 1" + STEAM_LINE + "\\*2\tprogramfiles\t\\S*%spf%sOstrevane\n$" % (SEP, SEP),
        files={STEAM_INI: SIMPLE, table.DEFAULT_INI: SIMPLE}),
    Row("--game picks the remembered install, which the search does not list",
        ["--get", "--game", "remembered"], 0, b"Spanish\n",
        files=dict({STEAM_INI: SIMPLE, "elsewhere/Ostrevane/bin/OV3Init.ini":
                    SIMPLE.replace(b"French", b"Spanish")},
                   **remembered(b"{winroot}\\elsewhere\\Ostrevane\\bin"))),
    Row("list games as JSON", ["--list-games", "--json"], 0,
        json_games(("steam", "steam\\steamapps\\common\\Ostrevane", "French", None, True),
                   ("steam", LIBRARY_GAME, "Italian", None, False)),
        files=TWO_LIBRARIES),
    Row("set the second library's copy alone", ["--game", "2", "--set", "German"], 0,
        files=TWO_LIBRARIES, after={LIBRARY_INI: ITALIAN.replace(b"Italian", b"German")}),
    Row("set with two installs and nothing chosen names them", ["--set", "German"], 1,
        files=TWO_LIBRARIES, stderr=r"^%s: the game is installed in 2 places; pick the one to set "
        r"with --game N, N its number:\n  \*1%s   2%s" % (PROGRAM, STEAM_LINE, LIBRARY_LINE)
        + TRY_HELP[2:]),
    Row("set with two installs, verbose, names them", ["--set", "German", "-v"], 1,
        files=TWO_LIBRARIES, stderr=r"\n%s: the game is installed in 2 places; " % PROGRAM),
    Row("get with two installs prints the one marked", ["--get"], 0, b"French\n",
        files=TWO_LIBRARIES),
    Row("set the one install found", ["--set", "German"], 0, files={STEAM_INI: SIMPLE},
        after={STEAM_INI: SIMPLE.replace(b"French", b"German")}),
    Row("set with two installs, one remembered", ["--set", "German"], 0,
        files=dict(TWO_LIBRARIES, **remembered(b"{winroot}\\" + LIBRARY_GAME.encode() + b"\\bin")),
        after={LIBRARY_INI: ITALIAN.replace(b"Italian", b"German")}),
    Row("set with two installs, one remembered, verbose", ["--set", "German", "-v"], 0,
        files=dict(TWO_LIBRARIES, **remembered(b"{winroot}\\" + LIBRARY_GAME.encode() + b"\\bin")),
        after={LIBRARY_INI: ITALIAN.replace(b"Italian", b"German")}, stderr=r"using the settings"),
    Row("set with two installs and one under ProgramFiles", ["--set", "German"], 0,
        files=dict(TWO_LIBRARIES, **{table.DEFAULT_INI: SIMPLE}),
        after={table.DEFAULT_INI: SIMPLE.replace(b"French", b"German")}),
    Row("get the second install", ["--get", "--game", "2"], 0, b"Italian\n", files=TWO_LIBRARIES),
    Row("get by origin, in another case", ["--get", "--game", "STEAM"], 0, b"French\n",
        files={STEAM_INI: SIMPLE}),
    Row("an ambiguous selector names the candidates", ["--set", "German", "--game", "steam"], 1,
        stderr=r"^%s: --game steam names 2 installs; give one's number:\n  \*1%s   2%s"
        % (PROGRAM, STEAM_LINE, LIBRARY_LINE) + TRY_HELP[2:], files=TWO_LIBRARIES),
    Row("an unknown selector names every install", ["--get", "--game", "proton"], 1,
        stderr=r"^%s: --game proton names none of the installs found:\n  \*1%s   2%s"
        % (PROGRAM, STEAM_LINE, LIBRARY_LINE) + TRY_HELP[2:], files=TWO_LIBRARIES),
    Row("the window on an unknown selector", ["--game", "9"], 1, files=TWO_LIBRARIES,
        stderr=r"^%s: --game 9 names none of the installs found:\n" % PROGRAM),
    Row("verbose names a malformed libraryfolders.vdf", ["--list-games", "-v"], 0,
        "^\\*1" + STEAM_LINE + "$", files={
            STEAM_INI: SIMPLE,
            "steam/steamapps/libraryfolders.vdf": b'"libraryfolders" { "0" {'},
        stderr=r"(^|\n)%s: search: \S*%ssteam%ssteamapps%slibraryfolders\.vdf: malformed\b"
        % (PROGRAM, SEP, SEP, SEP)),
    Row("verbose get says which settings file it read", ["--get", "--verbose"], 0, b"French\n",
        files={STEAM_INI: SIMPLE},
        stderr=r"\n%s: using the settings file \S*%ssteam%ssteamapps%scommon%sOstrevane%sbin%s"
        r"OV3Init\.ini\n$" % (PROGRAM, SEP, SEP, SEP, SEP, SEP, SEP)),
]


def windows_path(unix_path):
    """A Unix path as a Windows program under Wine names it: on drive Z:, the root folder."""
    return "Z:" + unix_path.replace("/", "\\")


def windows_row(row):
    """The Linux row with its paths the Windows way: in the arguments, {root} and the folders
    after it; in what it expects, each separator printed as text::OneLine writes a backslash,
    and the reason a search that found nothing gives on Windows."""
    def expectation(pattern):
        if not isinstance(pattern, str):
            return pattern
        return pattern.replace(table.NOTHING_FOUND, NOTHING_FOUND).replace("/", SEP)

    args = [a.replace("{root}", "{winroot}").replace("/", "\\") if "{root}" in a else a
            for a in row.args]
    # The help names the home page, whose address has slashes of its own.
    help_row = row.args[:1] in (["--help"], ["-h"])
    return Row(row.name, args, row.code, row.stdout if help_row else expectation(row.stdout),
               expectation(row.stderr), files=row.files, after=row.after, setup=row.setup,
               env=row.env, program=row.program)


def rows():
    linux = [windows_row(row) for row in table.ROWS
             if row.name not in LINUX_ONLY and row.name not in LINUX_SEARCH]
    return linux + WINDOWS_ROWS


class OwnPrefix:
    """A Wine prefix of the test's own, made from the build's: a copy of its registry, its C:
    drive, Z: for the root folder. ProgramFiles and Steam's SteamPath name the links pf and
    steam in folder, which each row points at its own folder's. Its Wine server runs until
    stop()."""

    def __init__(self, wine, folder):
        build_prefix = wine[1]
        # The build's prefix, made first if need be.
        subprocess.run([*wine, "cmd", "/c", "exit"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=waiting.bound())
        self.path = os.path.join(folder, "prefix")
        self.links = folder
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WINEPREFIX")}
        # Wine takes the arguments, and names of the root folder, in the locale's characters.
        self.env.update(WINEPREFIX=self.path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C.UTF-8")
        os.makedirs(os.path.join(self.path, "dosdevices"))
        for name in os.listdir(build_prefix):
            if name.endswith(".reg") or name == ".update-timestamp":
                shutil.copy(os.path.join(build_prefix, name), self.path)
        os.symlink(os.path.realpath(os.path.join(build_prefix, "drive_c")),
                   os.path.join(self.path, "dosdevices", "c:"))
        os.symlink("/", os.path.join(self.path, "dosdevices", "z:"))
        # The server and Wine's background programs start first, their output to /dev/null,
        # so that none holds a row's output pipes open; the server stays until stop(), or a
        # minute after its last program should this script be killed.
        self.run(["wineserver", "-p60"])
        for key, name, link in ((r"HKLM\Software\Microsoft\Windows\CurrentVersion",
                                 "ProgramFilesDir", "pf"),
                                (r"HKCU\Software\Valve\Steam", "SteamPath", "steam")):
            self.run(["wine", "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d",
                      windows_path(os.path.join(folder, link)), "/f"])

    def point_links(self, root):
        """Points the links at the folders of a row's folder."""
        for name in ("pf", "steam"):
            link = os.path.join(self.links, name)
            if os.path.lexists(link):
                os.remove(link)
            os.symlink(os.path.join(root, name), link)

    def run(self, command):
        subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=waiting.bound())

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)
        subprocess.run(["wineserver", "-w"], env=self.env, check=False)


def run_row(prefix, program_folder, launcher, row):
    with tempfile.TemporaryDirectory(prefix="ov-cli-") as root:
        winroot = windows_path(root)
        for relative, content in row.files.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content.replace(b"{winroot}", winroot.encode())
                        .replace(b"{vdfroot}", winroot.replace("\\", "\\\\").encode())
                        .replace(b"{root}", os.fsencode(root)))
        program = os.path.join(program_folder, PROGRAM + ".exe")
        if row.program:
            # A copy of the program with the DLLs beside it, which it needs where it runs.
            folder = os.path.join(root, os.path.dirname(row.program))
            os.makedirs(folder)
            for name in os.listdir(program_folder):
                if name.endswith((".exe", ".dll")):
                    shutil.copy2(os.path.join(program_folder, name), folder)
            program = os.path.join(folder, PROGRAM + ".exe")
        if row.setup:
            row.setup(root)
        prefix.point_links(root)
        before = table.snapshot(root)
        modes = {relative: os.stat(os.path.join(root, relative)).st_mode
                 for relative in row.files if relative not in row.after}
        env = {"APPDATA": winroot + "\\appdata"}
        env.update({k: None if v is None else v.replace("{winroot}", winroot)
                    for k, v in row.env.items()})
        variables = [k if v is None else "%s=%s" % (k, v) for k, v in env.items()]
        args = [a.replace("{winroot}", winroot) for a in row.args]
        command = ["wine", launcher, *variables, "--", windows_path(program), *args]
        # A verb that hangs fails its row rather than the whole table at CTest's limit.
        result = subprocess.run(command, env=prefix.env, cwd=root, capture_output=True,
                                stdin=subprocess.DEVNULL, timeout=waiting.bound())
        problems = table.check_output(row, result, root)
        expected = dict(before, **row.after)
        actual = table.snapshot(root)
        for relative in sorted(set(expected) | set(actual)):
            if expected.get(relative, "absent") != actual.get(relative, "absent"):
                problems.append("file %s: %r, expected %r" % (
                    relative, actual.get(relative, "absent"), expected.get(relative, "absent")))
        for relative, mode in modes.items():
            if os.stat(os.path.join(root, relative)).st_mode != mode:
                problems.append("file %s changed its permissions" % relative)
        for folder, _, names in os.walk(root):
            os.chmod(folder, stat.S_IRWXU)
            for name in names:
                os.chmod(os.path.join(folder, name), stat.S_IRUSR | stat.S_IWUSR)
        return problems


def main(wine, program, launcher, names):
    selected = [row for row in rows() if not names or row.name in names]
    assert selected, "no row named %r" % names
    for name, why in sorted(LINUX_ONLY.items()):
        print("Linux's only: %s (%s)" % (name, why))
    failed = []
    with tempfile.TemporaryDirectory(prefix="ov-cli-wine-") as folder:
        global LINKS
        LINKS = folder
        prefix = OwnPrefix(wine, folder)
        try:
            for row in selected:
                problems = run_row(prefix, os.path.dirname(program), windows_path(launcher), row)
                print("%s: %s" % ("FAIL" if problems else "ok", row.name))
                for problem in problems:
                    print("    " + problem)
                if problems:
                    failed.append(row.name)
        finally:
            prefix.stop()
    if failed:
        sys.exit("failed: " + "; ".join(failed))


if __name__ == "__main__":
    main([sys.argv[1], os.path.abspath(sys.argv[2])], os.path.abspath(sys.argv[3]),
         os.path.abspath(sys.argv[4]), sys.argv[5:])
