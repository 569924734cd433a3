#!/usr/bin/env python3
"""Measures how much of a raw recording (16-bit little-endian mono) holds sound.

usage: loudness.py REC.raw RATE
Prints the seconds recorded and the seconds whose level (RMS, 1.0 = full scale) is
above a floor far over the silence of the null sink. Exits 1 unless at least
MIN_SECONDS of the recording are loud.
"""
import array
import math
import sys

FLOOR = 0.01
MIN_SECONDS = 4.0


def main():
    path, rate = sys.argv[1], int(sys.argv[2])
    data = array.array('h')
    with open(path, 'rb') as f:
        data.frombytes(f.read())
    window = rate // 10
    loud = total = 0
    for start in range(0, len(data) - window + 1, window):
        chunk = data[start:start + window]
        rms = math.sqrt(sum(x * x for x in chunk) / len(chunk)) / 32768.0
        total += 1
        loud += rms >= FLOOR
    print(f"loudness: {total / 10:.1f} s recorded, {loud / 10:.1f} s above {FLOOR}")
    sys.exit(0 if loud / 10 >= MIN_SECONDS else 1)


if __name__ == '__main__':
    main()
