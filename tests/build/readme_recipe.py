"""README's install and packaging commands, run as written in a copy of the source tree
(tests/build/source_copy.py): configure, build, install, cpack, and the package's install and
removal. `sudo` stands for a function that gives `cmake --install` a staging folder (DESTDIR)
and `apt-get` its --simulate, so nothing outside the copy changes. The copy keeps its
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

# What `sudo` does in the recipe: the install goes into $OV_STAGE, apt-get only simulates the
# package's install; its removal, which apt cannot simulate for a package it does not have, is
# said in apt's words ("Remv <package>") for the check below.
SUDO = """sudo() {
  case "$1 $2" in
    "cmake "*) DESTDIR="$OV_STAGE" "$@" ;;
    "apt-get install") shift; apt-get --simulate "$@" ;;
    "apt-get remove") shift 2; echo "Remv $*" ;;
    *) echo "the recipe runs sudo $1 $2, which this test cannot stand in for" >&2; return 1 ;;
  esac
}
"""


def recipe(readme):
    """The shell blocks of the README's install section, in order."""
    text = open(readme, encoding="utf-8").read()
    start = text.index(SECTION) + len(SECTION)
    end = text.find("\n## ", start)
    section = text[start:] if end < 0 else text[start:end]
    blocks = re.findall(r"```sh\n(.*?)```", section, re.S)
    commands = "".join(blocks)
    for step in ("cmake --preset release", "cmake --build", "cmake --install", "cpack -G DEB",
                 "apt-get install"):
        assert step in commands, "the README's install section has no %r" % step
    return commands


def run_recipe(commands, copy, stage, launcher):
    env = dict(os.environ, OV_STAGE=stage)
    if launcher:
        # CMake takes it on a fresh configuration; the release build check passes the same.
        env["CMAKE_CXX_COMPILER_LAUNCHER"] = launcher
    script = "set -euo pipefail\n" + SUDO + commands
    print(commands, end="", flush=True)
    result = subprocess.run(["bash", "-c", script], cwd=copy, env=env, capture_output=True,
                            text=True)
    output = result.stdout + result.stderr
    assert result.returncode == 0, "the recipe failed (%d):\n%s" % (result.returncode, output)
    return output


def check_results(copy, stage, output):
    prefix = os.path.join(stage, "usr", "local")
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
    shutil.rmtree(stage, ignore_errors=True)
    try:
        output = run_recipe(recipe(os.path.join(copy, "README.md")), copy, stage, launcher)
        check_results(copy, stage, output)
    finally:
        shutil.rmtree(stage, ignore_errors=True)
    print("README recipe: passed")


if __name__ == "__main__":
    main()
