#!/usr/bin/env python3
"""Draws the Game's icon: a 32 x 32 icon of 32-bit colour (a green hill under a
blue sky with a yellow star), written as an .ico file to the path given."""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """Blue, green, red, alpha of one pixel; y counts from the top."""
    if (x - 22) ** 2 + (y - 9) ** 2 <= 9:
        return (40, 220, 250, 255)
    if y > 20 + ((x - 12) ** 2) // 40:
        return (40, 160, 40, 255)
    return (220, 150, 60, 255)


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
