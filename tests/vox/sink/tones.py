#!/usr/bin/env python3
"""Finds tones in a raw recording (16-bit little-endian mono).

usage: tones.py REC.raw RATE FREQ...
For each frequency, prints the largest amplitude (1.0 = full scale) that any 0.1-second
window holds at it, next to what the same window holds at a frequency no tone uses.
Exits 1 unless every frequency stands out clearly.
"""
import array
import math
import sys

MIN_AMPLITUDE = 0.02
MIN_RATIO = 5.0
REFERENCE = 1370.0  # a frequency none of the tones uses


def amplitude(samples, rate, freq):
    coeff = 2 * math.cos(2 * math.pi * freq / rate)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + coeff * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - coeff * s1 * s2
    return 2 * math.sqrt(max(power, 0.0)) / len(samples) / 32768.0


def main():
    path, rate, freqs = sys.argv[1], int(sys.argv[2]), [float(f) for f in sys.argv[3:]]
    data = array.array('h')
    with open(path, 'rb') as f:
        data.frombytes(f.read())
    window = rate // 10
    print(f"tones: {len(data) / rate:.2f} s recorded")
    ok = True
    for freq in freqs:
        best, noise = 0.0, 0.0
        for start in range(0, len(data) - window + 1, window):
            chunk = data[start:start + window]
            a = amplitude(chunk, rate, freq)
            if a > best:
                best, noise = a, amplitude(chunk, rate, REFERENCE)
        heard = best >= MIN_AMPLITUDE and best >= MIN_RATIO * max(noise, 1e-9)
        print(f"tones: {freq:.0f} Hz amplitude {best:.4f} (at {REFERENCE:.0f} Hz {noise:.4f}) {'heard' if heard else 'MISSING'}")
        ok = ok and heard
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
