"""The real program on an X display (run under scripts/run_on_xvfb.sh) with SDL's audio pointed
somewhere known: `e2e_music.py <binary> <scenario>`.

sound_within_a_second: with the disk driver, the tune is written (not silence) as soon as the
window appears: within a second of it on an idle machine, and on a busy one within the time the
program took to show its window, which the same load stretches alike; SIGTERM still ends the
program.
silent_without_device: with a sound device that does not exist, the window works as usual and
no sound library errors reach the terminal.
silent_with_no_music: with --no-music and the disk driver, the window comes up and nothing is
ever written to the sound file: the sound output is not even opened.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Ostrevane - Language Selector *Multi 5*"

# Only there to end a run whose window or sound never comes; how soon they come is checked
# against the run's own start-up time.
NEVER = 45.0


def said(stderr):
    """What the program wrote to its error output so far."""
    stderr.flush()
    stderr.seek(0)
    return stderr.read()


def find_window(program, stderr, timeout=NEVER):
    """Waits for the program's window to be visible; its id."""
    pattern = "^" + "".join("\\" + c if c in ".*+?()[]{}|^$\\" else c for c in TITLE) + "$"
    deadline = time.monotonic() + timeout
    search = None
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise AssertionError(f"the program ended (status {program.returncode}) before its "
                                 f"window showed; it said:\n{said(stderr)}")
        search = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                capture_output=True, text=True)
        found = search.stdout.split()
        if found:
            return found[-1]
        time.sleep(0.01)
    raise AssertionError(f"no window titled {TITLE!r} within {timeout:.0f} s; xdotool said "
                         f"{search.stderr!r}; the program said:\n{said(stderr)}")


def first_sound(path, timeout):
    """Seconds until the file holds a non-zero 16-bit sample, or None."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        if os.path.exists(path):
            data = open(path, "rb").read()
            usable = len(data) - len(data) % 2
            if data[:usable].strip(b"\0"):
                return time.monotonic() - start
        time.sleep(0.01)
    return None


def stop(program):
    """Ends the program with SIGTERM, as kill does; the program must not ignore it."""
    program.send_signal(signal.SIGTERM)
    try:
        code = program.wait(timeout=5)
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
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb",
                       ProgramFiles=os.path.join(folder, "Program Files"), **env)
    stderr = open(os.path.join(folder, "stderr.txt"), "w+")
    program = subprocess.Popen([binary, *args], env=environment, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=stderr)
    return program, stderr


def sound_within_a_second(binary, folder):
    output = os.path.join(folder, "audio.raw")
    started = time.monotonic()
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output}, folder)
    try:
        find_window(program, stderr)
        start_up = time.monotonic() - started
        delay = first_sound(output, timeout=NEVER)
        assert delay is not None, f"no sound within {NEVER:.0f} s of the window appearing"
        # A second, or on a machine so busy that the window took longer than that to come, that
        # start-up time again: the load that slows the one slows the other.
        budget = max(1.0, start_up)
        print(f"window after {start_up * 1000:.0f} ms, first sound {delay * 1000:.0f} ms after "
              f"it (allowed {budget * 1000:.0f} ms)")
        assert delay < budget, f"first sound only {delay:.2f} s after the window appeared"
    finally:
        if program.poll() is None:
            stop(program)


def silent_without_device(binary, folder):
    # An ALSA device name that names no card: SDL's ALSA driver fails to open it, and the
    # sound library would complain on stderr.
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "hw:31,0"}, folder)
    try:
        find_window(program, stderr)
        time.sleep(0.5)
        assert program.poll() is None, "the program ended without a sound device"
    finally:
        if program.poll() is None:
            stop(program)
    stderr.seek(0)
    chatter = [line for line in stderr if "ALSA" in line or "snd_" in line]
    assert not chatter, "sound library errors on the terminal:\n" + "".join(chatter)


def silent_with_no_music(binary, folder):
    output = os.path.join(folder, "audio.raw")
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output},
                          folder, ["--no-music"])
    try:
        find_window(program, stderr)
        time.sleep(1.5)  # well past the first sound of sound_within_a_second
        assert program.poll() is None, "the program ended"
        assert not os.path.exists(output), "the sound output was opened"
    finally:
        if program.poll() is None:
            stop(program)


def main(binary, scenario):
    with tempfile.TemporaryDirectory(prefix="ov-music-e2e-") as folder:
        {"sound_within_a_second": sound_within_a_second,
         "silent_without_device": silent_without_device,
         "silent_with_no_music": silent_with_no_music}[scenario](binary, folder)
    print(f"{scenario}: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
