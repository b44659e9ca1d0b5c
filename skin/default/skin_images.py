"""Every image of the Slate skin, drawn from a small palette.

Each entry of IMAGES is (INI file name, format, drawing function). The INI text
names the same files; multi-state images are vertical strips, one frame per
state in the state order of the part.
"""

from raster import Canvas, circle, gradient, polygon, rounded_rect, stack, stroke, subtract

INK = (28, 36, 46)
ACCENT = (47, 111, 178)
ACCENT_HOT = (66, 130, 196)
ACCENT_DARK = (34, 86, 142)
BORDER = (168, 179, 192)
BORDER_HOT = (110, 150, 200)
BORDER_DISABLED = (198, 205, 214)
LINE = (214, 220, 227)
WHITE = (255, 255, 255)
FACE_DISABLED = (246, 247, 249)
HOVER_FILL = (232, 240, 250)
PRESSED_FILL = (214, 228, 244)
TRACK = (241, 243, 245)
GLYPH = (112, 122, 134)
GLYPH_HOT = (60, 72, 86)
GLYPH_DISABLED = (200, 206, 214)
MAGENTA = (255, 0, 255)

CAPTION = {"active": ((60, 82, 104), (44, 62, 80), (30, 42, 55)),
           "inactive": ((138, 150, 164), (122, 135, 150), (100, 112, 126))}


def caption_frame(width, height, radius, state, rounded):
    """Caption piece: top corners cut to the key colour, which shapes the window."""
    top, bottom, outline = CAPTION[state]
    frame = Canvas(width, height)
    outer = rounded_rect(0, 0, width, height + 2 * radius, radius if rounded else 0)
    shade = gradient(top, bottom, 0, height)
    for y in range(height):
        for x in range(width):
            distance = outer(x + 0.5, y + 0.5)
            if distance > 0:
                color = MAGENTA
            elif distance > -1 or y == 0:
                color = outline
            else:
                color = shade(y)
            frame.pixels[y * width + x] = list(color) + [255]
    return frame


def caption(width, height, radius, rounded=True):
    def draw():
        frames = [caption_frame(width, height, radius, state, rounded)
                  for state in ("active", "inactive", "inactive")]
        return stack(frames)
    return draw


def frame_border(width, height, outline_columns, outline_rows):
    """A window border piece: caption colour with a darker outer line."""
    def draw():
        frames = []
        for state in ("active", "inactive"):
            _, fill, outline = CAPTION[state]
            frame = Canvas(width, height, fill + (255,))
            for x in outline_columns:
                frame.fill_rect(x, 0, x + 1, height, outline)
            for y in outline_rows:
                frame.fill_rect(0, y, width, y + 1, outline)
            frames.append(frame)
        return stack(frames)
    return draw


def rounded_fill_frames(width, height, radius, fills):
    """One frame per fill, a rounded rectangle a pixel inside; None leaves it clear."""
    frames = []
    for fill in fills:
        frame = Canvas(width, height)
        if fill:
            frame.fill(rounded_rect(1, 1, width - 1, height - 1, radius), fill)
        frames.append(frame)
    return frames


def caption_button_back(hot_color, pushed_color):
    """Normal, hot, pushed, disabled; then the same four for inactive frames."""
    def draw():
        return stack(rounded_fill_frames(21, 21, 3, (None, hot_color, pushed_color, None) * 2))
    return draw


def caption_glyph(shapes):
    def draw():
        frames = []
        for ink in ((255, 255, 255, 255), (255, 255, 255, 255), (255, 255, 255, 255),
                    (255, 255, 255, 90), (232, 236, 241, 230), (255, 255, 255, 255),
                    (255, 255, 255, 255), (232, 236, 241, 80)):
            frame = Canvas(10, 10)
            for shape in shapes:
                frame.fill(shape, ink)
            frames.append(frame)
        return stack(frames)
    return draw


def square_outline(x0, y0, x1, y1, top_weight):
    outer = rounded_rect(x0, y0, x1, y1, 0)
    inner = rounded_rect(x0 + 1, y0 + top_weight, x1 - 1, y1 - 1, 0)
    return subtract(outer, inner)


