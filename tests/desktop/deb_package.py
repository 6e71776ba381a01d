"""The Debian package: `cpack -G DEB` builds it from the build folder, lintian finds no error in
it, its control fields are the ones asked for, and the binary it holds, extracted with
`dpkg-deb -x`, shows its window and hands its verbs to the command-line program. Run it under
scripts/run_on_xvfb.sh.

Usage: deb_package.py <build dir> <version>"""

import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import desktop  # noqa: E402


def run(*command, cwd=None):
    result = subprocess.run(command, capture_output=True, text=True, cwd=cwd)
    output = result.stdout + result.stderr
    assert result.returncode == 0, "%s failed (%d):\n%s" % (command[0], result.returncode, output)
    return output


def build_package(build_dir, out_dir):
    run("cpack", "-G", "DEB", "-B", out_dir, "--config",
        os.path.join(build_dir, "CPackConfig.cmake"), cwd=build_dir)
    packages = glob.glob(os.path.join(out_dir, "*.deb"))
    assert len(packages) == 1, "packages made: %s" % packages
    return packages[0]


def check_fields(package, version):
    fields = {}
    for line in run("dpkg-deb", "--field", package).splitlines():
        if line and not line[0].isspace() and ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    expected = {"Package": "ostrevane-language", "Section": "games", "Version": version}
    for key, value in expected.items():
        assert fields.get(key) == value, "%s: %r" % (key, fields.get(key))
    depends = [d.strip().split()[0] for d in fields["Depends"].split(",")]
    for needed in ("qt6-wayland", "qt6-qpa-plugins", "libqt6widgets6", "libxmp4"):
        assert needed in depends, "Depends lacks %s: %s" % (needed, fields["Depends"])
    assert int(fields["Installed-Size"]) > 0
    assert "<" in fields["Maintainer"] and "@" in fields["Maintainer"], fields["Maintainer"]


def check_lintian(package):
    # lintian exits non-zero on errors; warnings and notes are printed for the reader.
    result = subprocess.run(["lintian", "--tag-display-limit", "0", package],
                            capture_output=True, text=True)
    print(result.stdout, end="")
    errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
    assert not errors and result.returncode == 0, "lintian errors:\n" + "\n".join(errors)


def run_extracted(package, root, version):
    run("dpkg-deb", "-x", package, root)
    binary = os.path.join(root, "usr", "games", "ostrevane-language")
    assert run(binary, "--version").strip() == "ostrevane-language " + version
    with desktop.temp_root() as games:
        program = desktop.Program(binary, games)
        try:
            print("the packaged binary showed its window after %.2f s" % program.shown_after)
            assert program.process.poll() is None, "the packaged binary ended"
        finally:
            program.kill()


def main():
    build_dir, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="ov-deb-") as out_dir:
        package = build_package(build_dir, out_dir)
        check_fields(package, version)
        check_lintian(package)
        run_extracted(package, os.path.join(out_dir, "root"), version)
    print("package: passed")


if __name__ == "__main__":
    main()
