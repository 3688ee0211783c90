#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes Tessamo's pictures: the 21 bead images, the main icon and a preview sheet.

Writes, relative to the source tree's root (the folder above this script):

  resources/beads.png   one horizontal strip of 21 images, 252 x 7, 8-bit RGB; image i
                        at x = 12 * i. Images 0 (white) and 4 (red) are the
                        reference pixel tables below; the other 19 are shaded from the red
                        image and their own key colours (see `shade_bead`).
  resources/beads@2x.png, resources/beads@3x.png
                        the same 21 beads drawn with 2 x 2 and 3 x 3 pixels for each
                        pixel of the small ones (24 x 14 and 36 x 21 each), for scaled
                        displays: the same shading, finer (see `shade_bead`).
  resources/tessamo.png the main icon "MAINICON": 32 x 32, 16 colours (4-bit indexed).
  resources/tessamo.ico the same icon as a Windows icon file, for the Windows program's
                        resources.
  docs/beads.png        a preview for people: every bead enlarged, beads edge to edge
                        as the grids draw them, the icon enlarged.
  docs/bead-scales.png  the red bead as drawn at 1x, 2x and 3x, each enlarged to the same
                        size, with the three at their true size below.

The bead strips are stored uncompressed (zlib level 0), the other pictures compressed.
Every bead is checked against the shading rules; a bead that breaks one stops the
script with a message and writes nothing. Standard library only: PNGs are written with
zlib and struct.

