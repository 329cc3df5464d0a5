#!/usr/bin/env python3
"""Draws the shared bitmap 753 (a 16x16 PNG), the last of the order bar's
button faces that the global object loads with the other shared drawing
objects: a flat face in the skin's button colour inside a one-pixel frame of
the skin's border colour. SharedGdiObjects.rc names it. Run it again after
changing the shape."""
import importlib.util
import os

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_listoe_icons", os.path.join(_here, "make-listoe-icons.py"))
_loe = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_loe)

FACE, BORDER = (45, 45, 45), (92, 92, 92)


def button_face(x, y):
    size = _loe.SIZE
    return BORDER if x < 1 or y < 1 or x >= size - 1 or y >= size - 1 else FACE


def main():
    folder = os.path.join(_here, "..", "Source", "FrontEnd", "Manager", "core", "app", "mainframe", "images")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "OrderBarButton.png"), "wb") as f:
        f.write(_loe.png(_loe.render(button_face)))


if __name__ == "__main__":
    main()
