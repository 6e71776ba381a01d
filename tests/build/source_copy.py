"""Mirrors the source tree into a folder of its own, as a fresh clone would hold it, for builds
that must not touch the tree they test: files are copied with their times, so that a build
folder kept in the copy rebuilds only what changed, and files gone from the source go from the
copy. Build folders (build* at the top), .git and Python's caches are left out on both sides.

Usage: source_copy.py <source dir> <copy dir>"""

import os
import shutil
import sys


def left_out(relative, is_folder):
    parts = relative.split(os.sep)
    if is_folder and len(parts) == 1 and (parts[0].startswith("build") or parts[0] == ".cache"):
        return True
    return parts[0] == ".git" or "__pycache__" in parts or relative == "compile_commands.json"


def walk(root):
    """The files below root, relative to it, outside what is left out."""
    for folder, folders, names in os.walk(root):
        here = os.path.relpath(folder, root)
        here = "" if here == "." else here
        folders[:] = [f for f in folders if not left_out(os.path.join(here, f), True)]
        for name in names:
            relative = os.path.join(here, name)
            if not left_out(relative, False):
                yield relative


def mirror(source, copy):
    wanted = set(walk(source))
    for relative in wanted:
        origin, target = os.path.join(source, relative), os.path.join(copy, relative)
        known = os.stat(origin)
        try:
            present = os.stat(target)
            if (present.st_size, present.st_mtime_ns) == (known.st_size, known.st_mtime_ns):
                continue
        except FileNotFoundError:
            os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(origin, target)
    for relative in set(walk(copy)) - wanted:
        os.remove(os.path.join(copy, relative))


if __name__ == "__main__":
    mirror(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
