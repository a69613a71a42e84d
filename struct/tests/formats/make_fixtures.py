#!/usr/bin/env python3
"""Writes the fixture files of the two older structogram formats, byte by byte from their
layouts: sample_a.stg (format A) and sample_b.stg (format B). Texts are in the OEM character
set (code page 437). Run it in this folder; the files are committed, the tests read them."""
import struct


def format_a(records):
    """records: (kind, text, children, has_next) in preorder, nested."""
    head = b"Velmarin test fixture, format A".ljust(168, b" ") + b"\n"
    head += b"structogram file\n"
    head += b"".join(b"header line %d\n" % k for k in range(3, 15))
    assert head[169:185] == b"structogram file" and head.count(b"\n") == 14
    out = bytearray(head)

    def emit(lst):
        for i, (kind, text, children) in enumerate(lst):
            link = (1 if children else 0) | (2 if i + 1 < len(lst) else 0)
            out.extend(kind.encode() + bytes([link]) + b"%5d" % len(text) + text)
            if children:
                emit(children)

    emit(records)
    return bytes(out)


def format_b(records, chunk=255):
    """records: (kind, flags, text, children, extra) nested; extra adds both skipped lists."""
    head = b"2".ljust(18, b" ") + b"structogram\n" + b"Velmarin test fixture, format B\n"
    head += b"N\x00"
    texts, recs = [], bytearray()

    def emit(lst):
        for i, (kind, flags, text, children, extra) in enumerate(lst):
            link = ord("0") + ((1 if children else 0) | (2 if i + 1 < len(lst) else 0))
            if extra:
                flags |= 0x10 | 0x40
            recs.extend(kind.encode() + bytes([flags, link]) + struct.pack("<HH", 7, len(text)))
            if text:
                number = 1 + sum(len(t) for t in texts)
                pieces = [text[k:k + chunk] for k in range(0, len(text), chunk)]
                texts.append(pieces)
                recs.extend(struct.pack("<H", number))
            if extra:
                recs.extend(struct.pack("<H", 3) + b"abc" + b"xy" + b"1")  # first list, more
                recs.extend(struct.pack("<H", 1) + b"d" + b"xy" + b"0")
                recs.extend(b"zz" + struct.pack("<H", 49))  # second list, more
                recs.extend(b"zz" + struct.pack("<H", 0))
            if children:
                emit(children)

    emit(records)
    chunks = bytearray()
    count = 0
    for pieces in texts:
        for k, p in enumerate(pieces):
            chunks.extend(struct.pack("<HB", 1 if k + 1 < len(pieces) else 0, len(p)) + p)
            count += 1
    data = b"\x00\x00\x00\x00" + struct.pack("<H", count + 1) + chunks + recs
    out = head + data
    return out + b"\x00" * max(0, 150 - len(out))


# Format A: an if with three children (then: the first; else: the rest), a dissolved sequence
# followed by further elements, an if on a conditional-compilation line, a switch whose first
# child is a sequence (its cases), loops, a block and a refinement; umlauts in OEM.
A = [
    ("F", b"int main(void)", [
        ("T", b"int x = 0;", []),
        ("I", b"if (x > 0)", [("T", b"x--;", []), ("T", b"x++;", []), ("T", b"x = 2;", [])]),
        ("S", b"", [("T", b"a();", []), ("T", b"b();", [])]),
        ("T", b"c();", []),
        ("I", b"#ifdef DEBUG", [("T", b"trace();", []), ("T", b"quiet();", [])]),
        ("C", b"switch (x)", [
            ("S", b"", [("F", b"case 1:", [("T", b"one();", []), ("T", b"break;", [])])]),
            ("T", b"other();", []),
        ]),
        ("L", b"while (x < 10)", [("T", b"x++;", [])]),
        ("U", b"while (x);", [("T", b"x--;", [])]),
        ("A", b"Gr\x94\xe1e pr\x81fen", [("T", b"/* \x84\x94\x81 \x8e\x99\x9a */", [])]),
        ("T", b"return x;", []),
    ]),
]

# Format B: a branch pair P, a refinement title and a comment (text elements with flags), a
# text of three chunks, extra lists on some records, an if on a conditional line.
long_text = b"".join(b"line %03d;\n" % k for k in range(60))  # 600 bytes, three chunks
B = [
    ("F", 0, b"void f(void)", [
        ("T", 0x04, b"Kommentar \x84", [], False),
        ("I", 0, b"if (a)", [
            ("P", 0, b"", [("T", 0, b"yes();", [], True)], False),
            ("T", 0, b"no();", [], False),
        ], True),
        ("T", 0x01, b"Verfeinerung", [("T", 0, long_text, [], False)], False),
        ("I", 0, b"#if X", [
            ("P", 0, b"", [("T", 0, b"x();", [], False)], False),
            ("T", 0, b"", [], False),
        ], False),
        ("L", 0, b"for (;;)", [("T", 0, b"break;", [], False)], False),
    ], False),
]

if __name__ == "__main__":
    with open("sample_a.stg", "wb") as f:
        f.write(format_a(A))
    with open("sample_b.stg", "wb") as f:
        f.write(format_b(B))
