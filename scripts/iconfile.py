"""The icon (".ico") and cursor (".cur") files of the program's pictures. Both hold a small
directory and, per picture, a bottom-up device-independent bitmap of twice the picture's
height: the colour (XOR) rows followed by the 1-bit transparency (AND) rows."""
import struct

SIZE = 32  # the cursors' width and height


def _rows(width, height, bits, value):
    """Bottom-up rows of width pixels, each padded to 32 bits; value(x, y) gives a pixel's
    number of the given bit depth."""
    rows = []
    for y in reversed(range(height)):
        packed, acc, count = bytearray(), 0, 0
        for x in range(width):
            acc = (acc << bits) | value(x, y)
            count += bits
            if count == 8:
                packed.append(acc)
                acc, count = 0, 0
        if count:
            packed.append(acc << (8 - count))
        while len(packed) % 4:
            packed.append(0)
        rows.append(bytes(packed))
    return b"".join(rows)


def _picture(width, height, bits, colours, index, clear):
    """One picture: the header, the colour table, the colour rows (index(x, y) is the colour
    number) and the mask rows (clear(x, y) is true where the picture is transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0, len(colours), 0)
    table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0) for c in colours)
    return (header + table + _rows(width, height, bits, index)
            + _rows(width, height, 1, lambda x, y: 1 if clear(x, y) else 0))


def _file(kind, entries):
    """kind 1 = icon, 2 = cursor; entries are (width, height, colour count, field 1, field 2,
    picture bytes): the two fields are planes and bit depth for icons, the hot spot for
    cursors."""
    directory = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    parts = []
    for width, height, count, a, b, picture in entries:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, count % 256, 0, a, b, len(picture),
                                 offset)
        offset += len(picture)
        parts.append(picture)
    return directory + b"".join(parts)


def cursor_bytes(black, white, hot):
    """The bytes of a monochrome 32 x 32 cursor: black and white are sets of (x, y), y
    downwards; every other pixel is transparent."""
    picture = _picture(SIZE, SIZE, 1, [0x000000, 0xFFFFFF], lambda x, y: 1 if (x, y) in white else 0,
                       lambda x, y: (x, y) not in white and (x, y) not in black)
    return _file(2, [(SIZE, SIZE, 0, hot[0], hot[1], picture)])


def icon_bytes(pictures):
    """The bytes of an icon of several sizes and depths. Each picture is (size, bits, colours,
    pixels): a square of size x size, bits 4 or 8, colours a list of at most 2 ** bits
    0xRRGGBB values and pixels a dict (x, y) -> colour number; pixels not in the dict are
    transparent. Colour 0 must be black: transparent pixels take it, and the system draws an
    icon by keeping the ground under its mask and then mixing in (XOR) the colour pixels."""
    entries = []
    for size, bits, colours, pixels in pictures:
        assert colours[0] == 0x000000, "colour 0 of an icon must be black"
        table = list(colours) + [0] * ((1 << bits) - len(colours))
        picture = _picture(size, size, bits, table, lambda x, y: pixels.get((x, y), 0),
                           lambda x, y: (x, y) not in pixels)
        entries.append((size, size, 16 if bits == 4 else 0, 1, bits, picture))
    return _file(1, entries)
