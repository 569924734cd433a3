#!/usr/bin/env python3
"""Draws the Editor's icon: a 32 x 32 icon of 32-bit colour (a grid of four stage
cells, two of them filled with blocks, under a yellow pencil), written as an .ico
file to the path given."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
from icon_file import SIZE, write_icon  # noqa: E402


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


def main():
    write_icon(sys.argv[1], pixel)


if __name__ == "__main__":
    main()