CLOSE_GLYPH = [stroke([(1.5, 1.5), (8.5, 8.5)], 1.5), stroke([(8.5, 1.5), (1.5, 8.5)], 1.5)]
MINIMIZE_GLYPH = [rounded_rect(1, 7, 9, 9, 0)]
MAXIMIZE_GLYPH = [square_outline(1, 1, 9, 9, 2)]
RESTORE_GLYPH = [subtract(square_outline(3, 0, 10, 7, 2), rounded_rect(0, 3, 7, 10, 0)),
                 square_outline(0, 3, 7, 10, 2)]
HELP_GLYPH = [stroke([(2.5, 3.2), (3.2, 1.4), (5, 0.8), (6.8, 1.4), (7.4, 3), (6.6, 4.4),
                      (5, 5.3), (5, 6.6)], 1.5), circle(5, 8.6, 1.0)]


def push_button():
    states = [  # border, top fill, bottom fill, inner ring
        (BORDER, (253, 253, 254), (243, 245, 248), None),
        (BORDER_HOT, (243, 247, 252), (229, 238, 249), None),
        (ACCENT_DARK, PRESSED_FILL, (205, 221, 241), None),
        (BORDER_DISABLED, FACE_DISABLED, FACE_DISABLED, None),
        (ACCENT, (253, 253, 254), (243, 245, 248), (168, 200, 234)),
    ]
    frames = []
    for border, top, bottom, ring in states:
        frame = Canvas(18, 23)
        frame.fill(rounded_rect(0, 0, 18, 23, 3), border)
        if ring:
            frame.fill(rounded_rect(1, 1, 17, 22, 2), ring)
            frame.fill(rounded_rect(2, 2, 16, 21, 1.5), gradient(top, bottom, 2, 21))
        else:
            frame.fill(rounded_rect(1, 1, 17, 22, 2), gradient(top, bottom, 1, 22))
        frames.append(frame)
    return stack(frames)


# Check and radio boxes in the four interaction states (normal, hot, pressed,
# disabled): border and fill; a checked box is filled with its border colour.
BOX_UNCHECKED = [((138, 150, 166), WHITE), (ACCENT, (240, 246, 253)),
                 (ACCENT_DARK, PRESSED_FILL), (BORDER_DISABLED, FACE_DISABLED)]
BOX_CHECKED = [(ACCENT, ACCENT), (ACCENT_HOT, ACCENT_HOT), (ACCENT_DARK, ACCENT_DARK),
               (GLYPH_DISABLED, GLYPH_DISABLED)]


def check_box():
    frames = []
    for mark in (None, "check", "mixed"):
        for border, fill in (BOX_UNCHECKED if mark is None else BOX_CHECKED):
            frame = Canvas(13, 13)
            frame.fill(rounded_rect(0, 0, 13, 13, 2.5), border)
            frame.fill(rounded_rect(1, 1, 12, 12, 1.5), fill)
            if mark == "check":
                frame.fill(stroke([(3.2, 6.6), (5.4, 8.8), (9.8, 4.0)], 1.7), WHITE)
            elif mark == "mixed":
                frame.fill(rounded_rect(3, 5.5, 10, 7.5, 0.5), WHITE)
            frames.append(frame)
    return stack(frames)


def radio_button():
    frames = []
    for checked in (False, True):
        for (border, fill), (dot, _) in zip(BOX_UNCHECKED, BOX_CHECKED):
            frame = Canvas(13, 13)
            frame.fill(circle(6.5, 6.5, 6.5), dot if checked else border)
            frame.fill(circle(6.5, 6.5, 5.5), WHITE if checked else fill)
            if checked:
                frame.fill(circle(6.5, 6.5, 3.0), dot)
            frames.append(frame)
    return stack(frames)


def group_box():
    frames = []
    for border in ((200, 207, 216), (222, 226, 231)):
        frame = Canvas(12, 12)
        frame.fill(subtract(rounded_rect(0, 0, 12, 12, 3), rounded_rect(1, 1, 11, 11, 2)), border)
        frames.append(frame)
    return stack(frames)


