#!/usr/bin/env python3
"""Draws the Halloween pictures of the event-themed sprite table (data/Localize Sprite/Halloween): a pumpkin,
a ghost and a moon, in the map's flat look (round shapes, one soft highlight, a darker rim), each in place of
the classic picture with the same index (candy, star, gem).

Usage: tools/art/halloween_sprites.py [OUT_DIR]   (default: data/Localize Sprite/Halloween)

Standard library only: shapes are sampled 4x4 per pixel and written as 8-bit RGBA PNG.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 96
SAMPLES = 4


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def render(shade):
    """shade(x, y) -> (r, g, b, a) or None, with x and y from 0 to 1; averaged over the samples of a pixel."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2


def triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])

    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def pumpkin(x, y):
    face = (70, 28, 10, 255)
    glow = (255, 214, 92, 255)
    # Carved face: two triangle eyes and a zigzag mouth, lit from inside.
    eyes = triangle(x, y, (0.30, 0.54), (0.42, 0.54), (0.36, 0.43)) or \
        triangle(x, y, (0.58, 0.54), (0.70, 0.54), (0.64, 0.43))
    mouth = 0.63 < y < 0.75 and 0.30 < x < 0.70 and \
        abs(y - (0.66 + 0.05 * abs(math.sin((x - 0.30) * math.pi / 0.1)))) < 0.045
    lobes = [(0.30, 0.60, 0.24, 0.27), (0.70, 0.60, 0.24, 0.27), (0.50, 0.60, 0.24, 0.30)]
    inside = [ellipse(x, y, *l) for l in lobes]
    if min(inside) <= 1:
        if eyes or mouth:
            return glow if (eyes and y > 0.48) or mouth else face
        k = min(inside)
        rim = k > 0.82
        rib = any(abs(ellipse(x, y, *l) - 1) < 0.09 for l in lobes[:2]) and 0.36 < y < 0.84 and 0.36 < x < 0.64
        base = (214, 98, 20) if (rim or rib) else (247, 138, 36)
        if ellipse(x, y, 0.36, 0.44, 0.08, 0.05) < 1:
            base = (255, 190, 110)
        return base + (255,)
    if 0.46 < x < 0.55 and 0.18 < y < 0.36:
        return (66, 140, 60, 255)
    if ellipse(x, y, 0.62, 0.27, 0.10, 0.04) < 1:
        return (98, 178, 80, 255)
    return None


def ghost(x, y):
    # A round head on a body whose hem waves in three scallops.
    hem = 0.80 + 0.05 * math.cos((x - 0.22) / 0.56 * 3 * 2 * math.pi)
    body = (ellipse(x, y, 0.50, 0.42, 0.28, 0.26) <= 1) or (0.22 <= x <= 0.78 and 0.42 <= y <= hem)
    if not body:
        if ellipse(x, y, 0.50, 0.92, 0.24, 0.04) <= 1:
            return (40, 20, 60, 90)
        return None
    if ellipse(x, y, 0.41, 0.44, 0.045, 0.065) <= 1 or ellipse(x, y, 0.59, 0.44, 0.045, 0.065) <= 1:
        return (46, 24, 64, 255)
    if ellipse(x, y, 0.50, 0.58, 0.05, 0.04) <= 1:
        return (46, 24, 64, 255)
    if ellipse(x, y, 0.33, 0.53, 0.05, 0.025) <= 1 or ellipse(x, y, 0.67, 0.53, 0.05, 0.025) <= 1:
        return (250, 160, 190, 255)
    if ellipse(x, y, 0.38, 0.28, 0.07, 0.04) <= 1:
        return (255, 255, 255, 255)
    edge = x > 0.70 or y > hem - 0.05
    return (214, 214, 236, 255) if edge else (244, 244, 252, 255)


def moon(x, y):
    lit = ellipse(x, y, 0.50, 0.50, 0.38, 0.38) <= 1 and ellipse(x, y, 0.66, 0.40, 0.32, 0.32) > 1
    if lit:
        for c in [(0.30, 0.55, 0.05), (0.40, 0.74, 0.035), (0.24, 0.40, 0.03)]:
            if ellipse(x, y, c[0], c[1], c[2], c[2]) <= 1:
                return (232, 186, 60, 255)
        return (255, 214, 90, 255) if ellipse(x, y, 0.50, 0.50, 0.34, 0.34) <= 1 else (240, 190, 64, 255)
    # A small four-pointed star beside the crescent.
    dx, dy = abs(x - 0.78), abs(y - 0.72)
    if dx * dy < 0.0009 and dx < 0.09 and dy < 0.09:
        return (255, 240, 200, 255)
    return None


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("data", "Localize Sprite", "Halloween")
    os.makedirs(out, exist_ok=True)
    for name, shade in (("Pumpkin", pumpkin), ("Ghost", ghost), ("Moon", moon)):
        path = os.path.join(out, name + ".png")
        png(path, render(shade))
        print(path)


if __name__ == "__main__":
    main()