Usage: python3 scripts/make_beads.py [--root DIR]
"""

import argparse
import os
import struct
import sys
import zlib

BEAD_W, BEAD_H = 12, 7  # BeadWidth, BeadHeight (core/PatternTypes.h)
SCALES = (1, 2, 3)  # beads.png, beads@2x.png, beads@3x.png

# --------------------------------------------------------------------------------------
# The bead table: name, highlight at (3, 2), body at (7, 3),
# shadow at (10, 4). Index = 3 * family + shade. core/BeadTable.cpp holds the same.
BEADS = [
    ("white", 0xf9f9fe, 0xe0e0e7, 0x919196),
    ("grey", 0xd6d6d6, 0x6b6b73, 0x292931),
    ("black", 0xffffff, 0x19191e, 0x0d0d0a),
    ("light red", 0xffffff, 0xff9694, 0xff7178),
    ("red", 0xdda198, 0xfa2523, 0xa00007),
    ("dark red", 0xce7b7b, 0x8c0808, 0x6b0000),
    ("light orange", 0xffffde, 0xffd663, 0xde9442),
    ("orange", 0xdebe9f, 0xfa9225, 0xa05107),
    ("brown", 0xcead8c, 0xa54200, 0x5a0800),
    ("pale yellow", 0xffffef, 0xefefb5, 0xc6c684),
    ("yellow", 0xffffff, 0xfaf706, 0xebe000),
    ("olive", 0xcece4a, 0x7b6b00, 0x4a3900),
    ("green", 0xffffff, 0x57aa47, 0x3f893f),
    ("dark green", 0xc6e7c6, 0x186b08, 0x004a00),
    ("deep green", 0x7b947b, 0x002900, 0x001000),
    ("blue", 0xa0b3d8, 0x2e6cfe, 0x0a39a4),
    ("dark blue", 0x9ca5f7, 0x1839c6, 0x00007b),
    ("navy", 0x848cc6, 0x001052, 0x000042),
    ("light magenta", 0xfff1ff, 0xff85ff, 0xff3ef6),
    ("purple", 0xb781bf, 0xcc16d3, 0x7c0085),
    ("violet", 0x9c8cff, 0x7b10ff, 0x4200d6),
]
HIGHLIGHT_PX, BODY_PX, SHADOW_PX = (3, 2), (7, 3), (10, 4)

# The reference pictures of white and red, row by row (y = 0 .. 6), x = 0 .. 11.
WHITE = [
    (0x000007, 0x000007, 0x19191e, 0x7a7a7d, 0xb8b8bf, 0xd0d0d7, 0xc9c9ce, 0x919196, 0x59595e, 0x19191e, 0x000007, 0x000007),
    (0x3f3a3d, 0xb0b0b7, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xe0e0e7, 0xd8d8df, 0xc0c0c7, 0xa0a0a7, 0x68686f, 0x000007),
    (0xc0c0c7, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xe8e8ef, 0xd0d0d7, 0xb8b8bf, 0x919196, 0x828285),
    (0xd8d8df, 0xe8e8ef, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xe8e8ef, 0xe0e0e7, 0xd0d0d7, 0xb0b0b7, 0x99999e, 0x89898e),
    (0xc9c9ce, 0xe0e0e7, 0xe8e8ef, 0xf0f0f7, 0xf0f0f7, 0xe8e8ef, 0xe0e0e7, 0xd8d8df, 0xc9c9ce, 0xb0b0b7, 0x919196, 0x828285),
    (0x7a7a7d, 0xb8b8bf, 0xc9c9ce, 0xc9c9ce, 0xd0d0d7, 0xc9c9ce, 0xc9c9ce, 0xb0b0b7, 0xa9a9ae, 0x919196, 0x828285, 0x7a7a7d),
    (0x0a0007, 0x59595e, 0x7a7a7d, 0x919196, 0x919196, 0x919196, 0x89898e, 0x89898e, 0x828285, 0x707077, 0x444443, 0x0a0007),
]
RED = [
    (0x000000, 0x000000, 0x000000, 0x5f1415, 0xbd1e19, 0xf0181f, 0xed090f, 0xa70107, 0x460007, 0x000000, 0x000000, 0x000000),
    (0x180502, 0xa13730, 0xe16b6d, 0xe77574, 0xe96d6c, 0xef5454, 0xf63632, 0xfd1513, 0xe80502, 0xb20007, 0x610007, 0x000000),
    (0xbe3136, 0xea6662, 0xe28b8d, 0xdda198, 0xe09197, 0xe77572, 0xef5454, 0xf73236, 0xfe1215, 0xdb0405, 0xa90007, 0x890007),
    (0xf81e1b, 0xf43c3c, 0xed5d5b, 0xea6662, 0xeb6463, 0xef5454, 0xf43c3c, 0xfa2523, 0xfe1215, 0xd90305, 0xaa0007, 0x8e0007),
    (0xf30e0a, 0xf82a2e, 0xf43c3c, 0xf34444, 0xf34344, 0xf43c3b, 0xf92622, 0xfd1513, 0xf3080f, 0xc80006, 0xa00007, 0x880007),
    (0x810007, 0xd20206, 0xec0601, 0xfa0d0a, 0xfb0d0a, 0xfa0d0a, 0xef080f, 0xd90305, 0xba0006, 0x9e0007, 0x820007, 0x720007),
    (0x080007, 0x410007, 0x7e0007, 0x970007, 0xa00007, 0x9f0007, 0x990007, 0x8f0007, 0x810007, 0x690007, 0x340007, 0x0b0007),
]
GIVEN = {0: WHITE, 4: RED}

CORNERS = [(0, 0), (10, 0), (11, 0), (11, 1), (0, 6), (11, 6)]
NEAR_BLACK = 21  # no channel of a corner pixel above this


def rgb(c):
    return ((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff)


def hexc(c):
    return "%02x%02x%02x" % c


# --------------------------------------------------------------------------------------
# Shading: every bead is the red bead's picture, re-coloured through its key colours.
#
# A bead's key colours span a polyline in RGB space, black (t = 0) -> shadow (1) ->
# body (2) -> highlight (3). Each pixel of the red template is projected onto the red
# bead's own polyline, which gives it a level t in [0, 3]; a new bead's pixel is its own
# polyline evaluated at that t. The key pixels get t = 1, 2, 3 exactly, so they show
# the key colours exactly.
#
# The larger beads (scale s = 2, 3) are shaded from the same levels: the 12 x 7 table of
# levels is resampled bilinearly between pixel centres to 12s x 7s (the outermost pixels
# of the large bead on the outermost of the small one), and each pixel is
# the bead's polyline at its level, so the shading runs smoothly where the small bead
# steps from pixel to pixel. The pixel at the centre of each key pixel's s x s block gets
# the key level exactly. The two reference beads are shaded from the levels of their own
# tables.


def _polyline(keys):
    hi, body, shadow = (rgb(k) for k in keys)
    return [(0, 0, 0), shadow, body, hi]


def _project(p, line):
    """Level t in [0, 3] of the point on `line` nearest to colour `p`."""
    best = None
    for k in range(3):
        a, b = line[k], line[k + 1]
        d = [b[i] - a[i] for i in range(3)]
        dd = sum(x * x for x in d)
        u = 0.0 if dd == 0 else sum((p[i] - a[i]) * d[i] for i in range(3)) / dd
        u = min(1.0, max(0.0, u))
        q = [a[i] + u * d[i] for i in range(3)]
        dist = sum((p[i] - q[i]) ** 2 for i in range(3))
        if best is None or dist < best[0] - 1e-9:
            best = (dist, k + u)
    return best[1]


def _evaluate(t, line):
    k = min(2, int(t))
    u = t - k
    a, b = line[k], line[k + 1]
    return tuple(int(round(a[i] + u * (b[i] - a[i]))) for i in range(3))


def key_pixel(p, scale):
    """Where key pixel p of the small bead lies in a bead drawn at `scale`."""
    return (p[0] * scale + scale // 2, p[1] * scale + scale // 2)


def table_levels(index, table):
    """A bead's pixel table as a 7 x 12 table of levels t on its own polyline."""
    line = _polyline(BEADS[index][1:])
    levels = [[_project(rgb(table[y][x]), line) for x in range(BEAD_W)] for y in range(BEAD_H)]
    for (x, y), t in ((SHADOW_PX, 1.0), (BODY_PX, 2.0), (HIGHLIGHT_PX, 3.0)):
        levels[y][x] = t
    return levels


