#!/usr/bin/env python3
"""Draws the program's icon: a 32x32, 16-colour .ico of a green slate with a
yellow plus sign above a white equals bar. Writes window/res/mainicon.ico."""
import os
import struct

# The standard 16-colour palette (blue, green, red, reserved).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, OLIVE, SILVER, YELLOW, WHITE, GREEN = 0, 3, 7, 11, 15, 2


def pixel(x, y):
    """Colour index at (x, y), y = 0 at the top; None is transparent."""
    if x in (0, 31) or y in (0, 31):
        return None if (x in (0, 31) and y in (0, 31)) else BLACK
    if x in (1, 30) or y in (1, 30):
        return OLIVE
    if 13 <= x <= 18 and 4 <= y <= 19 or 6 <= x <= 25 and 9 <= y <= 14:
        return YELLOW  # the plus sign
    if 6 <= x <= 25 and (22 <= y <= 23 or 26 <= y <= 27):
        return WHITE  # the equals bars
    return GREEN


def main():
    rows = []
    mask_rows = []
    for y in reversed(range(32)):  # bitmaps are stored bottom-up
        row = bytearray()
        mask = 0
        for x in range(0, 32, 2):
            a, b = pixel(x, y), pixel(x + 1, y)
            row.append(((a or 0) << 4) | (b or 0))
        for x in range(32):
            if pixel(x, y) is None:
                mask |= 1 << (31 - x)
        rows.append(bytes(row))
        mask_rows.append(struct.pack(">I", mask))
    pixels = b"".join(rows)
    masks = b"".join(mask_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(pixels) + len(masks), 0, 0, 16, 0)
    image = header + palette + pixels + masks
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22)
    out = os.path.join(os.path.dirname(__file__), "..", "window", "res", "mainicon.ico")
    with open(out, "wb") as f:
        f.write(directory + image)


if __name__ == "__main__":
    main()