def scroll_arrow_back():
    """Up, down, left, right (normal, hot, pressed, disabled each), then four hover states."""
    fills = [None, (218, 224, 231), (194, 203, 214), None] * 4 + [(231, 235, 240)] * 4
    frames = []
    for fill in fills:
        frame = Canvas(17, 17, TRACK + (255,))
        if fill:
            frame.fill(rounded_rect(2, 2, 15, 15, 2.5), fill)
        frames.append(frame)
    return stack(frames)


def chevron(direction, size, weight):
    """A chevron pointing `direction`, filling a size x size box."""
    low, high, middle = size * 0.22, size * 0.78, size / 2.0
    span = size * 0.28
    points = {
        "up": [(low, middle + span / 2), (middle, middle - span / 2), (high, middle + span / 2)],
        "down": [(low, middle - span / 2), (middle, middle + span / 2), (high, middle - span / 2)],
        "left": [(middle + span / 2, low), (middle - span / 2, middle), (middle + span / 2, high)],
        "right": [(middle - span / 2, low), (middle + span / 2, middle), (middle - span / 2, high)],
    }[direction]
    return stroke(points, weight)


def glyph_strip(shapes_by_frame, inks, width, height):
    frames = []
    for shapes, ink in zip(shapes_by_frame, inks):
        frame = Canvas(width, height)
        for shape in shapes:
            frame.fill(shape, ink)
        frames.append(frame)
    return stack(frames)


def scroll_arrow_glyphs():
    directions = ["up", "down", "left", "right"]
    shapes = [[chevron(d, 9, 1.6)] for d in directions for _ in range(4)]
    shapes += [[chevron(d, 9, 1.6)] for d in directions]
    inks = [GLYPH, GLYPH_HOT, INK, GLYPH_DISABLED] * 4 + [(92, 102, 114)] * 4
    return glyph_strip(shapes, inks, 9, 9)


THUMB_FILLS = [(192, 200, 211), (160, 171, 185), (128, 141, 158), (222, 226, 231)]


def scroll_thumb(vertical):
    frames = []
    for fill in THUMB_FILLS:
        frame = Canvas(17, 20, TRACK + (255,)) if vertical else Canvas(20, 17, TRACK + (255,))
        frame.fill(rounded_rect(4, 1, 13, 19, 4.5) if vertical else rounded_rect(1, 4, 19, 13, 4.5),
                   fill)
        frames.append(frame)
    return stack(frames)


def scroll_gripper(vertical):
    frames = []
    for alpha in (170, 200, 220, 90):
        frame = Canvas(7, 7)
        for offset in (1.5, 3.5, 5.5):
            line = (rounded_rect(1, offset - 0.5, 6, offset + 0.5, 0) if vertical
                    else rounded_rect(offset - 0.5, 1, offset + 0.5, 6, 0))
            frame.fill(line, (250, 251, 252, alpha))
        frames.append(frame)
    return stack(frames)


def grip_dots(size, mirrored_too):
    """Dots in a triangle towards the bottom-right corner (and the mirror image)."""
    frames = []
    for mirrored in ([False, True] if mirrored_too else [False]):
        frame = Canvas(size, size)
        for row in range(3):
            for column in range(3 - row):
                x = size - 3 - 4 * column - 0.5
                y = size - 3 - 4 * row - 0.5
                frame.fill(circle(size - x if mirrored else x, y, 1.1), (150, 160, 172))
        frames.append(frame)
    return stack(frames)


def scroll_track():
    """Page areas: normal, hot, pressed, disabled."""
    return stack([Canvas(8, 8, fill + (255,)) for fill in
                  (TRACK, (233, 237, 241), (218, 224, 231), (246, 247, 249))])


def header_item(separator):
    frames = []
    for fill in ((252, 252, 253), (238, 243, 250), (222, 231, 243)):
        frame = Canvas(12, 24, fill + (255,))
        frame.fill_rect(0, 23, 12, 24, (190, 198, 208))
        if separator:
            frame.fill_rect(11, 4, 12, 19, LINE)
        frames.append(frame)
    return stack(frames)


