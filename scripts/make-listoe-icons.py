#!/usr/bin/env python3
"""Draws the list order entry form's button icons (16x16 PNGs) and writes
Source/FrontEnd/Manager/trading/listoe/LoeIcons.rc naming them:
346 "Undo All" (a turning arrow), 347 "Clear Selections" (a dashed
selection crossed out), 348 "Active" (a lit green lamp), 349 "Keep" (a pin),
350 "Cancel Last Round of Orders" (a red disc with a white cross).
It also draws the program's side icons, which the send button shows for its
side, into Source/FrontEnd/Manager/framework (SideIcons.rc): 353 buy (a blue
arrow up), 354 sell (a red arrow down), 355 short (a purple arrow down under
a bar), in the side colours of the order windows.

Each shape is a function from a point to a colour (or None), sampled 4x4
times per pixel for smooth edges. Run it again after changing a shape."""
import importlib.util
import math
import os

# The PNG writer of the window kinds' icons.
_spec = importlib.util.spec_from_file_location(
    "make_kind_icons", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-kind-icons.py"))
_kinds = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_kinds)
png = _kinds.png

SIZE = 16
SAMPLES = 4


def render(shape):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        for i in range(3):
                            acc[i] += c[i]
                        acc[3] += 1
            n = SAMPLES * SAMPLES
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(acc[i] / acc[3]) for i in range(3)) + (int(255 * acc[3] / n),))
        rows.append(row)
    return rows


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def undo_all(x, y):
    # Drawn turning clockwise, then mirrored: it turns back.
    x = 2 * 8.5 - x
    blue, edge = (40, 110, 210), (20, 60, 130)
    cx, cy, r = 8.5, 8.5, 5.0
    d = math.hypot(x - cx, y - cy)
    angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
    # An arc from the top round the left and bottom to the right side.
    if abs(d - r) <= 1.3 and not (10 < angle < 80):
        return blue if abs(d - r) <= 0.8 else edge
    # The arrow head at the arc's upper end, pointing right.
    ax, ay = cx + 1.5, cy - r
    if x >= ax - 3.5 and x <= ax + 1.5 and abs(y - ay) <= (ax + 1.5 - x) * 0.9:
        return blue
    return None


def clear_selections(x, y):
    grey, red = (120, 120, 120), (210, 40, 30)
    if seg_dist(x, y, 3, 3, 13, 13) <= 1.1 or seg_dist(x, y, 13, 3, 3, 13) <= 1.1:
        return red
    on_edge = (2 <= x <= 14 and (2 <= y <= 3 or 13 <= y <= 14)) or (2 <= y <= 14 and (2 <= x <= 3 or 13 <= x <= 14))
    if on_edge and int(x + y) % 4 < 2:
        return grey
    return None


def active(x, y):
    d = math.hypot(x - 8, y - 8)
    if d <= 6.5:
        if d > 5.5:
            return (20, 110, 30)
        # Lit from the upper left.
        shine = max(0.0, 1 - math.hypot(x - 6, y - 6) / 4)
        return tuple(int(c + (255 - c) * shine * 0.8) for c in (40, 190, 60))
    return None


def keep(x, y):
    head, edge, needle = (240, 200, 30), (150, 110, 0), (110, 110, 110)
    # The pin's head: a disc over a short collar, the needle below.
    if math.hypot(x - 8, y - 5) <= 4.2:
        return edge if math.hypot(x - 8, y - 5) > 3.3 else head
    if 5 <= x <= 11 and 8 <= y <= 10:
        return edge
    if abs(x - 8) <= 0.7 and 10 <= y <= 15:
        return needle
    return None


def cancel_round(x, y):
    d = math.hypot(x - 8, y - 8)
    if d > 7:
        return None
    if seg_dist(x, y, 5, 5, 11, 11) <= 1.1 or seg_dist(x, y, 11, 5, 5, 11) <= 1.1:
        return (255, 255, 255)
    return (150, 20, 20) if d > 6 else (215, 45, 35)


def arrow(x, y, up, fill, edge):
    # A shaft and a head, pointing up or down, on a 16x16 field.
    if not up:
        y = 16 - y
    # The head: its tip at the top, widening to 6.5 either side.
    half = (y - 1.5) * 0.95
    if 1.5 <= y <= 8.5 and abs(x - 8) <= half:
        inner = abs(x - 8) <= half - 1.2 and y <= 7.7
        return fill if inner else edge
    if 8.5 < y <= 14 and abs(x - 8) <= 2.6:
        return fill if abs(x - 8) <= 1.8 and y <= 13.2 else edge
    return None


def buy(x, y):
    return arrow(x, y, True, (60, 110, 255), (20, 40, 150))


def sell(x, y):
    return arrow(x, y, False, (240, 50, 40), (130, 20, 15))


def short(x, y):
    if 1 <= y <= 3 and 3 <= x <= 13:
        return (110, 20, 110)
    return arrow(x, y + 1.5, False, (190, 60, 190), (100, 20, 100)) if y >= 4 else None


SIDE_ICONS = [
    (353, "SideBuy.png", buy),
    (354, "SideSell.png", sell),
    (355, "SideShort.png", short),
]

ICONS = [
    (346, "UndoAll.png", undo_all),
    (347, "ClearSelections.png", clear_selections),
    (348, "Active.png", active),
    (349, "Keep.png", keep),
    (350, "CancelRound.png", cancel_round),
]


def write_icons(folder, rc_name, heading, icons):
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "FrontEnd", "Manager", folder)
    os.makedirs(os.path.join(here, "images"), exist_ok=True)
    lines = ["// " + heading + "; drawn by", "// scripts/make-listoe-icons.py."]
    for icon, name, shape in icons:
        with open(os.path.join(here, "images", name), "wb") as f:
            f.write(png(render(shape)))
        lines.append("%d ICON \"images/%s\"" % (icon, name))
    with open(os.path.join(here, rc_name), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    write_icons(os.path.join("trading", "listoe"), "LoeIcons.rc", "The list order entry form's button icons", ICONS)
    write_icons("framework", "SideIcons.rc", "The program's buy, sell and short icons", SIDE_ICONS)


if __name__ == "__main__":
    main()