def template_levels():
    """The red template as a 7 x 12 table of levels t."""
    return table_levels(4, RED)


def scaled_levels(levels, scale):
    """`levels` resampled to 12s x 7s: bilinear between pixel centres, the outermost
    pixels on the outermost centres (so that no two rows or columns come out alike),
    the key pixels' levels exact."""
    if scale == 1:
        return levels

    def sample(x, y):
        u = x * (BEAD_W - 1) / (BEAD_W * scale - 1)
        v = y * (BEAD_H - 1) / (BEAD_H * scale - 1)
        x0, y0 = min(int(u), BEAD_W - 2), min(int(v), BEAD_H - 2)
        fx, fy = u - x0, v - y0
        top = levels[y0][x0] * (1 - fx) + levels[y0][x0 + 1] * fx
        bottom = levels[y0 + 1][x0] * (1 - fx) + levels[y0 + 1][x0 + 1] * fx
        return top * (1 - fy) + bottom * fy

    out = [[sample(x, y) for x in range(BEAD_W * scale)] for y in range(BEAD_H * scale)]
    for p, t in ((SHADOW_PX, 1.0), (BODY_PX, 2.0), (HIGHLIGHT_PX, 3.0)):
        kx, ky = key_pixel(p, scale)
        out[ky][kx] = t
    return out


def shade_bead(index, levels, scale=1):
    """Bead `index` at `scale`; `levels` is the red template (template_levels())."""
    if index in GIVEN:
        if scale == 1:
            return [[rgb(c) for c in row] for row in GIVEN[index]]
        levels = table_levels(index, GIVEN[index])
    line = _polyline(BEADS[index][1:])
    return [[_evaluate(t, line) for t in row] for row in scaled_levels(levels, scale)]


# --------------------------------------------------------------------------------------
# The rules every bead keeps.


