#!/usr/bin/env python3
"""Draws the editor views' cursors (32 x 32, monochrome) into res/ToolCursor*.cur: the hand
(145), the magnifier with a plus and with a minus (146, 147), the rotation arrows shown over a
floating selection (288) and the tool cursors 507 to 517 (palette, box, solid box, circle,
solid circle, line, paint bucket, pen, rearrange, rotate, select cross). The drawing tools
show a small cross whose middle is the hot spot and a badge with the tool's picture below
and to the right of it. Black shapes on white, with a white outline where they stand alone,
on a transparent background.
Run it again after changing a picture; the cursor files are committed.
With --preview FILE it also writes all pictures side by side into a PGM image (grey = clear)."""
import math
import os
import sys

import iconfile

SIZE = iconfile.SIZE


class Picture:
    """Black and white pixels of one cursor and its hot spot."""

    def __init__(self, hot):
        self.black = set()
        self.white = set()
        self.hot = hot

    def dot(self, x, y, colour="b"):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            (self.black if colour == "b" else self.white).add((x, y))
            (self.white if colour == "b" else self.black).discard((x, y))

    def line(self, x0, y0, x1, y1, colour="b"):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def rect(self, x0, y0, x1, y1, colour="b", fill=False):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill or x in (x0, x1) or y in (y0, y1):
                    self.dot(x, y, colour)

    def ellipse(self, cx, cy, r, colour="b", fill=False, width=1.0):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if d <= r + 0.5 and (fill or d > r + 0.5 - width):
                    self.dot(x, y, colour)

    def arc(self, cx, cy, r, start, end, colour="b"):
        """An arc from angle start to end (degrees, clockwise on screen, 0 = right)."""
        for i in range(int(abs(end - start)) * 2 + 1):
            a = math.radians(start + (end - start) * i / (abs(end - start) * 2))
            self.dot(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), colour)
        return (round(cx + r * math.cos(math.radians(end))), round(cy + r * math.sin(math.radians(end))))

    def art(self, x0, y0, rows):
        """Rows of text: '#' black, '.' white, anything else clear."""
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c == "#":
                    self.dot(x0 + i, y0 + j, "b")
                elif c == ".":
                    self.dot(x0 + i, y0 + j, "w")

    def outline(self):
        """A white rim around every black pixel that touches the clear background."""
        for (x, y) in list(self.black):
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    p = (x + dx, y + dy)
                    if p not in self.black and p not in self.white and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                        self.white.add(p)


def arrow_head(p, x, y, dx, dy, size=3):
    """A filled triangle pointing along (dx, dy) with its tip at (x, y)."""
    for i in range(size + 1):
        for j in range(-i, i + 1):
            p.dot(x - dx * i + dy * j, y - dy * i + dx * j)


def small_cross(hot):
    p = Picture(hot)
    x, y = hot
    p.line(x - 6, y, x - 2, y)
    p.line(x + 2, y, x + 6, y)
    p.line(x, y - 6, x, y - 2)
    p.line(x, y + 2, x, y + 6)
    p.dot(x, y)
    return p


def badge(draw):
    """The small cross at the top left and a framed 15 x 15 badge holding the tool's picture."""
    p = small_cross((7, 7))
    p.outline()
    p.rect(14, 14, 30, 30, "w", fill=True)
    p.rect(15, 15, 29, 29, "b")
    draw(p)
    return p


def hand():
    p = Picture((15, 14))
    p.art(6, 4, [
        "      ##  ##        ",
        "  ## #..##..#       ",
        " #..##..##..# ##    ",
        " #..##..##..##..#   ",
        "  #..#..#..#..#.#   ",
        "  #..#..#..#...#    ",
        " ## #..........#    ",
        "#..##..........#    ",
        "#...#.........#     ",
        " #............#     ",
        "  #...........#     ",
        "  #..........#      ",
        "   #.........#      ",
        "    #.......#       ",
        "    #.......#       ",
        "    #########       ",
    ])
    p.outline()
    return p


def magnifier(plus):
    p = Picture((11, 11))
    p.ellipse(11, 11, 8.5, "b", width=2.2)
    p.ellipse(11, 11, 6.4, "w", fill=True)
    p.rect(7, 10, 15, 12, fill=True)
    if plus:
        p.rect(10, 7, 12, 15, fill=True)
    for t in range(3):
        p.line(17 + t, 18, 27 + t - 1, 28)
        p.line(18, 17 + t, 28, 27 + t - 1)
    p.outline()
    return p


def rotate_arrows():
    p = Picture((15, 15))
    end = p.arc(15, 15, 10, 200, 340)
    arrow_head(p, end[0] + 1, end[1] + 2, 0, 1)
    end = p.arc(15, 15, 10, 20, 160)
    arrow_head(p, end[0] - 1, end[1] - 2, 0, -1)
    p.arc(15, 15, 9, 200, 340)
    p.arc(15, 15, 9, 20, 160)
    p.line(13, 15, 17, 15)
    p.line(15, 13, 15, 17)
    p.outline()
    return p


def select_cross():
    p = Picture((15, 15))
    p.line(4, 15, 12, 15)
    p.line(18, 15, 26, 15)
    p.line(15, 4, 15, 12)
    p.line(15, 18, 15, 26)
    p.dot(15, 15)
    p.outline()
    return p


