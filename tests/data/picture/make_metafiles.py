#!/usr/bin/env python3
# Makes the metafile pictures the background tests load, record by record. Run once by hand;
# the files are committed, so building never runs this.
# back.wmf (placeable) and back.emf show the same drawing on a 400 x 200 page: white all over,
# a red rectangle in the middle (100..300 x 50..150), a blue square near the top left corner
# (20..80 x 20..80) and a green bitmap of 2 x 2 pixels stretched over 320..380 x 110..170, so
# that a picture drawn upside down or mirrored, or one that leaves its bitmaps out, shows wrong
# colours where the tests look. text.wmf holds a line of text in code page 936 with characters
# that are markup in SVG ("A&B<中文>"), on a white page.
import os
import struct

os.chdir(os.path.dirname(os.path.abspath(__file__)))

WHITE, RED, BLUE = 0x00FFFFFF, 0x000000FF, 0x00FF0000  # COLORREF: 0x00BBGGRR
SHAPES = [(WHITE, (0, 0, 400, 200)), (RED, (100, 50, 300, 150)), (BLUE, (20, 20, 80, 80))]
BITMAP_AT = (320, 110, 60, 60)  # left, top, width, height
SRCCOPY = 0x00CC0020
# A device-independent bitmap: its header (2 x 2 pixels, 24 bits, uncompressed), then its
# rows of green pixels (blue, green, red bytes), each padded to four bytes.
DIB_HEADER = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
DIB_BITS = (b"\x00\xff\x00" * 2 + b"\x00\x00") * 2


def wmf_record(function, *words):
    """A plain metafile record: its size in 16-bit words, the function, the parameters."""
    return struct.pack("<IH", 3 + len(words), function) + struct.pack("<%dH" % len(words), *words)


def placeable_wmf():
    records = [wmf_record(0x020B, 0, 0),        # SETWINDOWORG y, x
               wmf_record(0x020C, 200, 400),    # SETWINDOWEXT y, x
               wmf_record(0x02FA, 5, 0, 0, 0, 0),  # CREATEPENINDIRECT PS_NULL -> object 0
               wmf_record(0x012D, 0)]           # SELECTOBJECT 0
    for index, (colour, (left, top, right, bottom)) in enumerate(SHAPES, start=1):
        records.append(wmf_record(0x02FC, 0, colour & 0xFFFF, colour >> 16, 0))  # solid brush
        records.append(wmf_record(0x012D, index))
        records.append(wmf_record(0x041B, bottom, right, top, left))  # RECTANGLE
    left, top, width, height = BITMAP_AT
    dib = DIB_HEADER + DIB_BITS
    records.append(wmf_record(0x0F43, SRCCOPY & 0xFFFF, SRCCOPY >> 16,  # STRETCHDIB
                              0, 2, 2, 0, 0, height, width, top, left,
                              *struct.unpack("<%dH" % (len(dib) // 2), dib)))
    records.append(wmf_record(0x0000))  # end of file
    return placeable(records, 1 + len(SHAPES))


def text_wmf():
    """A white page with one line of text in code page 936, characters of markup among it."""
    text = "A&B<\u4e2d\u6587>".encode("gbk")
    face = b"SimSun".ljust(32, b"\0")
    logfont = struct.pack("<hhhhh8B", -56, 0, 0, 0, 700, 0, 0, 0, 134, 0, 0, 0, 0) + face
    padded = text + b"\0" * (len(text) % 2)
    records = [wmf_record(0x020B, 0, 0), wmf_record(0x020C, 200, 400),
               wmf_record(0x02FA, 5, 0, 0, 0, 0), wmf_record(0x012D, 0),
               wmf_record(0x02FC, 0, WHITE & 0xFFFF, WHITE >> 16, 0), wmf_record(0x012D, 1),
               wmf_record(0x041B, 200, 400, 0, 0),
               wmf_record(0x02FB, *struct.unpack("<%dH" % (len(logfont) // 2), logfont)),
               wmf_record(0x012D, 2),
               wmf_record(0x0521, len(text), *struct.unpack("<%dH" % (len(padded) // 2), padded),
                          60, 20),  # TEXTOUT: length, string, y, x
               wmf_record(0x0000)]
    return placeable(records, 3)


def placeable(records, objects):
    body = b"".join(records)
    largest = max(len(r) for r in records) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(body) // 2, objects, largest, 0)
    # The placeable header: key, no handle, the picture's bounds, 96 units an inch, checksum.
    words = struct.unpack("<10H", struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 400, 200, 96, 0))
    checksum = 0
    for word in words:
        checksum ^= word
    return struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, 400, 200, 96, 0, checksum) + header + body


def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf():
    NULL_PEN = 0x80000008
    records = [emf_record(37, struct.pack("<I", NULL_PEN))]  # SELECTOBJECT stock null pen
    for index, (colour, rect) in enumerate(SHAPES, start=1):
        records.append(emf_record(39, struct.pack("<IIII", index, 0, colour, 0)))  # brush
        records.append(emf_record(37, struct.pack("<I", index)))
        records.append(emf_record(43, struct.pack("<iiii", *rect)))  # RECTANGLE
    left, top, width, height = BITMAP_AT
    records.append(emf_record(81, struct.pack(  # STRETCHDIBITS: header and bits follow it
        "<iiii iiiiii IIII II ii",
        left, top, left + width - 1, top + height - 1,
        left, top, 0, 0, 2, 2,
        80, len(DIB_HEADER), 80 + len(DIB_HEADER), len(DIB_BITS),
        0, SRCCOPY, width, height) + DIB_HEADER + DIB_BITS))
    records.append(emf_record(14, struct.pack("<III", 0, 16, 20)))  # EOF
    # A device of 1024 x 768 pixels on 320 x 240 mm: 0.3125 mm a pixel, so the frame of the
    # 400 x 200 pixel page is 125 x 62.5 mm (in hundredths of a millimetre).
    size = 108 + sum(len(r) for r in records)
    header = emf_record(1, struct.pack(
        "<iiii iiii IIIIHHIIIiiii III ii",
        0, 0, 399, 199,                 # bounds, device units, inclusive
        0, 0, 12499, 6249,              # frame, 0.01 mm, inclusive
        0x464D4520, 0x10000, size, 2 + len(records),
        1 + len(SHAPES), 0,             # handles (index 0 is reserved), reserved
        0, 0, 0,                        # no description, no palette
        1024, 768, 320, 240,            # device in pixels and in millimetres
        0, 0, 0,                        # no pixel format, no OpenGL
        320000, 240000))                # device in micrometres
    return header + b"".join(records)


with open("back.wmf", "wb") as f:
    f.write(placeable_wmf())
with open("back.emf", "wb") as f:
    f.write(emf())
with open("text.wmf", "wb") as f:
    f.write(text_wmf())
