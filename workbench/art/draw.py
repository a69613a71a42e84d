#!/usr/bin/env python3
"""Draws the workbench's pictures as 16-colour BMP files (and the program icon as ICO) with the
palette of the colour table: the logo (104), the message window's button (105) and animation
(106), the progress bar (111) and its head (112), the icon (102). Run it after changing a
picture; the files it writes are part of the sources."""
import math
import os
import struct

PALETTE = [(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255), (255, 0, 0),
           (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255), (128, 0, 0),
           (0, 128, 0), (0, 0, 128), (128, 128, 0), (128, 0, 128), (0, 128, 128)]
BLACK, GREY, LIGHT, WHITE, RED, GREEN, BLUE, YELLOW = range(8)
CYAN, DARKBLUE, TEAL = 9, 12, 15

# A 5 x 7 font for the few letters the logo needs.
FONT = {
    'V': ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'G': ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    ' ': ["00000"] * 7,
}


class Picture:
    def __init__(self, w, h, colour=BLACK):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.set(x, y0, c)
            self.set(x, y1 - 1, c)
        for y in range(y0, y1):
            self.set(x0, y, c)
            self.set(x1 - 1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def text(self, x, y, s, scale, c):
        for ch in s:
            rows = FONT[ch]
            for r, bits in enumerate(rows):
                for k, b in enumerate(bits):
                    if b == '1':
                        self.rect(x + k * scale, y + r * scale, x + (k + 1) * scale,
                                  y + (r + 1) * scale, c)
            x += 6 * scale

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def rows4(self):
        """Bottom-up rows of 4-bit pixels, each padded to 4 bytes."""
        out = b""
        for row in reversed(self.px):
            data = bytearray()
            for i in range(0, self.w, 2):
                hi = row[i]
                lo = row[i + 1] if i + 1 < self.w else 0
                data.append(hi << 4 | lo)
            while len(data) % 4:
                data.append(0)
            out += bytes(data)
        return out


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def write_bmp(path, pic):
    pixels = pic.rows4()
    header = struct.pack("<IiiHHIIiiII", 40, pic.w, pic.h, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(header) + 64
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset))
        f.write(header + palette_bytes() + pixels)


def write_ico(path, pic, transparent):
    pixels = pic.rows4()
    mask = b""
    for row in reversed(pic.px):
        bits = bytearray((pic.w + 31) // 32 * 4)
        for x, c in enumerate(row):
            if c == transparent:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, pic.w, pic.h * 2, 1, 4, 0, len(pixels) + len(mask),
                         0, 0, 16, 0)
    image = header + palette_bytes() + pixels + mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", pic.w, pic.h, 16, 0, 1, 4, len(image), 6 + 16))
        f.write(image)


def structogram(p, x, y, w, h, depth):
    """A small Nassi-Shneiderman diagram: a sequence, an if with two branches, a loop."""
    p.rect(x, y, x + w, y + h, WHITE)
    p.frame(x, y, x + w, y + h, BLACK)
    row = h // 4
    p.line(x, y + row, x + w - 1, y + row, BLACK)
    # The if: a triangle head and two branches.
    p.line(x, y + row, x + w // 2, y + 2 * row, BLACK)
    p.line(x + w - 1, y + row, x + w // 2, y + 2 * row, BLACK)
    p.line(x, y + 2 * row, x + w - 1, y + 2 * row, BLACK)
    p.line(x + w // 2, y + 2 * row, x + w // 2, y + 3 * row, BLACK)
    p.line(x, y + 3 * row, x + w - 1, y + 3 * row, BLACK)
    # The loop's body, indented.
    p.frame(x + w // 6, y + 3 * row, x + w, y + h, BLACK)
    if depth:
        structogram(p, x + w // 2 + 3, y + 2 * row + 3, w // 2 - 6, row - 6, depth - 1)


def main():
    here = os.path.dirname(os.path.abspath(__file__))

    logo = Picture(436, 340, DARKBLUE)
    for y in range(340):  # a quiet horizon
        if y % 8 == 0:
            logo.line(0, y, 435, y, 0 if y > 200 else DARKBLUE)
    structogram(logo, 40, 40, 150, 160, 2)
    logo.text(210, 70, "VELMARIN", 4, YELLOW)
    logo.text(212, 120, "WERKBANK FUER C", 2, WHITE)
    logo.text(212, 150, "STRUKTOGRAMME", 2, CYAN)
    logo.rect(0, 300, 436, 340, TEAL)
    logo.text(20, 312, "STARTET", 2, WHITE)
    write_bmp(os.path.join(here, "logo.bmp"), logo)

    button = Picture(36, 32, GREY)
    button.disc(17, 15, 13, YELLOW)
    button.disc(17, 15, 10, GREEN)
    for i in range(-1, 2):  # a check mark
        button.line(10, 15 + i, 15, 21 + i, BLACK)
        button.line(15, 21 + i, 25, 9 + i, BLACK)
    write_bmp(os.path.join(here, "msgbutton.bmp"), button)

    anim = Picture(128, 128, GREY)
    for n in range(16):
        ox, oy = (n % 4) * 32, (n // 4) * 32
        anim.disc(ox + 16, oy + 16, 14, YELLOW)
        anim.disc(ox + 16, oy + 16, 12, RED)
        a = 2 * math.pi * n / 16
        anim.line(ox + 16, oy + 16, ox + 16 + round(11 * math.sin(a)),
                  oy + 16 - round(11 * math.cos(a)), WHITE)
        anim.disc(ox + 16, oy + 16, 2, WHITE)
    write_bmp(os.path.join(here, "msganim.bmp"), anim)

    empty = Picture(200, 16, LIGHT)
    for x in range(0, 200, 10):
        empty.line(x, 11, x, 15, GREY)
    write_bmp(os.path.join(here, "progress.bmp"), empty)

    head = Picture(32, 16, CYAN)
    for x in range(7, 32):
        c = TEAL if x < 20 else BLUE if x < 28 else DARKBLUE
        head.line(x, 0, x, 15, c)
    write_bmp(os.path.join(here, "progresshead.bmp"), head)

    icon = Picture(32, 32, LIGHT)
    structogram(icon, 3, 3, 26, 26, 0)
    write_ico(os.path.join(here, "velmarin.ico"), icon, None)


if __name__ == "__main__":
    main()
