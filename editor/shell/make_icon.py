#!/usr/bin/env python3
"""Draws the Editor's icon: a 32 x 32 icon of 32-bit colour (a grid of four stage
cells, two of them filled with blocks, under a yellow pencil), written as an .ico
file to the path given."""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """Blue, green, red, alpha of one pixel; y counts from the top."""
    # The pencil: a diagonal band from the top right towards the centre.
    d = x + y
    if 30 <= d <= 35 and 12 <= x <= 29 and y <= 20:
        return (40, 200, 250, 255) if x > 15 else (60, 60, 60, 255)
    if x % 16 == 0 or y % 16 == 0 or x == SIZE - 1 or y == SIZE - 1:
        return (255, 255, 255, 255)
    if (x < 16 and y >= 16) or (x >= 16 and y >= 16):
        return (40, 110, 170, 255)
    return (0, 0, 0, 255)


def icon_bytes():
    rows = []
    for y in reversed(range(SIZE)):  # bottom-up rows
        rows.append(b"".join(struct.pack("4B", *pixel(x, y)) for x in range(SIZE)))
    xor = b"".join(rows)
    and_mask = b"\0" * (SIZE * SIZE // 8)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def main():
    with open(sys.argv[1], "wb") as f:
        f.write(icon_bytes())


if __name__ == "__main__":
    main()
