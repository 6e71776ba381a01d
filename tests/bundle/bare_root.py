"""Bare Debian systems to run the bundle on: minimal roots made with debootstrap (variant
minbase) from the archive this system's apt takes Debian 12 from, holding only what every
desktop has beside the C library: OpenGL, GLX and EGL with their drivers, the X client core,
fontconfig with one font family and the sound servers' client libraries; no Qt, SDL, libxmp or
yaml-cpp. Two are kept below the folder given, made once and reused for as long as the list of
packages they were made from stays the same:
  pulse   with PulseAudio's client library (libpulse0), as desktops have it;
  silent  the same without it.

A program runs in a root as an ordinary user (uid 1000), in a mount namespace of its own that
holds the root's /proc and /dev and the host's X sockets, through chroot and setpriv, with no
environment but what it is given. Making roots and entering them needs root."""

import os
import shutil
import subprocess
import time

SUITE = "bookworm"
# What every desktop has, and what the bundle leaves to the system
# (packaging/bundle/system-libraries.txt): their own dependencies come with them.
DESKTOP_PACKAGES = [
    # OpenGL, GLX and EGL, and Mesa's drivers behind them
    "libgl1", "libopengl0", "libglx-mesa0", "libegl1", "libegl-mesa0",
    # the X client core
    "libx11-6", "libxcb1",
    # the font configuration, and one font family
    "libfontconfig1", "fonts-dejavu-core",
    # the sound servers' clients: ALSA's, which Debian's SDL links, and PulseAudio's
    "libasound2", "libpulse0",
]
PULSE_CLIENT = "libpulse0"
USER = 1000
USER_NAME = "player"
# The environment every program in a root starts from.
BASE_ENV = {"PATH": "/usr/local/bin:/usr/bin:/bin", "LANG": "C.UTF-8",
            "XDG_RUNTIME_DIR": "/run/user/%d" % USER}
X_SOCKETS = "/tmp/.X11-unix"


def mirror():
    """The archive this system's apt takes SUITE from, as apt itself reads its sources
    (sources.list and sources.list.d, in either of their forms)."""
    found = subprocess.run(
        ["apt-get", "indextargets", "--no-release-info", "--format", "$(REPO_URI)",
         "Release: " + SUITE, "Identifier: Packages"],
        capture_output=True, text=True, check=True).stdout.split()
    assert found, "apt's sources name no archive of Debian's %s" % SUITE
    return found[0]


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return None


def add_user(root):
    """The ordinary user programs run as, with its runtime folder."""
    with open(os.path.join(root, "etc", "passwd"), "a") as f:
        f.write("%s:x:%d:%d::/home/%s:/bin/sh\n" % (USER_NAME, USER, USER, USER_NAME))
    with open(os.path.join(root, "etc", "group"), "a") as f:
        f.write("%s:x:%d:\n" % (USER_NAME, USER))
    runtime = os.path.join(root, BASE_ENV["XDG_RUNTIME_DIR"].lstrip("/"))
    os.makedirs(runtime, 0o700)
    os.chown(runtime, USER, USER)
    os.makedirs(os.path.join(root, X_SOCKETS.lstrip("/")), exist_ok=True)


def bootstrap(root, log):
    """debootstrap into root; the seconds it took."""
    started = time.monotonic()
    with open(log, "w") as output:
        result = subprocess.run(
            ["debootstrap", "--variant=minbase", "--include=" + ",".join(DESKTOP_PACKAGES),
             SUITE, root, mirror()],
            stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
    assert result.returncode == 0, "debootstrap failed:\n" + read(log)[-3000:]
    return time.monotonic() - started


def prepare(cache):
    """The roots below cache, {"pulse": Root, "silent": Root}, made where missing. A root is
    renamed into place only once whole, so that one a stopped run left half made is made
    again."""
    made_from = "\n".join([SUITE] + DESKTOP_PACKAGES) + "\n"
    stamp = os.path.join(cache, "made-from")
    if read(stamp) != made_from:
        shutil.rmtree(cache, ignore_errors=True)
        os.makedirs(cache)
        with open(stamp, "w") as f:
            f.write(made_from)
    pulse, silent = os.path.join(cache, "pulse"), os.path.join(cache, "silent")
    if not os.path.isdir(pulse):
        partial = pulse + ".partial"
        shutil.rmtree(partial, ignore_errors=True)
        took = bootstrap(partial, os.path.join(cache, "debootstrap.log"))
        add_user(partial)
        os.rename(partial, pulse)
        print("made the bare root with debootstrap in %.0f s" % took)
    else:
        print("bare root: reused the one made before in %s" % pulse)
    if not os.path.isdir(silent):
        partial = silent + ".partial"
        shutil.rmtree(partial, ignore_errors=True)
        subprocess.run(["cp", "-a", pulse, partial], check=True)
        subprocess.run(["chroot", partial, "dpkg", "--purge", PULSE_CLIENT], check=True,
                       capture_output=True)
        os.rename(partial, silent)
    return {"pulse": Root(pulse), "silent": Root(silent)}


# Run in the new mount namespace, as root: the root's own /proc and the host's /dev and X
# sockets, then the command as the user, in the folder given, with only the environment given.
ENTER = """set -e
root=$1 folder=$2
shift 2
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
if [ -d {x} ]; then mount --bind {x} "$root{x}"; fi
exec chroot "$root" setpriv --reuid={user} --regid={user} --clear-groups -- \\
  /bin/sh -c 'cd "$0" && exec "$@"' "$folder" "$@"
""".format(x=X_SOCKETS, user=USER)


class Root:
    def __init__(self, path):
        self.path = path

    def host_path(self, path):
        """Where a path of the root lies on the host."""
        return os.path.join(self.path, path.lstrip("/"))

    def command(self, argv, env=None, cwd="/"):
        """The host's command that runs argv in the root as the user, in cwd, with BASE_ENV and
        env. The process keeps the command's PID throughout: each step execs the next."""
        environment = dict(BASE_ENV, **(env or {}))
        return ["unshare", "--mount", "--propagation", "private", "--",
                "/bin/sh", "-c", ENTER, "sh", self.path, cwd,
                "/usr/bin/env", "-i", *("%s=%s" % item for item in environment.items()), *argv]

    def run(self, argv, env=None, cwd="/", check=True):
        """Runs argv in the root; its completed process, output as text."""
        result = subprocess.run(self.command(argv, env, cwd), capture_output=True, text=True,
                                stdin=subprocess.DEVNULL)
        if check:
            assert result.returncode == 0, "%s in the root: exit status %d\n%s%s" % (
                argv, result.returncode, result.stdout, result.stderr)
        return result

    def make_home(self, name):
        """A new, empty home folder of the user's; its path in the root."""
        home = "/home/" + name
        host = self.host_path(home)
        shutil.rmtree(host, ignore_errors=True)
        os.makedirs(host, 0o700)
        os.chown(host, USER, USER)
        return home

    def give(self, path):
        """Makes what lies at the root's path, and everything below it, the user's."""
        host = self.host_path(path)
        os.lchown(host, USER, USER)
        for folder, folders, files in os.walk(host):
            for name in folders + files:
                os.lchown(os.path.join(folder, name), USER, USER)
