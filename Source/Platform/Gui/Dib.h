// Device-independent bitmaps: the headers of a DIB and GetDIBits, which
// reads a bitmap's pixels as 24- or 32-bit BI_RGB rows (bottom-up for a
// positive height, top-down for a negative one, each row padded to 4
// bytes). See Dib.cpp.
#pragma once

#include "Platform/Gui/WinGdi.h"

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

#define BI_RGB 0L
#define DIB_RGB_COLORS 0

// With lpvBits null: fills the header (the bitmap's size, 32 bits, BI_RGB,
// the image size) and returns 1. Otherwise copies cLines rows from row
// uStartScan (counted from the bottom for a bottom-up DIB) in the header's
// depth (24 or 32, BI_RGB) and returns the rows copied; 0 for a bad
// bitmap, depth or compression. The DC is not read.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT uStartScan, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT uUsage);
