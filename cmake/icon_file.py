"""Writes a 32 x 32 icon of 32-bit colour as an .ico file; the programs' icon
scripts give the colour of each pixel."""
import struct

SIZE = 32


def icon_bytes(pixel):
    """pixel(x, y) gives blue, green, red, alpha; y counts from the top."""
    rows = []
    for y in reversed(range(SIZE)):  # bottom-up rows
        rows.append(b"".join(struct.pack("4B", *pixel(x, y)) for x in range(SIZE)))
    xor = b"".join(rows)
    and_mask = b"\0" * (SIZE * SIZE // 8)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def write_icon(path, pixel):
    with open(path, "wb") as f:
        f.write(icon_bytes(pixel))
