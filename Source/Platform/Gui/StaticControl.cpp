// The "STATIC" control, painted by the platform: text, frames, rectangles,
// icons, bitmaps and owner-drawn statics, and the group box kind of button,
// which is painted like one. The parent picks the colours
// (WM_CTLCOLORSTATIC), as the program's skinned dialogs expect.
#include "Platform/Gui/detail/StandardControlHost.h"

#include <algorithm>

namespace qel::gui::detail {
namespace {

// Group boxes are drawn like statics: a frame with the text over its top edge.
void PaintGroupBox(HWND hwnd, HDC hdc, const RECT& client, const CString& text, HFONT font)
{
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // The frame's top edge runs through the middle of the caption line: with text 16 high the
    // frame starts 8 below the client's top.
    const int textTop = tm.tmHeight / 2;
    RECT frame{client.left, client.top + textTop, client.right, client.bottom};
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    // With no caption the etched frame stays unbroken.
    if (text.IsEmpty())
        return;
    const CString shown = StripMnemonic(text);
    SIZE size{};
    GetTextExtentPoint32(hdc, shown.GetString(), shown.GetLength(), &size);
    // The label box leaves 2 units on either side of the text. For text 50 wide and client.left 0,
    // it spans 8 to 62 and the text spans 10 to 60.
    RECT label{client.left + 8, client.top, client.left + 8 + size.cx + 4, client.top + tm.tmHeight};
    RECT inside = label;
    inside.left += 2;
    // ETO_OPAQUE fills the label box with the DC's background colour first, which wipes out the
    // piece of frame behind the caption. That colour is the one StaticProc set up and the parent
    // may have changed.
    ExtTextOut(hdc, inside.left, inside.top, ETO_OPAQUE, &label, shown.GetString(), static_cast<UINT>(shown.GetLength()), nullptr);
}

} // namespace

// An owner-drawn control drawn whole by its parent (WM_DRAWITEM).
void SendDrawWhole(WindowRecord& rec, UINT ctlType, HDC hdc, const RECT& rc, UINT state)
{
    // The parent does all the drawing, so without one nothing is painted.
    if (rec.parent == nullptr)
        return;
    DRAWITEMSTRUCT dis{ctlType, static_cast<UINT>(rec.ctrlId), 0, ODA_DRAWENTIRE, state, rec.hwnd, hdc, rc, 0};
    SendMessage(rec.parent->hwnd, WM_DRAWITEM, static_cast<WPARAM>(rec.ctrlId), reinterpret_cast<LPARAM>(&dis));
}

// Both tests are needed because the low style bits mean different things per class: the value of
// BS_GROUPBOX is also that of SS_BLACKFRAME, so a STATIC with a black frame would otherwise pass
// for a group box.
bool IsGroupBox(const WindowRecord& rec)
{
    return ButtonKind(rec.style) == BS_GROUPBOX && rec.wndClass->name.CompareNoCase(L"BUTTON") == 0;
}

// Window procedure for statics and group boxes. Painting works from the style, text and font in
// the window's record, plus an image handle kept as a window property. Handlers that change what
// is shown only invalidate, and the next WM_PAINT redraws everything.
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        const WindowFontPaint paint(hwnd, rec->font);
        const HDC hdc = paint.hdc;
        RECT client = paint.client;
        const DWORD type = rec->style & SS_TYPEMASK;
        // The parent picks the colours, as the program's skinned dialogs do.
        HBRUSH brush = nullptr;
        if (rec->parent) {
            // Default colours go in before the parent is asked, so a parent that changes only one
            // of them, or neither, still leaves the DC usable.
            SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
            brush = reinterpret_cast<HBRUSH>(SendMessage(rec->parent->hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
        }
        // Reached when there is no parent or when its answer holds no brush. The branches below
        // that fill with this brush rely on it being set.
        if (brush == nullptr)
            brush = GetSysColorBrush(COLOR_3DFACE);
        if (IsGroupBox(*rec)) {
            FillRect(hdc, &client, brush);
            PaintGroupBox(hwnd, hdc, client, rec->text, rec->font);
            // Only the frame and the caption are the group box's: the controls
            // inside it show through, whatever their order.
            TEXTMETRIC tm{};
            GetTextMetrics(hdc, &tm);
            if (rec->frame) {
                const QRect whole(0, 0, rec->Width(), rec->Height());
                // The hole starts below the caption line and leaves 3 pixels at the other sides. A
                // 200 by 100 box with text 16 high gets a hole at (3, 16) of 194 by 81. If the box
                // is too small for a hole, the whole area stays in the mask.
                const QRect inside = whole.adjusted(3, std::max<int>(tm.tmHeight, 3), -3, -3);
                rec->frame->setMask(inside.isValid() ? QRegion(whole).subtracted(QRegion(inside)) : QRegion(whole));
            }
        } else if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
            const int colour = type == SS_BLACKRECT ? COLOR_3DDKSHADOW : type == SS_GRAYRECT ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
            FillRect(hdc, &client, GetSysColorBrush(colour));
        } else if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME) {
            FillRect(hdc, &client, brush);
            const int colour = type == SS_BLACKFRAME ? COLOR_3DDKSHADOW : type == SS_GRAYFRAME ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
            FrameRect(hdc, &client, GetSysColorBrush(colour));
        } else if (type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
            FillRect(hdc, &client, brush);
            // The line styles draw one edge of the rectangle: the top one for a horizontal line,
            // the left one for a vertical line.
            DrawEdge(hdc, &client, EDGE_ETCHED, type == SS_ETCHEDFRAME ? BF_RECT : type == SS_ETCHEDHORZ ? BF_TOP : BF_LEFT);
        } else if (type == SS_ICON || type == SS_BITMAP) {
            FillRect(hdc, &client, brush);
            const HANDLE image = GetProp(hwnd, L"QelStaticImage");
            // Zero width and height without DI_DEFAULTSIZE make DrawIconEx use the icon's own
            // size.
            if (type == SS_ICON && image)
                DrawIconEx(hdc, 0, 0, reinterpret_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
            else if (type == SS_BITMAP && image) {
                HDC mem = CreateCompatibleDC(hdc);
                HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(image));
                BITMAP bm{};
                GetObject(reinterpret_cast<HGDIOBJ>(image), sizeof bm, &bm);
                BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
                // The bitmap must be out of the memory DC before that is deleted. It belongs to
                // whoever set it and is not deleted here.
                SelectObject(mem, old);
                DeleteDC(mem);
            }
        } else if (type == SS_OWNERDRAW) {
            // No background is filled for this type, so the parent's WM_DRAWITEM handler has to
            // cover the whole rectangle.
            SendDrawWhole(*rec, ODT_STATIC, hdc, client, IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED));
        } else {
            if ((GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0)
                FillRect(hdc, &client, brush);
            SetBkMode(hdc, TRANSPARENT);
            UINT format = DT_NOCLIP | DT_EXPANDTABS;
            if (type == SS_CENTER)
                format |= DT_CENTER | DT_WORDBREAK;
            else if (type == SS_RIGHT)
                format |= DT_RIGHT | DT_WORDBREAK;
            else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
                format |= DT_SINGLELINE;
            else
                format |= DT_WORDBREAK;
            // DrawText centres vertically only on a single line, so word wrapping is taken out
            // again here.
            if (rec->style & SS_CENTERIMAGE)
                format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
            if (rec->style & SS_NOPREFIX)
                format |= DT_NOPREFIX;
            // The ellipsis styles form one masked field, not separate flags: SS_WORDELLIPSIS has
            // the bits of the other two together, hence the comparisons by equality.
            const DWORD ellipsis = rec->style & SS_ELLIPSISMASK;
            if (ellipsis == SS_ENDELLIPSIS)
                format |= DT_END_ELLIPSIS;
            else if (ellipsis == SS_PATHELLIPSIS)
                format |= DT_PATH_ELLIPSIS;
            else if (ellipsis == SS_WORDELLIPSIS)
                format |= DT_WORD_ELLIPSIS;
            // Comes after the parent's choice of colours, so grey wins on a disabled control.
            if (!IsWindowEnabled(hwnd))
                SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
            DrawText(hdc, rec->text.GetString(), rec->text.GetLength(), &client, format);
        }
        return 0;
    }
    // Reports the background as erased, because WM_PAINT does its own filling.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
        // Statics let clicks through unless SS_NOTIFY asks for them.
        if ((rec->style & SS_NOTIFY) == 0 || IsGroupBox(*rec))
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (rec->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (rec->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        const HANDLE old = GetProp(hwnd, L"QelStaticImage");
        // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam. Both share one
        // property, so a new image replaces the old one of either kind, and the old handle goes
        // back to the sender.
        SetProp(hwnd, L"QelStaticImage", reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: return reinterpret_cast<LRESULT>(GetProp(hwnd, L"QelStaticImage"));
    case WM_NCDESTROY:
        // Drops only the property; the image itself is not destroyed.
        RemoveProp(hwnd, L"QelStaticImage");
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