def check_bead(index, img, scale=1):
    """The shading rules, for a bead drawn with scale x scale pixels per pixel of the
    small one: its key colours at their key pixels; the brightest pixel in the block of
    (3, 2) or (4, 2); the right column and the bottom row darker than the body; each
    corner pixel's block near-black at its outermost pixel (the small bead's corner)."""
    name, hi, body, shadow = BEADS[index]
    errors = []
    w, h = BEAD_W * scale, BEAD_H * scale

    def px(p):
        return img[p[1]][p[0]]

    if len(img) != h or any(len(r) != w for r in img):
        return ["size is not %d x %d" % (w, h)]
    for p, want, what in ((HIGHLIGHT_PX, hi, "highlight"), (BODY_PX, body, "body"), (SHADOW_PX, shadow, "shadow")):
        k = key_pixel(p, scale)
        if px(k) != rgb(want):
            errors.append("%s at %s is %s, not %s" % (what, k, hexc(px(k)), hexc(rgb(want))))
    for x, y in CORNERS:
        p = (x * scale + (scale - 1 if x >= BEAD_W // 2 else 0), y * scale + (scale - 1 if y >= BEAD_H // 2 else 0))
        if max(px(p)) > NEAR_BLACK:
            errors.append("corner %s is %s, not near-black" % (p, hexc(px(p))))
    brightest = max(sum(c) for r in img for c in r)
    in_blocks = [img[y][x] for bx in (3, 4) for y in range(2 * scale, 3 * scale)
                 for x in range(bx * scale, (bx + 1) * scale)]
    if max(sum(c) for c in in_blocks) != brightest:
        errors.append("the brightest pixel (sum %d) is not in the block of (3, 2) or (4, 2)" % brightest)
    body_sum = sum(rgb(body))
    edge = [(w - 1, y) for y in range(h)] + [(x, h - 1) for x in range(w)]
    for p in edge:
        if sum(px(p)) >= body_sum:
            errors.append("edge pixel %s %s is not darker than the body %s" % (p, hexc(px(p)), hexc(rgb(body))))
    if index in GIVEN and scale == 1:
        want = [[rgb(c) for c in row] for row in GIVEN[index]]
        if img != want:
            errors.append("differs from its reference table")
    return ["bead %d (%s) at %dx: %s" % (index, name, scale, e) for e in errors]


def check_key_tables():
    """The given tables must show their own row of the key table."""
    errors = []
    for index, table in GIVEN.items():
        _, hi, body, shadow = BEADS[index]
        for (x, y), want in ((HIGHLIGHT_PX, hi), (BODY_PX, body), (SHADOW_PX, shadow)):
            if table[y][x] != want:
                errors.append("table %d: (%d, %d) is %06x, key table says %06x" % (index, x, y, table[y][x], want))
    return errors


# --------------------------------------------------------------------------------------
# PNG writing.


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)


def _png(width, height, bit_depth, colour_type, raw_rows, extra_chunks=(), level=9):
    raw = b"".join(b"\x00" + row for row in raw_rows)  # filter type 0 on every row
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    out = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
    for kind, data in extra_chunks:
        out += _chunk(kind, data)
    return out + _chunk(b"IDAT", zlib.compress(raw, level)) + _chunk(b"IEND", b"")


def png_rgb(pixels, level=9):
    """pixels: rows of (r, g, b). 8-bit RGB, no alpha; compressed at zlib `level`."""
    h, w = len(pixels), len(pixels[0])
    rows = [bytes(v for c in row for v in c) for row in pixels]
    return _png(w, h, 8, 2, rows, level=level)


def png_indexed4(indices, palette, transparent=()):
    """indices: rows of palette indices (0..15); palette: up to 16 (r, g, b).
    4-bit indexed colour; entries in `transparent` get alpha 0 through tRNS."""
    assert len(palette) <= 16
    h, w = len(indices), len(indices[0])
    rows = []
    for row in indices:
        padded = list(row) + [0] * (w % 2)
        rows.append(bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2)))
    chunks = [(b"PLTE", bytes(v for c in palette for v in c))]
    if transparent:
        last = max(transparent)
        chunks.append((b"tRNS", bytes(0 if i in transparent else 255 for i in range(last + 1))))
    return _png(w, h, 4, 3, rows, chunks)


def ico_indexed4(indices, palette, transparent=()):
    """The same picture as a Windows icon file: one 4-bit image (16 colours) in the
    icon's own bitmap form, rows bottom-up, then the 1-bit mask of transparent
    pixels; a transparent pixel's colour is index 0, as the mask expects."""
    assert len(palette) <= 16
    h, w = len(indices), len(indices[0])
    assert w % 8 == 0
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + bytes(4 * (16 - len(palette)))
    xor, mask = b"", b""
    for row in reversed(indices):
        shown = [0 if i in transparent else i for i in row]
        xor += bytes((shown[x] << 4) | shown[x + 1] for x in range(0, w, 2))
        bits = [1 if i in transparent else 0 for i in row]
        line = bytes(sum(bits[x + k] << (7 - k) for k in range(8)) for x in range(0, w, 8))
        mask += line + bytes(-len(line) % 4)  # each mask row fills whole 32-bit words
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + colours + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + image


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --------------------------------------------------------------------------------------
# The main icon: 32 x 32, 16 colours (one of them transparent). A small piece of loom
# work: three columns of glass beads, four rows stacked edge to edge, in diagonals of
# red, yellow, blue and green, with the warp threads showing between the columns.

