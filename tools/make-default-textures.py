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
The game's own textures (menus, the main menu's background with the plate behind its title, and the level
"Green Hill Zone") follow: plain shapes in plain colours, drawn here so that the game needs no outside art.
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


def ball(colour, rim, size):
    """An opaque disc with a darker rim and a soft edge, clear in the corners."""
    centre = (size - 1) / 2.0

    def pixel(x, y):
        distance = math.hypot(x - centre, y - centre) / (size / 2.0)
        alpha = int(round(255 * min(1.0, max(0.0, (1.0 - distance) / 0.1))))
        shade = rim if distance > 0.7 else colour
        return (shade[0], shade[1], shade[2], alpha)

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


def framed(fill, border, width=3, size=64):
    """A filled square with a border of `width` pixels."""
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        return border if edge < width else fill

    return pixel


def main_menu(size=256):
    """The main menu's background: the menu's light face and frame, with a dark plate framed the same way where
    the golden title stands (world x -55 to 55, y 44 to 78 of the 360 by 200 units the picture covers), so that
    the title can be read."""
    face, frame = (235, 220, 190, 235), (120, 90, 60, 255)
    plate = (22, 16, 12, 255)
    left, right = round(size * 125 / 360), round(size * 235 / 360)
    top, bottom = round(size * 22 / 200), round(size * 56 / 200)

    def pixel(x, y):
        if min(x, y, size - 1 - x, size - 1 - y) < 8:
            return frame
        if left <= x < right and top <= y < bottom:
            return frame if min(x - left, y - top, right - 1 - x, bottom - 1 - y) < 2 else plate
        return face

    return pixel


def vertical(top, bottom, size):
    """A gradient from `top` (first row) to `bottom` (last row)."""
    def pixel(x, y):
        f = y / float(size - 1)
        return tuple(int(round(top[i] + (bottom[i] - top[i]) * f)) for i in range(4))

    return pixel


def ground(x, y):
    """Grass over earth with a few darker stones."""
    if y < 12:
        return (70, 170, 60, 255)
    if (x * 7 + y * 13) % 23 == 0:
        return (90, 60, 35, 255)
    return (140, 95, 55, 255)


def spikes(x, y):
    """A row of four grey spikes pointing up, on a dark red floor."""
    if y > 52:
        return (120, 20, 20, 255)
    half = (y / 52.0) * 8.0
    return (200, 200, 210, 255) if abs(x % 16 - 7.5) <= half else (0, 0, 0, 0)


def player(x, y):
    """A hooded figure: a dark blue cloak with a pale face."""
    if 16 <= x < 48 and 8 <= y < 24:
        return (240, 210, 180, 255)
    if 8 <= x < 56 and y >= 4:
        return (40, 60, 140, 255)
    return (0, 0, 0, 0)


def flag(x, y):
    """A pole with a yellow flag at the top."""
    if 4 <= x < 10:
        return (90, 90, 90, 255)
    if x >= 10 and y < 28:
        return (240, 200, 40, 255)
    return (0, 0, 0, 0)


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
    ("UI_Menu.png", 64, framed((235, 220, 190, 235), (120, 90, 60, 255), 2)),
    ("UI_MainMenu.png", 256, main_menu()),
    ("UI_MenuButton_01.png", 64, framed((200, 180, 140, 255), (90, 70, 50, 255))),
    ("UI_MenuButton_01_Down.png", 64, framed((250, 220, 120, 255), (90, 70, 50, 255))),
    ("UI_MenuButton_03.png", 64, framed((245, 240, 230, 255), (90, 70, 50, 255), 6)),
    ("GHZ_Sky.png", 64, vertical((90, 150, 230, 255), (200, 230, 255, 255), 64)),
    ("GHZ_Player.png", 64, player),
    ("GHZ_Ground.png", 64, ground),
    ("GHZ_Spikes.png", 64, spikes),
    ("GHZ_Flag.png", 64, flag),
    ("GHZ_Platform.png", 64, framed((160, 120, 70, 255), (100, 70, 40, 255), 4)),
    ("GHZ_Target.png", 64, framed((200, 200, 210, 255), (230, 120, 30, 255), 8)),
    ("GHZ_Launcher.png", 64, framed((80, 80, 90, 255), (200, 40, 40, 255), 6)),
    ("GHZ_Projectile.png", 32, ball((255, 110, 20), (150, 40, 10), 32)),
    ("GHZ_Wind.png", 64, vertical((255, 255, 255, 40), (255, 255, 255, 160), 64)),
    ("GHZ_Exit.png", 64, framed((40, 20, 60, 255), (240, 200, 40, 255), 6)),
    ("MISC_BurnIcon.png", 32, radial((255, 140, 20), 32)),
]

if __name__ == "__main__":
    for name, size, pixel in TEXTURES:
        write_png(os.path.join(ROOT, name), size, size, pixel)
        print("wrote", os.path.normpath(os.path.join(ROOT, name)))
