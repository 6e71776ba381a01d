#!/usr/bin/env python3
"""Writes the program's icon: the logo's pixel letters "OV" in white on the black of the
starfield strip, in a grey frame, as PNGs in the sizes desktops ask for and as an SVG, and as
the Windows icon file the executable and its setup program carry.

Usage: tools/make_icon.py [output folder]   (default: resources/icons beside this folder)

The letters come from the logo's glyphs (make_logo.py), so a change there shows here once this
is run again. Every size is drawn on its own pixel grid, whole pixels only, so the small icons
stay sharp. Standard library only; the output is the same on every run. Commit what it writes.
"""
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_logo import GAP, GLYPH_COLS, GLYPH_ROWS, GLYPHS, chunk  # noqa: E402

APP_ID = "org.ostrevane.LanguageSelector"
WORD = "OV"
SIZES = (16, 24, 32, 48, 64, 128, 256)
SVG_UNITS = 256  # the SVG is drawn on the 256 grid
# The Windows icon's images: the sizes Explorer, the taskbar and the title bar use; the shell
# scales the 256 one for the sizes between.
ICO_NAME = "ostrevane-language.ico"
ICO_SIZES = (16, 24, 32, 48, 64, 256)

BLACK = (0, 0, 0, 255)
FRAME = (128, 128, 128, 255)
WHITE = (255, 255, 255, 255)
STAR = (200, 200, 230, 255)
# Where a few stars sit, as fractions of the icon; only icons of 32 pixels and up have room.
STARS = ((0.16, 0.13), (0.80, 0.11), (0.88, 0.86), (0.12, 0.85), (0.55, 0.90), (0.42, 0.08))


def layout(size):
    """The icon's geometry on a size x size grid: frame width (0: none), corner radius, the
    letters' left and top, and one glyph cell's width and height, all whole pixels."""
    # Below 32 pixels a frame would crowd the letters.
    frame = max(1, size // 32) if size >= 32 else 0
    margin = frame + max(1, size // 16)
    radius = size // 8
    cols = len(WORD) * GLYPH_COLS + (len(WORD) - 1) * GAP
    cell_w = (size - 2 * margin) // cols
    # Tall cells like the logo's, as far as the square allows.
    cell_h = min(2 * cell_w, (size - 2 * margin) // GLYPH_ROWS)
    left = (size - cols * cell_w) // 2
    top = (size - GLYPH_ROWS * cell_h) // 2
    return frame, radius, left, top, cell_w, cell_h


def letter_cells(size):
    """The rectangles (x, y, w, h) of the letters' opaque cells."""
    _, _, left, top, cell_w, cell_h = layout(size)
    cells = []
    for i, letter in enumerate(WORD):
        for row, line in enumerate(GLYPHS[letter]):
            for col, cell in enumerate(line):
                if cell == "#":
                    x = left + (i * (GLYPH_COLS + GAP) + col) * cell_w
                    cells.append((x, top + row * cell_h, cell_w, cell_h))
    return cells


def star_cells(size):
    if size < 32:
        return []
    side = max(1, size // 32)
    return [(int(fx * size), int(fy * size), side, side) for fx, fy in STARS]


def in_rounded_square(x, y, size, radius):
    """Whether the point (x, y) lies in the size x size square with rounded corners."""
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def pixels(size):
    """The icon as rows of RGBA tuples; outside the rounded square it is transparent."""
    frame, radius, *_ = layout(size)
    inner = radius - frame
    grid = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            if not in_rounded_square(px, py, size, radius):
                row.append((0, 0, 0, 0))
            elif in_rounded_square(px - frame, py - frame, size - 2 * frame, inner):
                row.append(BLACK)
            else:
                row.append(FRAME)
        grid.append(row)
    for x0, y0, w, h in star_cells(size):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                if grid[y][x] == BLACK:
                    grid[y][x] = STAR
    for x0, y0, w, h in letter_cells(size):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                grid[y][x] = WHITE
    return grid


def png_bytes(grid):
    height, width = len(grid), len(grid[0])
    rows = bytearray()
    for row in grid:
        rows.append(0)  # filter type None
        for pixel in row:
            rows += bytes(pixel)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def dib_bytes(grid):
    """An icon image the classic way: a 32-bit BGRA bitmap, bottom-up, of twice the height for
    the AND mask that follows it (set where the icon is transparent), rows of whole words."""
    height, width = len(grid), len(grid[0])
    mask_stride = (width + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         height * (4 * width + mask_stride), 0, 0, 0, 0)
    colours = bytearray()
    mask = bytearray()
    for row in reversed(grid):
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            colours += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colours + mask


def ico_bytes():
    """The Windows icon file: a directory, then each image; the small ones as bitmaps, which
    every Windows reads, the 256 one as a PNG, as Windows wants that size stored."""
    images = [png_bytes(pixels(size)) if size >= 256 else dib_bytes(pixels(size))
              for size in ICO_SIZES]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip(ICO_SIZES, images):
        # A width or height of 256 is stored as 0.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                                 offset)
        offset += len(image)
    return directory + b"".join(images)


def colour(rgba):
    return "#%02x%02x%02x" % rgba[:3]


def svg_text():
    size = SVG_UNITS
    frame, radius, *_ = layout(size)
    half = frame / 2
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
        f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">',
        f'  <rect x="{half:g}" y="{half:g}" width="{size - frame:g}" height="{size - frame:g}" '
        f'rx="{radius - half:g}" fill="{colour(BLACK)}" stroke="{colour(FRAME)}" '
        f'stroke-width="{frame}"/>',
    ]
    for fill, cells in ((STAR, star_cells(size)), (WHITE, letter_cells(size))):
        lines.append(f'  <g fill="{colour(fill)}">')
        lines += [f'    <rect x="{x}" y="{y}" width="{w}" height="{h}"/>' for x, y, w, h in cells]
        lines.append("  </g>")
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) > 2:
        sys.exit(f"usage: {sys.argv[0]} [output folder]")
    default = Path(__file__).resolve().parent.parent / "resources" / "icons"
    out = Path(sys.argv[1]) if len(sys.argv) == 2 else default
    for size in SIZES:
        path = out / "hicolor" / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png_bytes(pixels(size)))
    path = out / "hicolor" / "scalable" / "apps" / f"{APP_ID}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(svg_text())
    (out / ICO_NAME).write_bytes(ico_bytes())


if __name__ == "__main__":
    main()
