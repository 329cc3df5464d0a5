#!/usr/bin/env python3
"""Draws the Level 2 order entry bar's button icons (16x16 PNGs) and writes
Source/FrontEnd/Manager/trading/leveltwo/LevelTwoIcons.rc naming them:
931 the cancel button's (the list order entry's red disc with a white
cross), 932 the price lock's (a padlock). Run it again after changing a
shape."""
import importlib.util
import math
import os

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_listoe_icons", os.path.join(_here, "make-listoe-icons.py"))
_loe = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_loe)


def padlock(x, y):
    body, edge, shackle, hole = (220, 170, 40), (130, 90, 10), (150, 150, 150), (80, 50, 0)
    # The shackle: the upper half of a ring over the body.
    d = math.hypot(x - 8, y - 7)
    if y <= 7.5 and 3.2 <= d <= 4.8:
        return shackle
    if 2.5 <= x <= 13.5 and 7 <= y <= 14.5:
        if x < 3.5 or x > 12.5 or y < 8 or y > 13.5:
            return edge
        if math.hypot(x - 8, y - 10) <= 1.2 or (abs(x - 8) <= 0.5 and 10 <= y <= 12.5):
            return hole
        return body
    return None


ICONS = [
    (931, "CancelOrder.png", _loe.cancel_round),
    (932, "PriceLock.png", padlock),
]


def main():
    here = os.path.join(_here, "..", "Source", "FrontEnd", "Manager", "trading", "leveltwo")
    os.makedirs(os.path.join(here, "images"), exist_ok=True)
    lines = ["// The order entry bar's button icons; drawn by", "// scripts/make-leveltwo-icons.py."]
    for icon, name, shape in ICONS:
        with open(os.path.join(here, "images", name), "wb") as f:
            f.write(_loe.png(_loe.render(shape)))
        lines.append("%d ICON \"images/%s\"" % (icon, name))
    with open(os.path.join(here, "LevelTwoIcons.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
