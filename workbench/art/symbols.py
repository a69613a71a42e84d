#!/usr/bin/env python3
"""Draws the symbol library COMMAND.SC of the symbol bars: one vector picture (a Windows
metafile on a 32 x 32 grid, so that it is clear at 16 as well as at 32 pixels) per workbench
command, in the order of the workbench's command table (symbol n belongs to its n-th command),
followed by the pictures of the applications' commands. Writes as well the symbol assignment
files of the applications (struct.SCA, text.SCA: pairs of command number and symbol number,
16 bits each, little-endian), which give their commands these pictures.
Run it after changing a symbol; the files it writes are part of the sources."""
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


# The applications' commands. Their pictures follow the workbench's, so that symbol n stays the
# n-th workbench command; an application's assignment file names them.
WORKBENCH_SYMBOLS = len(SYMBOLS)
PAPER, CONDITION, SELECTED = WHITE, 0xC0FFFF, 0x800000


# Structograms: an outer box on the grid's inner square, the pieces of the kinds inside it.
def ns_box(m, fill=PAPER, pen=BLACK):
    m.rect(3, 3, 29, 29, fill, pen)


def ns_if(m, fill=CONDITION, pen=BLACK):
    ns_box(m, PAPER, pen)
    m.polygon([(3, 3), (29, 3), (29, 13), (3, 13)], fill, pen)
    m.line([(3, 3), (16, 13), (29, 3)], pen)
    m.line([(16, 13), (16, 29)], pen)
    m.rect(5, 15, 14, 18, GREEN, GREEN)   # the branch taken: green, the other red
    m.rect(18, 15, 27, 18, RED, RED)


def ns_switch(m, marked=None):
    ns_box(m)
    m.polygon([(3, 3), (29, 3), (29, 13), (3, 13)], CONDITION)
    m.line([(3, 3), (23, 13), (29, 3)])
    for x in (9, 16, 23):
        m.line([(x, 13), (x, 29)])
    if marked is not None:
        m.rect(marked, 13, marked + 7, 29, 0x80FF80)


def ns_loop(m, test_first=True, ticks=False):
    ns_box(m, CONDITION)
    if test_first:
        m.rect(10, 11, 29, 29, PAPER)
    else:
        m.rect(10, 3, 29, 21, PAPER)
    if ticks:  # counted: marks of a counter in the head
        for x in (13, 18, 23):
            m.rect(x, 5, x + 2, 9, DARKBLUE, DARKBLUE)
    lines(m, 13, 16 if test_first else 8, 3, 12, 4)


def ns_block(m):
    ns_box(m)
    m.line([(3, 12), (29, 12)])
    m.line([(3, 20), (29, 20)])
    m.rect(6, 6, 9, 9, DARKBLUE, DARKBLUE)


