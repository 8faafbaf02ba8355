#!/usr/bin/env python3
"""Draws the sheet of the inline sprites of rich-text labels (Content/BaseAssets/UI/Sprites/TextSprites.png).

A sheet holds square sprites as high as the image, side by side from the left; "<sprite=N>" in a
label shows the (N+1)-th. Sprite 0 marks an offer paid for by watching a rewarded video: a screen
with a play mark. The shapes are drawn here from their geometry (4 x 4 samples a pixel), so the
picture is ours and can be drawn again: python3 Tools/icons/draw_text_sprites.py
"""

import os
import struct
import sys
import zlib

CELL = 64
SAMPLES = 4


def rounded_rect(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def video_sprite(x, y):
    """The colour (r, g, b, a) of one sample of sprite 0, in cell units (0..CELL)."""
    frame = (6, 12, 58, 52)
    if not rounded_rect(x, y, *frame, 9):
        return (0, 0, 0, 0)
    if triangle(x, y, (26, 22), (26, 42), (42, 32)):
        return (255, 250, 240, 255)
    if not rounded_rect(x, y, frame[0] + 3, frame[1] + 3, frame[2] - 3, frame[3] - 3, 6):
        return (122, 74, 16, 255)  # the rim
    return (227, 165, 43, 255)


SPRITES = [video_sprite]


def draw():
    width = CELL * len(SPRITES)
    rows = []
    for py in range(CELL):
        row = bytearray([0])  # filter: none
        for px in range(width):
            sprite = SPRITES[px // CELL]
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = sprite(px % CELL + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (SAMPLES * SAMPLES)
            colour = [round(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)]
            row += bytes(colour + [round(alpha)])
        rows.append(bytes(row))
    return width, b"".join(rows)


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Content", "BaseAssets", "UI", "Sprites", "TextSprites.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    width, pixels = draw()
    with open(out, "wb") as f:
        f.write(png(width, CELL, pixels))


if __name__ == "__main__":
    main()
