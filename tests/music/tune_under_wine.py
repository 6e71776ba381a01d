"""The tune through the binding, as a Windows program under Wine plays it, heard on a private
PulseAudio's null sink: `tune_under_wine.py <command that runs tune_driver.exe>...`.

Wine's wave-out device goes through its PulseAudio driver (winepulse.drv) to the server named by
PULSE_SERVER. The driver program (tune_driver_windows.cpp) makes the binding's calls a line at a
time; after each, the sink's monitor must bring what the call asks for, observed: the tune from
its beginning, sample for sample, at the first play and at a second one that restarts it;
silence at the volume 0, and the tune's level at 25; silence when the resource asked for is not
there and after a stop. The stream carries the program's name, and goes with the program.
"""

import array
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in ("audio_servers", "support"):
    sys.path.insert(0, os.path.join(HERE, "..", folder))
sys.path.insert(0, HERE)
import sound_session  # noqa: E402
import waiting  # noqa: E402
from recorder import Recorder  # noqa: E402
from with_sound_server import pulse_environment  # noqa: E402

# The product name in the program's version information, which Wine's PulseAudio driver gives the
# server as the stream's application name.
APPLICATION_NAME = "Ostrevane Language Selector"
# The tune's level on the sink's monitor, in dBFS, at full volume: about -19.
LEVEL_RANGE = (-26.0, -12.0)
FRAME = sound_session.CHANNELS
SECOND = sound_session.RATE * FRAME
# Where the tune begins on the monitor, it is the player's rendering from within its first 100 ms
# (Wine's driver plays silence for the first 5 ms or so as a stream starts, more on a busy
# machine), and stays it for half a second: more than five of the player's buffers, once round
# its ring.
ONSET_WITHIN = SECOND // 10
COMPARED = SECOND // 2
KEY = 16  # samples that place a stretch of the recording in the rendering
# Silence shorter than this (32 frames) is the tune's own, not a stretch Wine could not play; and
# how far the rendering may have gone on beyond the silence's length meanwhile (10 ms).
MIN_GAP = 32 * FRAME
SLACK = SECOND // 100


