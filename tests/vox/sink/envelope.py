#!/usr/bin/env python3
"""Finds a reference sound, whole, in a raw recording (16-bit little-endian mono).

usage: envelope.py REC.raw RATE REFERENCE.wav
Measures how long the reference (mixed to mono) and the recording sound: the 1 ms
windows louder than silence. A playback stalled by a loaded machine leaves stretches
of silence in the recording (the sound server plays silence while the player's data
is late: dozens of them in a run on a busy machine), which must not count against it;
so the measure is fine, and each silent stretch between sounding windows takes one
window off, the one too many that its two partly sounding edges make on average.
(Measured over 20 ms windows, the edges of each stretch counted whole: a playback
that was whole sounded up to twice as long as the file.) The two must agree within
MAX_LENGTH_ERROR, at a clear level: a playback that loses or repeats one of the
player's buffers (4096 frames) within the sound does not pass. The correlation of
the 20 ms envelopes is printed for a look but not required (stalls reshape them).
Exits 1 otherwise.
"""
import array
import math
import sys
import wave

WINDOW = 0.001        # the windows of the sounding time
LOOK_WINDOW = 0.02    # the windows of the envelopes compared for a look
SILENT = 0.005        # windows no louder than this are silent
MAX_SHIFT = 10        # windows the envelopes may be shifted against each other
MAX_LENGTH_ERROR = 0.03
MIN_PEAK = 0.02


def envelope(samples, rate, window):
    size = max(1, int(round(rate * window)))
    env = []
    for start in range(0, len(samples) - size + 1, size):
        chunk = samples[start:start + size]
        env.append(math.sqrt(sum(x * x for x in chunk) / size) / 32768.0)
    return env


def sounding_time(samples, rate):
    """Seconds of sound: the sounding windows less one per silent stretch between them."""
    loud = [x > SILENT for x in envelope(samples, rate, WINDOW)]
    if True not in loud:
        return 0.0, 0
    first, last = loud.index(True), len(loud) - 1 - loud[::-1].index(True)
    stretches = sum(1 for i in range(first + 1, last + 1) if loud[i - 1] and not loud[i])
    return (sum(loud) - stretches) * WINDOW, stretches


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


def best_correlation(ref_env, rec_env):
    best = -1.0
    for shift in range(-MAX_SHIFT, MAX_SHIFT + 1):
        a = ref_env[max(0, -shift):]
        b = rec_env[max(0, shift):]
        n = min(len(a), len(b))
        if n >= len(ref_env) - MAX_SHIFT:
            best = max(best, correlation(a[:n], b[:n]))
    return best


def main():
    rec_path, rate, ref_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    rec = array.array('h')
    with open(rec_path, 'rb') as f:
        rec.frombytes(f.read())
    ref, ref_rate = read_reference(ref_path)
    rec_time, rec_stretches = sounding_time(rec, rate)
    ref_time, _ = sounding_time(ref, ref_rate)
    print(f"envelope: {len(rec) / rate:.2f} s recorded, reference {len(ref) / ref_rate:.2f} s; "
          f"sounding {rec_time:.3f} s and {ref_time:.3f} s ({rec_stretches} silent stretches recorded)")
    if ref_time < 0.5:
        print("envelope: the reference sounds for less than half a second")
        sys.exit(1)
    rec_env = [x for x in envelope(rec, rate, LOOK_WINDOW) if x > SILENT]
    ref_env = [x for x in envelope(ref, ref_rate, LOOK_WINDOW) if x > SILENT]
    peak = max(rec_env) if rec_env else 0.0
    ok = abs(rec_time - ref_time) <= MAX_LENGTH_ERROR * ref_time and peak >= MIN_PEAK
    print(f"envelope: {100 * (rec_time / ref_time - 1):+.1f} % sounding, correlation "
          f"{best_correlation(ref_env, rec_env):.3f}, peak {peak:.4f} {'heard whole' if ok else 'NOT HEARD WHOLE'}")
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
