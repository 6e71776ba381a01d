"""The real program on an X display (run under xvfb-run) with SDL's audio pointed somewhere
known: `e2e_music.py <binary> <scenario>`.

sound_within_a_second: with the disk driver, the tune is written (not silence) within a second
of the window appearing; SIGTERM still ends the program.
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


def find_window(timeout=20.0):
    """Waits for the program's window to be visible; its id."""
    pattern = "^" + "".join("\\" + c if c in ".*+?()[]{}|^$\\" else c for c in TITLE) + "$"
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.01)
    raise AssertionError(f"no window titled {TITLE!r} within {timeout:.0f} s")


def first_sound(path, timeout):
    """Seconds until the file holds a non-zero 16-bit sample, or None."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        if os.path.exists(path):
            data = open(path, "rb").read()
            usable = len(data) - len(data) % 2
            if any(data[i] or data[i + 1] for i in range(0, usable, 2)):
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
    program, _ = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output}, folder)
    try:
        find_window()
        delay = first_sound(output, timeout=5.0)
        assert delay is not None, "no sound within 5 s of the window appearing"
        print(f"first sound {delay * 1000:.0f} ms after the window appeared")
        assert delay < 1.0, f"first sound only {delay:.2f} s after the window appeared"
    finally:
        if program.poll() is None:
            stop(program)


def silent_without_device(binary, folder):
    # An ALSA device name that names no card: SDL's ALSA driver fails to open it, and the
    # sound library would complain on stderr.
    program, stderr = run(binary, {"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "hw:31,0"}, folder)
    try:
        find_window()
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
    program, _ = run(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": output}, folder,
                     ["--no-music"])
    try:
        find_window()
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
