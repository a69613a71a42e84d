#!/usr/bin/env python3
"""Draws the structogram editor's pictures: the application bitmap 502 (29 x 22, 16 colours),
the document icon 505 (32 x 32) and the three mouse cursors 501 (refinement bar), 503
(structure line) and 504 (text). Run it after changing a picture; the files it writes are part
of the sources."""
import os
import struct

PALETTE = [(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255), (255, 0, 0),
           (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255), (128, 0, 0),
           (0, 128, 0), (0, 0, 128), (128, 128, 0), (128, 0, 128), (0, 128, 128)]
BLACK, GREY, LIGHT, WHITE, RED, GREEN, BLUE, YELLOW = range(8)
DARKBLUE = 12
HERE = os.path.dirname(os.path.abspath(__file__))


class Picture:
    def __init__(self, w, h, colour=WHITE):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y + 1, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x + 1, y1, c)


def structogram(p, x0, y0, x1, y1):
    """A small structogram: a text, an if with two branches, a loop."""
    w = x1 - x0
    p.rect(x0, y0, x1, y1, WHITE)
    for y in (y0, y0 + 4, y0 + 8, y0 + 13, y1 - 1):
        p.hline(x0, x1, y, DARKBLUE)
    p.vline(x0, y0, y1, DARKBLUE)
    p.vline(x1 - 1, y0, y1, DARKBLUE)
    mid = x0 + w // 2
    p.vline(mid, y0 + 8, y0 + 13, DARKBLUE)
    # the if's diagonals
    for i in range(w // 2):
        p.px[y0 + 4 + min(3, i * 4 // (w // 2))][x0 + i] = DARKBLUE
        p.px[y0 + 4 + min(3, i * 4 // (w // 2))][x1 - 1 - i] = DARKBLUE
    p.vline(x0 + 3, y0 + 13, y1, DARKBLUE)  # the loop's bar
    # text strokes
    p.hline(x0 + 2, x0 + w * 2 // 3, y0 + 2, RED)
    p.hline(x0 + 2, mid - 1, y0 + 10, BLACK)
    p.hline(mid + 2, x1 - 2, y0 + 11, BLACK)
    p.hline(x0 + 5, x1 - 3, y1 - 3, BLACK)


def write_bmp(name, p):
    row = ((p.w + 1) // 2 + 3) & ~3
    pixels = b''
    for y in reversed(range(p.h)):
        line = bytearray(row)
        for x in range(p.w):
            c = p.px[y][x]
            line[x // 2] |= c << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, p.w, p.h, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(palette)
    data = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + header + palette + pixels
    open(os.path.join(HERE, name), 'wb').write(data)


def dib_4bit(p, mask):
    """An icon image: 4-bit colours and a 1-bit AND mask (1 = transparent)."""
    row = ((p.w + 1) // 2 + 3) & ~3
    xor = b''
    for y in reversed(range(p.h)):
        line = bytearray(row)
        for x in range(p.w):
            line[x // 2] |= p.px[y][x] << (4 if x % 2 == 0 else 0)
        xor += bytes(line)
    return header_and_mask(p.w, p.h, 4, PALETTE, xor, mask)


def header_and_mask(w, h, bits, palette, xor, mask):
    mrow = ((w + 7) // 8 + 3) & ~3
    andbits = b''
    for y in reversed(range(h)):
        line = bytearray(mrow)
        for x in range(w):
            if mask[y][x]:
                line[x // 8] |= 0x80 >> (x % 8)
        andbits += bytes(line)
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, bits, 0, len(xor) + len(andbits), 0, 0,
                         len(palette), 0)
    pal = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + pal + xor + andbits


def write_icon(name, images, kind=1, hotspot=(0, 0)):
    """images: list of (w, h, colours, dib bytes)."""
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    body = b''
    for w, h, colours, dib in images:
        planes, bits = (1, 4) if kind == 1 else hotspot
        out += struct.pack('<BBBBHHII', w, h, colours, 0, planes, bits, len(dib), offset + len(body))
        body += dib
    open(os.path.join(HERE, name), 'wb').write(out + body)


def cursor(name, rows, hotspot):
    """A monochrome 32 x 32 cursor from a picture in characters: '#' black, '.' white,
    ' ' transparent."""
    w = h = 32
    grid = [list((r + ' ' * w)[:w]) for r in rows] + [[' '] * w for _ in range(h - len(rows))]
    xrow = ((w + 7) // 8 + 3) & ~3
    xor = b''
    for y in reversed(range(h)):
        line = bytearray(xrow)
        for x in range(w):
            if grid[y][x] == '.':
                line[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(line)
    mask = [[grid[y][x] == ' ' for x in range(w)] for y in range(h)]
    dib = header_and_mask(w, h, 1, [(0, 0, 0), (255, 255, 255)], xor, mask)
    write_icon(name, [(w, h, 2, dib)], kind=2, hotspot=hotspot)


def main():
    bmp = Picture(29, 22, LIGHT)
    structogram(bmp, 2, 1, 27, 21)
    write_bmp('application.bmp', bmp)

    icon = Picture(32, 32, WHITE)
    mask = [[False] * 32 for _ in range(32)]
    structogram(icon, 1, 2, 31, 30)
    for y in range(32):
        for x in range(32):
            mask[y][x] = not (1 <= x < 31 and 2 <= y < 30)
    write_icon('document.ico', [(32, 32, 16, dib_4bit(icon, mask))])

    ibeam = ['##.##', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..',
             '..#..', '..#..', '..#..', '..#..', '..#..', '##.##']
    ibeam = [' ' * 13 + r.replace('.', ' ') for r in ibeam]
    ibeam = [r.replace('#', '#') for r in ibeam]
    cursor('text.cur', [''] * 8 + ibeam, (15, 15))

    cross = []
    for y in range(17):
        if y == 8:
            cross.append('  ' + '#' * 17)
        else:
            cross.append(' ' * 10 + '#')
    cursor('structure.cur', [''] * 7 + cross, (10, 15))

    arrow = []
    for y in range(16):
        arrow.append('#' + '.' * min(y, 8) + ('#' if y < 9 else ''))
    arrow += ['#...#', '##..#', '#  #..#', '    #..#', '     ##']
    bar = ['', '##########', '#........#', '##########']
    cursor('refinement.cur', arrow + bar, (0, 0))


main()
