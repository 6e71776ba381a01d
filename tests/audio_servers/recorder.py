"""A running recording of the null sink's monitor, read as it comes, each chunk stamped with
the time it arrived."""

import array
import subprocess
import threading
import time

import waiting
from sound_session import CHANNELS, RATE, SINK, rms_dbfs

# Quieter than this counts as silence: a level no tune reaches, far above the dither of none.
SILENT_DBFS = -60.0


class Recorder:
    def __init__(self, session, pulse):
        if pulse:
            argv = ["parecord", "--raw", f"--device={SINK}.monitor", "--format=s16le",
                    f"--rate={RATE}", f"--channels={CHANNELS}", "--latency-msec=20"]
        else:
            argv = ["pw-record", "--target", SINK, "-P", "{ stream.capture.sink = true }",
                    "--rate", str(RATE), "--channels", str(CHANNELS), "--format", "s16",
                    "--latency", "20ms", "-"]
        self._session = session
        self._process = session.start("recorder", argv, stdout=subprocess.PIPE)
        self._chunks = []  # (arrival time, samples)
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            data = self._process.stdout.read1(8192)
            if not data:
                return
            now = time.monotonic()
            pending += data
            usable = len(pending) - len(pending) % (2 * CHANNELS)
            samples = array.array("h")
            samples.frombytes(pending[:usable])
            pending = pending[usable:]
            with self._lock:
                self._chunks.append((now, samples))

    def stop(self):
        self._session.kill("recorder")
        self._reader.join(waiting.bound())
        self._process.stdout.close()

    def first_data(self):
        """The arrival time of the first chunk, silent or not."""
        def found():
            with self._lock:
                return self._chunks[0][0] if self._chunks else None
        return waiting.wait_until(found, "data from the sink's monitor")

    def first_sound(self, after):
        """The arrival time of the first chunk after `after` that is not silent."""
        def found():
            with self._lock:
                for at, samples in self._chunks:
                    if at >= after and rms_dbfs(samples) > SILENT_DBFS:
                        return at
            return None
        return waiting.wait_until(found, "sound on the sink's monitor")

    def first_silence(self, after, seconds):
        """The arrival time of the first chunk after `after` that begins `seconds` of silence."""
        wanted = int(seconds * RATE) * CHANNELS

        def found():
            with self._lock:
                start, silent = None, 0
                for at, samples in self._chunks:
                    if at < after:
                        continue
                    if rms_dbfs(samples) > SILENT_DBFS:
                        start, silent = None, 0
                        continue
                    start = at if start is None else start
                    silent += len(samples)
                    if silent >= wanted:
                        return start
            return None
        return waiting.wait_until(found, f"{seconds} s of silence on the sink's monitor")

    def samples_after(self, after):
        """Every sample of the chunks that arrived at or after `after`, so far."""
        got = array.array("h")
        with self._lock:
            for at, samples in self._chunks:
                if at >= after:
                    got.extend(samples)
        return got

    def level(self, seconds):
        """The RMS level, in dBFS, of the next `seconds` of the recording."""
        with self._lock:
            start = len(self._chunks)
        wanted = int(seconds * RATE) * CHANNELS

        def collected():
            with self._lock:
                got = array.array("h")
                for _, samples in self._chunks[start:]:
                    got.extend(samples)
            return got[:wanted] if len(got) >= wanted else None
        return rms_dbfs(waiting.wait_until(collected, f"{seconds} s of recording"))
