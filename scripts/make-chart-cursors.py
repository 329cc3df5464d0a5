#!/usr/bin/env python3
"""Draws the chart control's cursors (32x32 PNGs, black with a white rim)
and writes Source/FrontEnd/Manager/chartengine/ChartCursors.rc naming them
with their hot spots."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kind_icons", os.path.join(HERE, "make-kind-icons.py"))
kind_icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(kind_icons)

SIZE = kind_icons.SIZE
INK, RIM = (0, 0, 0, 255), (255, 255, 255, 255)


def canvas():
    return kind_icons.blank()


def line(px, x0, y0, x1, y1, width=1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for k in range(steps + 1):
        x = round(x0 + (x1 - x0) * k / steps)
        y = round(y0 + (y1 - y0) * k / steps)
        for dx in range(-(width // 2), width - width // 2):
            for dy in range(-(width // 2), width - width // 2):
                if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                    px[y + dy][x + dx] = INK


def arrow_head(px, x, y, dx, dy, length=5):
    for k in range(length):
        for s in range(-k, k + 1):
            ax, ay = x - dx * k + dy * s, y - dy * k + dx * s
            if 0 <= ax < SIZE and 0 <= ay < SIZE:
                px[ay][ax] = INK


def rimmed(px):
    """A white rim around the ink so the cursor reads on every background."""
    out = [row[:] for row in px]
    for y in range(SIZE):
        for x in range(SIZE):
            if px[y][x] == INK:
                continue
            if any(0 <= y + j < SIZE and 0 <= x + i < SIZE and px[y + j][x + i] == INK
                   for j in (-1, 0, 1) for i in (-1, 0, 1)):
                out[y][x] = RIM
    return out


def resize_rows():      # 4208: a bar with arrows up and down
    px = canvas()
    line(px, 6, 15, 25, 15, 2)
    line(px, 15, 5, 15, 26)
    arrow_head(px, 15, 4, 0, -1)
    arrow_head(px, 15, 27, 0, 1)
    return px


def hand():             # 4209, 4216, 4217: a drag (a four-way arrow)
    px = canvas()
    line(px, 4, 15, 27, 15)
    line(px, 15, 4, 15, 27)
    for d in ((0, -1, 15, 4), (0, 1, 15, 27), (-1, 0, 4, 15), (1, 0, 27, 15)):
        arrow_head(px, d[2], d[3], d[0], d[1], 4)
    return px


def study_body():     # 4237: over a line study's body (it moves whole)
    px = hand()
    line(px, 9, 22, 22, 9, 2)
    return px


def no_drop():          # 4219: the drag leaves its panel
    px = hand()
    for k in range(-9, 10):
        for w in (0, 1):
            x, y = 15 + k, 15 + k + w
            if 0 <= x < SIZE and 0 <= y < SIZE:
                px[y][x] = INK
    return px


def pencil():           # 4212: a drawing tool waits
    px = canvas()
    line(px, 2, 29, 24, 7, 3)
    line(px, 0, 31, 3, 28)
    return px


def text_beam():        # 4214: a text waits
    px = canvas()
    line(px, 15, 6, 15, 25)
    line(px, 11, 5, 19, 5)
    line(px, 11, 26, 19, 26)
    return px


def select_band():      # 4220: selecting a data range
    px = canvas()
    line(px, 8, 4, 8, 27)
    line(px, 23, 4, 23, 27)
    line(px, 9, 15, 22, 15)
    arrow_head(px, 9, 15, -1, 0, 4)
    arrow_head(px, 22, 15, 1, 0, 4)
    return px


def marker(letter):     # 4224 buy, 4225 sell, 4226 exit, 1008 other
    px = canvas()
    line(px, 4, 4, 27, 4)
    line(px, 4, 27, 27, 27)
    line(px, 4, 4, 4, 27)
    line(px, 27, 4, 27, 27)
    if letter == "B":
        line(px, 15, 22, 15, 9, 2)
        arrow_head(px, 15, 8, 0, -1, 5)
    elif letter == "S":
        line(px, 15, 9, 15, 22, 2)
        arrow_head(px, 15, 23, 0, 1, 5)
    elif letter == "X":
        line(px, 9, 9, 22, 22, 2)
        line(px, 22, 9, 9, 22, 2)
    else:
        line(px, 12, 15, 19, 15, 2)
        line(px, 15, 12, 15, 19, 2)
    return px


def zoom_scale():       # 4238: zooming a y-scale
    px = canvas()
    line(px, 15, 3, 15, 28)
    arrow_head(px, 15, 3, 0, -1)
    arrow_head(px, 15, 28, 0, 1)
    line(px, 10, 15, 20, 15)
    return px


def zoom_axis():        # 4240: zooming the date axis
    px = canvas()
    line(px, 3, 15, 28, 15)
    arrow_head(px, 3, 15, -1, 0)
    arrow_head(px, 28, 15, 1, 0)
    line(px, 15, 10, 15, 20)
    return px


CURSORS = [
    (4208, "RowResize", resize_rows, (15, 15)),
    (4209, "Hand", hand, (15, 15)),
    (4212, "Pencil", pencil, (0, 31)),
    (4214, "TextBeam", text_beam, (15, 15)),
    (4216, "Drag", hand, (15, 15)),
    (4217, "DragAxis", hand, (15, 15)),
    (4219, "NoDrop", no_drop, (15, 15)),
    (4220, "SelectBand", select_band, (15, 15)),
    (4224, "BuyMarker", lambda: marker("B"), (15, 15)),
    (4225, "SellMarker", lambda: marker("S"), (15, 15)),
    (4226, "ExitMarker", lambda: marker("X"), (15, 15)),
    (4237, "StudyBody", study_body, (15, 15)),
    (4238, "ZoomScale", zoom_scale, (15, 15)),
    (4240, "ZoomAxis", zoom_axis, (15, 15)),
    (1008, "Marker", lambda: marker("+"), (15, 15)),
]


def main():
    folder = os.path.join(HERE, "..", "Source", "FrontEnd", "Manager", "chartengine")
    os.makedirs(os.path.join(folder, "images"), exist_ok=True)
    lines = ["// The chart control's cursors; drawn by scripts/make-chart-cursors.py."]
    for cid, name, draw, (hx, hy) in CURSORS:
        with open(os.path.join(folder, "images", name + ".png"), "wb") as f:
            f.write(kind_icons.png(rimmed(draw())))
        lines.append('%d CURSOR "images/%s.png", %d, %d' % (cid, name, hx, hy))
    with open(os.path.join(folder, "ChartCursors.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
