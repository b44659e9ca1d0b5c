#!/usr/bin/env python3
"""Draws the program icon (a gear on a blue tile, with a green "running" dot)
and writes it as a multi-size 32-bit .ico: PNG for 256 pixels, DIB below.
usage: make_icon.py OUTPUT.ico"""
import math
import struct
import sys
import zlib

SIZES = (256, 48, 32, 24, 16)
SAMPLES = 4  # per axis, for anti-aliased edges


def in_rounded_square(x, y, inset, radius):
    lo, hi = inset + radius, 1 - inset - radius
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return x >= inset and x <= 1 - inset and y >= inset and y <= 1 - inset and dx * dx + dy * dy <= radius * radius


def in_gear(x, y):
    dx, dy = x - 0.44, y - 0.44
    distance = math.hypot(dx, dy)
    if distance < 0.11:
        return False
    angle = math.atan2(dy, dx) % (2 * math.pi / 8)
    tooth = abs(angle - math.pi / 8) < math.pi / 16
    return distance <= (0.33 if tooth else 0.26)


def colour_at(x, y):
    """Straight (not premultiplied) RGBA of one sample point."""
    if math.hypot(x - 0.75, y - 0.75) <= 0.15:
        return (255, 255, 255, 255) if math.hypot(x - 0.75, y - 0.75) > 0.12 else (52, 168, 83, 255)
    if not in_rounded_square(x, y, 0.04, 0.18):
        return (0, 0, 0, 0)
    if in_gear(x, y):
        return (240, 244, 250, 255)
    shade = 1 - 0.35 * y
    return (int(40 * shade), int(110 * shade), int(200 * shade), 255)


def render(size):
    """Rows top to bottom of (r, g, b, a)."""
    rows = []
    step = 1 / (size * SAMPLES)
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = colour_at((px * SAMPLES + sx + 0.5) * step, (py * SAMPLES + sy + 0.5) * step)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3] / (SAMPLES * SAMPLES)
            if total[3]:
                row.append(tuple(round(total[i] / total[3]) for i in range(3)) + (round(alpha),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib(size, rows):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_stride * size)  # the alpha channel decides
    return header + pixels + mask


def main():
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(size, rows) if size >= 256 else dib(size, rows)))
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        data += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b"".join(image for _, image in images)
    with open(sys.argv[1], "wb") as output:
        output.write(data)


if __name__ == "__main__":
    main()
