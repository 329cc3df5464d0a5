// The application's theme colours, the one colour handler that dialogs pass
// their WM_CTLCOLOR messages to, and what the skinned controls share: the
// fixed skin colours, the build's variant and the hover pattern.
//
// The controls come in two variants chosen when the program is built: the
// dark skin (the default) and, with QEL_CLASSIC defined, the Classic look in
// the system colours (kClassicControls).
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Wnd.h"

namespace qel::theme {
constexpr COLORREF Background = RGB(24, 24, 24);
constexpr COLORREF Text = RGB(230, 230, 230);
constexpr COLORREF MarkBackground = RGB(0, 114, 198);
constexpr COLORREF MarkText = RGB(255, 255, 255);
} // namespace qel::theme

namespace qel::skin {
#if defined(QEL_CLASSIC)
inline constexpr bool kClassicControls = true;
#else
inline constexpr bool kClassicControls = false;
#endif

constexpr COLORREF Window = RGB(24, 24, 24);        // window background
constexpr COLORREF Text = RGB(230, 230, 230);       // window and button text
constexpr COLORREF Face = RGB(45, 45, 45);          // button face, bar background
constexpr COLORREF Shadow = RGB(30, 30, 30);        // separators and shadow lines
constexpr COLORREF Light = RGB(60, 60, 60);         // 3D light
constexpr COLORREF HeaderFace = RGB(52, 52, 52);    // header background
constexpr COLORREF Border = RGB(92, 92, 92);        // outer border of every skinned control
constexpr COLORREF Outline = RGB(104, 104, 104);    // tab and button outline
constexpr COLORREF GrayText = RGB(128, 128, 128);   // disabled text
constexpr COLORREF Hot = RGB(0, 114, 198);          // selection and hot fill
constexpr COLORREF HoverRim = RGB(0, 144, 247);     // hover rim
constexpr COLORREF Mark = RGB(210, 210, 210);       // check marks and dots
constexpr COLORREF White = RGB(255, 255, 255);
} // namespace qel::skin

// Sets the theme's text and background colours on the DC and answers the
// theme's background brush, for every kind of control; the Classic build
// answers the system's window colours for edits and lists and the dialog
// face for the rest.
HBRUSH QelCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

// The dark skin's colour of a system colour index (COLOR_WINDOW ...); white
// for an index the skin does not colour.
COLORREF GetSkinColor(int index);

namespace qel::skin {
// The hover pattern of the controls with hot parts: stores a new hot part
// and invalidates the window (no erase) only when it changed; asks for one
// leave notification when `track` (the pointer is over a part). True when
// the part changed.
bool SetHotPart(CWnd& wnd, int& stored, int part, bool track);

// The skin border drawn over the system's non-client ring: a 1-pixel frame
// in `inner` just inside a 1-pixel frame of Border, over the whole window.
void DrawSkinBorder(CWnd& wnd, COLORREF inner);

// A 1-pixel frame of the colour around the rectangle (right and bottom
// edges excluded, as GDI fills them).
void FrameSolid(CDC& dc, const CRect& rect, COLORREF colour);

// The skin ring of a value field over `bounds`: a separator line at its right
// (`rightLine`), else a Border frame (`frame`) or, when `always`, a sunken
// edge for a `sunken` field (the outer ring is left as it is otherwise), and
// with `frame` or `always` the ring's inside; then a frame of the field's
// background `back`. Returns the rectangle left for the field's text.
CRect PaintFieldRing(CDC& dc, CRect bounds, COLORREF back, bool rightLine, bool frame, bool sunken, bool always);
// The first of `count` items, in index order, whose rectangle (rectOf(i))
// holds the point; -1 for none.
template <typename RectOf> int FirstItemAt(int count, CPoint point, RectOf rectOf)
{
    for (int i = 0; i < count; ++i) {
        CRect rect;
        rectOf(i, &rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

// A GDI+ colour (opaque ARGB) of a COLORREF.
constexpr DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) |
           GetBValue(c);
}
// A horizontal line from x0 up to, not including, x1.
void HLine(CDC& dc, int x0, int x1, int y, COLORREF colour);
} // namespace qel::skin