def sort_arrows():
    return glyph_strip([[polygon([(0.5, 4.5), (4.5, 0.5), (8.5, 4.5)])],
                        [polygon([(0.5, 0.5), (8.5, 0.5), (4.5, 4.5)])]],
                       [GLYPH, GLYPH], 9, 5)


def progress_bar():
    frame = Canvas(12, 12)
    frame.fill(rounded_rect(0, 0, 12, 12, 2), (190, 199, 210))
    frame.fill(rounded_rect(1, 1, 11, 11, 1), (233, 237, 242))
    return frame


def progress_chunk(vertical):
    frame = Canvas(8, 8)
    light, dark = (92, 152, 214), ACCENT
    if vertical:
        for x in range(8):
            t = x / 7.0
            color = tuple(a + (b - a) * t for a, b in zip(light, dark))
            frame.fill_rect(x, 0, x + 1, 8, color)
    else:
        frame.fill(rounded_rect(0, 0, 8, 8, 0), gradient(light, dark, 0, 8))
    return frame


def tab_item():
    states = [((190, 199, 210), (232, 236, 241), False), ((160, 175, 192), (243, 246, 250), False),
              ((190, 199, 210), WHITE, True), ((210, 215, 221), (238, 240, 243), False),
              ((190, 199, 210), WHITE, True)]
    frames = []
    for border, fill, selected in states:
        frame = Canvas(16, 22)
        frame.fill(rounded_rect(0, 0, 16, 26, 3), border)
        frame.fill(rounded_rect(1, 1, 15, 26, 2), fill)
        if selected:
            frame.fill(subtract(rounded_rect(0, 0, 16, 26, 3), rounded_rect(0, 2, 16, 30, 0)),
                       ACCENT)
        else:
            frame.fill_rect(0, 21, 16, 22, border)
        frames.append(frame)
    return stack(frames)


def tab_pane():
    frame = Canvas(8, 8, (190, 199, 210, 255))
    frame.fill_rect(1, 1, 7, 7, WHITE)
    return frame


def spin_back():
    frames = []
    for border, fill in ((BORDER, FACE_DISABLED), (BORDER_HOT, HOVER_FILL),
                         (ACCENT_DARK, PRESSED_FILL), ((215, 219, 225), FACE_DISABLED)):
        frame = Canvas(15, 11)
        frame.fill(rounded_rect(0, 0, 15, 11, 2), border)
        frame.fill(rounded_rect(1, 1, 14, 10, 1.5), fill)
        frames.append(frame)
    return stack(frames)


def state_glyphs(direction, size):
    return glyph_strip([[chevron(direction, size, 1.5)]] * 4,
                       [GLYPH, GLYPH_HOT, INK, GLYPH_DISABLED], size, size)


def track_thumb(shape_name):
    """Trackbar thumbs: normal, hot, pressed, focused, disabled."""
    vertical = shape_name in ("vert", "left", "right")
    width, height = (19, 11) if vertical else (11, 19)
    outline = {
        "plain": rounded_rect(0, 0, 11, 19, 3),
        "vert": rounded_rect(0, 0, 19, 11, 3),
        "bottom": polygon([(0, 0), (11, 0), (11, 13), (5.5, 19), (0, 13)]),
        "top": polygon([(5.5, 0), (11, 6), (11, 19), (0, 19), (0, 6)]),
        "left": polygon([(0, 5.5), (6, 0), (19, 0), (19, 11), (6, 11)]),
        "right": polygon([(0, 0), (13, 0), (19, 5.5), (13, 11), (0, 11)]),
    }[shape_name]
    frames = []
    for fill, ring in ((ACCENT, None), (ACCENT_HOT, None), (ACCENT_DARK, None),
                       (ACCENT, (168, 200, 234)), (GLYPH_DISABLED, None)):
        frame = Canvas(width, height)
        frame.fill(outline, ring or fill)
        if ring:
            frame.fill(lambda x, y: outline(x, y) + 1.5, fill)
        frames.append(frame)
    return stack(frames)


