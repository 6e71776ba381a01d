"""The real program on an X display (run under scripts/run_on_xvfb.sh) with SDL's audio pointed
somewhere known: `e2e_music.py <binary> <scenario> [<argument>]`.

sound_within_a_second: with the disk driver, the tune is written (not silence) as soon as the
window appears: within a second of it on an idle machine, and on a busy one within the time the
program took to show its window, which the same load stretches alike; SIGTERM still ends the
program.
silent_without_device: with a sound device that does not exist, the window works as usual and
no sound library errors reach the terminal.
silent_with_no_music: with --no-music and the disk driver, the window comes up and nothing is
ever written to the sound file: the sound output is not even opened.
environment_before_threads <watch>: with the library <watch> preloaded (see
tests/support/environment_watch.cpp), a launcher's startup notification id set and the disk
driver, the window comes up and the tune plays, and the program changed its environment in no
way that a thread reading it could trip over once it had started a thread.

What must not happen is watched for, from the moment the window appeared, for as long as the
first sound may take to come where there is music: a second, or the time the window took.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

TITLE = "Ostrevane - Language Selector *Multi 5*"


def said(stderr):
    """What the program wrote to its error output so far."""
    stderr.flush()
    stderr.seek(0)
    return stderr.read()


def find_window(program, stderr):
    """Waits for the program's window to be visible; its id."""
    pattern = "^" + "".join("\\" + c if c in ".*+?()[]{}|^$\\" else c for c in TITLE) + "$"

    def shown():
        if program.poll() is not None:
            raise AssertionError(f"the program ended (status {program.returncode}) before its "
                                 f"window showed; it said:\n{said(stderr)}")
        search = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                capture_output=True, text=True)
        return (search.stdout.split() or [None])[-1]
    return waiting.wait_until(shown, lambda: f"a window titled {TITLE!r}; the program said:\n"
                                             f"{said(stderr)}", period=0.01)


def sound_written(path):
    """Whether the file holds a non-zero 16-bit sample."""
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        data = f.read()
    return bool(data[:len(data) - len(data) % 2].strip(b"\0"))


def watch(seconds, check):
    """Checks, every few milliseconds for `seconds`, that nothing that must not happen did."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        check()
        time.sleep(0.01)
    check()


def mapped(program, library):
    """Whether the program has loaded a library whose file name starts with `library`."""
    with open(f"/proc/{program.pid}/maps") as maps:
        return any(os.path.basename(line.split()[-1]).startswith(library)
                   for line in maps if "/" in line)


def stop(program):
    """Ends the program with SIGTERM, as kill does; the program must not ignore it."""
    program.send_signal(signal.SIGTERM)
    try:
        code = program.wait(timeout=waiting.bound())
    except subprocess.TimeoutExpired:
        program.kill()
        raise AssertionError("the program ignored SIGTERM")
    assert code == -signal.SIGTERM, f"exit status {code} instead of SIGTERM"


def run(binary, env, folder, args=()):
    # A game folder of its own, so that the settings file is found and no dialog comes up.
    game = os.path.join(folder, "Program Files", "Ostrevane", "bin")
    os.makedirs(game)
    with open(os.path.join(game, "OV3Init.ini"), "w", newline="") as ini:
        ini.write("[OV3_INIT]\r\nLanguage=English\r\n")
    # A home of its own: the program looks for the game there, never in the user's.
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", HOME=folder,
                       ProgramFiles=os.path.join(folder, "Program Files"), **env)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX"):
        environment.pop(name, None)
    stderr = open(os.path.join(folder, "stderr.txt"), "w+")
    program = subprocess.Popen([binary, *args], env=environment, cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=stderr)
    return program, stderr


def sound_within_a_second(binary, folder):
    output = os.path.join(folder, "audio.raw")
    started = time.monotonic()
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output}, folder)
    try:
        find_window(program, stderr)
        shown = time.monotonic()
        start_up = shown - started
        waiting.wait_until(lambda: sound_written(output), "sound in the file", period=0.01)
        delay = time.monotonic() - shown
        budget = first_sound_budget(start_up)
        print(f"window after {start_up * 1000:.0f} ms, first sound {delay * 1000:.0f} ms after "
              f"it (allowed {budget * 1000:.0f} ms)")
        assert delay < budget, f"first sound only {delay:.2f} s after the window appeared"
    finally:
        if program.poll() is None:
            stop(program)


def first_sound_budget(start_up):
    """A second, or on a machine so busy that the window took longer than that to come, that
    start-up time again: the load that slows the one slows the other."""
    return max(1.0, start_up)


def still_running(program):
    assert program.poll() is None, "the program ended"


def silent_without_device(binary, folder):
    # An ALSA device name that names no card: SDL's ALSA driver fails to open it, and the
    # sound library would complain on stderr.
    started = time.monotonic()
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "hw:31,0"}, folder)
    try:
        find_window(program, stderr)
        start_up = time.monotonic() - started
        # The sound library loaded: the first attempt at the device is under way.
        waiting.wait_until(lambda: mapped(program, "libasound.so"), "the sound library loaded")
        watch(first_sound_budget(start_up), lambda: still_running(program))
    finally:
        if program.poll() is None:
            stop(program)
    stderr.seek(0)
    chatter = [line for line in stderr if "ALSA" in line or "snd_" in line]
    assert not chatter, "sound library errors on the terminal:\n" + "".join(chatter)


def silent_with_no_music(binary, folder):
    output = os.path.join(folder, "audio.raw")
    started = time.monotonic()
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output},
                          folder, ["--no-music"])

    def silent():
        still_running(program)
        assert not os.path.exists(output), "the sound output was opened"
    try:
        find_window(program, stderr)
        # Twice as long as the tune may take to start where there is music.
        watch(2 * first_sound_budget(time.monotonic() - started), silent)
    finally:
        if program.poll() is None:
            stop(program)


def environment_before_threads(binary, folder, watch):
    output = os.path.join(folder, "audio.raw")
    log = os.path.join(folder, "environment.log")
    # The id Qt takes from the environment and removes, beside the program's threads.
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output,
                                   "LD_PRELOAD": watch, "OV_ENVIRONMENT_WATCH_LOG": log,
                                   "DESKTOP_STARTUP_ID": "ov-test_TIME0"}, folder)
    try:
        find_window(program, stderr)
        # The tune plays: the player module is loaded and has opened its output.
        waiting.wait_until(lambda: sound_written(output), "sound in the file", period=0.01)
        assert mapped(program, os.path.basename(watch)), "the watch is not loaded"
    finally:
        if program.poll() is None:
            stop(program)
    changes = open(log).read() if os.path.exists(log) else ""
    assert not changes, "the environment changed beside the program's threads:\n" + changes


def main(binary, scenario, *arguments):
    with tempfile.TemporaryDirectory(prefix="ov-music-e2e-") as folder:
        {"sound_within_a_second": sound_within_a_second,
         "silent_without_device": silent_without_device,
         "silent_with_no_music": silent_with_no_music,
         "environment_before_threads": environment_before_threads}[scenario](
             binary, folder, *arguments)
    print(f"{scenario}: passed")


if __name__ == "__main__":
    main(*sys.argv[1:])
