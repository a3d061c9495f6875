#!/usr/bin/env python3
"""Writes the whole screen of an X display, as the X server holds it, to a picture file.

Usage: screen-picture.py DISPLAY FILE
FILE is written as a PNG file, or as a 24-bit BMP file when its name ends in ".bmp"; it is
written whole or not at all (a reader waiting for it never sees half a picture).

The picture is the root window's contents read in one request, pixel for pixel what the
server shows (its own windows, those of a window manager, menus and tool tips alike). It is
read through the X library itself rather than a dump tool: such tools rebuild the picture
window by window wherever windows use a colour map that is not the one installed, and Wine
gives all its windows such a map; they came out black wherever one of Wine's windows lay
wholly over another (a drop-down list or tool tip over the main window, a menu), although
the server showed them drawn.
"""
import ctypes
import ctypes.util
import os
import struct
import sys
import tempfile
import zlib

Z_PIXMAP = 2
LSB_FIRST = 0
ALL_PLANES = ctypes.c_ulong(~0 & ((1 << (8 * ctypes.sizeof(ctypes.c_ulong))) - 1))


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the picture needs them.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


def load_xlib():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultScreen.argtypes = [ctypes.c_void_p]
    xlib.XRootWindow.restype = ctypes.c_ulong
    xlib.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def channel(pixel, mask):
    """The 0-255 value of the colour channel under mask in pixel."""
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((pixel & mask) >> shift) * 255 // top


def rgb_rows(image):
    """The image's rows, top first, each as bytes R, G, B per pixel."""
    width, height = image.width, image.height
    step = image.bits_per_pixel // 8
    if image.format != Z_PIXMAP or image.bits_per_pixel % 8 != 0 or step == 0:
        raise SystemExit("the display's pixel format cannot be read (only true-colour screens)")
    data = ctypes.string_at(image.data, image.bytes_per_line * height)
    masks = (image.red_mask, image.green_mask, image.blue_mask)
    byte_order = "little" if image.byte_order == LSB_FIRST else "big"
    common = step == 4 and byte_order == "little" and masks == (0xFF0000, 0xFF00, 0xFF)
    rows = []
    for y in range(height):
        row = data[y * image.bytes_per_line:y * image.bytes_per_line + width * step]
        out = bytearray(3 * width)
        if common:
            out[0::3] = row[2::4]
            out[1::3] = row[1::4]
            out[2::3] = row[0::4]
        else:
            for x in range(width):
                pixel = int.from_bytes(row[x * step:(x + 1) * step], byte_order)
                out[3 * x:3 * x + 3] = bytes(channel(pixel, m) for m in masks)
        rows.append(bytes(out))
    return rows


def png_bytes(width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 6)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) +
            chunk(b"IEND", b""))


def bmp_bytes(width, height, rows):
    stride = (3 * width + 3) & ~3
    padding = b"\0" * (stride - 3 * width)
    body = bytearray()
    for row in reversed(rows):  # bottom row first, as BGR
        bgr = bytearray(row)
        bgr[0::3], bgr[2::3] = row[2::3], row[0::3]
        body += bgr + padding
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return header + info + bytes(body)


def write_whole(path, content):
    folder = os.path.dirname(os.path.abspath(path))
    handle, part = tempfile.mkstemp(prefix=".screen-picture.", dir=folder)
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(content)
        os.chmod(part, 0o644)
        os.replace(part, path)
    except BaseException:
        os.unlink(part)
        raise


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: screen-picture.py DISPLAY FILE")
    display_name, path = sys.argv[1], sys.argv[2]
    xlib = load_xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise SystemExit("cannot open the display " + display_name)
    screen = xlib.XDefaultScreen(display)
    width, height = xlib.XDisplayWidth(display, screen), xlib.XDisplayHeight(display, screen)
    image = xlib.XGetImage(display, xlib.XRootWindow(display, screen), 0, 0, width, height,
                           ALL_PLANES, Z_PIXMAP)
    if not image:
        raise SystemExit("the screen of " + display_name + " could not be read")
    rows = rgb_rows(image.contents)
    xlib.XCloseDisplay(display)
    make = bmp_bytes if path.lower().endswith(".bmp") else png_bytes
    write_whole(path, make(width, height, rows))


if __name__ == "__main__":
    main()
