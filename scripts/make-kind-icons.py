#!/usr/bin/env python3
"""Draws the window kinds' icons and the focus icon (32x32 PNGs) and writes
Source/FrontEnd/Manager/framework/KindIcons.rc naming them.

Each kind gets its own colour (hues spread around the wheel) and its kind
number's last two digits in white on a rounded square; the focus icon is a
yellow ring with a dot. Run it again after changing the table."""
import colorsys
import os
import struct
import zlib

# Window kind -> icon resource id, as CBaseFrame::GetKindIconId gives them.
KINDS = [
    (101, 376), (102, 416), (104, 251), (105, 366), (106, 482), (107, 252), (108, 255), (109, 256),
    (111, 137), (112, 136), (116, 253), (120, 362), (122, 361), (123, 373), (124, 377), (125, 254),
    (126, 201), (129, 382), (131, 129), (132, 511), (133, 296), (134, 307), (135, 301), (136, 343),
    (137, 352), (138, 415), (139, 410), (141, 448), (142, 487), (143, 490), (145, 518), (146, 566),
    (150, 841), (152, 641), (153, 2308), (156, 375), (158, 695), (161, 526), (162, 573), (163, 644),
    (164, 705), (166, 864), (171, 902), (173, 734), (174, 2401),
]
FOCUS_ICON = 318
SIZE = 32

# 5x7 digits, one row a string.
DIGITS = {
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    '5': ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    '6': ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    '7': ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    '8': ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    '9': ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def png(pixels):
    """An RGBA picture (rows of (r, g, b, a)) as PNG bytes."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)
    width, height = len(pixels[0]), len(pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def blank():
    return [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]


def kind_icon(index, kind):
    r, g, b = colorsys.hsv_to_rgb(index / len(KINDS), 0.75, 0.8)
    fill = (int(r * 255), int(g * 255), int(b * 255), 255)
    edge = tuple(int(c * 0.55) for c in fill[:3]) + (255,)
    px = blank()
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            # A rounded square: the corners cut at radius 5.
            dx = max(6 - x, x - (SIZE - 7), 0)
            dy = max(6 - y, y - (SIZE - 7), 0)
            if dx * dx + dy * dy > 25:
                continue
            border = x in (1, SIZE - 2) or y in (1, SIZE - 2) or dx * dx + dy * dy > 16
            px[y][x] = edge if border else fill
    # Two digits, each cell 2x2 pixels: 10 wide, 14 high, 2 apart.
    text = "%02d" % (kind % 100)
    left, top = (SIZE - 22) // 2, (SIZE - 14) // 2
    for i, ch in enumerate(text):
        for row, bits in enumerate(DIGITS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for oy in range(2):
                        for ox in range(2):
                            px[top + row * 2 + oy][left + i * 12 + col * 2 + ox] = (255, 255, 255, 255)
    return px


def focus_icon():
    px = blank()
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if 11 <= d <= 15:
                px[y][x] = (230, 190, 0, 255)
            elif d <= 5:
                px[y][x] = (200, 40, 20, 255)
    return px


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "FrontEnd", "Manager", "framework")
    os.makedirs(os.path.join(here, "images"), exist_ok=True)
    lines = ["// The window kinds' icons (by the kind table of the base frame) and the",
             "// focus icon; drawn by scripts/make-kind-icons.py.",
             "%d ICON \"images/Focus.png\"" % FOCUS_ICON]
    with open(os.path.join(here, "images", "Focus.png"), "wb") as f:
        f.write(png(focus_icon()))
    for index, (kind, icon) in enumerate(KINDS):
        name = "Kind%d.png" % kind
        with open(os.path.join(here, "images", name), "wb") as f:
            f.write(png(kind_icon(index, kind)))
        lines.append("%d ICON \"images/%s\"" % (icon, name))
    with open(os.path.join(here, "KindIcons.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
