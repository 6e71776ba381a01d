#!/usr/bin/env python3
"""Writes the program's logo: a word in blocky white pixel letters on a transparent ground.

The picture is 227 x 62 pixels, 8-bit RGBA; every pixel is opaque white or fully transparent.
Change WORD (letters from GLYPHS) and run it again:

    tools/make_logo.py resources/logo.png
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 227, 62
WORD = "OSTREVANE"
CELL_W, CELL_H = 4, 8  # one glyph cell in pixels: tall cells make the letters fill the strip
GAP = 1  # cells between letters

# 5 x 7 cells per letter, '#' opaque.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
}
GLYPH_COLS, GLYPH_ROWS = 5, 7


def opaque_mask():
    """The set of (x, y) pixels that are opaque, the word centred in the picture."""
    cols = len(WORD) * GLYPH_COLS + (len(WORD) - 1) * GAP
    word_w, word_h = cols * CELL_W, GLYPH_ROWS * CELL_H
    if word_w > WIDTH or word_h > HEIGHT:
        sys.exit(f"{WORD!r} needs {word_w} x {word_h} pixels; the logo is {WIDTH} x {HEIGHT}")
    left, top = (WIDTH - word_w) // 2, (HEIGHT - word_h) // 2
    mask = set()
    for i, letter in enumerate(WORD):
        glyph = GLYPHS[letter]
        for row, line in enumerate(glyph):
            for col, cell in enumerate(line):
                if cell != "#":
                    continue
                x0 = left + (i * (GLYPH_COLS + GAP) + col) * CELL_W
                y0 = top + row * CELL_H
                mask.update((x, y) for x in range(x0, x0 + CELL_W) for y in range(y0, y0 + CELL_H))
    return mask


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(mask):
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # filter type None
        for x in range(WIDTH):
            rows += b"\xff\xff\xff\xff" if (x, y) in mask else b"\x00\x00\x00\x00"
    ihdr = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    phys = struct.pack(">IIB", 2835, 2835, 1)  # 72 dots per inch, unit metre
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"pHYs", phys) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} <output.png>")
    with open(sys.argv[1], "wb") as out:
        out.write(png_bytes(opaque_mask()))


if __name__ == "__main__":
    main()
