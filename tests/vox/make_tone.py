#!/usr/bin/env python3
"""Writes a sine tone as a 16-bit PCM WAV file (the input of oggenc for the test media).

usage: make_tone.py OUT.wav FREQUENCY SECONDS RATE CHANNELS
"""
import math
import struct
import sys
import wave


def main():
    out, freq, seconds, rate, channels = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    frames = int(rate * seconds)
    data = bytearray()
    for i in range(frames):
        sample = int(0.5 * 32767 * math.sin(2 * math.pi * freq * i / rate))
        data += struct.pack('<h', sample) * channels
    with wave.open(out, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(data))


if __name__ == '__main__':
    main()
