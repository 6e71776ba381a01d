"""Runs a Windows test program under Wine with a sound output of its own, or with none:

    with_sound_server.py pulseaudio <command>...   a private PulseAudio playing into a null sink
    with_sound_server.py none <command>...         Wine's sound drivers turned off

and gives back the command's exit status. It is the emulator of the Windows build's tests of the
player (put before scripts/run_under_wine.sh), so each case runs with a server started for it and
stopped by its PID after it. Wine plays through its PulseAudio driver in the program's own
process, which finds the server through PULSE_SERVER (and is let in as the server's own user); the
rest of the program's environment is the caller's, so that Wine's own server and background
programs, which outlive the program, hold nothing of the session. A listing of the cases
(--gtest_list_tests) needs no sound: it runs as it is.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "audio_servers"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import sound_session  # noqa: E402

# Wine's sound drivers: with all of them off the program has no wave-out device, as on a machine
# without a sound card.
NO_SOUND_DRIVERS = "winepulse.drv,winealsa.drv,wineoss.drv="


def pulse_environment(session):
    """The caller's environment, pointed at the session's PulseAudio."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("PULSE_")}
    env["PULSE_SERVER"] = "unix:" + os.path.join(session.runtime, "pulse", "native")
    return env


def run_with_pulseaudio(command):
    session = sound_session.Session()
    try:
        session.start_pulseaudio()
        code = subprocess.call(command, env=pulse_environment(session), stdin=subprocess.DEVNULL)
        if code != 0:
            session.print_logs()
        return code
    finally:
        session.close()


def main(server, *command):
    if "--gtest_list_tests" in command:
        return subprocess.call(command)
    if server == "pulseaudio":
        return run_with_pulseaudio(command)
    if server == "none":
        overrides = ";".join(filter(None, [os.environ.get("WINEDLLOVERRIDES"), NO_SOUND_DRIVERS]))
        return subprocess.call(command, env=dict(os.environ, WINEDLLOVERRIDES=overrides))
    raise SystemExit(f"unknown sound server {server!r}: pulseaudio or none")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
