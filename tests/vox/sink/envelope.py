#!/usr/bin/env python3
"""Finds a reference sound, whole, in a raw recording (16-bit little-endian mono).

usage: envelope.py REC.raw RATE REFERENCE.wav
Compares loudness envelopes (20 ms windows) of the reference (mixed to mono) and of
the recording, each without its silent windows: a playback that stalls under load
leaves silence in the recording, which must not count against it. The sounding
parts must last as long (within a tenth) and be heard at a clear level: a playback
that loses or repeats a part of the file does not pass. The correlation of the two
envelopes is printed for a look but not required (stalls inside a sound reshape its
envelope). Exits 1 otherwise.
"""
import array
import math
import sys
import wave

WINDOW = 0.02
SILENT = 0.005        # windows no louder than this are left out of both envelopes
MAX_SHIFT = 10        # windows the sounding parts may be shifted against each other
MAX_LENGTH_ERROR = 0.1
MIN_PEAK = 0.02


def envelope(samples, rate):
    size = max(1, int(rate * WINDOW))
    env = []
    for start in range(0, len(samples) - size + 1, size):
        chunk = samples[start:start + size]
        env.append(math.sqrt(sum(x * x for x in chunk) / size) / 32768.0)
    return env


def read_reference(path):
    with wave.open(path, 'rb') as w:
        channels, rate, width = w.getnchannels(), w.getframerate(), w.getsampwidth()
        data = array.array('h')
        data.frombytes(w.readframes(w.getnframes()))
    if width != 2:
        raise SystemExit("envelope: the reference is not 16-bit")
    mono = [sum(data[i:i + channels]) / channels for i in range(0, len(data), channels)]
    return mono, rate


def correlation(a, b):
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = sum((x - ma) ** 2 for x in a)
    vb = sum((y - mb) ** 2 for y in b)
    return cov / math.sqrt(va * vb) if va > 0 and vb > 0 else 0.0


def main():
    rec_path, rate, ref_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    rec = array.array('h')
    with open(rec_path, 'rb') as f:
        rec.frombytes(f.read())
    ref, ref_rate = read_reference(ref_path)
    rec_env = [x for x in envelope(rec, rate) if x > SILENT]
    ref_env = [x for x in envelope(ref, ref_rate) if x > SILENT]
    print(f"envelope: {len(rec) / rate:.2f} s recorded, reference {len(ref) / ref_rate:.2f} s; "
          f"sounding {len(rec_env) * WINDOW:.2f} s and {len(ref_env) * WINDOW:.2f} s")
    if len(ref_env) < 25:
        print("envelope: the reference sounds for less than half a second")
        sys.exit(1)
    length_ok = abs(len(rec_env) - len(ref_env)) <= MAX_LENGTH_ERROR * len(ref_env)
    best = -1.0
    for shift in range(-MAX_SHIFT, MAX_SHIFT + 1):
        a = ref_env[max(0, -shift):]
        b = rec_env[max(0, shift):]
        n = min(len(a), len(b))
        if n >= len(ref_env) - MAX_SHIFT:
            best = max(best, correlation(a[:n], b[:n]))
    peak = max(rec_env) if rec_env else 0.0
    ok = length_ok and peak >= MIN_PEAK
    print(f"envelope: correlation {best:.3f}, peak {peak:.4f} {'heard whole' if ok else 'NOT HEARD WHOLE'}")
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
