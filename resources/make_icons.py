#!/usr/bin/env python3
"""Writes the application icon MAINICON as mainicon.ico, glasgow.png, glasgow.svg and the
larger glasgow-N.png (N = 48, 64, 128, 256: the desktop's icon sizes).

This file is the only definition of the picture; the outputs are committed so that
builds (including cross builds) never need to run it.

Usage: make_icons.py [--check] [OUTDIR]   (OUTDIR defaults to this script's folder)
  --check  compare instead of writing; exit 1 if any committed file is stale.
"""

import os
import struct
import sys
import zlib

SIZE = 32
BAR_START = 10  # first column/row of each bar of the plus
BAR_WIDTH = 12
LARGER = (48, 64, 128, 256)

BLACK = (0, 0, 0)
RED = (255, 0, 0)

# The standard 16-colour Windows (VGA) palette, in its usual index order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def bar_edges(size):
    """The bar's first column and the one past it, the 32-pixel picture scaled to size."""
    start, end = BAR_START * size, (BAR_START + BAR_WIDTH) * size
    # Only whole-pixel edges scale exactly; any other size would need rounding.
    assert start % SIZE == 0 and end % SIZE == 0, f"{size} px does not scale exactly"
    return start // SIZE, end // SIZE


def pixel(x, y, size=SIZE):
    """Colour at column x, row y (0, 0 is top-left) of the picture drawn size pixels wide."""
    start, end = bar_edges(size)
    return BLACK if start <= x < end or start <= y < end else RED


def make_ico():
    stride = SIZE // 2  # 4 bpp; 16 bytes is already a multiple of 4
    mask_stride = 4  # 1 bpp row of 32 bits, padded to 4 bytes
    xor = bytearray()
    for y in reversed(range(SIZE)):  # DIB rows are stored bottom-up
        for x in range(0, SIZE, 2):
            hi = PALETTE.index(pixel(x, y))
            lo = PALETTE.index(pixel(x + 1, y))
            xor.append(hi << 4 | lo)
    assert len(xor) == stride * SIZE
    and_mask = bytes(mask_stride * SIZE)  # all opaque

    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # biHeight counts the XOR and AND bitmaps together, hence twice the size.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + palette + bytes(xor) + and_mask

    icondir = struct.pack("<HHH", 0, 1, 1)
    entry_size = 16
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image),
                        len(icondir) + entry_size)
    return icondir + entry + image


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def zlib_stored(data):
    # Stored (uncompressed) deflate blocks: the bytes depend on nothing but the input,
    # unlike zlib.compress, whose output differs between zlib builds (e.g. zlib-ng).
    out = bytearray(b"\x78\x01")
    blocks = [data[i:i + 65535] for i in range(0, len(data), 65535)] or [b""]
    for n, block in enumerate(blocks):
        final = 1 if n == len(blocks) - 1 else 0
        out += struct.pack("<BHH", final, len(block), len(block) ^ 0xFFFF) + block
    out += struct.pack(">I", zlib.adler32(data))
    return bytes(out)


def make_png(size=SIZE):
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # filter type None
        for x in range(size):
            raw += bytes(pixel(x, y, size))
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB, no alpha
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"IDAT", zlib_stored(bytes(raw))) + png_chunk(b"IEND", b""))


def make_svg():
    end = BAR_START + BAR_WIDTH
    assert pixel(0, 0) == RED and pixel(BAR_START, 0) == BLACK and pixel(end, end) == RED
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {s} {s}" width="{s}" height="{s}"'
        ' shape-rendering="crispEdges">\n'
        '<rect x="0" y="0" width="{s}" height="{s}" fill="#ff0000"/>\n'
        '<rect x="{b}" y="0" width="{w}" height="{s}" fill="#000000"/>\n'
        '<rect x="0" y="{b}" width="{s}" height="{w}" fill="#000000"/>\n'
        '</svg>\n'
    ).format(s=SIZE, b=BAR_START, w=BAR_WIDTH).encode("ascii")


OUTPUTS = {"mainicon.ico": make_ico, "glasgow.png": make_png, "glasgow.svg": make_svg}
OUTPUTS.update({f"glasgow-{n}.png": lambda n=n: make_png(n) for n in LARGER})


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    if len(rest) > 1:
        sys.stderr.write(__doc__)
        return 2
    outdir = rest[0] if rest else os.path.dirname(os.path.abspath(__file__))
    stale = []
    for name, make in OUTPUTS.items():
        path = os.path.join(outdir, name)
        data = make()
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("out of date (run make_icons.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