def tool_button():
    states = [None, ((170, 198, 232), (225, 236, 250)), ((120, 160, 210), (206, 222, 242)), None,
              ((150, 184, 226), (216, 230, 246)), (BORDER_HOT, (200, 220, 244))]
    frames = []
    for look in states:
        frame = Canvas(16, 16)
        if look:
            frame.fill(rounded_rect(0, 0, 16, 16, 3), look[0])
            frame.fill(rounded_rect(1, 1, 15, 15, 2), look[1])
        frames.append(frame)
    return stack(frames)


def tool_separator(vertical):
    frame = Canvas(32, 7) if vertical else Canvas(7, 32)
    if vertical:
        frame.fill_rect(2, 3, 30, 4, (200, 207, 216))
    else:
        frame.fill_rect(3, 2, 4, 30, (200, 207, 216))
    return frame


def status_back():
    frame = Canvas(8, 8, (243, 245, 247, 255))
    frame.fill_rect(0, 0, 8, 1, LINE)
    return frame


def status_pane():
    frame = Canvas(8, 8, (243, 245, 247, 255))
    frame.fill_rect(7, 2, 8, 6, LINE)
    return frame


def tooltip(radius, size):
    frames = []
    for _ in range(2):
        frame = Canvas(size, size)
        frame.fill(rounded_rect(0, 0, size, size, radius), (160, 170, 182))
        frame.fill(rounded_rect(1, 1, size - 1, size - 1, radius - 1), (250, 251, 252))
        frames.append(frame)
    return stack(frames)


def tooltip_close():
    cross = [stroke([(2, 2), (8, 8)], 1.4), stroke([(8, 2), (2, 8)], 1.4)]
    return glyph_strip([cross] * 3, [GLYPH, GLYPH_HOT, INK], 10, 10)


def tree_glyphs():
    return glyph_strip([[chevron("right", 9, 1.5)], [chevron("down", 9, 1.5)]],
                       [GLYPH, GLYPH_HOT], 9, 9)


def combo_button():
    return stack(rounded_fill_frames(17, 20, 2, (None, HOVER_FILL, PRESSED_FILL, None)))


