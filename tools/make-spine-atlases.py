#!/usr/bin/env python3
"""Writes the atlases of the bundled skeletons: Resources/Spine/<name>.atlas and their page images below
Resources/Textures/SpineAtlases/.

Every region is one flat colour, so that a pixel read from the screen tells which slot was drawn:
  side.png   tail  red      (the skeleton's left, behind)     head  blue   (its right, in front)
             leg   grey, with a dark foot; packed turned 90 degrees clockwise
             body  green    (the mesh slot)
  blob.png   blob  yellow
A region packed "rotate: true" is stored turned 90 degrees clockwise: its footprint is height x width.
Run from anywhere: python3 tools/make-spine-atlases.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPINE = os.path.join(HERE, "..", "Resources", "Spine")
PAGES = os.path.join(HERE, "..", "Resources", "Textures", "SpineAtlases")

_spec = importlib.util.spec_from_file_location("textures", os.path.join(HERE, "make-default-textures.py"))
_textures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_textures)
write_png = _textures.write_png

CLEAR = (0, 0, 0, 0)
LEG = (150, 150, 150, 255)
FOOT = (50, 50, 50, 255)


def leg_pixel(x, y):
    """The unturned leg image, 8 x 32: grey with the bottom 8 rows dark."""
    return FOOT if y >= 24 else LEG


# name -> page size, regions: (name, x, y, width, height, rotate, pixel(x, y) of the unturned image)
ATLASES = {
    "side": ((128, 64), [
        ("tail", 0, 0, 24, 24, False, lambda x, y: (220, 40, 40, 255)),
        ("head", 24, 0, 24, 24, False, lambda x, y: (40, 60, 220, 255)),
        ("leg", 48, 0, 8, 32, True, leg_pixel),
        ("body", 0, 32, 48, 24, False, lambda x, y: (60, 180, 80, 255)),
    ]),
    "blob": ((64, 64), [
        ("blob", 0, 0, 32, 32, False, lambda x, y: (240, 220, 40, 255)),
    ]),
}


def page_pixel(regions):
    def pixel(px, py):
        for _, x, y, width, height, rotate, image in regions:
            footprint = (height, width) if rotate else (width, height)
            if x <= px < x + footprint[0] and y <= py < y + footprint[1]:
                fx, fy = px - x, py - y
                if rotate:
                    # Turned clockwise: the image's point (ix, iy) lies at (height - 1 - iy, ix).
                    return image(fy, height - 1 - fx)
                return image(fx, fy)
        return CLEAR
    return pixel


def atlas_text(page, size, regions):
    lines = ["", page, "size: %d, %d" % size, "format: RGBA8888", "filter: Linear, Linear", "repeat: none"]
    for name, x, y, width, height, rotate, _ in regions:
        lines += [name, "  rotate: %s" % ("true" if rotate else "false"), "  xy: %d, %d" % (x, y),
                  "  size: %d, %d" % (width, height), "  orig: %d, %d" % (width, height), "  offset: 0, 0",
                  "  index: -1"]
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    for name, (size, regions) in ATLASES.items():
        page = name + ".png"
        write_png(os.path.join(PAGES, page), size[0], size[1], page_pixel(regions))
        with open(os.path.join(SPINE, name + ".atlas"), "w", newline="\n") as out:
            out.write(atlas_text(page, size, regions))
        print("wrote", os.path.normpath(os.path.join(SPINE, name + ".atlas")), "and", page)
