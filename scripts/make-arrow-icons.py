#!/usr/bin/env python3
"""Draws the up and down arrow icons (32x32 PNGs) of the move and pane
buttons and writes Source/FrontEnd/Manager/framework/ArrowIcons.rc naming
them: 812 points up, 811 down."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kind_icons", os.path.join(HERE, "make-kind-icons.py"))
kind_icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(kind_icons)

SIZE = kind_icons.SIZE
UP_ICON, DOWN_ICON = 812, 811
FILL = (0, 114, 198, 255)  # reads on the light and the dark look


def arrow(up):
    """A filled triangle over most of the square, its point up or down."""
    px = kind_icons.blank()
    top, bottom = 7, SIZE - 8
    for y in range(top, bottom + 1):
        t = (y - top) / (bottom - top)
        half = (t if up else 1 - t) * (SIZE / 2 - 4)
        for x in range(SIZE):
            if abs(x + 0.5 - SIZE / 2) <= half + 0.5:
                px[y][x] = FILL
    return px


def main():
    folder = os.path.join(HERE, "..", "Source", "FrontEnd", "Manager", "framework")
    lines = ["// The arrow icons of the move buttons and the option chain's spread pane",
             "// button; drawn by scripts/make-arrow-icons.py."]
    for icon, name, up in ((DOWN_ICON, "ArrowDown", False), (UP_ICON, "ArrowUp", True)):
        with open(os.path.join(folder, "images", name + ".png"), "wb") as f:
            f.write(kind_icons.png(arrow(up)))
        lines.append('%d ICON "images/%s.png"' % (icon, name))
    with open(os.path.join(folder, "ArrowIcons.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
