#!/usr/bin/env python3
"""Draws the chart program's cursors (32x32 PNGs, black with a white rim,
the chart control's shapes of make-chart-cursors.py and two of their own)
into Source/FrontEnd/Chart/images and writes their CURSOR lines into the
block of Source/FrontEnd/Chart/Chart.rc between its two cursor comments."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("chart_cursors", os.path.join(HERE, "make-chart-cursors.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)

BEGIN = "// The cursors of the mouse modes; drawn by scripts/make-chart-program-cursors.py."
END = "// (end of the cursors)"


def cross():            # 175: the first corner of a range waits
    px = shapes.canvas()
    shapes.line(px, 15, 3, 15, 12)
    shapes.line(px, 15, 18, 15, 27)
    shapes.line(px, 3, 15, 12, 15)
    shapes.line(px, 18, 15, 27, 15)
    return px


def magnifier():        # 205: a range to zoom into
    px = shapes.canvas()
    for k in range(0, 360, 3):
        x = round(12 + 8 * math.cos(math.radians(k)))
        y = round(12 + 8 * math.sin(math.radians(k)))
        px[y][x] = shapes.INK
    shapes.line(px, 18, 18, 27, 27, 3)
    shapes.line(px, 9, 12, 15, 12)
    shapes.line(px, 12, 9, 12, 15)
    return px


CURSORS = [
    (173, "InsideRange", shapes.hand, (15, 15)),
    (175, "RangeCorner", cross, (15, 15)),
    (178, "SectionBorder", shapes.resize_rows, (15, 15)),
    (189, "ValueAxis", shapes.zoom_scale, (15, 15)),
    (196, "Range", shapes.select_band, (15, 15)),
    (197, "TrendLine", shapes.pencil, (0, 31)),
    (204, "TimeAxis", shapes.zoom_axis, (15, 15)),
    (205, "ZoomRange", magnifier, (12, 12)),
]


def main():
    folder = os.path.join(HERE, "..", "Source", "FrontEnd", "Chart")
    os.makedirs(os.path.join(folder, "images"), exist_ok=True)
    lines = [BEGIN]
    for cid, name, draw, (hx, hy) in CURSORS:
        with open(os.path.join(folder, "images", name + ".png"), "wb") as f:
            f.write(shapes.kind_icons.png(shapes.rimmed(draw())))
        lines.append('%d CURSOR "images/%s.png", %d, %d' % (cid, name, hx, hy))
    lines.append(END)
    rc = os.path.join(folder, "Chart.rc")
    with open(rc) as f:
        text = f.read()
    block = "\n".join(lines)
    if BEGIN in text and END in text:
        text = text[:text.index(BEGIN)] + block + text[text.index(END) + len(END):]
    else:
        text = text.rstrip("\n") + "\n\n" + block + "\n"
    with open(rc, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
