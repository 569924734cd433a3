#!/usr/bin/env python3
"""Writes short seeds for the MIDI fuzz driver from real standard MIDI files.

usage: midi_seeds.py OUT_FOLDER FILE.mid...
Every track of every file is cut after its last whole event within the first
TRACK_BYTES bytes and closed with an end of track, so that each seed keeps the real
file's header, its tracks and the start of their events but converts quickly (a full
file of 150 KB costs the reader and the stream conversion about 30 times as long as
such a seed). Files that are not standard MIDI files are passed over.
"""
import os
import struct
import sys

TRACK_BYTES = 1500


def read_varlen(body, i):
    value = 0
    for _ in range(4):
        c = body[i]
        i += 1
        value = (value << 7) | (c & 0x7F)
        if not c & 0x80:
            return value, i
    raise ValueError("variable-length number too long")


def event_ends(body):
    """Offsets after each whole event of a track, up to its end of track."""
    i, running, ends = 0, 0, []
    while i < len(body):
        _, i = read_varlen(body, i)
        status = body[i]
        if status & 0x80:
            i += 1
        else:
            status = running
        if status == 0xFF:
            kind = body[i]
            n, i = read_varlen(body, i + 1)
            i += n
            if kind == 0x2F:
                break
        elif status in (0xF0, 0xF7):
            n, i = read_varlen(body, i)
            i += n
        else:
            running = status
            i += 1 if 0xC0 <= status <= 0xDF else 2
        if i > len(body):
            break
        ends.append(i)
    return ends


def trim(data):
    if data[:4] != b'MThd':
        raise ValueError("not a standard MIDI file")
    header_end = 8 + struct.unpack('>I', data[4:8])[0]
    out = bytearray(data[:header_end])
    pos = header_end
    while pos + 8 <= len(data):
        chunk, length = data[pos:pos + 4], struct.unpack('>I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + length]
        pos += 8 + length
        if chunk != b'MTrk':
            continue
        cut = max([0] + [e for e in event_ends(body) if e <= TRACK_BYTES])
        track = body[:cut] + b'\x00\xFF\x2F\x00'
        out += b'MTrk' + struct.pack('>I', len(track)) + track
    return bytes(out)


def main():
    out_folder = sys.argv[1]
    os.makedirs(out_folder, exist_ok=True)
    for path in sys.argv[2:]:
        try:
            with open(path, 'rb') as f:
                seed = trim(f.read())
        except (ValueError, IndexError, struct.error) as e:
            print(f"midi_seeds: {path} passed over ({e})")
            continue
        name = os.path.join(out_folder, os.path.basename(path))
        with open(name, 'wb') as f:
            f.write(seed)
        print(f"midi_seeds: {name} {len(seed)} bytes")


if __name__ == '__main__':
    main()