ICON_SIZE = 32

# One bead of the icon, 10 x 7: k outline, w white gleam, l light, b body, d dark;
# '.' lets the background show.
ICON_BEAD = [
    "..kkkkkk..",
    ".kllllbbk.",
    "klwwlbbbdk",
    "klwlbbbbdk",
    "kbbbbbbddk",
    ".kbbbbddk.",
    "..kkkkkk..",
]
# Bead colours of the icon: light, body, dark. With transparent, outline, thread and
# white that makes 16 palette entries.
ICON_COLOURS = {
    "R": (0xff8a80, 0xe8231f, 0x8c0808),
    "Y": (0xfff4a0, 0xf2d40c, 0xa07800),
    "B": (0x8fb0ff, 0x2e6cfe, 0x0a2a8a),
    "G": (0xa8e89a, 0x3c9c2c, 0x105010),
}
ICON_PATTERN = ["RYB", "YBG", "BGR", "GRY"]
ICON_THREAD = 0xd8c8a0
ICON_OUTLINE = 0x181820


def make_icon():
    """Returns (rows of palette indices, palette, transparent indices)."""
    palette = [(0, 0, 0), rgb(ICON_OUTLINE), rgb(ICON_THREAD), (0xff, 0xff, 0xff)]
    index_of = {}
    for key, shades in ICON_COLOURS.items():
        for part, c in zip("lbd", shades):
            index_of[(key, part)] = len(palette)
            palette.append(rgb(c))
    assert len(palette) <= 16
    img = [[0] * ICON_SIZE for _ in range(ICON_SIZE)]
    bead_w, bead_h = len(ICON_BEAD[0]), len(ICON_BEAD)
    xs = [0, 11, 22]
    y0 = 2
    for tx in (10, 21):  # warp threads between the bead columns
        for y in range(ICON_SIZE):
            img[y][tx] = 2
    for r, row in enumerate(ICON_PATTERN):
        for c, key in enumerate(row):
            for y in range(bead_h):
                for x in range(bead_w):
                    ch = ICON_BEAD[y][x]
                    if ch == ".":
                        continue
                    v = {"k": 1, "w": 3}.get(ch) or index_of[(key, ch)]
                    img[y0 + r * bead_h + y][xs[c] + x] = v
    return img, palette, (0,)


