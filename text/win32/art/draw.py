#!/usr/bin/env python3
"""Draws the text editor's pictures: the application bitmap 502 (29 x 22, 16 colours), the
document icon 505 (32 x 32) and the text-area mouse pointer 504, with the drawing helpers of
the structogram editor's pictures. Run it after changing a picture; the files it writes are
part of the sources."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
module = importlib.util.spec_from_file_location(
    'struct_art', os.path.join(HERE, '..', '..', '..', 'struct', 'win32', 'art', 'draw.py'))
art = importlib.util.module_from_spec(module)
# The structogram editor's script draws its own pictures when it is run; only its helpers are
# wanted here.
source = open(module.origin).read().replace('\nmain()\n', '\n')
exec(compile(source, module.origin, 'exec'), art.__dict__)
art.HERE = HERE


def page(p, x0, y0, x1, y1):
    """A page of text: lines of different lengths, a keyword in red, a comment in green."""
    p.rect(x0, y0, x1, y1, art.WHITE)
    p.hline(x0, x1, y0, art.BLACK)
    p.hline(x0, x1, y1 - 1, art.BLACK)
    p.vline(x0, y0, y1, art.BLACK)
    p.vline(x1 - 1, y0, y1, art.BLACK)
    lengths = [9, 14, 6, 12, 16, 8, 11, 5]
    y = y0 + 2
    for i, n in enumerate(lengths):
        if y + 1 >= y1 - 1:
            break
        indent = 2 if i % 3 == 0 else 4
        colour = art.RED if i % 4 == 1 else (art.GREEN if i % 4 == 3 else art.BLACK)
        p.hline(x0 + indent, min(x1 - 2, x0 + indent + n), y, colour)
        y += 2 if p.h < 30 else 3


def main():
    bmp = art.Picture(29, 22, art.LIGHT)
    page(bmp, 6, 1, 23, 21)
    art.write_bmp('application.bmp', bmp)

    icon = art.Picture(32, 32, art.WHITE)
    mask = [[not (5 <= x < 27 and 1 <= y < 31) for x in range(32)] for y in range(32)]
    page(icon, 5, 1, 27, 31)
    art.write_icon('document.ico', [(32, 32, 16, art.dib_4bit(icon, mask))])

    ibeam = ['##.##', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..',
             '..#..', '..#..', '..#..', '..#..', '..#..', '##.##']
    ibeam = [' ' * 13 + r.replace('.', ' ') for r in ibeam]
    art.cursor('text.cur', [''] * 8 + ibeam, (15, 15))


main()
