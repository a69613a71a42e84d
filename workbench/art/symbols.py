#!/usr/bin/env python3
"""Draws the symbol library COMMAND.SC of the symbol bars: one vector picture (a Windows
metafile on a 32 x 32 grid, so that it is clear at 16 as well as at 32 pixels) per workbench
command, in the order of the workbench's command table (symbol n belongs to its n-th command).
Run it after changing a symbol; the file it writes is part of the sources."""
import math
import os
import struct

BLACK, WHITE, GREY, LIGHT = 0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0
BLUE, DARKBLUE, RED, GREEN, YELLOW, TEAL = 0xFF0000, 0x800000, 0x0000FF, 0x008000, 0x00FFFF, 0x808000
# COLORREF is 0x00BBGGRR.


class Meta:
    """A Windows metafile in memory: records of a size in words, a function and parameters."""

    def __init__(self):
        self.records = []
        self.record(0x020B, 0, 0)    # SetWindowOrg(0, 0)
        self.record(0x020C, 32, 32)  # SetWindowExt(32, 32)

    def record(self, function, *words):
        self.records.append(struct.pack('<IH', 3 + len(words), function) +
                            b''.join(struct.pack('<H', w & 0xFFFF) for w in words))

    def _objects(self, pen, brush):
        # Pen in slot 0, brush in slot 1; both selected, and deleted again by _done.
        self.record(0x02FA, 0 if pen is not None else 5, 1, 0, (pen or 0) & 0xFFFF, (pen or 0) >> 16)
        style = 0 if brush is not None else 1
        self.record(0x02FC, style, (brush or 0) & 0xFFFF, (brush or 0) >> 16, 0)
        self.record(0x012D, 0)
        self.record(0x012D, 1)

    def _done(self):
        self.record(0x01F0, 0)
        self.record(0x01F0, 1)

    def rect(self, x0, y0, x1, y1, fill, pen=BLACK):
        self._objects(pen, fill)
        self.record(0x041B, y1, x1, y0, x0)
        self._done()

    def ellipse(self, x0, y0, x1, y1, fill, pen=BLACK):
        self._objects(pen, fill)
        self.record(0x0418, y1, x1, y0, x0)
        self._done()

    def polygon(self, points, fill, pen=BLACK):
        self._objects(pen, fill)
        self.record(0x0324, len(points), *[c for p in points for c in p])
        self._done()

    def line(self, points, pen=BLACK):
        self._objects(pen, None)
        self.record(0x0325, len(points), *[c for p in points for c in p])
        self._done()

    def bytes(self):
        body = b''.join(self.records) + struct.pack('<IH', 3, 0)
        words = 9 + len(body) // 2
        biggest = max(len(r) // 2 for r in self.records)
        return struct.pack('<HHHIHIH', 1, 9, 0x0300, words, 2, biggest, 0) + body


# Pieces the symbols are made of.
def page(m, x=7, y=3, w=18, h=26, fill=WHITE):
    m.polygon([(x, y), (x + w - 6, y), (x + w, y + 6), (x + w, y + h), (x, y + h)], fill)
    m.line([(x + w - 6, y), (x + w - 6, y + 6), (x + w, y + 6)])


def lines(m, x, y, n, w=10, step=4, pen=GREY):
    for i in range(n):
        m.line([(x, y + i * step), (x + w, y + i * step)], pen)


def folder(m):
    m.polygon([(2, 9), (11, 9), (14, 12), (28, 12), (28, 27), (2, 27)], YELLOW)
    m.polygon([(5, 16), (31, 16), (28, 27), (2, 27)], 0x00C0FF)


def disk(m, x=5, y=4, s=23, fill=BLUE):
    m.rect(x, y, x + s, y + s, fill)
    m.rect(x + 4, y, x + s - 4, y + 8, LIGHT)
    m.rect(x + 4, y + 13, x + s - 4, y + s, WHITE)


def magnifier(m, x=4, y=4):
    m.ellipse(x, y, x + 16, y + 16, 0xFFFFE0)
    m.polygon([(x + 14, y + 17), (x + 17, y + 14), (x + 26, y + 23), (x + 23, y + 26)], DARKBLUE)


def cross(m, x, y, s, pen=RED):
    m.polygon([(x, y + 2), (x + 2, y), (x + s // 2, y + s // 2 - 2), (x + s - 2, y), (x + s, y + 2),
               (x + s // 2 + 2, y + s // 2), (x + s, y + s - 2), (x + s - 2, y + s),
               (x + s // 2, y + s // 2 + 2), (x + 2, y + s), (x, y + s - 2), (x + s // 2 - 2, y + s // 2)],
              pen, pen)


def window(m, x0, y0, x1, y1):
    m.rect(x0, y0, x1, y1, WHITE)
    m.rect(x0, y0, x1, y0 + 4, DARKBLUE)


def printer(m):
    m.rect(9, 3, 23, 13, WHITE)
    m.rect(3, 12, 29, 24, LIGHT)
    m.rect(9, 20, 23, 29, WHITE)
    m.rect(23, 15, 26, 17, GREEN, GREEN)


def gear(m, cx=16, cy=16):
    teeth = []
    for i in range(16):
        r = 13 if i % 2 == 0 else 9
        a = i * math.pi / 8
        teeth.append((int(cx + r * math.cos(a)), int(cy + r * math.sin(a))))
    m.polygon(teeth, GREY)
    m.ellipse(cx - 4, cy - 4, cx + 4, cy + 4, WHITE)


def arrow(m, down=True, x=16):
    if down:
        m.polygon([(x - 4, 4), (x + 4, 4), (x + 4, 16), (x + 9, 16), (x, 28), (x - 9, 16), (x - 4, 16)], GREEN)
    else:
        m.polygon([(x - 4, 28), (x + 4, 28), (x + 4, 16), (x + 9, 16), (x, 4), (x - 9, 16), (x - 4, 16)], GREEN)


def box(m):
    m.polygon([(4, 11), (16, 5), (28, 11), (16, 17)], 0x40A0E0)
    m.polygon([(4, 11), (16, 17), (16, 30), (4, 24)], 0x2070B0)
    m.polygon([(16, 17), (28, 11), (28, 24), (16, 30)], 0x105080)


def keyboard(m):
    m.rect(2, 10, 30, 24, LIGHT)
    for i in range(5):
        m.rect(5 + i * 5, 13, 8 + i * 5, 16, WHITE)
        m.rect(5 + i * 5, 18, 8 + i * 5, 21, WHITE)


def question(m, colour=BLUE):
    m.ellipse(3, 3, 29, 29, colour)
    m.line([(12, 12), (12, 9), (15, 7), (19, 7), (21, 9), (21, 13), (16, 17), (16, 20)], WHITE)
    m.line([(13, 12), (13, 10), (15, 8), (19, 8), (20, 10), (20, 13), (15, 17), (15, 20)], WHITE)
    m.rect(14, 23, 18, 26, WHITE, WHITE)


def letter_i(m):
    m.ellipse(3, 3, 29, 29, TEAL)
    m.rect(14, 8, 18, 11, WHITE, WHITE)
    m.rect(14, 13, 18, 24, WHITE, WHITE)


def letter_a(m, x=6, y=6, colour=BLACK):
    m.polygon([(x, y + 20), (x + 8, y), (x + 12, y), (x + 20, y + 20), (x + 16, y + 20), (x + 13, y + 13),
               (x + 7, y + 13), (x + 4, y + 20)], colour, colour)


def palette_sym(m):
    m.ellipse(2, 4, 30, 28, 0x80D0F0)
    for x, y, c in [(8, 9, RED), (15, 7, GREEN), (22, 10, BLUE), (9, 17, YELLOW)]:
        m.ellipse(x, y, x + 6, y + 6, c)


SYMBOLS = []


def sym(name, *steps):
    def draw(m):
        for s in steps:
            s(m)
    SYMBOLS.append((name, draw))


# In the order of the workbench's command table.
sym("Neu", lambda m: page(m), lambda m: m.polygon([(22, 1), (24, 5), (28, 5), (25, 8), (27, 12), (22, 9), (18, 12), (19, 8), (16, 5), (20, 5)], YELLOW))
sym("Öffnen", folder)
sym("Sichern", lambda m: disk(m))
sym("Sichern unter", lambda m: disk(m, 2, 2, 20), lambda m: m.polygon([(18, 28), (20, 22), (29, 13), (31, 15), (22, 24)], RED))
sym("Alles sichern", lambda m: disk(m, 2, 2, 18), lambda m: disk(m, 12, 12, 18))
sym("Dokumentinformation", lambda m: page(m), lambda m: m.ellipse(12, 12, 24, 24, TEAL),
    lambda m: m.rect(17, 14, 19, 16, WHITE, WHITE), lambda m: m.rect(17, 17, 19, 22, WHITE, WHITE))
sym("Drucken", printer)
sym("Druckereinrichtung", printer, lambda m: gear(m, 22, 22))
sym("Schließen", lambda m: page(m), lambda m: cross(m, 11, 11, 12))
sym("Beenden", lambda m: m.rect(8, 3, 24, 29, 0x2060A0), lambda m: m.polygon([(8, 3), (18, 6), (18, 31), (8, 29)], 0x4080C0), lambda m: m.rect(15, 16, 17, 19, YELLOW, YELLOW))
sym("Seitenansicht", lambda m: page(m, 3, 2, 18, 24), lambda m: magnifier(m, 10, 10))
sym("Informationsleiste", lambda m: window(m, 2, 4, 30, 28), lambda m: m.rect(2, 23, 30, 28, LIGHT))
sym("Symbolleiste", lambda m: window(m, 2, 4, 30, 28), lambda m: m.rect(2, 8, 8, 28, LIGHT))
sym("In Dokumenten suchen", lambda m: lines(m, 4, 6, 5, 22, 5), lambda m: magnifier(m))
sym("In Dokumenten ersetzen", lambda m: lines(m, 4, 6, 5, 22, 5), lambda m: letter_a(m, 2, 4, BLUE), lambda m: arrow(m, True, 24))
sym("Überlappend", lambda m: window(m, 2, 2, 20, 18), lambda m: window(m, 7, 8, 25, 24), lambda m: window(m, 12, 14, 30, 30))
sym("Nebeneinander", lambda m: window(m, 2, 4, 16, 28), lambda m: window(m, 16, 4, 30, 28))
sym("Untereinander", lambda m: window(m, 2, 3, 30, 16), lambda m: window(m, 2, 16, 30, 29))
sym("Symbole anordnen", lambda m: [m.rect(3 + i * 9, 22, 10 + i * 9, 29, LIGHT) for i in range(3)])
sym("Fenster schließen", lambda m: window(m, 2, 4, 30, 28), lambda m: cross(m, 10, 10, 13))
sym("Nächstes Fenster", lambda m: window(m, 2, 2, 22, 20), lambda m: m.polygon([(16, 18), (24, 18), (24, 13), (31, 21), (24, 29), (24, 24), (16, 24)], GREEN))
sym("Einstellungen", gear)
sym("Schrift", lambda m: letter_a(m))
sym("Farben", palette_sym)
sym("Inhalt", question)
sym("Über Velmarin", letter_i)
sym("Kompilieren", lambda m: page(m, 2, 3), lambda m: gear(m, 22, 20))
sym("Erstellen", lambda m: box(m), lambda m: gear(m, 22, 22))
sym("Make", lambda m: page(m, 2, 3), lambda m: lines(m, 5, 12, 4, 9), lambda m: arrow(m, True, 24))
sym("Erstelleinstellungen", box, lambda m: m.rect(18, 18, 30, 30, WHITE), lambda m: lines(m, 20, 21, 3, 8, 3, BLACK))
sym("Projekt schließen", box, lambda m: cross(m, 16, 16, 14))
sym("Erstellen abbrechen", lambda m: m.ellipse(3, 3, 29, 29, RED), lambda m: m.rect(8, 13, 24, 19, WHITE, WHITE))
sym("Nächste Meldung", lambda m: lines(m, 4, 6, 3, 14, 6), lambda m: arrow(m, True, 24))
sym("Vorige Meldung", lambda m: lines(m, 4, 6, 3, 14, 6), lambda m: arrow(m, False, 24))
sym("Projektdateien", box, lambda m: page(m, 16, 12, 14, 18))
sym("Projekt öffnen", folder, lambda m: box_small(m))
sym("Projektdatei öffnen", folder, lambda m: page(m, 18, 2, 12, 16))
sym("Neues Projekt", box, lambda m: m.polygon([(24, 1), (26, 5), (30, 5), (27, 8), (29, 12), (24, 9), (20, 12), (21, 8), (18, 5), (22, 5)], YELLOW))
sym("Symbolleiste anpassen", lambda m: m.rect(2, 2, 10, 30, LIGHT), lambda m: [m.rect(3, 3 + i * 7, 9, 9 + i * 7, WHITE) for i in range(4)], lambda m: gear(m, 21, 16))
sym("Tastaturbelegung", keyboard)
sym("Pfade", folder, lambda m: m.line([(6, 21), (13, 21), (13, 14), (20, 14), (20, 21), (27, 21)], DARKBLUE))
sym("Dateitypen", lambda m: page(m, 2, 3), lambda m: page(m, 12, 5))
sym("Tastenübersicht", keyboard, lambda m: magnifier(m, 12, 6))


def box_small(m):
    m.polygon([(16, 20), (23, 16), (30, 20), (23, 24)], 0x40A0E0)
    m.polygon([(16, 20), (23, 24), (23, 31), (16, 27)], 0x2070B0)
    m.polygon([(23, 24), (30, 20), (30, 27), (23, 31)], 0x105080)


def library():
    out = bytearray(b'IFG01#01\0')

    def record(kind, data):
        out.extend(struct.pack('<HH', kind, len(data)))
        out.extend(data)

    record(2, struct.pack('<HHH', len(SYMBOLS), 0, 0))
    table = bytearray()
    for name, _ in SYMBOLS:
        entry = bytearray(93)
        struct.pack_into('<HH', entry, 2, 32, 32)
        encoded = name.encode('cp1252')[:44]
        entry[48:48 + len(encoded)] = encoded
        table.extend(entry)
    record(3, bytes(table))
    for _, draw in SYMBOLS:
        m = Meta()
        draw(m)
        record(5, m.bytes())
    record(0, b'')
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, '..', 'COMMAND.SC'), 'wb') as f:
        f.write(library())


if __name__ == '__main__':
    main()
