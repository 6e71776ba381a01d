#!/usr/bin/env python3
"""Writes the program's background tune, an XM module, from the score below.

Usage: tools/make_tune.py [output]   (default: resources/tune.xm beside this folder)

The score is plain text so that the tune can be changed by hand: each pattern names its four
chords (one a bar, 16 rows a bar, 4 bars a pattern), a lead melody, a bass style, an arpeggio
style and a drum bar for each bar. The instruments are synthesised here, so the module carries
nothing that was not made by this script. Standard library only; the output is the same on
every run.
"""

import math
import random
import struct
import sys
from pathlib import Path

TITLE = "Ostrevane Skies"
TRACKER = "FastTracker v2.00"
CHANNELS = 4
ROWS = 64
BAR = 16
TEMPO = 4  # ticks a row
BPM = 125  # 50 ticks a second: a row lasts 80 ms, a pattern 5.12 s

LEAD, ARP, BASS, DRUMS = range(CHANNELS)
I_LEAD, I_ARP, I_BASS, I_SNARE, I_KICK = 1, 2, 3, 4, 5
KEY_OFF = 97

# ---------------------------------------------------------------------------------------------
# The score. Notes are written as heard: C5 is the C above middle C.

# chord name: (bass root, arpeggio base note, arpeggio offsets in semitones as the 0xy effect)
CHORDS = {
    "C": ("C3", "C5", 0x47),
    "Dm": ("D3", "D5", 0x37),
    "Em": ("E3", "E5", 0x37),
    "E": ("E3", "E5", 0x47),
    "F": ("F2", "F4", 0x47),
    "G": ("G2", "G4", 0x47),
    "Am": ("A2", "A4", 0x37),
}

# Drum bars, one character a row: K kick, S snare, s ghost snare, h closed hat, . nothing.
GROOVE = "K.h.S.h.K.KhS.h."
GROOVE_B = "K.h.S.hKK.h.S.hs"
FILL = "K.h.S.h.SsSsSSSS"
HALF = "K.h...h.K.h...h."
INTRO = "K...S...K...S..."
ROLL = "SsSsSsSsSSSSSSSS"

