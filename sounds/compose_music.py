#!/usr/bin/env python3
"""Writes music.mid, the room's background music: 32 bars of 4/4 at 96 beats a minute
(80 s), a marimba tune over a nylon guitar, a pizzicato bass, strings in the middle part
and a soft shaker. It ends on a turnaround that leads back into its first bar, so it loops.

Run it after changing the tune; the set-up renders the MIDI file into the game's music.
Only Python's standard library is needed."""
import os
import struct

PPQ = 480
BAR = 4 * PPQ
BPM = 96
BARS = 32
TAIL = 2 * BAR  # silence after the last bar, so that the synthesiser renders every release

NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def pitch(name):
    """'E5' -> 76 (MIDI note number; C4 is middle C, 60)."""
    return 12 * (int(name[-1]) + 1) + NOTE[name[:-1]]


# Chords: root and the other tones as note names, one or two per bar.
CHORDS = {
    "C": ["C3", "G3", "C4", "E4"], "Am": ["A2", "E3", "A3", "C4"], "F": ["F2", "C3", "F3", "A3"],
    "G": ["G2", "D3", "G3", "B3"], "Dm": ["D3", "A3", "D4", "F4"], "Em": ["E2", "B2", "E3", "G3"],
    "G7": ["G2", "D3", "F3", "B3"],
}
A_CHORDS = [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["Dm", "G"], ["C"]]
A2_CHORDS = A_CHORDS[:6] + [["Dm", "G"], ["C"]]
B_CHORDS = [["F"], ["G"], ["Em"], ["Am"], ["F"], ["G"], ["Dm"], ["G7"]]
A3_CHORDS = A_CHORDS[:6] + [["Dm", "G"], ["C", "G7"]]
PROGRESSION = A_CHORDS + A2_CHORDS + B_CHORDS + A3_CHORDS

# The tune, bar by bar: (note or None for a rest, length in beats).
A_TUNE = [
    [("E5", 1), ("G5", 1), ("E5", 1), ("C5", 1)],
    [("A4", 1), ("C5", 1), ("E5", 2)],
    [("F5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("A4", 1)],
    [("B4", 1), ("D5", 1), ("G5", 2)],
    [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)],
    [("A5", 1), ("G5", .5), ("E5", .5), ("C5", 2)],
    [("D5", 1), ("F5", 1), ("B4", 1), ("D5", 1)],
    [("C5", 3), (None, 1)],
]
A2_TUNE = A_TUNE[:6] + [
    [("F5", .5), ("E5", .5), ("D5", 1), ("G5", 1), ("B4", 1)],
    [("C5", 2), ("G4", 1), ("B4", 1)],
]
B_TUNE = [
    [("A5", 2), ("G5", 1), ("F5", 1)],
    [("G5", 2), ("D5", 2)],
    [("E5", 1), ("G5", 1), ("B5", 1), ("G5", 1)],
    [("A5", 3), ("E5", 1)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1)],
    [("B5", 2), ("G5", 2)],
    [("A5", 1), ("F5", 1), ("D5", 1), ("F5", 1)],
    [("G5", 2), ("F5", 1), ("D5", 1)],
]
A3_TUNE = A_TUNE[:6] + [
    [("D5", 1), ("F5", 1), ("B4", 1), ("D5", 1)],
    [("C5", 2), ("B4", 1), ("D5", 1)],
]
TUNE = A_TUNE + A2_TUNE + B_TUNE + A3_TUNE


def tune_notes():
    notes, t = [], 0
    for bar in TUNE:
        for name, beats in bar:
            length = int(beats * PPQ)
            if name:
                notes.append((t, length - 30, pitch(name), 84))
            t += length
    assert t == BARS * BAR, t
    return notes


def chord_slots():
    """(start tick, length, chord name) for every chord of the progression."""
    for bar, chords in enumerate(PROGRESSION):
        length = BAR // len(chords)
        for i, name in enumerate(chords):
            yield bar * BAR + i * length, length, name


def guitar_notes():
    notes = []
    for start, length, name in chord_slots():
        tones = [pitch(n) for n in CHORDS[name]]
        pattern = [0, 1, 2, 3, 2, 1, 2, 3]
        for i in range(length // (PPQ // 2)):
            notes.append((start + i * PPQ // 2, PPQ // 2 - 20, tones[pattern[i % 8]] + 12, 58))
    return notes


def bass_notes():
    notes = []
    for start, length, name in chord_slots():
        root, fifth = pitch(CHORDS[name][0]), pitch(CHORDS[name][1])
        notes.append((start, min(length, 2 * PPQ) - 40, root, 80))
        if length > 2 * PPQ:
            notes.append((start + 2 * PPQ, 2 * PPQ - 40, fifth, 70))
    return notes


def string_notes():
    """Held chords under the middle part only, so that it sounds fuller than the rest."""
    notes = []
    for start, length, name in chord_slots():
        if 16 * BAR <= start < 24 * BAR:
            for n in CHORDS[name][1:]:
                notes.append((start, length - 20, pitch(n) + 12, 48))
    return notes


def shaker_notes():
    return [(b * PPQ + PPQ // 2, 60, 82, 34 + 8 * (b % 2)) for b in range(BARS * 4)]


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track(events):
    """events: (tick, bytes); sorted by tick, note-offs before note-ons at the same tick."""
    data, last = b"", 0
    for tick, message in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 == 0x90)):
        data += var_len(tick - last) + message
        last = tick
    data += var_len(BARS * BAR + TAIL - last) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def instrument_track(channel, program, volume, reverb, notes):
    events = [
        (0, bytes([0xC0 | channel, program])),
        (0, bytes([0xB0 | channel, 7, volume])),
        (0, bytes([0xB0 | channel, 91, reverb])),
        (0, bytes([0xB0 | channel, 93, 0])),  # no chorus: it would not repeat exactly
    ]
    for start, length, note, velocity in notes:
        events.append((start, bytes([0x90 | channel, note, velocity])))
        events.append((start + length, bytes([0x80 | channel, note, 0])))
    return track(events)


def main():
    tempo = 60_000_000 // BPM
    conductor = track([
        (0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, b"\xff\x58\x04\x04\x02\x18\x08"),  # 4/4
    ])
    tracks = [
        conductor,
        instrument_track(0, 12, 100, 40, tune_notes()),      # marimba
        instrument_track(1, 24, 80, 40, guitar_notes()),     # nylon guitar
        instrument_track(2, 45, 90, 30, bass_notes()),       # pizzicato strings as the bass
        instrument_track(3, 48, 60, 60, string_notes()),     # string ensemble
        instrument_track(9, 0, 70, 20, shaker_notes()),      # percussion: shaker
    ]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "music.mid")
    with open(path, "wb") as f:
        f.write(header + b"".join(tracks))


if __name__ == "__main__":
    main()
