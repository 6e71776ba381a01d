"""The committed icons are what tools/make_icon.py draws now: a change to the logo's letters or
to the script that was not followed by running it shows here.

Usage: icons_current.py <source dir>"""

import filecmp
import os
import subprocess
import sys
import tempfile


def files_under(root):
    return sorted(os.path.relpath(os.path.join(d, n), root)
                  for d, _, names in os.walk(root) for n in names)


def main():
    source = sys.argv[1]
    committed = os.path.join(source, "resources", "icons")
    with tempfile.TemporaryDirectory(prefix="ov-icons-") as drawn:
        subprocess.run([sys.executable, os.path.join(source, "tools", "make_icon.py"), drawn],
                       check=True)
        names = files_under(drawn)
        assert names == files_under(committed), "icon files differ: %s" % names
        stale = [n for n in names
                 if not filecmp.cmp(os.path.join(drawn, n), os.path.join(committed, n), False)]
        assert not stale, "run tools/make_icon.py again: %s differ" % stale
    print("%d icon files current" % len(names))


if __name__ == "__main__":
    main()
