#!/usr/bin/env python3
"""Writes the sample's menu tune as a 16-bit mono WAV file: a short, looping
melody of soft sine tones (C major arpeggios over a bass note), which the build
encodes to Ogg Vorbis with oggenc.

Usage: make_music.py OUTPUT.wav
"""
import math
import struct
import sys
import wave

RATE = 22050
BEAT = 0.25  # seconds per note
# (melody note, bass note) per beat, as semitones from A4 (440 Hz); None is a rest.
C, D, E, F, G, A, B = -9, -7, -5, -4, -2, 0, 2
BARS = [
    ([C, E, G, E + 12, G, E, C, G], C - 24),
    ([F - 12, A - 12, C, F, C, A - 12, F - 12, C], F - 24),
    ([G - 12, B - 12, D, G, D, B - 12, G - 12, D], G - 24),
    ([C, E, G, C + 12, G, E, C, None], C - 24),
]


def frequency(semitones):
    return 440.0 * 2.0 ** (semitones / 12.0)


def tone(semitones, seconds, volume):
    count = int(RATE * seconds)
    if semitones is None:
        return [0.0] * count
    f = frequency(semitones)
    out = []
    for i in range(count):
        t = i / RATE
        # A quick attack and a gentle decay keep the notes apart without clicks.
        envelope = min(1.0, t / 0.01) * math.exp(-3.0 * t / seconds)
        out.append(volume * envelope * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)))
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    samples = []
    for melody, bass in BARS * 2:
        bar = []
        for note in melody:
            bar += tone(note, BEAT, 0.35)
        low = tone(bass, BEAT * len(melody), 0.25)
        samples += [a + b for a, b in zip(bar, low)]
    with wave.open(sys.argv[1], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


if __name__ == "__main__":
    main()
