#!/usr/bin/env python3
"""Draws Iconwright's tool bar buttons, animated icon and cursors and writes them as XPM pictures.

Run from this folder after changing a drawing: ./make_artwork.py  (the .xpm files are kept in the
repository, so the build needs no Python).
"""
import math

PALETTE = {
    " ": "None",
    "k": "#000000", "w": "#FFFFFF", "g": "#808080", "l": "#C0C0C0", "r": "#D02020",
    "b": "#2050D0", "d": "#102070", "n": "#209020", "y": "#F0D020", "o": "#F08020",
    "c": "#40B0E0", "p": "#A040C0",
}


class Canvas:
    def __init__(self, w, h, background=" "):
        self.w, self.h = w, h
        self.px = [[background] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, l, t, r, b, c, fill=None):
        if fill:
            for y in range(t + 1, b):
                for x in range(l + 1, r):
                    self.dot(x, y, fill)
        self.line(l, t, r, t, c)
        self.line(r, t, r, b, c)
        self.line(r, b, l, b, c)
        self.line(l, b, l, t, c)

    def ellipse(self, l, t, r, b, c, fill=None, start=0, sweep=360):
        cx, cy, rx, ry = (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2
        if fill:
            for y in range(t, b + 1):
                for x in range(l, r + 1):
                    if ((x - cx) / max(rx, .5)) ** 2 + ((y - cy) / max(ry, .5)) ** 2 <= 0.8:
                        self.dot(x, y, fill)
        steps = 96
        for i in range(steps + 1):
            a = math.radians(start + sweep * i / steps)
            self.dot(round(cx + rx * math.cos(a)), round(cy - ry * math.sin(a)), c)

    def polygon(self, points, c, fill=None):
        if fill:
            for y in range(self.h):
                xs = []
                for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                    if (y0 > y) != (y1 > y):
                        xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
                xs.sort()
                for a, b in zip(xs[::2], xs[1::2]):
                    for x in range(math.ceil(a), math.floor(b) + 1):
                        self.dot(x, y, fill)
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            self.line(x0, y0, x1, y1, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] != " ":
                    self.dot(ox + x, oy + y, other.px[y][x])

    def glyph(self, rows, ox, oy, c):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == "#":
                    self.dot(ox + x, oy + y, c)


def write_xpm(name, canvas):
    used = sorted({ch for row in canvas.px for ch in row})
    lines = ["/* XPM */", "static const char *%s[] = {" % name.replace("-", "_"),
             '"%d %d %d 1",' % (canvas.w, canvas.h, len(used))]
    lines += ['"%s c %s",' % (ch, PALETTE[ch]) for ch in used]
    lines += ['"%s",' % "".join(row) for row in canvas.px]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(name + ".xpm", "w") as f:
        f.write("\n".join(lines) + "\n")


def strip(name, buttons, w=16, h=15):
    out = Canvas(w * len(buttons), h)
    for i, draw in enumerate(buttons):
        c = Canvas(w, h)
        draw(c)
        out.blit(c, i * w, 0)
    write_xpm(name, out)


def page(c, fill="w"):
    c.polygon([(3, 1), (9, 1), (12, 4), (12, 13), (3, 13)], "k", fill)
    c.line(9, 1, 9, 4, "k")
    c.line(9, 4, 12, 4, "k")


def blank(c):
    pass


# Main tool bar 128: new, close, save, cut, copy, paste, undo, redo, grid, symbol bar, state box, glue points, about,
# fit canvas.
def new(c):
    page(c)
    c.line(11, 7, 15, 7, "y"); c.line(13, 5, 13, 9, "y")


def close(c):
    page(c)
    c.line(6, 6, 10, 10, "r"); c.line(10, 6, 6, 10, "r")


def save(c):
    c.rect(1, 1, 14, 13, "k", "d")
    c.rect(4, 1, 11, 6, "k", "w")
    c.rect(4, 9, 11, 13, "k", "l")


def cut(c):
    c.ellipse(1, 9, 5, 13, "k"); c.ellipse(10, 9, 14, 13, "k")
    c.line(4, 9, 10, 1, "k"); c.line(11, 9, 5, 1, "k")


def copy(c):
    c.rect(1, 1, 8, 9, "k", "w")
    c.rect(6, 5, 13, 13, "k", "w")


def paste(c):
    c.rect(2, 2, 11, 13, "k", "o")
    c.rect(5, 1, 8, 3, "k", "l")
    c.rect(7, 6, 13, 13, "k", "w")


def undo(c):
    c.ellipse(3, 3, 13, 13, "b", None, 0, 180)
    c.line(13, 8, 13, 11, "b")
    c.polygon([(0, 8), (6, 8), (3, 12)], "b", "b")


def redo(c):
    c.ellipse(2, 3, 12, 13, "b", None, 0, 180)
    c.line(2, 8, 2, 11, "b")
    c.polygon([(9, 8), (15, 8), (12, 12)], "b", "b")


def grid(c):
    for v in (1, 5, 9, 13):
        c.line(v, 1, v, 13, "g"); c.line(1, v, 13, v, "g")


def symbol_bar(c):
    c.rect(1, 1, 14, 13, "k", "w")
    c.rect(2, 2, 6, 12, "d", "c")
    for y in (4, 7, 10):
        c.line(8, y, 12, y, "g")


def glue(c):
    for x, y in ((4, 4), (11, 10)):
        c.line(x - 3, y - 3, x + 3, y + 3, "b"); c.line(x - 3, y + 3, x + 3, y - 3, "b")


def about(c):
    c.ellipse(2, 1, 13, 13, "d", "b")
    c.glyph(["##", "  ", "##", "##", "##", "##"], 7, 4, "w")


def fit(c):
    c.rect(4, 4, 11, 10, "b")
    for (x0, y0, x1, y1) in ((0, 0, 3, 3), (15, 0, 12, 3), (0, 14, 3, 11), (15, 14, 12, 11)):
        c.line(x0, y0, x1, y1, "k")


# Object tool bar 130: select, line, polyline, rectangle, filled rectangle, ellipse, filled ellipse, arc,
# polygon, filled polygon, text, image.
def select(c):
    c.polygon([(4, 1), (4, 12), (7, 9), (9, 14), (11, 13), (9, 8), (13, 8)], "k", "w")


TOOLS = [
    select,
    lambda c: c.line(2, 12, 13, 2, "k"),
    lambda c: [c.line(1, 12, 5, 3, "k"), c.line(5, 3, 10, 11, "k"), c.line(10, 11, 14, 2, "k")],
    lambda c: c.rect(2, 3, 13, 11, "k"),
    lambda c: c.rect(2, 3, 13, 11, "k", "b"),
    lambda c: c.ellipse(1, 2, 14, 12, "k"),
    lambda c: c.ellipse(1, 2, 14, 12, "k", "b"),
    lambda c: c.ellipse(1, 2, 14, 14, "k", None, 0, 180),
    lambda c: c.polygon([(7, 1), (14, 6), (11, 13), (3, 13), (1, 6)], "k"),
    lambda c: c.polygon([(7, 1), (14, 6), (11, 13), (3, 13), (1, 6)], "k", "b"),
    lambda c: c.glyph(["   ##   ", "  #  #  ", " #    # ", " ###### ", "#      #", "#      #",
                       "#      #"], 4, 4, "k"),
    lambda c: [c.rect(1, 2, 14, 12, "k", "c"), c.polygon([(2, 11), (6, 5), (9, 9), (11, 7), (13, 11)], "n", "n"),
               c.ellipse(10, 3, 12, 5, "y", "y")],
]


# Auxiliary tool bar 132: delete, six alignments, three same-size, two spacings, two centrings, rotate,
# four stacking orders.
def bars(c, boxes, colour="b"):
    for l, t, r, b in boxes:
        c.rect(l, t, r, b, "k", colour)


def delete(c):
    c.line(2, 2, 13, 12, "r"); c.line(3, 2, 14, 12, "r")
    c.line(13, 2, 2, 12, "r"); c.line(14, 2, 3, 12, "r")


AUX = [
    delete,
    lambda c: [c.line(1, 0, 1, 14, "k"), bars(c, [(2, 2, 12, 5), (2, 9, 8, 12)])],
    lambda c: [c.line(14, 0, 14, 14, "k"), bars(c, [(3, 2, 13, 5), (7, 9, 13, 12)])],
    lambda c: [c.line(0, 1, 15, 1, "k"), bars(c, [(2, 2, 5, 12), (9, 2, 12, 8)])],
    lambda c: [c.line(0, 13, 15, 13, "k"), bars(c, [(2, 2, 5, 12), (9, 6, 12, 12)])],
    lambda c: [c.line(7, 0, 7, 14, "r"), bars(c, [(2, 2, 12, 5), (4, 9, 10, 12)])],
    lambda c: [c.line(0, 7, 15, 7, "r"), bars(c, [(2, 2, 5, 12), (9, 4, 12, 10)])],
    lambda c: [bars(c, [(2, 2, 6, 12), (9, 2, 13, 12)]), c.line(0, 1, 0, 13, "r")],
    lambda c: [bars(c, [(2, 2, 13, 5), (2, 9, 13, 12)]), c.line(1, 14, 14, 14, "r")],
    lambda c: bars(c, [(1, 1, 6, 6), (8, 8, 13, 13)], "c"),
    lambda c: [bars(c, [(3, 1, 12, 3), (3, 6, 12, 8), (3, 11, 12, 13)]), c.line(0, 4, 0, 10, "r")],
    lambda c: [bars(c, [(1, 3, 3, 12), (6, 3, 8, 12), (11, 3, 13, 12)]), c.line(4, 14, 10, 14, "r")],
    lambda c: [c.rect(0, 0, 15, 14, "g"), bars(c, [(4, 4, 11, 10)]), c.line(7, 1, 7, 3, "r"), c.line(7, 11, 7, 13, "r")],
    lambda c: [c.rect(0, 0, 15, 14, "g"), bars(c, [(4, 4, 11, 10)]), c.line(1, 7, 3, 7, "r"), c.line(12, 7, 14, 7, "r")],
    lambda c: [c.ellipse(2, 1, 13, 13, "b", None, 30, 300), c.polygon([(12, 0), (14, 5), (9, 4)], "b", "b")],
    lambda c: [bars(c, [(1, 1, 9, 8)], "l"), bars(c, [(5, 5, 14, 13)], "b")],
    lambda c: [bars(c, [(5, 5, 14, 13)], "b"), bars(c, [(1, 1, 9, 8)], "l")],
    lambda c: [bars(c, [(1, 1, 9, 8)], "l"), bars(c, [(5, 5, 14, 13)], "c"), c.line(12, 1, 12, 3, "k")],
    lambda c: [bars(c, [(5, 5, 14, 13)], "c"), bars(c, [(1, 1, 9, 8)], "l"), c.line(12, 1, 12, 3, "k")],
]


# Drawing-parameter bar 135: line colour, fill colour, background colour, line width, line style (the bar's
# pickers and boxes take these places once built).
PARA = [
    lambda c: [c.line(2, 12, 12, 2, "k"), c.rect(1, 12, 14, 14, "r", "r")],
    lambda c: [c.polygon([(3, 6), (8, 1), (13, 6), (8, 11)], "k", "w"), c.rect(1, 12, 14, 14, "b", "b")],
    lambda c: [c.rect(1, 1, 14, 11, "k", "l"), c.rect(1, 12, 14, 14, "g", "g")],
    lambda c: [c.line(1, 2, 14, 2, "k"), c.rect(1, 5, 14, 6, "k", "k"), c.rect(1, 9, 14, 12, "k", "k")],
    lambda c: [[c.dot(x, 3, "k") for x in range(1, 15, 2)], c.line(1, 7, 14, 7, "k"),
               [c.line(x, 11, x + 2, 11, "k") for x in range(1, 14, 5)]],
]


def animated_icon():
    """Bitmap 137: four 16 x 16 frames on black (the transparent colour); a link dot circles a router."""
    out = Canvas(64, 16, "k")
    for frame in range(4):
        c = Canvas(16, 16, "k")
        c.ellipse(3, 5, 12, 11, "w", "b")
        c.line(5, 8, 10, 8, "w")
        a = math.radians(90 - 90 * frame)
        x, y = round(7.5 + 6.5 * math.cos(a)), round(7.5 - 6.5 * math.sin(a))
        c.rect(x - 1, y - 1, x + 1, y + 1, "y", "y")
        for yy in range(16):
            for xx in range(16):
                out.px[yy][frame * 16 + xx] = c.px[yy][xx]
    write_xpm("bitmap137", out)


def cursors():
    c = Canvas(16, 16)  # 139: small crosshair, hot spot (7, 7)
    c.line(7, 2, 7, 12, "k"); c.line(2, 7, 12, 7, "k"); c.dot(7, 7, "w")
    write_xpm("cursor139", c)
    arrow = [(0, 0), (0, 11), (3, 8), (5, 13), (7, 12), (5, 7), (9, 7)]
    c = Canvas(20, 20)  # 1007: drag over a drop place: arrow and insertion mark
    c.polygon(arrow, "k", "w"); c.rect(8, 14, 19, 16, "k", "b")
    write_xpm("cursor1007", c)
    c = Canvas(20, 20)  # 1008: drag elsewhere: arrow and a no-entry sign
    c.polygon(arrow, "k", "w"); c.ellipse(9, 9, 19, 19, "r"); c.line(11, 17, 17, 11, "r")
    write_xpm("cursor1008", c)
    c = Canvas(16, 16)  # 1009: over a folder button: pointing hand
    c.polygon([(5, 0), (7, 0), (7, 6), (13, 7), (13, 12), (11, 15), (5, 15), (1, 9), (2, 8), (5, 10)], "k", "w")
    write_xpm("cursor1009", c)
    c = Canvas(16, 16)  # 1010: rotate: two arrows in a circle
    c.ellipse(1, 1, 14, 14, "k", None, 20, 140); c.ellipse(1, 1, 14, 14, "k", None, 200, 140)
    c.polygon([(12, 0), (14, 5), (9, 4)], "k", "k"); c.polygon([(3, 15), (1, 10), (6, 11)], "k", "k")
    write_xpm("cursor1010", c)


def app_icon():
    c = Canvas(32, 32)
    c.rect(1, 1, 30, 30, "k", "w")
    c.ellipse(6, 10, 25, 21, "k", "b")
    c.line(10, 15, 21, 15, "w"); c.line(15, 12, 15, 18, "w")
    write_xpm("app128", c)


if __name__ == "__main__":
    strip("toolbar128", [new, close, save, cut, copy, paste, undo, redo, grid, symbol_bar, blank, glue, about, fit])
    strip("toolbar130", TOOLS)
    strip("toolbar132", AUX)
    strip("toolbar135", PARA)
    animated_icon()
    cursors()
    app_icon()
