"""A private desktop sound session for one test: its own XDG_RUNTIME_DIR, home and D-Bus
session bus, and on it PulseAudio, or PipeWire with WirePlumber and optionally pipewire-pulse,
playing into a null sink named `ovtest`. Every process is started here and stopped by its PID;
nothing that lives on after the session is left alone.

Servers run as the user the test runs as, root in CI: PulseAudio only warns about it.
"""

import json
import math
import os
import signal
import subprocess
import tempfile

import waiting

SINK = "ovtest"
RATE = 44100
CHANNELS = 2

PULSE_SCRIPT = f"""
load-module module-native-protocol-unix
load-module module-null-sink sink_name={SINK} rate={RATE} channels={CHANNELS}
set-default-sink {SINK}
"""

# A sink that plays into nothing, kept when PipeWire restarts: part of its own configuration.
PIPEWIRE_SINK = """
context.objects = [
    { factory = adapter
      args = { factory.name = support.null-audio-sink node.name = %s
               media.class = Audio/Sink audio.position = [ FL FR ] audio.rate = %d
               object.linger = true monitor.channel-volumes = true } }
]
""" % (SINK, RATE)


def rms_dbfs(samples):
    """RMS level of 16-bit samples in dB relative to full scale; -inf for silence."""
    if not samples:
        return float("-inf")
    power = sum(s * s for s in samples) / len(samples)
    return 10 * math.log10(power / 32768.0 ** 2) if power else float("-inf")