def refinement(m, x0=3, y0=3, x1=29, y1=29, fill=PAPER):
    # A refinement box: the dotted bar with the title below it.
    m.rect(x0, y0, x1, y1, fill)
    m.rect(x0, y0, x1, y0 + 5, LIGHT)
    for x in range(x0 + 2, x1 - 1, 4):
        m.rect(x, y0 + 2, x + 2, y0 + 4, BLACK, BLACK)
    lines(m, x0 + 3, y0 + 9, max(1, (y1 - y0 - 10) // 5), x1 - x0 - 7, 5)


def scissors(m, x=0, y=0, k=1.0):
    def p(a, b):
        return (int(x + a * k), int(y + b * k))
    m.polygon([p(8, 2), p(11, 2), p(19, 20), p(16, 21)], GREY)
    m.polygon([p(21, 2), p(24, 2), p(16, 21), p(13, 20)], GREY)
    m.ellipse(*p(5, 19), *p(15, 29), RED)
    m.ellipse(*p(17, 19), *p(27, 29), RED)
    m.ellipse(*p(8, 22), *p(12, 26), WHITE)
    m.ellipse(*p(20, 22), *p(24, 26), WHITE)


def clipboard(m):
    m.rect(4, 5, 27, 30, 0x3070A0)
    m.rect(7, 8, 24, 28, WHITE)
    m.rect(11, 2, 20, 8, LIGHT)


def bent_arrow(m, left=True):
    # A half circle from the right over the top to the left, the head at its end: undo; mirrored
    # for redo.
    pts_out, pts_in = [], []
    for i in range(0, 9):
        a = math.pi * i / 8
        pts_out.append((16 + 12 * math.cos(a), 20 - 12 * math.sin(a)))
        pts_in.append((16 + 6 * math.cos(a), 20 - 6 * math.sin(a)))
    body = pts_out + pts_in[::-1]
    head = [(1, 18), (13, 18), (7, 28)]
    pts = [(round(a), round(b)) for a, b in body]
    if not left:
        pts = [(32 - a, b) for a, b in pts]
        head = [(32 - a, b) for a, b in head]
    m.polygon(pts, BLUE)
    m.polygon(head, BLUE)


def text_lines(m, highlight=None):
    # A page of text; highlight (x0, y0, x1, y1) marks part of it.
    m.rect(3, 3, 29, 29, WHITE)
    if highlight:
        m.rect(*highlight, SELECTED, SELECTED)
    for y in (8, 13, 18, 23):
        m.line([(6, y), (26, y)], BLACK)


def small_a(m, x, y, colour):
    m.ellipse(x, y + 3, x + 7, y + 10, colour, colour)
    m.ellipse(x + 2, y + 5, x + 5, y + 8, WHITE, WHITE)
    m.rect(x + 6, y + 2, x + 8, y + 10, colour, colour)


def arrow_to_bar(m, up=True):
    m.rect(3, 3 if up else 25, 29, 7 if up else 29, DARKBLUE, DARKBLUE)
    if up:
        m.polygon([(12, 29), (20, 29), (20, 19), (26, 19), (16, 9), (6, 19), (12, 19)], GREEN)
    else:
        m.polygon([(12, 3), (20, 3), (20, 13), (26, 13), (16, 23), (6, 13), (12, 13)], GREEN)


def small_arrow(m, x, y, down=True, colour=GREEN):
    if down:
        m.polygon([(x - 3, y), (x + 3, y), (x + 3, y + 6), (x + 7, y + 6), (x, y + 13), (x - 7, y + 6), (x - 3, y + 6)], colour)
    else:
        m.polygon([(x - 3, y + 13), (x + 3, y + 13), (x + 3, y + 7), (x + 7, y + 7), (x, y), (x - 7, y + 7), (x - 3, y + 7)], colour)


def star(m, x, y):
    m.polygon([(x, y - 6), (x + 2, y - 2), (x + 6, y - 2), (x + 3, y + 1), (x + 5, y + 6), (x, y + 3),
               (x - 5, y + 6), (x - 3, y + 1), (x - 6, y - 2), (x - 2, y - 2)], YELLOW)


APP_SYMBOLS = {}


def app_sym(key, name, *steps):
    APP_SYMBOLS[key] = len(SYMBOLS)
    sym(name, *steps)


# The Insert commands of the structogram editor.
app_sym("block", "Block einfügen", ns_block)
app_sym("function", "Funktion einfügen", lambda m: refinement(m))
app_sym("ifdef", "#ifdef einfügen", lambda m: ns_if(m, 0xFFE0C0),
        lambda m: m.rect(0, 19, 13, 31, WHITE),
        lambda m: [m.rect(x, 20, x + 2, 30, DARKBLUE, DARKBLUE) for x in (3, 8)],
        lambda m: [m.rect(1, y, 12, y + 2, DARKBLUE, DARKBLUE) for y in (22, 27)])
app_sym("if", "if einfügen", ns_if)
app_sym("for", "for einfügen", lambda m: ns_loop(m, True, True))
app_sym("do", "do-while einfügen", lambda m: ns_loop(m, False))
app_sym("while", "while einfügen", lambda m: ns_loop(m, True))
app_sym("switch", "switch einfügen", lambda m: ns_switch(m))
app_sym("case", "case einfügen", lambda m: ns_switch(m, 16))
app_sym("break", "break einfügen", lambda m: m.rect(3, 3, 21, 29, PAPER), lambda m: lines(m, 6, 9, 2, 10, 5),
        lambda m: m.polygon([(12, 18), (22, 18), (22, 13), (31, 21), (22, 29), (22, 24), (12, 24)], RED))
app_sym("return", "return einfügen", lambda m: m.rect(11, 3, 29, 29, PAPER),
        lambda m: m.polygon([(29, 8), (29, 14), (11, 14), (11, 9), (1, 17), (11, 25), (11, 20), (29, 20)], DARKBLUE, DARKBLUE))
app_sym("text", "Text einfügen", lambda m: m.rect(3, 7, 29, 25, PAPER), lambda m: lines(m, 6, 12, 3, 20, 4, BLACK))
app_sym("comment", "Kommentar einfügen", lambda m: m.polygon([(3, 7), (29, 7), (29, 25), (12, 25), (6, 30), (7, 25), (3, 25)], 0xC0FFC0),
        lambda m: lines(m, 6, 12, 3, 20, 4, GREEN))
# Editing, in both editors.
app_sym("cut", "Ausschneiden", lambda m: scissors(m))
app_sym("copy", "Kopieren", lambda m: page(m, 3, 2, 16, 20), lambda m: lines(m, 6, 9, 3, 8),
        lambda m: page(m, 13, 10, 16, 20), lambda m: lines(m, 16, 18, 3, 8))
app_sym("paste", "Einfügen", clipboard, lambda m: lines(m, 10, 13, 4, 11, 4, BLACK))
app_sym("paste structures", "Strukturen einfügen", clipboard,
        lambda m: m.polygon([(9, 11), (22, 11), (22, 17), (9, 17)], CONDITION),
        lambda m: m.line([(9, 11), (15, 17), (22, 11)]), lambda m: m.line([(15, 17), (15, 26)]),
        lambda m: m.rect(9, 11, 23, 27, None))
app_sym("undo", "Rückgängig", lambda m: bent_arrow(m, True))
app_sym("redo", "Wiederherstellen", lambda m: bent_arrow(m, False))
app_sym("delete", "Löschen", lambda m: text_lines(m), lambda m: cross(m, 7, 7, 18))
app_sym("case swap", "Groß/Klein", lambda m: letter_a(m, 1, 4), lambda m: small_a(m, 21, 14, BLUE))
app_sym("select word", "Wort markieren", lambda m: text_lines(m, (11, 11, 22, 16)),
        lambda m: m.line([(11, 13), (22, 13)], WHITE))
app_sym("column mode", "Spaltenmodus", lambda m: text_lines(m, (12, 5, 20, 26)))
app_sym("overwrite", "Überschreibmodus", lambda m: text_lines(m), lambda m: m.rect(14, 10, 20, 21, BLACK, BLACK))
app_sym("go to line", "Gehe zu Zeile", lambda m: text_lines(m, (6, 16, 26, 20)),
        lambda m: m.polygon([(0, 14), (6, 18), (0, 22)], GREEN, GREEN))
app_sym("start", "Zum Anfang", lambda m: arrow_to_bar(m, True))
app_sym("end", "Zum Ende", lambda m: arrow_to_bar(m, False))
app_sym("cut row", "Zeile ausschneiden", lambda m: text_lines(m, (4, 11, 28, 15)), lambda m: scissors(m, 12, 14, 0.6))
app_sym("cut word", "Wort ausschneiden", lambda m: text_lines(m, (11, 11, 22, 15)), lambda m: scissors(m, 12, 14, 0.6))
# The structogram editor's structures and refinements.
app_sym("select structure", "Struktur markieren", lambda m: ns_if(m, CONDITION, BLUE),
        lambda m: m.rect(1, 1, 31, 31, None, BLUE), lambda m: m.rect(2, 2, 30, 30, None, BLUE))
app_sym("open refinement", "Verfeinerung öffnen", lambda m: refinement(m, 3, 13, 29, 29), lambda m: small_arrow(m, 16, 0, True))
app_sym("enclosing refinement", "Übergeordnete Verfeinerung", lambda m: refinement(m, 3, 13, 29, 29),
        lambda m: small_arrow(m, 16, 0, False))
app_sym("top level", "Oberste Ebene", lambda m: m.rect(3, 2, 29, 6, DARKBLUE, DARKBLUE),
        lambda m: small_arrow(m, 16, 7, False), lambda m: refinement(m, 3, 20, 29, 30))
app_sym("overview", "Verfeinerungsübersicht", lambda m: m.rect(3, 3, 14, 10, LIGHT),
        lambda m: m.line([(8, 10), (8, 25), (14, 25)]), lambda m: m.line([(8, 16), (14, 16)]),
        lambda m: m.rect(14, 13, 26, 19, WHITE), lambda m: m.rect(14, 22, 26, 28, WHITE))
app_sym("make refinement", "Verfeinerung bilden", lambda m: refinement(m, 3, 8, 25, 29), lambda m: star(m, 25, 7))
app_sym("dissolve refinement", "Verfeinerung auflösen", lambda m: refinement(m, 3, 3, 25, 25), lambda m: cross(m, 17, 17, 13))
app_sym("dissolve structure", "Struktur auflösen", lambda m: ns_if(m), lambda m: cross(m, 17, 17, 13))
app_sym("split text", "Text teilen", lambda m: m.rect(3, 3, 29, 13, PAPER), lambda m: m.rect(3, 19, 29, 29, PAPER),
        lambda m: lines(m, 6, 8, 1, 20), lambda m: lines(m, 6, 24, 1, 20),
        lambda m: m.line([(1, 16), (31, 16)], RED))
app_sym("join texts", "Texte zusammenfügen", lambda m: m.rect(3, 3, 29, 29, PAPER), lambda m: lines(m, 6, 8, 4, 20, 5),
        lambda m: m.polygon([(16, 10), (22, 16), (16, 22), (10, 16)], GREEN))

# The assignment files: for each application, its commands (the numbers of its command table;
# the structogram editor's Insert commands are those of the C language module) and their
# symbols.
ASSIGNMENTS = {
    "struct.SCA": [
        (501, "block"), (503, "function"), (504, "ifdef"), (505, "if"), (506, "for"), (507, "do"),
        (508, "while"), (509, "switch"), (510, "case"), (511, "break"), (512, "return"), (513, "text"),
        (514, "comment"),
        (8, "delete"), (10, "select structure"), (12, "open refinement"), (13, "enclosing refinement"),
        (14, "top level"), (15, "start"), (22, "cut row"), (26, "paste"), (29, "split text"),
        (31, "dissolve structure"), (32, "paste structures"), (33, "make refinement"),
        (34, "dissolve refinement"), (38, "cut"), (39, "copy"), (40, "case swap"), (41, "column mode"),
        (46, "overwrite"), (47, "cut word"), (51, "select word"), (53, "overview"), (55, "join texts"),
        (57, "end"), (60, "undo"), (61, "redo"),
    ],
    "text.SCA": [
        (8, "delete"), (17, "cut row"), (22, "start"), (25, "cut"), (26, "copy"), (27, "case swap"),
        (28, "column mode"), (29, "end"), (33, "overwrite"), (34, "cut word"), (38, "select word"),
        (39, "go to line"), (40, "paste"), (60, "undo"), (61, "redo"),
    ],
}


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
    for name, pairs in ASSIGNMENTS.items():
        with open(os.path.join(here, '..', name), 'wb') as f:
            f.write(b''.join(struct.pack('<HH', command, APP_SYMBOLS[key]) for command, key in pairs))


if __name__ == '__main__':
    main()
