"""Small anti-aliased raster canvas and the PNG and BMP writers of the skin
generator. Standard library only, so the build needs nothing but python3.

Shapes are given as signed distance functions (negative inside), which gives
smooth edges cheaply: a pixel's coverage is its centre's distance clamped to
half a pixel on either side of the edge.
"""

import math
import struct
import zlib


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def rounded_rect(x0, y0, x1, y1, radius):
    """Distance to the rectangle (x0, y0)-(x1, y1) with corners of `radius`."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return distance


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def stroke(points, width):
    """Distance to a polyline drawn `width` wide with round joins and ends."""
    half = width / 2.0
    segments = list(zip(points, points[1:]))

    def distance(x, y):
        best = float("inf")
        for (ax, ay), (bx, by) in segments:
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0.0 if length == 0 else clamp(((x - ax) * dx + (y - ay) * dy) / length)
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        return best - half

    return distance


def polygon(points):
    """Distance to a convex polygon whose points run clockwise on screen."""
    edges = []
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        length = math.hypot(bx - ax, by - ay)
        edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))

    def distance(x, y):
        return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)

    return distance


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


class Canvas:
    """RGBA pixels with straight (not premultiplied) alpha, 0-255 floats."""

    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(color) for _ in range(width * height)]

    def _blend(self, index, color, coverage):
        r, g, b = color[:3]
        alpha = (color[3] if len(color) > 3 else 255) * coverage / 255.0
        if alpha <= 0:
            return
        dst = self.pixels[index]
        dst_alpha = dst[3] / 255.0
        out_alpha = alpha + dst_alpha * (1 - alpha)
        for channel, value in enumerate((r, g, b)):
            dst[channel] = (value * alpha + dst[channel] * dst_alpha * (1 - alpha)) / out_alpha
        dst[3] = out_alpha * 255.0

    def fill(self, shape, color):
        """Paints `color` (a tuple, or a function of y) over the shape."""
        paint = color if callable(color) else (lambda _y: color)
        for y in range(self.height):
            row_color = paint(y)
            for x in range(self.width):
                coverage = clamp(0.5 - shape(x + 0.5, y + 0.5))
                if coverage > 0:
                    self._blend(y * self.width + x, row_color, coverage)

    def fill_rect(self, x0, y0, x1, y1, color):
        """Sets the pixels of a rectangle exactly, without blending."""
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                self.pixels[y * self.width + x] = list(color) + [255] * (4 - len(color))

    def paste(self, other, left, top):
        """Blends `other` over this canvas at (left, top)."""
        for y in range(other.height):
            for x in range(other.width):
                if 0 <= left + x < self.width and 0 <= top + y < self.height:
                    pixel = other.pixels[y * other.width + x]
                    self._blend((top + y) * self.width + left + x, pixel, 1.0)

    def scaled(self, factor):
        result = Canvas(self.width * factor, self.height * factor)
        for y in range(result.height):
            for x in range(result.width):
                result.pixels[y * result.width + x] = list(
                    self.pixels[(y // factor) * self.width + x // factor])
        return result

    def rows(self):
        for y in range(self.height):
            yield [tuple(int(round(clamp(c, 0, 255))) for c in self.pixels[y * self.width + x])
                   for x in range(self.width)]


def stack(frames):
    """One vertical strip of equally sized frames, the first at the top."""
    strip = Canvas(frames[0].width, sum(frame.height for frame in frames))
    top = 0
    for frame in frames:
        strip.pixels[top * strip.width:(top + frame.height) * strip.width] = [
            list(pixel) for pixel in frame.pixels]
        top += frame.height
    return strip


def gradient(top_color, bottom_color, y0, y1):
    """A vertical colour ramp from row y0 to row y1, for Canvas.fill."""
    def color(y):
        t = clamp((y + 0.5 - y0) / max(y1 - y0, 1))
        return tuple(a + (b - a) * t for a, b in zip(top_color, bottom_color))
    return color


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(canvas, with_alpha=True):
    """PNG of the canvas: 8-bit RGBA, or 8-bit RGB when `with_alpha` is false."""
    channels = 4 if with_alpha else 3
    raw = bytearray()
    for row in canvas.rows():
        raw.append(0)
        for pixel in row:
            raw.extend(pixel[:channels])
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8,
                         6 if with_alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) +
            _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _png_chunk(b"IEND", b""))


def bmp_bytes(canvas, bits):
    """Bottom-up BI_RGB bitmap with 24 or 32 bits per pixel (alpha kept, straight)."""
    stride = ((canvas.width * bits + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(list(canvas.rows())):
        line = bytearray()
        for r, g, b, a in row:
            line.extend((b, g, r, a) if bits == 32 else (b, g, r))
        line.extend(b"\0" * (stride - len(line)))
        pixels.extend(line)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, bits, 0,
                       len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return file_header + info + bytes(pixels)