# (INI file name, format, drawing): formats png (RGBA), png-rgb, bmp24, bmp32.
IMAGES = [
    ("SLATE\\CAPTION.BMP", "bmp24", caption(64, 30, 6)),
    ("SLATE\\SMALLCAPTION.BMP", "bmp24", caption(48, 24, 4)),
    ("SLATE\\MAXCAPTION.BMP", "bmp24", caption(64, 30, 0, rounded=False)),
    ("SLATE\\FRAMELEFT.BMP", "bmp24", frame_border(8, 8, [0], [])),
    ("SLATE\\FRAMERIGHT.BMP", "bmp24", frame_border(8, 8, [7], [])),
    ("SLATE\\FRAMEBOTTOM.BMP", "bmp24", frame_border(16, 8, [0, 15], [7])),
    ("SLATE\\CAPTIONBUTTON.PNG", "png",
     caption_button_back((255, 255, 255, 44), (0, 0, 0, 60))),
    ("SLATE\\CLOSEBUTTON.PNG", "png", caption_button_back((200, 72, 72), (158, 52, 52))),
    ("SLATE\\CLOSEGLYPH.PNG", "png", caption_glyph(CLOSE_GLYPH)),
    ("SLATE\\MINIMIZEGLYPH.PNG", "png", caption_glyph(MINIMIZE_GLYPH)),
    ("SLATE\\MAXIMIZEGLYPH.PNG", "png", caption_glyph(MAXIMIZE_GLYPH)),
    ("SLATE\\RESTOREGLYPH.PNG", "png", caption_glyph(RESTORE_GLYPH)),
    ("SLATE\\HELPGLYPH.PNG", "png", caption_glyph(HELP_GLYPH)),
    ("SLATE\\PUSHBUTTON.PNG", "png", push_button),
    ("SLATE\\CHECKBOX.PNG", "png", check_box),
    ("SLATE\\RADIOBUTTON.BMP", "bmp32", radio_button),
    ("SLATE\\GROUPBOX.PNG", "png", group_box),
    ("SLATE\\SCROLLARROW.BMP", "bmp32", scroll_arrow_back),
    ("SLATE\\SCROLLARROWGLYPH.PNG", "png", scroll_arrow_glyphs),
    ("SLATE\\SCROLLTHUMBVERT.BMP", "bmp32", lambda: scroll_thumb(True)),
    ("SLATE\\SCROLLTHUMBHORZ.BMP", "bmp32", lambda: scroll_thumb(False)),
    ("SLATE\\SCROLLTRACK.BMP", "bmp24", scroll_track),
    ("SLATE\\SCROLLGRIPPERVERT.PNG", "png", lambda: scroll_gripper(True)),
    ("SLATE\\SCROLLGRIPPERHORZ.PNG", "png", lambda: scroll_gripper(False)),
    ("SLATE\\SIZEBOX.PNG", "png", lambda: grip_dots(17, True)),
    ("SLATE\\HEADERITEM.BMP", "bmp24", lambda: header_item(True)),
    ("SLATE\\HEADERBACKGROUND.BMP", "bmp24", lambda: header_item(False)),
    ("SLATE\\SORTARROW.PNG", "png", sort_arrows),
    ("SLATE\\PROGRESSBAR.PNG", "png", progress_bar),
    ("SLATE\\PROGRESSCHUNK.PNG", "png-rgb", lambda: progress_chunk(False)),
    ("SLATE\\PROGRESSCHUNKVERT.PNG", "png-rgb", lambda: progress_chunk(True)),
    ("SLATE\\TABITEM.PNG", "png", tab_item),
    ("SLATE\\TABPANE.BMP", "bmp24", tab_pane),
    ("SLATE\\SPINBUTTON.BMP", "bmp32", spin_back),
    ("SLATE\\SPINUP.PNG", "png", lambda: state_glyphs("up", 7)),
    ("SLATE\\SPINDOWN.PNG", "png", lambda: state_glyphs("down", 7)),
    ("SLATE\\SPINLEFT.PNG", "png", lambda: state_glyphs("left", 7)),
    ("SLATE\\SPINRIGHT.PNG", "png", lambda: state_glyphs("right", 7)),
    ("SLATE\\COMBOBUTTON.BMP", "bmp32", combo_button),
    ("SLATE\\COMBOGLYPH.PNG", "png", lambda: state_glyphs("down", 9)),
    ("SLATE\\TRACKTHUMB.PNG", "png", lambda: track_thumb("plain")),
    ("SLATE\\TRACKTHUMBVERT.PNG", "png", lambda: track_thumb("vert")),
    ("SLATE\\TRACKTHUMBBOTTOM.PNG", "png", lambda: track_thumb("bottom")),
    ("SLATE\\TRACKTHUMBTOP.PNG", "png", lambda: track_thumb("top")),
    ("SLATE\\TRACKTHUMBLEFT.PNG", "png", lambda: track_thumb("left")),
    ("SLATE\\TRACKTHUMBRIGHT.PNG", "png", lambda: track_thumb("right")),
    ("SLATE\\TOOLBUTTON.PNG", "png", tool_button),
    ("SLATE\\TOOLSEPARATOR.PNG", "png", lambda: tool_separator(False)),
    ("SLATE\\TOOLSEPARATORVERT.PNG", "png", lambda: tool_separator(True)),
    ("SLATE\\STATUSBACKGROUND.BMP", "bmp24", status_back),
    ("SLATE\\STATUSPANE.BMP", "bmp24", status_pane),
    ("SLATE\\STATUSGRIPPER.PNG", "png", lambda: grip_dots(12, False)),
    ("SLATE\\TOOLTIP.PNG", "png", lambda: tooltip(3, 10)),
    ("SLATE\\BALLOON.PNG", "png", lambda: tooltip(6, 16)),
    ("SLATE\\TOOLTIPCLOSE.PNG", "png", tooltip_close),
    ("SLATE\\TREEGLYPH.PNG", "png", tree_glyphs),
]
