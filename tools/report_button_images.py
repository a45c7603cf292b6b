#!/usr/bin/python3
"""Writes the report view toolbar's button pictures (resources/images/400- to 411-*.png):
normal and hover pictures of reopen, PDF, spreadsheet, text, print and style. Drawn with
simple shapes at four times the size and averaged down, so edges are smooth."""
import math
import os
import struct
import zlib

SS = 4  # supersampling


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((list(p) for p in pixels[y * w:(y + 1) * w]), [])) for y in range(h))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w * SS, h * SS
        self.px = [(0, 0, 0, 0)] * (self.w * self.h)

    def fill(self, inside, color):
        for y in range(self.h):
            for x in range(self.w):
                if inside((x + 0.5) / SS, (y + 0.5) / SS):
                    self.px[y * self.w + x] = color

    def rect(self, l, t, r, b, color):
        self.fill(lambda x, y: l <= x < r and t <= y < b, color)

    def circle(self, cx, cy, rad, color, inner=0.0):
        self.fill(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad, color)

    def poly(self, pts, color):
        def inside(x, y):
            c = False
            for i in range(len(pts)):
                (x1, y1), (x2, y2) = pts[i], pts[i - 1]
                if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                    c = not c
            return c
        self.fill(inside, color)

    def line(self, x1, y1, x2, y2, width, color):
        def inside(x, y):
            dx, dy = x2 - x1, y2 - y1
            t = max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= width / 2
        self.fill(inside, color)

    def down(self):
        w, h = self.w // SS, self.h // SS
        out = []
        for y in range(h):
            for x in range(w):
                acc = [0, 0, 0, 0]
                for j in range(SS):
                    for i in range(SS):
                        r, g, b, a = self.px[(y * SS + j) * self.w + x * SS + i]
                        acc[0] += r * a; acc[1] += g * a; acc[2] += b * a; acc[3] += a
                n = SS * SS
                a = acc[3] / n
                out.append((0, 0, 0, 0) if acc[3] == 0 else
                           (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a)))
        return w, h, out


HOVER = (229, 241, 251, 255)
GREY = (110, 110, 110, 255)
WHITE = (255, 255, 255, 255)


def document(c, band):
    c.poly([(6, 4), (26, 4), (34, 12), (34, 48), (6, 48)], GREY)
    c.poly([(8, 6), (25, 6), (32, 13), (32, 46), (8, 46)], WHITE)
    c.poly([(25, 6), (25, 13), (32, 13)], (200, 200, 200, 255))
    for y in (17, 22, 27):
        c.rect(11, y, 29, y + 2, (170, 170, 170, 255))
    c.rect(4, 32, 36, 44, band)


def pdf(c):
    document(c, (200, 40, 40, 255))


def xls(c):
    document(c, (40, 140, 60, 255))
    for x in (14, 22):
        c.rect(x, 15, x + 1, 30, (150, 150, 150, 255))


def txt(c):
    document(c, (70, 90, 130, 255))


def printer(c):
    c.rect(11, 6, 29, 20, WHITE)
    c.rect(11, 6, 29, 7, GREY)
    c.rect(4, 18, 36, 36, (90, 90, 90, 255))
    c.rect(11, 30, 29, 46, WHITE)
    c.rect(11, 30, 12, 46, GREY); c.rect(28, 30, 29, 46, GREY); c.rect(11, 45, 29, 46, GREY)
    c.rect(14, 35, 26, 36, (160, 160, 160, 255)); c.rect(14, 39, 24, 40, (160, 160, 160, 255))
    c.circle(31, 23, 1.5, (80, 200, 80, 255))


def style(c):
    c.circle(16, 16, 13, (120, 90, 60, 255))
    c.circle(16, 16, 11.5, (240, 225, 200, 255))
    for (x, y), col in (((10, 11), (220, 50, 50, 255)), ((16, 8), (50, 120, 220, 255)),
                        ((22, 11), (60, 170, 70, 255)), ((23, 18), (240, 190, 40, 255))):
        c.circle(x, y, 2.6, col)
    c.circle(13, 21, 3, WHITE)


def reopen(c):
    c.circle(16, 17, 10, (40, 90, 170, 255), inner=7)
    c.rect(16, 2, 32, 17, (0, 0, 0, 0))
    c.poly([(15, 3), (23, 8), (15, 13)], (40, 90, 170, 255))


def make(folder, ident, name, w, h, draw, hover):
    c = Canvas(w, h)
    if hover:
        c.rect(0, 0, w, h, HOVER)
    draw(c)
    pw, ph, px = c.down()
    png(os.path.join(folder, "%d-%s.png" % (ident, name)), pw, ph, px)


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "resources", "images")
    buttons = [(400, "ReportReopen", 32, 32, reopen), (402, "ReportPdf", 40, 52, pdf), (404, "ReportXls", 40, 52, xls),
               (406, "ReportText", 40, 52, txt), (408, "ReportPrint", 40, 52, printer), (410, "ReportStyle", 32, 32, style)]
    for ident, name, w, h, draw in buttons:
        make(folder, ident, name, w, h, draw, False)
        make(folder, ident + 1, name + "Hover", w, h, draw, True)


if __name__ == "__main__":
    main()