def pen():
    p = Picture((4, 27))
    p.art(2, 3, [
        "                     ###  ",
        "                    #...# ",
        "                   #.....#",
        "                  #.#...# ",
        "                 #...#.#  ",
        "                #.....#   ",
        "               #.....#    ",
        "              #.....#     ",
        "             #.....#      ",
        "            #.....#       ",
        "           #.....#        ",
        "          #.....#         ",
        "         #.....#          ",
        "        #.....#           ",
        "       #.....#            ",
        "      #.....#             ",
        "     #.....#              ",
        "    #.....#               ",
        "   #.....#                ",
        "   #....#                 ",
        "  #.##.#                  ",
        "  ####                    ",
        " ###                      ",
        " #                        ",
    ])
    p.outline()
    return p


def bucket():
    p = Picture((22, 28))
    p.art(2, 3, [
        "        ##                  ",
        "       #..#                 ",
        "       #.#.#                ",
        "      ##.#..#               ",
        "    ##..#....#              ",
        "   #....#.....#             ",
        "  #.....#......#            ",
        " #......#.......#           ",
        "#......#.#.......#          ",
        "#.......#.........#         ",
        " #.................####     ",
        "  #...............#####     ",
        "   #.............######     ",
        "    #...........#######     ",
        "     #.........#  #####     ",
        "      #.......#   #####     ",
        "       #.....#     ###      ",
        "        #...#      ###      ",
        "         #.#       ###      ",
        "          #         #.      ",
        "                   ###      ",
        "                   #.#      ",
        "                   ###      ",
        "                   .#.      ",
        "                    #       ",
        "                    #       ",
    ])
    p.outline()
    return p


def palette_badge(p):
    p.ellipse(22, 22, 5.5, "b", width=1.2)
    for (x, y) in ((19, 20), (22, 19), (25, 21), (20, 24)):
        p.rect(x, y, x + 1, y + 1, "b", fill=True)
    p.rect(24, 24, 26, 26, "w", fill=True)
    p.line(24, 24, 26, 26)


def rotate_badge(p):
    end = p.arc(22, 22, 5, 200, 480)
    arrow_head(p, end[0] - 1, end[1], -1, 0, 2)


def rearrange_badge(p):
    p.rect(17, 17, 21, 21, "b", fill=True)
    p.rect(23, 23, 27, 27, "b")
    p.line(23, 18, 26, 18)
    arrow_head(p, 27, 18, 1, 0, 2)
    p.line(26, 19, 26, 21)
    p.line(18, 23, 18, 26)
    arrow_head(p, 18, 27, 0, 1, 2)


CURSORS = [
    ("ToolCursorHand.cur", hand),
    ("ToolCursorZoomIn.cur", lambda: magnifier(True)),
    ("ToolCursorZoomOut.cur", lambda: magnifier(False)),
    ("ToolCursorRotateTracker.cur", rotate_arrows),
    ("ToolCursorPalette.cur", lambda: badge(palette_badge)),
    ("ToolCursorBox.cur", lambda: badge(lambda p: p.rect(18, 18, 26, 26))),
    ("ToolCursorBoxFill.cur", lambda: badge(lambda p: p.rect(18, 18, 26, 26, fill=True))),
    ("ToolCursorCircle.cur", lambda: badge(lambda p: p.ellipse(22, 22, 4.6))),
    ("ToolCursorCircleFill.cur", lambda: badge(lambda p: p.ellipse(22, 22, 4.6, fill=True))),
    ("ToolCursorLine.cur", lambda: badge(lambda p: p.line(18, 26, 26, 18))),
    ("ToolCursorPaint.cur", bucket),
    ("ToolCursorPen.cur", pen),
    ("ToolCursorRearrange.cur", lambda: badge(rearrange_badge)),
    ("ToolCursorRotate.cur", lambda: badge(rotate_badge)),
    ("ToolCursorSelect.cur", select_cross),
]


def cursor_bytes(p):
    return iconfile.cursor_bytes(p.black, p.white, p.hot)


def write_preview(path, pictures):
    scale, gap = 4, 8
    width = len(pictures) * (SIZE * scale + gap) + gap
    height = SIZE * scale + 2 * gap
    pixels = bytearray([160] * (width * height))
    for n, p in enumerate(pictures):
        left = gap + n * (SIZE * scale + gap)
        for y in range(SIZE):
            for x in range(SIZE):
                value = 0 if (x, y) in p.black else 255 if (x, y) in p.white else None
                if (x, y) == p.hot:
                    value = 90
                if value is None:
                    continue
                for dy in range(scale):
                    row = (gap + y * scale + dy) * width
                    for dx in range(scale):
                        pixels[row + left + x * scale + dx] = value
    with open(path, "wb") as f:
        f.write(b"P5 %d %d 255\n" % (width, height))
        f.write(bytes(pixels))


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    pictures = []
    for name, make in CURSORS:
        p = make()
        pictures.append(p)
        with open(os.path.join(res, name), "wb") as f:
            f.write(cursor_bytes(p))
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        write_preview(sys.argv[2], pictures)


if __name__ == "__main__":
    main()
