"""Writes the sources of default.cjstyles into a build folder: the images, the
INI texts as UTF-16 with CR LF line ends (the form the skin reader expects of
a TEXTFILE resource) and the resource script that binds them by name.

usage: build_skin.py OUT_DIR [--sheet SHEET.png]
--sheet also writes every image, enlarged, onto one contact sheet to look at.
"""

import argparse
import os
import sys

from raster import Canvas, bmp_bytes, png_bytes
from skin_images import IMAGES

HERE = os.path.dirname(os.path.abspath(__file__))
# (resource name, INI source beside this script)
INI_TEXTS = [("THEMES_INI", "themes.ini"), ("NORMALSLATE_INI", "NormalSlate.ini")]


def resource_name(ini_name):
    """The module form finds an image by its INI name with '.' and '\\' made '_'."""
    return ini_name.replace(".", "_").replace("\\", "_").upper()


def encode(canvas, image_format):
    if image_format == "png":
        return png_bytes(canvas, with_alpha=True)
    if image_format == "png-rgb":
        return png_bytes(canvas, with_alpha=False)
    return bmp_bytes(canvas, 32 if image_format == "bmp32" else 24)


def write_file(path, data):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as output:
        output.write(data)


def script_path(path):
    """Absolute and with forward slashes, which every resource compiler accepts."""
    return os.path.abspath(path).replace("\\", "/")


def utf16_text(source):
    with open(source, encoding="ascii") as text:
        lines = text.read().splitlines()
    return ("\ufeff" + "".join(line + "\r\n" for line in lines)).encode("utf-16-le")


def write_images(out_dir):
    """Returns the resource script lines and the drawn canvases."""
    script, canvases = [], []
    for ini_name, image_format, draw in IMAGES:
        canvas = draw()
        extension = "png" if image_format.startswith("png") else "bmp"
        relative = ini_name.rsplit(".", 1)[0].replace("\\", "/") + "." + extension
        path = os.path.join(out_dir, relative)
        write_file(path, encode(canvas, image_format))
        kind = "PNG" if extension == "png" else "BITMAP"
        script.append('%s %s "%s"' % (resource_name(ini_name), kind, script_path(path)))
        canvases.append(canvas)
    return script, canvases


def write_texts(out_dir):
    script = []
    for name, source in INI_TEXTS:
        target = os.path.join(out_dir, name.lower() + ".txt")
        write_file(target, utf16_text(os.path.join(HERE, source)))
        script.append('%s TEXTFILE "%s"' % (name, script_path(target)))
    return script


def contact_sheet(canvases, scale=3, columns=8, gap=12):
    """All images side by side on a checker board of a light and a mid grey, so
    that alpha shows and white glyphs stay visible."""
    cell_width = max(c.width for c in canvases) * scale + gap
    rows = [canvases[i:i + columns] for i in range(0, len(canvases), columns)]
    heights = [max(c.height for c in row) * scale + gap for row in rows]
    sheet = Canvas(cell_width * columns + gap, sum(heights) + gap)
    for y in range(sheet.height):
        for x in range(sheet.width):
            shade = (182, 188, 196) if (x // 8 + y // 8) % 2 else (228, 232, 236)
            sheet.pixels[y * sheet.width + x] = list(shade) + [255]
    top = gap
    for row, height in zip(rows, heights):
        for column, canvas in enumerate(row):
            sheet.paste(canvas.scaled(scale), gap + column * cell_width, top)
        top += height
    return sheet


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--sheet")
    arguments = parser.parse_args()

    image_lines, canvases = write_images(arguments.out_dir)
    script = write_texts(arguments.out_dir) + image_lines
    write_file(os.path.join(arguments.out_dir, "default_skin.rc"),
                     ("\n".join(script) + "\n").encode("ascii"))
    if arguments.sheet:
        write_file(arguments.sheet, png_bytes(contact_sheet(canvases)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
