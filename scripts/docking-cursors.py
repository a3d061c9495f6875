#!/usr/bin/env python3
"""Draws the dock bars' two split cursors (32 x 32, monochrome, hot spot in the middle) into
res/DockingSplitVert.cur (over splitters dragged left and right: two upright lines with
arrows to both sides) and res/DockingSplitHorz.cur (the same turned a quarter, for splitters
dragged up and down). Black shapes with a white outline on a transparent background.
Run it again after changing a shape; the cursor files are committed."""
import os
import struct

SIZE = 32
HOT = (15, 15)


def split_shape():
    """Black pixels (x, y) of the left-right cursor, y downwards."""
    black = set()
    for y in range(7, 24):
        black.add((14, y))
        black.add((16, y))
    for x in list(range(5, 13)) + list(range(19, 27)):
        black.add((x, 15))
    for i in range(5):
        for j in range(-i, i + 1):
            black.add((5 + i, 15 + j))    # left arrow head
            black.add((25 - i, 15 + j))   # right arrow head
    return black


def cursor_bytes(black):
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in black and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    white.add(p)
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom-up rows
        xor_bits, and_bits = 0, 0
        for x in range(SIZE):
            bit = 1 << (SIZE - 1 - x)
            if (x, y) in white:
                xor_bits |= bit
            elif (x, y) not in black:
                and_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    colors = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + colors + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOT[0], HOT[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    vert = split_shape()
    horz = {(y, x) for (x, y) in vert}
    with open(os.path.join(res, "DockingSplitVert.cur"), "wb") as f:
        f.write(cursor_bytes(vert))
    with open(os.path.join(res, "DockingSplitHorz.cur"), "wb") as f:
        f.write(cursor_bytes(horz))


if __name__ == "__main__":
    main()
