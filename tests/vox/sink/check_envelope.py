#!/usr/bin/env python3
"""Checks envelope.py, the judge of the theme track's recording, on recordings made
here from the reference itself: a whole playback passes however many stalls left
silence in it; a playback that lost or repeated one of the player's buffers full of
sound, or lost the track's first ring, does not.
usage: check_envelope.py ENVELOPE_PY OGG_FILE
"""
import array
import os
import random
import subprocess
import sys
import tempfile
import wave

envelope, ogg = sys.argv[1], sys.argv[2]
BUFFER = 4096  # frames of one buffer of the player


def mono_of(path):
    with wave.open(path, 'rb') as w:
        channels, rate = w.getnchannels(), w.getframerate()
        data = array.array('h')
        data.frombytes(w.readframes(w.getnframes()))
    return array.array('h', (sum(data[i:i + channels]) // channels for i in range(0, len(data), channels))), rate


def loud_spans(samples, rate):
    """(start, end) sample ranges of the rings: 20 ms windows louder than silence."""
    size, spans, start = rate // 50, [], None
    for i in range(0, len(samples) - size + 1, size):
        loud = max(abs(x) for x in samples[i:i + size]) > 0.05 * 32768
        if loud and start is None:
            start = i
        if not loud and start is not None:
            spans.append((start, i))
            start = None
    return spans


def with_stalls(samples, rate, count, seed):
    """Silence of 2 to 60 ms put in at random places, as a stalled playback leaves it."""
    rng = random.Random(seed)
    places = sorted(rng.randrange(len(samples)) for _ in range(count))
    out, last = array.array('h'), 0
    for p in places:
        out.extend(samples[last:p])
        out.extend([0] * (rate * rng.randint(2, 60) // 1000))
        last = p
    out.extend(samples[last:])
    return out


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        ref = os.path.join(work, "reference.wav")
        subprocess.run(["oggdec", "-Q", "-o", ref, ogg], check=True)
        mono, rate = mono_of(ref)
        spans = loud_spans(mono, rate)
        (s1, e1), (s5, e5) = spans[0], spans[4]
        mid = (s5 + e5) // 2 - BUFFER // 2
        cases = [
            ("whole", True, mono),
            ("whole, 40 stalls", True, with_stalls(mono, rate, 40, 1)),
            ("whole, 200 stalls", True, with_stalls(mono, rate, 200, 2)),
            ("a buffer lost", False, mono[:mid] + mono[mid + BUFFER:]),
            ("a buffer repeated", False, mono[:mid + BUFFER] + mono[mid:]),
            ("a buffer lost, 100 stalls", False, with_stalls(mono[:mid] + mono[mid + BUFFER:], rate, 100, 3)),
            ("the first ring lost", False, mono[:s1] + mono[e1:]),
        ]
        for name, whole, samples in cases:
            raw = os.path.join(work, "rec.raw")
            with open(raw, "wb") as f:
                f.write(samples.tobytes())
            result = subprocess.run([sys.executable, envelope, raw, str(rate), ref], capture_output=True, text=True)
            passed = result.returncode == 0
            print("check_envelope: %s: %s" % (name, " | ".join(result.stdout.strip().splitlines())))
            if passed != whole:
                print("check_envelope: FAIL: %s %s" % (name, "did not pass" if whole else "passed"))
                failures += 1
    if not failures:
        print("check_envelope: stalls pass; a lost or repeated buffer and a lost ring do not")
    sys.exit(1 if failures else 0)


main()
