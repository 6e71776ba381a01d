"""The real program under Xvfb on real sound servers, each started for the test in a private
session: `audio_servers.py <binary> <scenario> [<library to preload>]`. Run it under
scripts/run_on_xvfb.sh.

Each scenario is a row of SCENARIOS: which server runs (PulseAudio, PipeWire with or without
pipewire-pulse, none, or one that only comes up after the program), what the user sets, and
whether the tune must be heard, and through which driver; a row with a restart kills the server
while the tune plays and starts it again.
"""

import os
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field

from Xlib import X, display

for folder in ("e2e", "support"):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", folder))
import desktop  # noqa: E402
import sound_session  # noqa: E402
import waiting  # noqa: E402
from recorder import Recorder  # noqa: E402

APPLICATION_NAME = "Ostrevane Language Selector"
ICON_NAME = "org.ostrevane.LanguageSelector"
STREAM_NAME = "ostrevane-language"

# The tune's level on the sink's monitor, in dBFS: about -19 at full volume.
LEVEL_RANGE = (-26.0, -12.0)
# How soon after the server is back the tune must be heard again, in seconds: the program
# tries every second. Scaled, like every bound, for a slower machine.
RESUME_LIMIT = waiting.bound(3.0)
# The longest the window may stand still: it draws a frame every 16 ms.
STILL_LIMIT = waiting.bound(1.0)
# How long a program that may not play is watched for a stream, from its window on: long
# enough for several of its attempts to open an output.
SILENT_WATCH = waiting.bound(4.0)
# How long the server stays away in a restart, and before it first comes in
# server_after_start: long enough for a few of the program's attempts to fail.
SERVER_AWAY = 3.0


@dataclass
class Scenario:
    server: str  # "pulseaudio", "pipewire", or "" for none
    pulse: bool = False  # pipewire-pulse runs beside PipeWire (PulseAudio always is one)
    env: dict = field(default_factory=dict)  # what the user sets
    plays: bool = True
    restart: bool = False
    server_later: bool = False  # the server starts only after the window is up
    default_fails: bool = False  # SDL's own choice of driver fails (a library preloaded)


SCENARIOS = {
    "pulseaudio": Scenario("pulseaudio", pulse=True, restart=True),
    "pipewire_pulse": Scenario("pipewire", pulse=True, restart=True),
    # SDL's sound library driver starts but finds no card: SDL's own PipeWire driver plays.
    "pipewire_only": Scenario("pipewire", restart=True),
    # A driver the user names is obeyed, even where another would play.
    "pipewire_only_alsa_named": Scenario("pipewire", env={"SDL_AUDIODRIVER": "alsa"},
                                         plays=False),
    "no_server": Scenario("", plays=False),
    "server_after_start": Scenario("pulseaudio", pulse=True, server_later=True),
    # Where SDL's own choice fails and both named drivers could open, PipeWire's own is tried
    # first: the stream does not go through pipewire-pulse.
    "pipewire_pulse_default_fails": Scenario("pipewire", pulse=True, default_fails=True),
}


class AnimationWatch:
    """Looks at the window ten times a second and keeps the longest time it stood still."""

    def __init__(self, window_id):
        self._display = display.Display()
        self._window = self._display.create_resource_object("window", window_id)
        self._stop = threading.Event()
        self.longest_still = 0.0
        self.looks = 0
        self._thread = threading.Thread(target=self._watch, daemon=True)
        self._thread.start()

    def _image(self):
        geometry = self._window.get_geometry()
        return self._window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                      0xFFFFFFFF).data

    def _watch(self):
        last, changed = self._image(), time.monotonic()
        while not self._stop.wait(0.1):
            image, now = self._image(), time.monotonic()
            self.looks += 1
            if image != last:
                last, changed = image, now
            self.longest_still = max(self.longest_still, now - changed)

    def stop(self):
        self._stop.set()
        self._thread.join(10)
        self._display.close()


class Program:
    """The real binary in the session, with a game folder of its own so no dialog comes up."""

    def __init__(self, binary, session, env):
        program_files = os.path.join(session.logs, "Program Files")
        desktop.game_folder(program_files, b"[OV3_INIT]\r\nLanguage=English\r\n")
        environment = dict(session.env, QT_QPA_PLATFORM="xcb", DISPLAY=os.environ["DISPLAY"],
                           ProgramFiles=program_files, **env)
        if "XAUTHORITY" in os.environ:
            environment["XAUTHORITY"] = os.environ["XAUTHORITY"]
        self.stderr_path = os.path.join(session.logs, "program-stderr.txt")
        self.started = time.monotonic()
        self.process = session.start("program", [binary], env=environment,
                                     stderr=open(self.stderr_path, "wb"))
        try:
            self.window = desktop.find_window(desktop.TITLE, self.process)
        except AssertionError as error:
            raise AssertionError(f"{error}; program status {self.process.poll()}, "
                                 f"stderr: {self.stderr()!r}") from None
        self.shown = time.monotonic()

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def close(self):
        """Asks the window to close, again every 2 s as a user would; the seconds from the
        first request until the process ended."""
        asked = time.monotonic()
        while time.monotonic() - asked < waiting.bound():
            desktop.request_close(self.window)
            try:
                code = self.process.wait(2)
            except subprocess.TimeoutExpired:
                continue
            assert code == 0, f"exit status {code} after the close request"
            return time.monotonic() - asked
        raise AssertionError("the program did not end after the close requests; its threads "
                             "wait in " + self._threads())

    def _threads(self):
        found = []
        tasks = f"/proc/{self.process.pid}/task"
        for tid in sorted(os.listdir(tasks)):
            def read(name):
                with open(os.path.join(tasks, tid, name)) as f:
                    return f.read().strip()
            found.append(f"{read('comm')}: {read('wchan')}")
        return ", ".join(found)


