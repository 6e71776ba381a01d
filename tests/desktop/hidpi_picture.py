"""The picture area on scaled displays: each of the picture's pixels becomes a square of whole
device pixels, so every stroke of the logo keeps one width, and nothing of the logo is clipped.
Screenshots of the real program under QT_SCALE_FACTOR; run it under scripts/run_on_xvfb.sh.

Usage: hidpi_picture.py <binary>"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import desktop  # noqa: E402
import waiting  # noqa: E402

# The logo's word in its pixel letters: 9 letters of 5 x 7 cells with a cell between letters,
# each cell 4 x 8 pixels of the picture.
CELL_W, CELL_H = 4, 8
LOGO_W, LOGO_H = (9 * 5 + 8) * CELL_W, 7 * CELL_H
PICTURE = (4, 4, 320, 97)  # Picture1 in the window, border included
SHOTS = 4  # stars move between shots; the logo stays

# Scale factor, and the whole number of device pixels one picture pixel takes there.
CASES = ((1.25, 1), (1.5, 1), (2.0, 2))


def white_in_picture(window_id, scale):
    """Pixels that are white in each of a few pictures, each taken once the stars have moved
    since the one before: the logo, without the stars that fly past it."""
    left, top, width, height = PICTURE
    x0, y0 = int((left + 1) * scale) + 1, int((top + 1) * scale) + 1
    x1, y1 = int((left + width - 1) * scale) - 1, int((top + height - 1) * scale) - 1
    w, h = x1 - x0, y1 - y0
    white, last = None, None

    def moved():
        data = desktop.window_pixels(window_id, x0, y0, w, h)
        return data if data != last else None
    for _ in range(SHOTS):
        last = waiting.wait_until(moved, "the stars moving")
        shot = {(i // 4 % w, i // 4 // w) for i in range(0, len(last), 4)
                if last[i:i + 3] == b"\xff\xff\xff"}
        white = shot if white is None else white & shot
    return white


def settled_logo(window_id, scale):
    """The logo's pixels once it is drawn in full: it builds up over frames, at a random
    opacity each, until two looks in a row find the same white pixels."""
    looks = [white_in_picture(window_id, scale)]

    def settled():
        looks.append(white_in_picture(window_id, scale))
        return looks[-1] if looks[-1] and looks[-1] == looks[-2] else None
    return waiting.wait_until(settled, "the logo drawn in full")


def runs(white, along_x):
    """Lengths of the runs of white pixels along each row (or column)."""
    lengths = []
    for x, y in white:
        before = (x - 1, y) if along_x else (x, y - 1)
        if before in white:
            continue
        n = 1
        while ((x + n, y) if along_x else (x, y + n)) in white:
            n += 1
        lengths.append(n)
    return lengths


def check(binary, scale, factor):
    with desktop.temp_root() as games:
        program = desktop.Program(binary, games, {"QT_SCALE_FACTOR": str(scale)})
        try:
            white = settled_logo(program.window, scale)
        finally:
            # Closing is the window tests' concern; here the screenshots are all that is needed.
            program.kill()
    assert white, "no logo at scale %g" % scale
    xs, ys = [x for x, _ in white], [y for _, y in white]
    size = (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    widths, heights = sorted(set(runs(white, True))), sorted(set(runs(white, False)))
    print("scale %g: logo %d x %d device pixels, stroke widths %s, heights %s" %
          (scale, size[0], size[1], widths, heights))
    assert size == (LOGO_W * factor, LOGO_H * factor), "logo clipped or scaled unevenly"
    # A stroke one cell wide, and every run a whole number of cells.
    assert widths[0] == CELL_W * factor, "narrowest stroke %d wide" % widths[0]
    assert all(w % (CELL_W * factor) == 0 for w in widths), "strokes of unequal widths"
    assert all(h % (CELL_H * factor) == 0 for h in heights), "strokes of unequal heights"


def main():
    binary = sys.argv[1]
    for scale, factor in CASES:
        check(binary, scale, factor)
    print("hidpi: passed")


if __name__ == "__main__":
    main()
