#!/usr/bin/env python3
"""Draws the Game's icon: a 32 x 32 icon of 32-bit colour (a green hill under a
blue sky with a yellow star), written as an .ico file to the path given."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
from icon_file import write_icon  # noqa: E402


def pixel(x, y):
    """Blue, green, red, alpha of one pixel; y counts from the top."""
    if (x - 22) ** 2 + (y - 9) ** 2 <= 9:
        return (40, 220, 250, 255)
    if y > 20 + ((x - 12) ** 2) // 40:
        return (40, 160, 40, 255)
    return (220, 150, 60, 255)


def main():
    write_icon(sys.argv[1], pixel)


if __name__ == "__main__":
    main()