def start_server(session, scenario):
    """Starts the scenario's server and waits until it answers with its sink."""
    if scenario.server == "pulseaudio":
        session.start_pulseaudio()
    else:
        session.start_pipewire(scenario.pulse)


def stop_server(session, scenario):
    if scenario.server == "pulseaudio":
        session.stop_pulseaudio()
    else:
        session.stop_pipewire()


def our_streams(session, scenario):
    """The program's playback streams as the server lists them (None: no answer)."""
    streams = (session.pulse_streams() if scenario.pulse else session.pipewire_streams())
    if streams is None:
        return None
    return [s for s in streams if s.get("application.name") == APPLICATION_NAME]


def check_stream(session, scenario):
    streams = waiting.wait_until(lambda: our_streams(session, scenario), "the program's stream")
    assert len(streams) == 1, f"{len(streams)} streams of the program: {streams}"
    stream = streams[0]
    assert stream.get("media.name") == STREAM_NAME, f"stream named {stream.get('media.name')!r}"
    icon = stream.get("application.icon_name", stream.get("application.icon-name"))
    assert icon == ICON_NAME, f"icon name {icon!r}"
    if not scenario.pulse or scenario.default_fails:
        # Reached through PipeWire's own protocol: the PipeWire driver of SDL plays it.
        assert stream.get("client.api") != "pipewire-pulse", stream


def check_level(recorder):
    level = recorder.level(3.0)
    print(f"monitor level over 3 s: {level:.1f} dBFS")
    low, high = LEVEL_RANGE
    assert low <= level <= high, f"level {level:.1f} dBFS outside {LEVEL_RANGE}"


def start_recording(session, scenario):
    """A recorder of the sink's monitor, and the time the sink first delivered to it. A
    PulseAudio null sink renders nothing for its first two seconds or so, which a sink on a
    sound card does not: the server counts as up from then on."""
    recorder = Recorder(session, scenario.pulse)
    return recorder, recorder.first_data()


def restart(session, scenario, program, recorder):
    """Kills the server while the tune plays, starts it again a while later; a new recorder."""
    recorder.stop()
    stop_server(session, scenario)
    time.sleep(SERVER_AWAY)
    assert program.process.poll() is None, "the program ended with the server"
    restarted = time.monotonic()
    start_server(session, scenario)
    recorder, ready = start_recording(session, scenario)
    waiting.wait_until(lambda: our_streams(session, scenario),
                       "the program's stream after the restart")
    stream_back = time.monotonic()
    sound = recorder.first_sound(after=ready)
    print(f"server up {ready - restarted:.2f} s after the restart; from then on the stream "
          f"was back after {max(stream_back - ready, 0):.2f} s, the tune heard after "
          f"{sound - ready:.2f} s")
    assert sound - ready <= RESUME_LIMIT, (
        f"the tune came back {sound - ready:.2f} s after the server, not within {RESUME_LIMIT} s")
    check_stream(session, scenario)
    return recorder


def run(binary, scenario, preload=None):
    session = sound_session.Session()
    recorder = watch = None
    try:
        session.start_dbus()
        if scenario.server and not scenario.server_later:
            start_server(session, scenario)
            recorder, _ = start_recording(session, scenario)
        env = dict(scenario.env, **({"LD_PRELOAD": preload} if preload else {}))
        program = Program(binary, session, env)
        print(f"window shown {program.shown - program.started:.2f} s after start")
        watch = AnimationWatch(program.window)
        if scenario.server_later:
            time.sleep(SERVER_AWAY)
            start_server(session, scenario)
            recorder, ready = start_recording(session, scenario)
            sound = recorder.first_sound(after=ready)
            print(f"first sound {sound - ready:.2f} s after the server came up")
        elif scenario.plays:
            sound = recorder.first_sound(after=program.started)
            print(f"first sound {sound - program.started:.2f} s after start, "
                  f"{sound - program.shown:+.2f} s from the window appearing")
        if scenario.plays or scenario.server_later:
            check_stream(session, scenario)
            check_level(recorder)
        else:
            time.sleep(SILENT_WATCH)
            if scenario.server:
                assert not our_streams(session, scenario), "a stream although none may play"
        if scenario.restart:
            recorder = restart(session, scenario, program, recorder)
            check_level(recorder)
        watch.stop()
        print(f"window stood still at most {watch.longest_still:.2f} s in {watch.looks} looks")
        assert watch.longest_still < STILL_LIMIT, (
            f"the window stood still for {watch.longest_still:.2f} s")
        watch = None
        assert program.process.poll() is None, "the program ended by itself"
        took = program.close()
        print(f"ended {took * 1000:.0f} ms after the close request")
        assert program.stderr() == "", "the program wrote to stderr:\n" + program.stderr()
    except BaseException:
        session.print_logs()
        raise
    finally:
        if watch:
            watch.stop()
        if recorder:
            recorder.stop()
        session.close()


def main(binary, name, preload=None):
    scenario = SCENARIOS[name]
    assert scenario.default_fails == (preload is not None), "the preloaded library, if needed"
    run(binary, scenario, preload)
    print(f"{name}: passed")


if __name__ == "__main__":
    main(*sys.argv[1:4])
