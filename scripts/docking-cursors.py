#!/usr/bin/env python3
"""Draws the dock bars' two split cursors (32 x 32, monochrome, hot spot in the middle) into
res/DockingSplitVert.cur (over splitters dragged left and right: two upright lines with
arrows to both sides) and res/DockingSplitHorz.cur (the same turned a quarter, for splitters
dragged up and down). Black shapes with a white outline on a transparent background.
Run it again after changing a shape; the cursor files are committed."""
import os

import iconfile

SIZE = iconfile.SIZE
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
    return iconfile.cursor_bytes(black, white, HOT)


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