# --------------------------------------------------------------------------------------
# The preview sheet.


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def blit(self, img, x0, y0, scale=1):
        for y, row in enumerate(img):
            for x, c in enumerate(row):
                for dy in range(scale):
                    line = self.px[y0 + y * scale + dy]
                    for dx in range(scale):
                        line[x0 + x * scale + dx] = c

    def fill(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.px[y][x] = c


def preview(beads, icon_rgb):
    bg = (0xf0, 0xf0, 0xf0)  # the window's button face
    big, gap, margin = 12, 16, 16
    cell_w, cell_h = BEAD_W * big, BEAD_H * big
    # Block 1: 7 families across, 3 shades down, each bead 12x enlarged.
    block1_w = 7 * cell_w + 6 * gap
    block1_h = 3 * cell_h + 2 * gap
    # Block 2: all 21 beads edge to edge (as the palette grid draws them), then a patch of
    # the pattern grid (every bead in rows, edge to edge), at 1:1 and scaled 4x.
    strip_scale = 4
    patch = [[(c + r * 5) % 21 for c in range(21)] for r in range(4)]
    patch_w, patch_h = 21 * BEAD_W, 4 * BEAD_H
    block2_w = patch_w * strip_scale
    # Block 3: the icon at 1:1 and 8x.
    icon_scale = 8
    width = margin * 2 + max(block1_w, block2_w, patch_w + gap + ICON_SIZE * icon_scale)
    y_strip = margin + block1_h + 2 * gap
    y_patch = y_strip + BEAD_H * strip_scale + gap
    y_small = y_patch + patch_h * strip_scale + 2 * gap
    height = y_small + max(patch_h + gap + BEAD_H, ICON_SIZE * icon_scale) + margin
    cv = Canvas(width, height, bg)
    for i, img in enumerate(beads):
        fam, shade = divmod(i, 3)
        cv.blit(img, margin + fam * (cell_w + gap), margin + shade * (cell_h + gap), big)
    palette_row = [[beads[i][y][x] for i in range(21) for x in range(BEAD_W)] for y in range(BEAD_H)]
    cv.blit(palette_row, margin, y_strip, strip_scale)
    patch_img = [[beads[patch[r][c]][y][x] for c in range(21) for x in range(BEAD_W)]
                 for r in range(4) for y in range(BEAD_H)]
    cv.blit(patch_img, margin, y_patch, strip_scale)
    # 1:1 samples: the patch, and a row of white beads as a new pattern shows them.
    cv.blit(patch_img, margin, y_small)
    whites = [[beads[0][y][x] for _ in range(21) for x in range(BEAD_W)] for y in range(BEAD_H)]
    cv.blit(whites, margin, y_small + patch_h + gap)
    ix = margin + patch_w + gap
    cv.blit(icon_rgb, ix, y_small)
    cv.blit(icon_rgb, ix + ICON_SIZE + gap, y_small, icon_scale)
    return cv.px


def strip(imgs):
    """The images side by side in one row."""
    return [[img[y][x] for img in imgs for x in range(len(img[0]))] for y in range(len(imgs[0]))]


def scales_sheet(imgs):
    """One bead as drawn at 1x, 2x, 3x (imgs in that order): each enlarged to the same
    size, 144 x 84, so that its pixels show, and below them the three at true size."""
    bg = (0xf0, 0xf0, 0xf0)
    big, gap, margin = 12, 16, 16
    w, h = BEAD_W * big, BEAD_H * big
    width = margin * 2 + len(imgs) * w + (len(imgs) - 1) * gap
    height = margin * 2 + h + gap + BEAD_H * len(imgs)
    cv = Canvas(width, height, bg)
    for k, img in enumerate(imgs):
        x = margin + k * (w + gap)
        cv.blit(img, x, margin, big // (k + 1))
        cv.blit(img, x, margin + h + gap)
    return cv.px


# --------------------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                    help="source tree to write into (default: the one holding this script)")
    args = ap.parse_args()

    errors = check_key_tables()
    levels = template_levels()
    sets = {scale: [shade_bead(i, levels, scale) for i in range(len(BEADS))] for scale in SCALES}
    for scale, imgs in sets.items():
        for i, img in enumerate(imgs):
            errors += check_bead(i, img, scale)
    if errors:
        print("make_beads.py: the bead images break the shading rules:", file=sys.stderr)
        for e in errors:
            print("  " + e, file=sys.stderr)
        return 1

    beads = sets[1]
    icon_idx, icon_pal, icon_transparent = make_icon()
    icon_rgb = [[(0xf0, 0xf0, 0xf0) if i in icon_transparent else icon_pal[i] for i in row] for row in icon_idx]

    # The strips are stored without compression: the program reads all three at every
    # start, and inflating them cost more than everything else in reading them.
    for scale, imgs in sets.items():
        name = "beads.png" if scale == 1 else "beads@%dx.png" % scale
        write(os.path.join(args.root, "resources", name), png_rgb(strip(imgs), level=0))
    write(os.path.join(args.root, "resources", "tessamo.png"), png_indexed4(icon_idx, icon_pal, icon_transparent))
    write(os.path.join(args.root, "resources", "tessamo.ico"), ico_indexed4(icon_idx, icon_pal, icon_transparent))
    write(os.path.join(args.root, "docs", "beads.png"), png_rgb(preview(beads, icon_rgb)))
    write(os.path.join(args.root, "docs", "bead-scales.png"), png_rgb(scales_sheet([sets[s][4] for s in SCALES])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