PATTERNS = [
    {  # 0: intro, drums and bass
        "chords": "C Am F G",
        "lead": "-:64",
        "bass": "long",
        "arp": "none",
        "drums": [INTRO, INTRO, INTRO, FILL],
    },
    {  # 1: the arpeggio joins
        "chords": "C Am F G",
        "lead": "-:48 | G4:2 A4:2 B4:2 D5:2 G5:4 -:4",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE, GROOVE, FILL],
    },
    {  # 2: verse, first half
        "chords": "C Am F G",
        "lead": """E5:2 G5:2 C6:4 B5:2 C6:2 G5:4 |
                   A5:2 C6:2 E6:4 D6:2 C6:2 A5:4 |
                   F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 A5:4 |
                   G5:4 B5:2 D6:2 B5:2 A5:2 G5:4""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE, GROOVE, GROOVE_B],
    },
    {  # 3: verse, second half
        "chords": "C Am Dm G",
        "lead": """E5:2 G5:2 C6:4 D6:2 E6:2 C6:4 |
                   E6:4 D6:2 C6:2 A5:4 C6:4 |
                   D6:2 C6:2 A5:2 F5:2 D5:2 F5:2 A5:4 |
                   G5:8 B5:4 D6:2 -:2""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE, GROOVE, FILL],
    },
    {  # 4: chorus
        "chords": "F G Em Am",
        "lead": """C6:4 A5:2 C6:2 F6:4 E6:2 D6:2 |
                   D6:4 B5:2 D6:2 G6:4 F6:2 E6:2 |
                   E6:2 D6:2 B5:2 G5:2 E6:4 D6:2 B5:2 |
                   C6:6 B5:2 A5:6 -:2""",
        "bass": "pulse",
        "arp": "offbeat",
        "drums": [GROOVE_B, GROOVE_B, GROOVE_B, GROOVE_B],
    },
    {  # 5: chorus, home to C
        "chords": "F G C C",
        "lead": """C6:4 A5:2 C6:2 F6:4 E6:2 D6:2 |
                   D6:4 B5:2 D6:2 G6:4 A6:2 B6:2 |
                   C7:6 G6:2 E6:4 C6:4 |
                   D6:2 E6:2 C6:8 -:4""",
        "bass": "pulse",
        "arp": "offbeat",
        "drums": [GROOVE_B, GROOVE_B, GROOVE, FILL],
    },
    {  # 6: bridge, longer notes
        "chords": "Am Em F C",
        "lead": """A5:6 B5:2 C6:4 E6:4 |
                   B5:8 G5:4 E5:4 |
                   F5:6 G5:2 A5:4 C6:4 |
                   G5:12 -:4""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE, GROOVE, GROOVE_B],
    },
    {  # 7: bridge, turning to A minor through E
        "chords": "Dm G E E",
        "lead": """D6:6 C6:2 A5:4 F5:4 |
                   G5:6 A5:2 B5:4 D6:4 |
                   G#5:4 B5:4 E6:4 D6:4 |
                   E6:8 -:8""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE, GROOVE, FILL],
    },
    {  # 8: breakdown, no lead
        "chords": "Am F C G",
        "lead": "-:64",
        "bass": "long",
        "arp": "offbeat",
        "drums": [HALF, HALF, HALF, HALF],
    },
    {  # 9: build-up, rising arpeggios and a snare roll
        "chords": "F G Am G",
        "lead": """F5:2 A5:2 C6:2 A5:2 F5:2 A5:2 C6:2 F6:2 |
                   G5:2 B5:2 D6:2 B5:2 G5:2 B5:2 D6:2 G6:2 |
                   A5:2 C6:2 E6:2 C6:2 A5:2 C6:2 E6:2 A6:2 |
                   G6:8 -:8""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [HALF, HALF, GROOVE, ROLL],
    },
    {  # 10: verse again, answered higher
        "chords": "C Am F G",
        "lead": """E5:2 G5:2 C6:4 B5:2 C6:2 G6:4 |
                   A5:2 C6:2 E6:4 G6:2 E6:2 C6:4 |
                   F5:2 A5:2 C6:2 F6:2 E6:2 C6:2 A5:4 |
                   B5:4 D6:2 G6:2 F6:2 D6:2 B5:4""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE_B, GROOVE, GROOVE_B],
    },
    {  # 11: chorus with a new ending
        "chords": "F G Em Am",
        "lead": """C6:4 A5:2 C6:2 F6:4 E6:2 D6:2 |
                   D6:4 B5:2 D6:2 G6:4 F6:2 E6:2 |
                   G6:4 E6:2 B5:2 G5:4 B5:4 |
                   A5:2 C6:2 E6:2 A6:8 -:2""",
        "bass": "pulse",
        "arp": "offbeat",
        "drums": [GROOVE_B, GROOVE_B, GROOVE_B, FILL],
    },
    {  # 12: turnaround; ends on G so that the loop lands on C
        "chords": "F G C G",
        "lead": """A5:4 G5:2 F5:2 A5:4 C6:4 |
                   B5:4 A5:2 G5:2 B5:4 D6:4 |
                   C6:4 E6:4 G6:4 E6:4 |
                   D6:8 B5:4 -:4""",
        "bass": "pulse",
        "arp": "quarters",
        "drums": [GROOVE, GROOVE, GROOVE, ROLL],
    },
]

ORDER = [0, 1, 2, 3, 4, 5, 2, 3, 6, 7, 8, 9, 10, 3, 11, 5, 12]
RESTART = 0

