#!/usr/bin/env python3
"""Writes the engine's default textures into Resources/Textures/.

Each texture has its own colour, so that a pixel read from the screen tells which one was drawn:
  DP_cloud_02.png            error texture (a texture that failed to load)   magenta
  DP_cloud_07.png            loading texture (a texture still decoding)      cyan
  MISC_DEFAULT.png           new sprites                                     white
  shadow.png                 shadows: black, opaque centre fading out
  CP_RockWall_01.png .. 03   repeating walls                                 rust, moss, slate
  spiral_cloud_01.png        particles: warm white, opaque centre fading out
  UI_Elements/UI_cursor_02.png  the mouse cursor                             orange
  TT_Rope.png                grapple rope                                    brown
  DP_Hook_01.png             grapple hook: a triangle pointing right         steel grey
  UI_Elements/UI_Arrow01.png    grapple aim arrow: a triangle pointing right  yellow
  UI_Elements/UI_Reticle_05.png grapple target reticle: a ring               green
Run from anywhere: python3 tools/make-default-textures.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Textures")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows are written from the top of the image down."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


def solid(colour):
    return lambda x, y: colour


def radial(colour, size):
    """Opaque in the middle, fading to transparent at the edge of a size x size square."""
    centre = (size - 1) / 2.0

    def pixel(x, y):
        distance = math.hypot(x - centre, y - centre) / (size / 2.0)
        fade = max(0.0, 1.0 - max(0.0, distance - 0.25) / 0.75)
        return (colour[0], colour[1], colour[2], int(round(255 * fade)))

    return pixel


def triangle(colour, size):
    """Opaque inside a triangle pointing right (towards +x, the way rotated quads face), clear elsewhere."""
    middle = (size - 1) / 2.0

    def pixel(x, y):
        inside = abs(y - middle) <= middle * (1.0 - x / (size - 1.0))
        return (colour[0], colour[1], colour[2], 255 if inside else 0)

    return pixel


def ring(colour, size, inner, outer):
    """Opaque between the inner and outer radius (fractions of half the size), clear elsewhere."""
    centre = (size - 1) / 2.0

    def pixel(x, y):
        distance = math.hypot(x - centre, y - centre) / (size / 2.0)
        return (colour[0], colour[1], colour[2], 255 if inner <= distance <= outer else 0)

    return pixel


TEXTURES = [
    ("DP_cloud_02.png", 64, solid((255, 0, 255, 255))),
    ("DP_cloud_07.png", 64, solid((0, 255, 255, 255))),
    ("MISC_DEFAULT.png", 64, solid((255, 255, 255, 255))),
    ("shadow.png", 64, radial((0, 0, 0), 64)),
    ("CP_RockWall_01.png", 64, solid((170, 80, 40, 255))),
    ("CP_RockWall_02.png", 64, solid((60, 150, 60, 255))),
    ("CP_RockWall_03.png", 64, solid((60, 80, 190, 255))),
    ("spiral_cloud_01.png", 32, radial((255, 240, 170), 32)),
    ("UI_Elements/UI_cursor_02.png", 32, solid((255, 128, 0, 255))),
    ("TT_Rope.png", 32, solid((150, 100, 50, 255))),
    ("DP_Hook_01.png", 32, triangle((170, 175, 185), 32)),
    ("UI_Elements/UI_Arrow01.png", 32, triangle((255, 230, 0), 32)),
    ("UI_Elements/UI_Reticle_05.png", 64, ring((60, 230, 60), 64, 0.6, 0.9)),
]

if __name__ == "__main__":
    for name, size, pixel in TEXTURES:
        write_png(os.path.join(ROOT, name), size, size, pixel)
        print("wrote", os.path.normpath(os.path.join(ROOT, name)))
