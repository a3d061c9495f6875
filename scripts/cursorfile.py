"""The cursor file the program's monochrome 32 x 32 cursors are stored in: one picture of
black and white pixels on a transparent background with its hot spot."""
import struct

SIZE = 32


def cursor_bytes(black, white, hot):
    """The bytes of a ".cur" file: black and white are sets of (x, y), y downwards; every
    other pixel is transparent."""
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
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image