class Session:
    """The folders and environment of one private session, and the processes started in it."""

    def __init__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="ov-sound-")
        root = self._folder.name
        self.runtime = os.path.join(root, "run")
        home = os.path.join(root, "home")
        os.mkdir(self.runtime, 0o700)
        # pipewire-pulse gives up when a PulseAudio client makes this folder while it starts.
        os.mkdir(os.path.join(self.runtime, "pulse"), 0o700)
        os.mkdir(home, 0o700)
        self.logs = os.path.join(root, "logs")
        os.mkdir(self.logs)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("PULSE_", "PIPEWIRE_", "SDL_", "DBUS_", "XDG_"))
                    and k not in ("AUDIODEV",)}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, HOME=home,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_STATE_HOME=os.path.join(home, ".local", "state"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.runtime, "bus"))
        self._processes = []  # (name, Popen), in the order they were started

    # Processes -----------------------------------------------------------------------------

    def start(self, name, argv, **popen):
        log = open(os.path.join(self.logs, name + ".log"), "ab")
        process = subprocess.Popen(argv, env=popen.pop("env", self.env), stdin=subprocess.DEVNULL,
                                   stdout=popen.pop("stdout", log), stderr=popen.pop("stderr", log),
                                   **popen)
        self._processes.append((name, process))
        return process

    def kill(self, name, how=signal.SIGKILL):
        """Ends the named process (as a crash does, by default) and waits for it."""
        for entry in list(self._processes):
            if entry[0] == name and entry[1].poll() is None:
                entry[1].send_signal(how)
                entry[1].wait(waiting.bound())
            if entry[0] == name:
                self._processes.remove(entry)

    def running(self, name):
        return any(n == name and p.poll() is None for n, p in self._processes)

    def print_logs(self, lines=25):
        """The last lines of every log of the session, to tell why a test failed."""
        for name in sorted(os.listdir(self.logs)):
            path = os.path.join(self.logs, name)
            if os.path.isfile(path) and name.endswith((".log", ".txt")):
                with open(path, "rb") as f:
                    tail = f.read().decode(errors="replace").splitlines()[-lines:]
                print(f"--- {name}\n" + "\n".join(tail))

    def close(self):
        """Stops everything started here, newest first, each by its PID; then checks that no
        process of the session is left (a server another one spawned, say), ends any by its
        PID and fails."""
        for name, process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(waiting.bound())
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(waiting.bound())
        self._processes.clear()
        left = self._left_behind()
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self._folder.cleanup()
        assert not left, f"processes of the session left behind: {left}"

    def _left_behind(self):
        marker = ("XDG_RUNTIME_DIR=" + self.runtime).encode() + b"\0"
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if marker in environ.read():
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def tool(self, *argv):
        """Runs a client tool of the servers; its output, or None when it failed or hung."""
        try:
            done = subprocess.run(argv, env=self.env, capture_output=True, text=True,
                                  timeout=waiting.bound(10))
        except subprocess.TimeoutExpired:
            return None
        return done.stdout if done.returncode == 0 else None

    # Servers --------------------------------------------------------------------------------

    def start_dbus(self):
        self.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--address=" + self.env["DBUS_SESSION_BUS_ADDRESS"]])
        waiting.wait_until(lambda: os.path.exists(os.path.join(self.runtime, "bus")),
                           "the D-Bus session bus")

    def start_pulseaudio(self):
        script = os.path.join(self.logs, "ovtest.pa")
        with open(script, "w") as f:
            f.write(PULSE_SCRIPT)
        self.start("pulseaudio", ["pulseaudio", "-n", "-F", script, "--daemonize=no",
                                  "--exit-idle-time=-1", "--use-pid-file=no", "--system=no",
                                  "--log-target=stderr"])
        self.wait_for_pulse_sink()

    def stop_pulseaudio(self):
        self.kill("pulseaudio")

    def start_pipewire(self, pulse):
        """PipeWire and WirePlumber, and pipewire-pulse when `pulse`."""
        conf = os.path.join(self.env["XDG_CONFIG_HOME"], "pipewire", "pipewire.conf.d")
        os.makedirs(conf, exist_ok=True)
        with open(os.path.join(conf, "ovtest-null-sink.conf"), "w") as f:
            f.write(PIPEWIRE_SINK)
        self.start("pipewire", ["pipewire"])
        waiting.wait_until(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")),
                           "PipeWire's socket")
        self.start("wireplumber", ["wireplumber"])
        # PulseAudio clients only once the session manager is ready: WirePlumber 0.4 may leave
        # a stream that comes while it starts unlinked for good.
        waiting.wait_until(lambda: self.default_pipewire_sink() == SINK,
                           "WirePlumber choosing the null sink")
        if pulse:
            self.start("pipewire-pulse", ["pipewire-pulse"])
            self.wait_for_pulse_sink()

    def stop_pipewire(self):
        """What a crash of the whole server does: every part of it killed at once."""
        for name in ("pipewire-pulse", "wireplumber", "pipewire"):
            self.kill(name)
        for leftover in ("pipewire-0", "pipewire-0.lock"):
            path = os.path.join(self.runtime, leftover)
            if os.path.exists(path):
                os.remove(path)

    def wait_for_pulse_sink(self):
        waiting.wait_until(lambda: f"Default Sink: {SINK}" in (self.tool("pactl", "info") or ""),
                           "the PulseAudio server with the null sink")

    def default_pipewire_sink(self):
        out = self.tool("pw-metadata", "0", "default.audio.sink") or ""
        return SINK if f'"name":"{SINK}"' in out.replace(" ", "") else None

    # What plays -----------------------------------------------------------------------------

    def pulse_streams(self):
        """Properties of the playback streams as a PulseAudio client sees them; None when the
        server does not answer."""
        out = self.tool("pactl", "-f", "json", "list", "sink-inputs")
        return None if out is None else [s["properties"] for s in json.loads(out)]

    def pipewire_streams(self):
        """Properties of PipeWire's playback stream nodes; None when the server does not
        answer."""
        out = self.tool("pw-dump")
        if out is None:
            return None
        nodes = [o["info"]["props"] for o in json.loads(out)
                 if o.get("type") == "PipeWire:Interface:Node" and o.get("info")]
        return [p for p in nodes if p.get("media.class") == "Stream/Output/Audio"]
