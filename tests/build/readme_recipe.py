"""README's install and packaging commands, run as written in a copy of the source tree
(tests/build/source_copy.py): configure, build, install, remove what was installed, cpack, and
the package's install and removal. The commands are written to be run as root; here DESTDIR
gives `cmake --install` (and so the removal through its manifest) a staging folder, and
`apt-get` only simulates, so nothing outside the copy changes. The copy keeps its
build-release/ from run to run, and shares it with the release build check; its configuration
is made afresh each time.

Usage: readme_recipe.py <source dir> <copy dir> [<compiler launcher>]"""

import glob
import os
import re
import shutil
import subprocess
import sys

import source_copy

SECTION = "## Installing and the Debian package"

# What the recipe's commands do here: the removal through the install's manifest, which names
# the files where they would lie, takes them from the staging folder; the package's install is
# only simulated, and its removal, which apt cannot simulate for a package it does not have, is
# said in apt's words ("Remv <package>") for the check below. The staged install is kept as it
# was once installed, for the checks, before the recipe removes it.
STAND_INS = """xargs() {
  sed "s|^|$DESTDIR|" | command xargs "$@"
}
apt-get() {
  case "$1" in
    install) command apt-get --simulate "$@" ;;
    remove) shift; echo "Remv $*" ;;
    *) echo "the recipe runs apt-get $1, which this test cannot stand in for" >&2; return 1 ;;
  esac
}
"""
KEEP_INSTALLED = 'cp -a "$DESTDIR" "$OV_INSTALLED"\n'


def recipe(readme):
    """The shell blocks of the README's install section, in order."""
    text = open(readme, encoding="utf-8").read()
    start = text.index(SECTION) + len(SECTION)
    end = text.find("\n## ", start)
    section = text[start:] if end < 0 else text[start:end]
    blocks = re.findall(r"```sh\n(.*?)```", section, re.S)
    commands = "".join(blocks)
    for step in ("cmake --preset release", "cmake --build", "cmake --install",
                 "install_manifest.txt", "cpack -G DEB", "apt-get install"):
        assert step in commands, "the README's install section has no %r" % step
    return commands


def run_recipe(commands, copy, stage, launcher):
    env = dict(os.environ, DESTDIR=stage, OV_INSTALLED=stage + "-installed")
    if launcher:
        # CMake takes it on a fresh configuration; the release build check passes the same.
        env["CMAKE_CXX_COMPILER_LAUNCHER"] = launcher
    lines = [line + "\n" + (KEEP_INSTALLED if "cmake --install" in line else "")
             for line in commands.splitlines()]
    script = "set -euo pipefail\n" + STAND_INS + "".join(lines)
    print(commands, end="", flush=True)
    result = subprocess.run(["bash", "-c", script], cwd=copy, env=env, capture_output=True,
                            text=True)
    output = result.stdout + result.stderr
    assert result.returncode == 0, "the recipe failed (%d):\n%s" % (result.returncode, output)
    return output


def check_results(copy, stage, output):
    # Whatever the install put, the removal took away again.
    left = [os.path.join(root, name) for root, _, names in os.walk(stage) for name in names]
    assert not left, "the removal left %s" % left
    prefix = os.path.join(stage + "-installed", "usr", "local")
    binary = os.path.join(prefix, "bin", "ostrevane-language")
    version = subprocess.run([binary, "--version"], capture_output=True, text=True)
    assert version.returncode == 0 and version.stdout.startswith("ostrevane-language "), \
        "the installed program: %r" % (version.stdout + version.stderr)
    # Staged, but named where it will be: the prefix the README gives.
    entry = open(os.path.join(prefix, "share", "applications",
                              "org.ostrevane.LanguageSelector.desktop")).read()
    assert "\nExec=/usr/local/bin/ostrevane-language\n" in entry, entry
    assert os.path.exists(os.path.join(prefix, "share", "man", "man1", "ostrevane-language.1.gz"))
    packages = glob.glob(os.path.join(copy, "build-release", "ostrevane-language_*_amd64.deb"))
    assert len(packages) == 1, "packages made: %s" % packages
    name = subprocess.run(["dpkg-deb", "--field", packages[0], "Package"], capture_output=True,
                          text=True).stdout.strip()
    assert re.search(r"^Inst %s " % name, output, re.M), \
        "apt-get would not install the package:\n" + output
    assert re.search(r"^Remv %s$" % name, output, re.M), \
        "the recipe does not remove the package %s:\n%s" % (name, output)


def main():
    source, copy = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    launcher = sys.argv[3] if len(sys.argv) > 3 else ""
    source_copy.mirror(source, copy)
    build = os.path.join(copy, "build-release")
    for made in glob.glob(os.path.join(build, "*.deb")) + [os.path.join(build, "CMakeCache.txt")]:
        if os.path.exists(made):
            os.remove(made)
    stage = copy + "-stage"
    for folder in (stage, stage + "-installed"):
        shutil.rmtree(folder, ignore_errors=True)
    try:
        output = run_recipe(recipe(os.path.join(copy, "README.md")), copy, stage, launcher)
        check_results(copy, stage, output)
    finally:
        for folder in (stage, stage + "-installed"):
            shutil.rmtree(folder, ignore_errors=True)
    print("README recipe: passed")


if __name__ == "__main__":
    main()
