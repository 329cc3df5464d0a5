/*
 * Answers GetDIBits from the QImage behind a bitmap handle. A call without a buffer only describes
 * the bitmap in the header; a call with one checks the header against the bitmap, then converts
 * row by row into the layout it asks for. Callers can therefore query first, adjust depth or the
 * sign of the height, and call again with the same header.
 */
#include "Platform/Gui/Dib.h"

#include "Platform/Gui/detail/GdiHost.h"

#include <QImage>

#include <algorithm>
#include <cstring>

using namespace qel::gui::detail;

int GetDIBits(HDC, HBITMAP hbm, UINT uStartScan, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT uUsage)
{
    GdiBitmap* bitmap = BitmapOf(hbm);
    if (bitmap == nullptr || lpbmi == nullptr || uUsage != DIB_RGB_COLORS)
        return 0;
    // A painter still open on the surface is ended before its image is read.
    bitmap->surface->EndPainter();
    const QImage& img = bitmap->surface->image;
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    const int width = img.width(), height = img.height();
    if (lpvBits == nullptr) {
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(width) * 4 * height;
        return 1;
    }
    if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth != width
        || (h.biHeight != height && h.biHeight != -height))
        return 0;
    const bool topDown = h.biHeight < 0;
    const int bytes = h.biBitCount / 8;
    // Rows are rounded up to whole 32-bit units: 5 pixels at 24 bits give (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 bytes of colour.
    const size_t stride = ((static_cast<size_t>(h.biBitCount) * width + 31) / 32) * 4;
    h.biSizeImage = static_cast<DWORD>(stride * height);
    if (uStartScan >= static_cast<UINT>(height))
        return 0;
    // The count is cut at the last row: height 10, start 8 and cLines 5 give 2.
    const int rows = static_cast<int>(std::min<UINT>(cLines, static_cast<UINT>(height) - uStartScan));
    auto* out = static_cast<BYTE*>(lpvBits);
    for (int r = 0; r < rows; ++r) {
        // Row r of the buffer: counted from the bottom (bottom-up) or the top.
        const int dibRow = static_cast<int>(uStartScan) + r;
        const int y = topDown ? dibRow : height - 1 - dibRow;
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        BYTE* dst = out + static_cast<size_t>(r) * stride;
        // Clears the row padding and, at 32 bits, the fourth byte of each pixel, which the loop
        // never writes.
        std::memset(dst, 0, stride);
        for (int x = 0; x < width; ++x) {
            dst[x * bytes + 0] = static_cast<BYTE>(qBlue(line[x]));
            dst[x * bytes + 1] = static_cast<BYTE>(qGreen(line[x]));
            dst[x * bytes + 2] = static_cast<BYTE>(qRed(line[x]));
        }
    }
    return rows;
}