class Driver:
    """tune_driver.exe under Wine, pointed at the session's server."""

    def __init__(self, command, session):
        self._log = open(os.path.join(session.logs, "tune_driver-stderr.txt"), "wb")
        self.process = subprocess.Popen(command, env=pulse_environment(session),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self._log, text=True)

    def ask(self, request):
        """Sends a request; the time it was answered, and the answer."""
        self.process.stdin.write(request + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        assert answer, f"no answer to {request!r}; driver status {self.process.poll()}"
        return time.monotonic(), answer

    def end(self):
        """Closes the driver's input, which ends it; its exit status."""
        self.process.stdin.close()
        return self.process.wait(waiting.bound())

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(waiting.bound())
        self._log.close()


def find(reference, key, start, end):
    """The first place in reference[start:end] on a frame's boundary that holds key, or None."""
    for k in range(start, min(end, len(reference) - len(key)), FRAME):
        if reference[k:k + len(key)] == key:
            return k
    return None


def follows_rendering(recorded, p, reference, k):
    """Whether the recording from p on is the rendering from k on, in order, for COMPARED samples.
    A stretch of silence may stand for the few milliseconds that Wine's driver could not play in
    time on a busy machine, the rendering going on meanwhile; most of it must be the tune."""
    end, matched = p + COMPARED, 0
    while p < end:
        if p + FRAME > len(recorded) or k + FRAME > len(reference):
            return False
        if recorded[p:p + FRAME] == reference[k:k + FRAME]:
            p, k, matched = p + FRAME, k + FRAME, matched + FRAME
            continue
        silence = p
        while silence < len(recorded) and not any(recorded[silence:silence + FRAME]):
            silence += FRAME
        if silence - p < MIN_GAP:
            return False
        resumed = find(reference, recorded[silence:silence + KEY], k, k + silence - p + SLACK)
        if resumed is None:
            return False
        p, k = silence, resumed
    return matched >= COMPARED * 4 // 5


def tune_start(recorded, reference):
    """Where the recording holds the tune from its beginning: the position in the recording and in
    the rendering, or None."""
    keys = {}
    for k in range(0, ONSET_WITHIN, FRAME):
        key = tuple(reference[k:k + KEY])
        if any(key):
            keys.setdefault(key, k)
    for p in range(0, len(recorded) - COMPARED, FRAME):
        k = keys.get(tuple(recorded[p:p + KEY]))
        if k is not None and follows_rendering(recorded, p, reference, k):
            return p, k
    return None


def expect_tune_start(recorder, after, reference, what):
    found = waiting.wait_until(lambda: tune_start(recorder.samples_after(after), reference),
                               f"the tune from its beginning on the monitor, {what}", period=0.5)
    print(f"{what}: the tune from its beginning {found[0] / SECOND:.2f} s into the recording "
          f"after the request, {found[1] // FRAME} frames into the tune")


def our_streams(session):
    streams = session.pulse_streams()
    return None if streams is None else [
        s for s in streams if s.get("application.name") == APPLICATION_NAME]


def check_one_stream(session):
    streams = waiting.wait_until(lambda: our_streams(session),
                                 lambda: f"a stream named {APPLICATION_NAME!r} among "
                                         f"{session.pulse_streams()}")
    assert len(streams) == 1, f"{len(streams)} streams of the program: {streams}"


def expect_silence(recorder, after, what):
    silent = recorder.first_silence(after, 0.5)
    print(f"{what}: silent {silent - after:.2f} s after the request")


def listen(driver, session, recorder):
    _, rendering = driver.ask(f"render {ONSET_WITHIN + 2 * COMPARED}")
    reference = array.array("h", (int(sample) for sample in rendering.split()))

    asked, answer = driver.ask("play 1 0 0")
    assert answer == "1", f"PlayModule(1, 0, 0) gave {answer}"
    expect_tune_start(recorder, asked, reference, "first play")
    check_one_stream(session)

    asked, answer = driver.ask("play 1 0 0")
    assert answer == "1", f"the second PlayModule(1, 0, 0) gave {answer}"
    expect_tune_start(recorder, asked, reference, "second play")

    asked, _ = driver.ask("volume 0")
    expect_silence(recorder, asked, "volume 0")
    asked, _ = driver.ask("volume 25")
    recorder.first_sound(after=asked)
    level = recorder.level(2.0)
    print(f"volume 25: {level:.1f} dBFS")
    assert LEVEL_RANGE[0] <= level <= LEVEL_RANGE[1], f"level {level:.1f} outside {LEVEL_RANGE}"

    asked, answer = driver.ask("play 2 0 0")
    assert answer == "0", f"PlayModule(2, 0, 0) gave {answer}"
    expect_silence(recorder, asked, "resource 2")

    asked, answer = driver.ask("play 1 0 0")
    assert answer == "1", f"PlayModule(1, 0, 0) after the silence gave {answer}"
    expect_tune_start(recorder, asked, reference, "play after the silence")

    asked, _ = driver.ask("stop")
    expect_silence(recorder, asked, "stop")
    check_one_stream(session)

    assert driver.end() == 0, "the driver's exit status"
    waiting.wait_until(lambda: our_streams(session) == [], "the stream gone with the program")


def main(*command):
    session = sound_session.Session()
    recorder = driver = None
    try:
        session.start_pulseaudio()
        recorder = Recorder(session, pulse=True)
        recorder.first_data()
        driver = Driver(list(command), session)
        listen(driver, session, recorder)
        print("tune_under_wine: passed")
    except BaseException:
        session.print_logs()
        raise
    finally:
        if driver:
            driver.kill()
        if recorder:
            recorder.stop()
        session.close()


if __name__ == "__main__":
    main(*sys.argv[1:])