# ---------------------------------------------------------------------------------------------
# Turning the score into rows.

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """XM note number (1 is C-0) of a note such as 'C5', 'G#4' or 'Bb3'. C4 plays a sample at
    its own rate, and the looped waveforms below are tuned so that C4 sounds as middle C."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        pitch, rest = pitch + 1, rest[1:]
    elif rest[0] == "b":
        pitch, rest = pitch - 1, rest[1:]
    number = int(rest) * 12 + pitch + 1
    if not 1 <= number <= 96:
        raise ValueError(f"note out of range: {name}")
    return number


class Cell:
    __slots__ = ("note", "instrument", "volume", "effect", "param")

    def __init__(self):
        self.note = self.instrument = self.volume = self.effect = self.param = 0


def parse_melody(text):
    """'E5:2 G5:2 | -:4' into a list of (note or None for a rest, length in rows). Bar lines
    are checked: what stands between two of them fills whole bars."""
    events, segment, total = [], 0, 0
    for token in text.split() + ["|"]:
        if token == "|":
            if segment % BAR:
                raise ValueError(f"{segment} rows between bar lines in: {text}")
            segment = 0
            continue
        name, length = token.split(":")
        events.append((None if name == "-" else name, int(length)))
        segment, total = segment + int(length), total + int(length)
    if total != ROWS:
        raise ValueError(f"{total} rows instead of {ROWS} in: {text}")
    return events


def write_lead(rows, text):
    row = 0
    for name, length in parse_melody(text):
        cell = rows[row][LEAD]
        if name is None:
            cell.note = KEY_OFF
        else:
            cell.note, cell.instrument = note_number(name), I_LEAD
        row += length


BASS_STYLES = {
    # (row in the bar, interval above the root in semitones)
    "pulse": [(0, 0), (2, 0), (4, 12), (6, 0), (8, 7), (10, 0), (12, 12), (14, 7)],
    "long": [(0, 0), (6, 0), (8, 7), (12, 12)],
}

ARP_STYLES = {
    "quarters": [0, 4, 8, 12],
    "offbeat": [0, 3, 6, 8, 11, 14],
    "none": [],
}


def write_harmony(rows, chords, bass_style, arp_style):
    for bar, chord in enumerate(chords.split()):
        bass_root, arp_base, arp_param = CHORDS[chord]
        first = bar * BAR
        for offset, interval in BASS_STYLES[bass_style]:
            cell = rows[first + offset][BASS]
            cell.note, cell.instrument = note_number(bass_root) + interval, I_BASS
        if not ARP_STYLES[arp_style]:
            # A bar without the arpeggio releases whatever chord the bar before left ringing.
            rows[first][ARP].note = KEY_OFF
            continue
        for offset in range(BAR):
            # The arpeggio effect lasts one row, so every row of the bar carries it.
            cell = rows[first + offset][ARP]
            cell.effect, cell.param = 0x0, arp_param
        for offset in ARP_STYLES[arp_style]:
            cell = rows[first + offset][ARP]
            cell.note, cell.instrument = note_number(arp_base), I_ARP


# drum letter: (instrument, note, volume 0..64); the hat is the snare's noise played two octaves
# up, which makes it short and bright.
DRUM_HITS = {
    "K": (I_KICK, "C4", 64),
    "S": (I_SNARE, "C4", 52),
    "s": (I_SNARE, "C4", 22),
    "h": (I_SNARE, "C6", 18),
}


def write_drums(rows, bars):
    for bar, pattern in enumerate(bars):
        if len(pattern) != BAR:
            raise ValueError(f"drum bar of {len(pattern)} rows: {pattern}")
        for offset, letter in enumerate(pattern):
            if letter == ".":
                continue
            instrument, note, volume = DRUM_HITS[letter]
            if pattern is ROLL:
                volume = min(64, 20 + offset * 3)  # the roll swells into the next bar
            cell = rows[bar * BAR + offset][DRUMS]
            cell.note, cell.instrument = note_number(note), instrument
            cell.volume = 0x10 + volume


def build_pattern(parts):
    rows = [[Cell() for _ in range(CHANNELS)] for _ in range(ROWS)]
    write_lead(rows, parts["lead"])
    write_harmony(rows, parts["chords"], parts["bass"], parts["arp"])
    write_drums(rows, parts["drums"])
    return rows


# ---------------------------------------------------------------------------------------------
# Instruments: one 8-bit sample each.

CYCLE = 64  # samples in one period of the looped waveforms
# A 64-sample period played at twice the C4 rate (relative note +12) gives 261.3 Hz; the
# finetune of 2/128 semitone brings it to middle C.
WAVE_RELATIVE_NOTE, WAVE_FINETUNE = 12, 2
DRUM_RATE = 8363 * 2  # drums are rendered at the rate that C4 plays with relative note +12


def pulse(duty, amplitude, harmonics=12):
    """One period of a pulse wave with a duty cycle, built from its first harmonics only, so
    that high notes do not alias into noise. Sigma factors tame the ringing at the edges. It
    has no constant term, hence no DC offset, and is scaled so that its peak is amplitude."""
    values = []
    for i in range(CYCLE):
        phase = i / CYCLE
        total = 0.0
        for k in range(1, harmonics + 1):
            sigma = math.sin(math.pi * k / (harmonics + 1)) / (math.pi * k / (harmonics + 1))
            coefficient = 2 * math.sin(math.pi * k * duty) / (math.pi * k)
            total += sigma * coefficient * math.cos(2 * math.pi * k * (phase - duty / 2))
        values.append(total)
    peak = max(abs(v) for v in values)
    return [round(amplitude * v / peak) for v in values]


def triangle(amplitude):
    values = []
    for i in range(CYCLE):
        phase = i / CYCLE
        shape = 4 * phase if phase < 0.25 else 2 - 4 * phase if phase < 0.75 else 4 * phase - 4
        values.append(round(amplitude * shape))
    return values


def kick(amplitude):
    length = int(DRUM_RATE * 0.22)
    values, phase = [], 0.0
    for i in range(length):
        t = i / DRUM_RATE
        frequency = 45 + 115 * math.exp(-t * 30)
        phase += 2 * math.pi * frequency / DRUM_RATE
        values.append(amplitude * math.sin(phase) * math.exp(-t * 14))
    return [round(v) for v in values]


def snare(amplitude):
    noise = random.Random(20130)
    length = int(DRUM_RATE * 0.18)
    values = []
    for i in range(length):
        t = i / DRUM_RATE
        body = 0.35 * math.sin(2 * math.pi * 190 * t) * math.exp(-t * 40)
        hiss = (noise.random() * 2 - 1) * math.exp(-t * 22)
        values.append(amplitude * (body + 0.75 * hiss))
    mean = sum(values) / length
    return [round(v - mean * math.exp(-i / DRUM_RATE * 22)) for i, v in enumerate(values)]


class Instrument:
    def __init__(self, name, data, volume, pan, looped, envelope=None, sustain=None,
                 fadeout=0, relative_note=WAVE_RELATIVE_NOTE, finetune=WAVE_FINETUNE,
                 vibrato=(0, 0, 0, 0)):
        self.name, self.data, self.volume, self.pan = name, data, volume, pan
        self.looped, self.envelope, self.sustain, self.fadeout = looped, envelope, sustain, fadeout
        self.relative_note, self.finetune, self.vibrato = relative_note, finetune, vibrato


INSTRUMENTS = [
    Instrument("square lead", pulse(0.5, 92), volume=44, pan=0x70, looped=True,
               envelope=[(0, 64), (3, 56), (14, 46)], sustain=2, fadeout=0x0C00,
               vibrato=(0, 24, 2, 10)),
    Instrument("pulse arpeggio", pulse(0.25, 92), volume=30, pan=0x98, looped=True,
               envelope=[(0, 64), (5, 40), (18, 24), (40, 16)], fadeout=0x0800),
    Instrument("triangle bass", triangle(120), volume=60, pan=0x80, looped=True,
               envelope=[(0, 64), (6, 50), (24, 40)], fadeout=0x0800),
    Instrument("noise snare", snare(118), volume=64, pan=0x80, looped=False,
               relative_note=12, finetune=0),
    Instrument("sine kick", kick(122), volume=64, pan=0x80, looped=False,
               relative_note=12, finetune=0),
]

# ---------------------------------------------------------------------------------------------
# The XM file.


def text(value, size):
    raw = value.encode("ascii")
    if len(raw) > size:
        raise ValueError(f"text too long: {value}")
    return raw.ljust(size, b" ")


def pack_pattern(rows):
    data = bytearray()
    for row in rows:
        for cell in row:
            fields = [cell.note, cell.instrument, cell.volume, cell.effect, cell.param]
            flags = 0x80
            for bit, value in enumerate(fields):
                # Effect 0 is kept whenever it has a parameter, since 0xy is the arpeggio.
                if value != 0 or (bit == 3 and fields[4] != 0):
                    flags |= 1 << bit
            data.append(flags)
            for bit, value in enumerate(fields):
                if flags & (1 << bit):
                    data.append(value)
    return struct.pack("<IBHH", 9, 0, ROWS, len(data)) + bytes(data)


def delta_encode(values):
    out, previous = bytearray(), 0
    for value in values:
        if not -128 <= value <= 127:
            raise ValueError(f"sample value {value} out of 8-bit range")
        out.append((value - previous) & 0xFF)
        previous = value
    return bytes(out)


def envelope_block(points):
    block = bytearray()
    for x, y in points or []:
        block += struct.pack("<HH", x, y)
    return bytes(block.ljust(48, b"\0"))


def pack_instrument(instrument):
    env = instrument.envelope
    env_type = 0
    if env:
        env_type = 1 | (2 if instrument.sustain is not None else 0)
    vib_type, vib_sweep, vib_depth, vib_rate = instrument.vibrato
    header = text(instrument.name, 22) + struct.pack("<BH", 0, 1)
    header += struct.pack("<I", 40) + bytes(96)  # every note plays sample 0
    header += envelope_block(env) + envelope_block(None)
    header += struct.pack(
        "<BBBBBBBBBBBBBBH",
        len(env or []), 0,
        instrument.sustain or 0, 0, 0,  # volume sustain, loop start, loop end
        0, 0, 0,  # panning sustain, loop start, loop end
        env_type, 0,
        vib_type, vib_sweep, vib_depth, vib_rate,
        instrument.fadeout)
    header += bytes(22)
    header = struct.pack("<I", 4 + len(header)) + header
    data = instrument.data
    loop_start, loop_length = (0, len(data)) if instrument.looped else (0, 0)
    sample = struct.pack("<IIIBbBBbB", len(data), loop_start, loop_length, instrument.volume,
                         instrument.finetune, 1 if instrument.looped else 0, instrument.pan,
                         instrument.relative_note, 0)
    sample += text("ostrevane team", 22)
    return header + sample + delta_encode(data)


def build_module():
    patterns = [build_pattern(parts) for parts in PATTERNS]
    head = b"Extended Module: " + text(TITLE, 20) + b"\x1a" + text(TRACKER, 20)
    head += struct.pack("<H", 0x0104)
    order = bytes(ORDER).ljust(256, b"\0")
    head += struct.pack("<IHHHHHHHH", 276, len(ORDER), RESTART, CHANNELS, len(patterns),
                        len(INSTRUMENTS), 1, TEMPO, BPM) + order
    body = b"".join(pack_pattern(rows) for rows in patterns)
    body += b"".join(pack_instrument(instrument) for instrument in INSTRUMENTS)
    return head + body


def main(argv):
    default = Path(__file__).resolve().parent.parent / "resources" / "tune.xm"
    output = Path(argv[1]) if len(argv) > 1 else default
    module = build_module()
    output.write_bytes(module)
    seconds = len(ORDER) * ROWS * TEMPO * 2.5 / BPM
    print(f"{output}: {len(module)} bytes, {len(ORDER)} orders, {seconds:.2f} s a pass")


if __name__ == "__main__":
    main(sys.argv)
