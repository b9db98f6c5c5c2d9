#!/usr/bin/env python3
"""Writes the level editor's interface pictures into Resources/Textures/EditorUI/ and its window icon
Resources/Textures/RurizavaVovevu.ico.

Plain shapes in a few colours, so that the editor needs no outside art:
  button states     EditorButtonOff (idle), EditorButtonOn (hover), EditorButtonDown (pressed over),
                    EditorButtonOut (pressed outside), EditorButtonSelected (the current tab): framed greys
                    and blues
  labels and boxes  TextBackground, TextInputBox, TextInputBar (the cursor), SelectionBar (selected text)
  check boxes       EditorCheckBoxBack, EditorCheckMark, EditorX, EditorLockIcon
  sliders           SliderBackground, SliderRail, Slider (the knob), SliderTextBackground
  drop-down boxes   DropDownBox, DropDownBoxBackground, DropDownBoxSelection
  tools             EightWayTranslationTool, RotationTool, ScaleTool, PlayButton, DefaultSquare
  panel icons       IconComponent, IconObject, IconSpace, IconArchetype, IconBank, IconVariable, IconEvent,
                    IconSpine, IconShader, IconArt, IconExport, IconLink: a coloured disc each
The icon is a 32 x 32 Windows icon (one 32-bit BMP image), the format SDL_image reads for ".ico".
Run from anywhere: python3 tools/make-editor-textures.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from importlib import import_module  # noqa: E402

defaults = import_module("make-default-textures")
write_png = defaults.write_png
framed = defaults.framed
solid = defaults.solid

TEXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Textures")
EDITOR = os.path.join(TEXTURES, "EditorUI")

CLEAR = (0, 0, 0, 0)


def disc(colour, size=64, radius=0.42):
    centre = (size - 1) / 2.0

    def pixel(x, y):
        inside = math.hypot(x - centre, y - centre) <= radius * size
        return colour if inside else CLEAR

    return pixel


def cross(colour, size=64, thickness=6):
    def pixel(x, y):
        return colour if abs(x - y) < thickness or abs(x + y - (size - 1)) < thickness else CLEAR

    return pixel


def check(colour, size=64):
    def pixel(x, y):
        # Two strokes: down-right from the left, then up-right to the corner.
        if 12 <= x <= 28 and abs((y - 34) - (x - 12)) < 6:
            return colour
        if 24 <= x <= 54 and abs((y - 50) + (x - 24) * 1.2) < 6:
            return colour
        return CLEAR

    return pixel


def lock(colour, size=64):
    def pixel(x, y):
        if 14 <= x < 50 and 30 <= y < 56:
            return colour
        ring = math.hypot(x - 31.5, y - 30)
        if y < 30 and 11 <= ring <= 17:
            return colour
        return CLEAR

    return pixel


def arrows(colour, size=64):
    """A cross of four arrows: the eight-way move tool."""
    def pixel(x, y):
        cx, cy = x - 31.5, y - 31.5
        if abs(cx) < 3 or abs(cy) < 3:
            return colour if max(abs(cx), abs(cy)) < 28 else CLEAR
        for ax, ay in ((cx, cy), (cy, cx)):
            if abs(ax) > 18 and abs(ay) < (28 - abs(ax)) + 2:
                return colour
        return CLEAR

    return pixel


def arc(colour, size=64):
    """Three quarters of a ring with an arrow head: the rotation tool."""
    def pixel(x, y):
        cx, cy = x - 31.5, y - 31.5
        distance = math.hypot(cx, cy)
        angle = math.atan2(cy, cx)
        if 18 <= distance <= 24 and angle > -math.pi / 2:
            return colour
        if -14 <= cy <= -2 and 14 <= cx <= 28 and abs(cx - 21) < (cy + 14) * 0.6:
            return colour
        return CLEAR

    return pixel


def corners(colour, size=64):
    """A square outline with solid corners: the scale tool."""
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        corner = (x < 16 or x > 47) and (y < 16 or y > 47)
        return colour if edge < 4 or (corner and edge < 14) else CLEAR

    return pixel


def play(colour, size=64):
    def pixel(x, y):
        inside = 16 <= x <= 52 and abs(y - 31.5) <= (52 - x) * 0.55
        return colour if inside else CLEAR

    return pixel


def bar(colour, width, size=64):
    def pixel(x, y):
        return colour if abs(x - 31.5) < width / 2.0 else CLEAR

    return pixel


def knob(fill, border, size=64):
    def pixel(x, y):
        distance = math.hypot(x - 31.5, y - 31.5)
        if distance <= 26:
            return fill
        if distance <= 30:
            return border
        return CLEAR

    return pixel


def rail(colour, size=64):
    def pixel(x, y):
        return colour if 26 <= y < 38 else CLEAR

    return pixel


PICTURES = [
    ("EditorButtonOff.png", framed((70, 70, 80, 255), (40, 40, 48, 255))),
    ("EditorButtonOn.png", framed((95, 95, 110, 255), (150, 150, 170, 255))),
    ("EditorButtonDown.png", framed((45, 45, 55, 255), (20, 20, 26, 255))),
    ("EditorButtonOut.png", framed((60, 45, 45, 255), (30, 20, 20, 255))),
    ("EditorButtonSelected.png", framed((40, 70, 130, 255), (90, 130, 200, 255))),
    ("TextBackground.png", framed((30, 30, 40, 255), (55, 55, 70, 255), width=2)),
    ("TextInputBox.png", framed((20, 20, 26, 255), (110, 110, 130, 255), width=2)),
    ("TextInputBar.png", bar((240, 240, 240, 255), 6)),
    ("SelectionBar.png", solid((60, 110, 200, 160))),
    ("EditorCheckBoxBack.png", framed((20, 20, 26, 255), (140, 140, 160, 255), width=4)),
    ("EditorCheckMark.png", check((90, 220, 90, 255))),
    ("EditorX.png", cross((220, 70, 70, 255))),
    ("EditorLockIcon.png", lock((230, 190, 60, 255))),
    ("SliderBackground.png", framed((35, 35, 45, 255), (60, 60, 75, 255), width=2)),
    ("SliderRail.png", rail((120, 120, 140, 255))),
    ("Slider.png", knob((200, 200, 215, 255), (90, 90, 110, 255))),
    ("SliderTextBackground.png", framed((25, 25, 32, 255), (60, 60, 75, 255), width=2)),
    ("DropDownBox.png", framed((50, 50, 60, 255), (120, 120, 140, 255), width=2)),
    ("DropDownBoxBackground.png", framed((28, 28, 36, 255), (90, 90, 110, 255), width=2)),
    ("DropDownBoxSelection.png", solid((60, 110, 200, 200))),
    ("EightWayTranslationTool.png", arrows((240, 240, 240, 255))),
    ("RotationTool.png", arc((240, 240, 240, 255))),
    ("ScaleTool.png", corners((240, 240, 240, 255))),
    ("PlayButton.png", play((90, 220, 90, 255))),
    ("DefaultSquare.png", solid((255, 255, 255, 255))),
    ("IconComponent.png", disc((230, 120, 40, 255))),
    ("IconObject.png", disc((70, 160, 230, 255))),
    ("IconSpace.png", disc((40, 80, 160, 255))),
    ("IconArchetype.png", disc((170, 90, 210, 255))),
    ("IconBank.png", disc((230, 200, 60, 255))),
    ("IconVariable.png", disc((120, 200, 120, 255))),
    ("IconEvent.png", disc((220, 80, 120, 255))),
    ("IconSpine.png", disc((240, 150, 170, 255))),
    ("IconShader.png", disc((80, 200, 200, 255))),
    ("IconArt.png", disc((200, 140, 90, 255))),
    ("IconExport.png", disc((150, 150, 150, 255))),
    ("IconLink.png", disc((60, 120, 240, 255))),
]


def write_icon(path, size, pixel):
    """A Windows icon with one 32-bit image: the BMP header of the image says twice its height (the colour
    rows, bottom-up in BGRA, then the transparency mask, all clear since the alpha channel decides)."""
    rows = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = pixel(x, y)
            rows.extend((b, g, r, a))
    mask = bytes(((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    image = header + bytes(rows) + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


def main():
    for name, pixel in PICTURES:
        write_png(os.path.join(EDITOR, name), 64, 64, pixel)
    write_icon(os.path.join(TEXTURES, "RurizavaVovevu.ico"), 32, disc((60, 140, 230, 255), 32, 0.45))


if __name__ == "__main__":
    main()
