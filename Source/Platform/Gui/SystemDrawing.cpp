// Frame controls, state drawing and the non-client metrics, over the
// platform's own GDI and system colours.
#include "Platform/Gui/SystemDrawing.h"

#include "Platform/Gui/detail/CommonControlHost.h"

#include <cstring>
#include <cwchar>

namespace {

// The right and bottom edges are exclusive, as FillRect takes them, so a call with left 5 and
// right 6 paints one pixel column. The brush lives only for this call, so callers have nothing to
// free.
void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// Checked and pushed look alike here: both give the sunken edge. BF_ADJUST shrinks r past the edge
// just drawn, so the face fill below covers the interior and leaves the edge intact.
BOOL DrawPushButton(HDC hdc, LPRECT lprc, UINT uState)
{
    RECT r = *lprc;
    const bool pushed = (uState & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    if (uState & DFCS_FLAT)
        DrawEdge(hdc, &r, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_FLAT | BF_ADJUST);
    else if (pushed)
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    else
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // A transparent button gets its edge only, and the pixels already inside it stay.
    if ((uState & DFCS_TRANSPARENT) == 0)
        Fill(hdc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
    // The caller's rectangle changes only on request; it then holds the area inside the edge,
    // ready for a glyph or caption.
    if (uState & DFCS_ADJUSTRECT)
        *lprc = r;
    return TRUE;
}

BOOL DrawScrollArrow(HDC hdc, LPRECT lprc, UINT uState)
{
    using qel::gui::detail::Arrow;
    // Indexed by the DFCS_SCROLL* value, so the order must follow those constants: up 0, down 1,
    // left 2, right 3.
    static constexpr Arrow kArrows[] = {Arrow::Up, Arrow::Down, Arrow::Left, Arrow::Right};
    // The low byte holds the kind, and state bits such as DFCS_PUSHED lie above it. Kinds past
    // DFCS_SCROLLRIGHT, such as the combo box arrow or the size grip, have no table entry and are
    // refused before the lookup.
    const UINT kind = uState & 0x00FF;
    if (kind > DFCS_SCROLLRIGHT)
        return FALSE;
    // DFCS_ADJUSTRECT is forced on a copy, so face becomes the area inside the edge, where the
    // glyph is placed.
    RECT face = *lprc;
    DrawPushButton(hdc, &face, uState | DFCS_ADJUSTRECT);
    // A pressed arrow sinks with its face.
    if (uState & DFCS_PUSHED)
        OffsetRect(&face, 1, 1);
    qel::gui::detail::DrawArrowGlyph(hdc, face, kArrows[kind],
        GetSysColor((uState & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    return TRUE;
}

// A 13 by 13 box (or circle) at the rectangle's left, vertically centred.
BOOL DrawCheckOrRadio(HDC hdc, LPRECT lprc, UINT uState, bool radio)
{
    const int size = 13;
    const int left = lprc->left;
    // For a rectangle from 10 to 30 the box starts at 10 + (20 - 13) / 2 = 13. A rectangle lower
    // than 13 pixels makes the offset zero or negative, and the box then sticks out.
    const int top = lprc->top + (lprc->bottom - lprc->top - size) / 2;
    const bool inactive = (uState & DFCS_INACTIVE) != 0;
    // The whole || expression is the condition: either inactive or pushed selects the grey button
    // face, otherwise the window colour is used.
    const COLORREF face = GetSysColor(inactive || (uState & DFCS_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW);
    const COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    if (radio) {
        const HBRUSH brush = CreateSolidBrush(face);
        const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        const HBRUSH oldBrush = SelectObject(hdc, brush);
        const HPEN oldPen = SelectObject(hdc, pen);
        Ellipse(hdc, left, top, left + size, top + size);
        if (uState & DFCS_CHECKED) {
            const HBRUSH dot = CreateSolidBrush(mark);
            const HPEN dotPen = CreatePen(PS_SOLID, 1, mark);
            SelectObject(hdc, dot);
            SelectObject(hdc, dotPen);
            // A 5 pixel dot inside the 13 pixel circle: 4 + 5 + 4 = 13 keeps it centred.
            Ellipse(hdc, left + 4, top + 4, left + 9, top + 9);
            // The outer brush and pen go back into the DC first, because a GDI object must not be
            // deleted while it is selected. The same rule orders the clean-up below.
            SelectObject(hdc, brush);
            SelectObject(hdc, pen);
            DeleteObject(dot);
            DeleteObject(dotPen);
        }
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        return TRUE;
    }
    RECT box{left, top, left + size, top + size};
    DrawEdge(hdc, &box, (uState & DFCS_FLAT) ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(hdc, box.left, box.top, box.right, box.bottom, face);
    if (uState & DFCS_CHECKED) {
        // A tick: three pixels thick, from the lower left up to the right.
        const int x0 = box.left + 1, y0 = box.top + 3;
        for (int i = 0; i < 7; ++i) {
            // Measured from y0, the column tops run 2, 3, 4, 3, 2, 1, 0: the short stroke goes
            // down for three columns, then the long one climbs for four.
            const int y = i < 3 ? y0 + 2 + i : y0 + 6 - i;
            Fill(hdc, x0 + i, y, x0 + i + 1, y + 3, mark);
        }
    }
    return TRUE;
}

// Draws for both DST_TEXT and DST_PREFIXTEXT; without prefix, DT_NOPREFIX makes an ampersand print
// as itself. A length of zero or less means the text is null-terminated and is measured here.
BOOL DrawStateText(HDC hdc, LPCTSTR text, int length, int x, int y, int cx, int cy, UINT uFlags, bool prefix)
{
    if (text == nullptr)
        return FALSE;
    if (length <= 0)
        length = static_cast<int>(std::wcslen(text));
    SIZE extent{0, 0};
    GetTextExtentPoint32(hdc, text, length, &extent);
    // A cx or cy of zero or less takes the measured size: x 10, cx 0 and a text 42 wide give a
    // right edge of 52.
    RECT r{x, y, x + (cx > 0 ? cx : extent.cx), y + (cy > 0 ? cy : extent.cy)};
    UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | (prefix ? 0u : static_cast<UINT>(DT_NOPREFIX));
    if (uFlags & DSS_HIDEPREFIX)
        format |= DT_HIDEPREFIX;
    if (uFlags & DSS_PREFIXONLY)
        format |= DT_PREFIXONLY;
    if (uFlags & DSS_RIGHT)
        format = (format & ~static_cast<UINT>(DT_LEFT)) | DT_RIGHT;
    // The transparent mode also matters for disabled text: an opaque second pass would wipe out
    // the highlight under it.
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(hdc);
    // This branch leaves the shadow colour set for the shared DrawText below, which paints the
    // upper copy. Enabled text reaches that call with the DC's own colour.
    if (uFlags & DSS_DISABLED) {
        // Embossed: the highlight one pixel down and right, the shadow over it.
        RECT light = r;
        OffsetRect(&light, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        DrawText(hdc, text, length, &light, format);
        SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    }
    DrawText(hdc, text, length, &r, format);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    return TRUE;
}

// Copies pixels one to one; a cx or cy smaller than the bitmap crops it rather than scaling it.
BOOL DrawStateBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int cx, int cy, UINT uFlags)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof(info), &info) == 0)
        return FALSE;
    const int w = cx > 0 ? cx : info.bmWidth;
    const int h = cy > 0 ? cy : info.bmHeight;
    const HDC source = CreateCompatibleDC(hdc);
    // A bitmap can be selected into only one DC at a time, so the caller must not hold it in
    // another. It is deselected again before the memory DC goes.
    const HBITMAP old = SelectObject(source, bitmap);
    if (uFlags & DSS_DISABLED) {
        // Non-background pixels become the shadow, offset by a highlight copy.
        const COLORREF background = GetPixel(source, 0, 0);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (GetPixel(source, px, py) != background)
                    SetPixel(hdc, x + px + 1, y + py + 1, GetSysColor(COLOR_3DHILIGHT));
        // The shadow pass comes second and wins where the two overlap: with pixels 2,2 and 3,3
        // set, the highlight of the first lands on 3,3 and is then covered.
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (GetPixel(source, px, py) != background)
                    SetPixel(hdc, x + px, y + py, GetSysColor(COLOR_3DSHADOW));
    } else {
        BitBlt(hdc, x, y, w, h, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    return TRUE;
}

// A weight of 0 keeps the stock font's own weight. The stock object belongs to the system and is
// not deleted.
LOGFONT FontOf(int stockIndex, LONG weight)
{
    LOGFONT font{};
    GetObject(GetStockObject(stockIndex), sizeof(font), &font);
    if (weight != 0)
        font.lfWeight = weight;
    return font;
}

} // namespace

// Handles scroll arrows and buttons; other control types return FALSE with nothing drawn. For
// buttons the push bit is tested first, then radio, then the check kinds.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    if (hdc == nullptr || lprc == nullptr)
        return FALSE;
    if (uType == DFC_SCROLL)
        return DrawScrollArrow(hdc, lprc, uState);
    if (uType != DFC_BUTTON)
        return FALSE;
    if (uState & DFCS_BUTTONPUSH)
        return DrawPushButton(hdc, lprc, uState);
    if (uState & DFCS_BUTTONRADIO)
        return DrawCheckOrRadio(hdc, lprc, uState, true);
    // DFCS_BUTTONCHECK is 0 and cannot be tested as a bit, so an empty low byte stands for it:
    // DFCS_CHECKED alone still means a ticked check box. A three-state button is drawn the same
    // way.
    if ((uState & 0x00FF) == DFCS_BUTTONCHECK || (uState & DFCS_BUTTON3STATE))
        return DrawCheckOrRadio(hdc, lprc, uState, false);
    return FALSE;
}

namespace {

BOOL DrawStateIcon(HDC hdc, HICON icon, int x, int y, int cx, int cy, UINT uFlags)
{
    // GetIconInfo hands out new bitmaps that the caller must delete, hence the two DeleteObject
    // calls at the end, which both branches reach.
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return FALSE;
    BITMAP mask{};
    GetObject(info.hbmMask, sizeof(mask), &mask);
    const int w = cx > 0 ? cx : mask.bmWidth;
    const int h = cy > 0 ? cy : mask.bmHeight;
    if (uFlags & DSS_DISABLED) {
        // Embossed as a disabled bitmap: the opaque pixels in the shadow,
        // over a highlight copy one pixel down and right.
        const HDC source = CreateCompatibleDC(hdc);
        const HBITMAP old = SelectObject(source, info.hbmMask);
        // Highlight first, shadow second, so the shadow stays on top. Black in the mask marks an
        // opaque pixel. The loops also stop at the mask's size, so a larger cx or cy does not
        // enlarge a disabled icon, while DrawIconEx below stretches an enabled one.
        for (const bool light : {true, false})
            for (int py = 0; py < h && py < mask.bmHeight; ++py)
                for (int px = 0; px < w && px < mask.bmWidth; ++px)
                    if (GetPixel(source, px, py) == RGB(0, 0, 0))
                        SetPixel(hdc, x + px + (light ? 1 : 0), y + py + (light ? 1 : 0),
                            GetSysColor(light ? COLOR_3DHILIGHT : COLOR_3DSHADOW));
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        DrawIconEx(hdc, x, y, icon, w, h, 0, nullptr, DI_NORMAL);
    }
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return TRUE;
}

} // namespace

// The low four bits of uFlags select the kind of image and thereby what lData means: text pointer,
// bitmap, icon or callback data. wData is the length for text. The brush is ignored.
BOOL DrawState(HDC hdc, HBRUSH, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy,
    UINT uFlags)
{
    if (hdc == nullptr)
        return FALSE;
    switch (uFlags & 0x000F) {
    case DST_TEXT:
    case DST_PREFIXTEXT:
        return DrawStateText(hdc, reinterpret_cast<LPCTSTR>(lData), static_cast<int>(wData), x, y, cx, cy, uFlags,
            (uFlags & 0x000F) == DST_PREFIXTEXT);
    case DST_BITMAP: return DrawStateBitmap(hdc, reinterpret_cast<HBITMAP>(lData), x, y, cx, cy, uFlags);
    case DST_ICON: return DrawStateIcon(hdc, reinterpret_cast<HICON>(lData), x, y, cx, cy, uFlags);
    case DST_COMPLEX: {
        if (qfnCallBack == nullptr)
            return FALSE;
        POINT old{0, 0};
        // The callback's 0,0 lands on device point x, y. The old origin is put back whatever the
        // callback returns, so later drawing is not shifted.
        SetViewportOrgEx(hdc, x, y, &old);
        const BOOL done = qfnCallBack(hdc, lData, wData, cx, cy);
        SetViewportOrgEx(hdc, old.x, old.y, nullptr);
        return done;
    }
    default: return FALSE;
    }
}

// cbSize must be set by the caller beforehand: it tells which layout of the structure the caller
// has, and anything below the first layout is refused.
BOOL GetNonClientMetrics(NONCLIENTMETRICS* metrics)
{
    if (metrics == nullptr || metrics->cbSize < kNonClientMetricsV1Size)
        return FALSE;
    const UINT size = metrics->cbSize;
    NONCLIENTMETRICS m{};
    // The copy at the end overwrites cbSize too, so the caller's own value is carried over.
    m.cbSize = size;
    m.iBorderWidth = GetSystemMetrics(SM_CXBORDER);
    m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    m.lfCaptionFont = FontOf(DEFAULT_GUI_FONT, FW_BOLD);
    m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
    m.lfSmCaptionFont = FontOf(DEFAULT_GUI_FONT, FW_BOLD);
    m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    m.lfMenuFont = FontOf(DEFAULT_GUI_FONT, 0);
    m.lfStatusFont = FontOf(DEFAULT_GUI_FONT, 0);
    m.lfMessageFont = FontOf(DEFAULT_GUI_FONT, 0);
    m.iPaddedBorderWidth = GetSystemMetrics(SM_CXPADDEDBORDER);
    // A size between the two layouts gets only the first one, so nothing is written past the
    // caller's structure.
    const std::size_t copied = size >= sizeof(NONCLIENTMETRICS) ? sizeof(NONCLIENTMETRICS) : kNonClientMetricsV1Size;
    std::memcpy(static_cast<void*>(metrics), &m, copied);
    return TRUE;
}
