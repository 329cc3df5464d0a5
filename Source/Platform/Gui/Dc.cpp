// CDC and the window DCs: thin wrappers over the GDI functions.
#include "Platform/Gui/Dc.h"

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>

using namespace qel::gui::detail;

namespace {
// Turns the handle of the object just replaced into its T wrapper through T::FromHandle. H is
// deduced from the argument, so each typed SelectObject below gets back a pointer of its own class
// without a cast.
template <typename T, typename H> T* Selected(H old) { return T::FromHandle(old); }
} // namespace

// CDC has a default constructor and so can be created from its run-time class. The three window
// DCs below are constructed for a window and carry type information only.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE) {}

// Frees the DC only if its record names this object as owner. The shared wrapper made by
// FromHandle holds the handle too but is never entered in the record, so destroying it leaves the
// DC alone.
CDC::~CDC()
{
    // Also the path taken by CPaintDC, CClientDC and CWindowDC, whose destructors have already
    // called Detach by the time this one runs.
    if (m_hDC == nullptr)
        return;
    if (DcState* dc = DcOf(m_hDC); dc && dc->cdc == this) {
        // An owned memory DC goes with its object; a window DC is released.
        if (dc->kind == DcState::KindMemory || dc->kind == DcState::KindDevice)
            ::DeleteDC(m_hDC);
        else
            FreeDc(m_hDC);
    }
}

// Finds the object for a handle: the attached one if there is one, else a wrapper kept in the DC's
// record. The caller must not delete the result or keep it longer than the DC, because the record
// owns the wrapper.
CDC* CDC::FromHandle(HDC hDC)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr)
        return nullptr;
    // The attached object comes first, even when a wrapper was made earlier, so a pointer fetched
    // before Attach can differ from one fetched after it.
    if (dc->cdc)
        return dc->cdc;
    // Made once and then reused, so repeated calls for an unattached DC return the same pointer.
    if (!dc->temp) {
        dc->temp = std::make_unique<CDC>();
        // The handles are set directly and not through Attach, which would enter the wrapper as
        // owner and make its destructor free the DC.
        dc->temp->m_hDC = dc->temp->m_hAttribDC = hDC;
    }
    return dc->temp.get();
}

// Makes this object the owner of hDC, which the destructor then frees unless Detach is called
// first. It fails if the handle has no record or if this object already holds a DC.
BOOL CDC::Attach(HDC hDC)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || m_hDC != nullptr)
        return FALSE;
    // There is one owner per DC. An object attached to the handle earlier no longer matches this
    // pointer, so its destructor will leave the DC alone.
    dc->cdc = this;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

// Gives up the handle without freeing it: releasing the DC becomes the caller's task. Returns null
// if no DC was held.
HDC CDC::Detach()
{
    const HDC h = m_hDC;
    // Cleared only when it names this object, so detaching a mere wrapper does not take the DC
    // away from its real owner.
    if (DcState* dc = DcOf(h); dc && dc->cdc == this)
        dc->cdc = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

// A null pDC passes a null handle, which asks GDI for a memory DC that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

// Deletes the DC now and not at destruction. A second call finds no handle and returns FALSE.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach runs first, as the argument, so the record no longer points here while the DC goes
    // and the destructor has nothing left to delete.
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

// In these four overloads the argument is dereferenced and must not be null. Keep the returned
// object and select it back before the new one is destroyed.
CPen* CDC::SelectObject(CPen* pPen) { return Selected<CPen>(::SelectObject(m_hDC, static_cast<HPEN>(*pPen))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return Selected<CBrush>(::SelectObject(m_hDC, static_cast<HBRUSH>(*pBrush))); }
CFont* CDC::SelectObject(CFont* pFont) { return Selected<CFont>(::SelectObject(m_hDC, static_cast<HFONT>(*pFont))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return Selected<CBitmap>(::SelectObject(m_hDC, static_cast<HBITMAP>(*pBitmap))); }
// A region becomes the clip region, so the result is the region's kind and not the previous
// object. Null removes the clipping.
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // Null is accepted here, unlike in the typed overloads: nothing is selected and null is
    // returned.
    return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle())) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex))); }
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, pPalette ? static_cast<HPALETTE>(*pPalette) : nullptr, bForceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
// GetCurrentObject returns an untyped handle. The cast fits because the OBJ_ constant asks for the
// same kind of object; the three getters below work the same way.
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(reinterpret_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(reinterpret_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
int CDC::SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hDC); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
CPoint CDC::SetBrushOrg(int x, int y)
{
    // Starts at zero so that a failed call returns (0, 0) and not an undefined value. The origin,
    // extent and position methods below do the same.
    POINT old{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
// Reads the origin straight from the DC's record, not through a GDI call. A handle with no record
// gives a default point.
CPoint CDC::GetBrushOrg() const
{
    DcState* dc = DcOf(m_hDC);
    return dc ? CPoint(dc->a.brushOrg) : CPoint();
}

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}
// Returns the origin from before the move, so passing the result to SetViewportOrg undoes the
// offset.
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old{0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return old;
}
CPoint CDC::GetViewportOrg() const
{
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}
// The window origin is in logical units, the viewport origin in device units. In MM_TEXT, device =
// logical - window origin + viewport origin: with origins 10 and 100, logical 15 lands on device
// 105.
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT old{0, 0};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &old);
    return old;
}
CPoint CDC::GetWindowOrg() const
{
    POINT p{0, 0};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}
// Extents matter only in MM_ISOTROPIC and MM_ANISOTROPIC, so set the mapping mode first. In
// MM_ISOTROPIC set the window extent before this one, since GDI adjusts the viewport to keep both
// axes at one scale.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}
CSize CDC::GetViewportExt() const
{
    SIZE s{0, 0};
    ::GetViewportExtEx(m_hDC, &s);
    return s;
}
CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}
CSize CDC::GetWindowExt() const
{
    SIZE s{0, 0};
    ::GetWindowExtEx(m_hDC, &s);
    return s;
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
// A RECT is laid out as two POINTs, left-top and right-bottom, so it converts as an array of two.
// If an axis is flipped, the result can have top greater than bottom.
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::DPtoLP(LPSIZE lpSize) const
{
    // A size has no position, so it is converted as the distance between two points and the
    // origins cancel. In MM_TEXT with window origin (10, 20), size 30 x 40 gives points (10, 20)
    // and (40, 60), and so 30 x 40 again. Converting one point alone would add the origin.
    POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hDC, p, 2);
    lpSize->cx = p[1].x - p[0].x;
    lpSize->cy = p[1].y - p[0].y;
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::LPtoDP(LPSIZE lpSize) const
{
    // The same two-point method the other way. With window extent 100, viewport extent 200 and
    // viewport origin 5, a width of 30 gives points 5 and 65, and so 60 device units.
    POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hDC, p, 2);
    lpSize->cx = p[1].x - p[0].x;
    lpSize->cy = p[1].y - p[0].y;
}

// Returns the previous position, which lets a caller put it back after drawing.
CPoint CDC::MoveTo(int x, int y)
{
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
CPoint CDC::GetCurrentPosition() const
{
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
}
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
// Starts at the current position and moves it to the last point; Polyline neither uses nor changes
// it.
BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount) { return ::PolylineTo(m_hDC, lpPoints, nCount); }
BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
{
    // nCount must not be negative: the cast to an unsigned type would turn -1 into 4294967295.
    return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
}
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) { return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount); }
// The count must be one more than a multiple of three: a start point, then two control points and
// an end point for each curve, so two curves take 7.
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount)); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::RoundRect(LPCRECT r, POINT point) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, point.x, point.y); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
// The points s and e need not lie on the ellipse. They set the directions from its centre at which
// the arc starts and ends; Pie and Chord use them alike.
BOOL CDC::Arc(LPCRECT r, POINT s, POINT e) { return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
BOOL CDC::Pie(LPCRECT r, POINT s, POINT e) { return ::Pie(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
BOOL CDC::Chord(LPCRECT r, POINT s, POINT e) { return ::Chord(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

namespace {
// The four strips of a frame of the given thickness, apart (each pixel in
// one of them), each passed to `strip`.
template <typename Strip> void FrameStrips(const RECT& r, SIZE size, Strip strip)
{
    // Limits the thickness to half the rectangle, so opposite strips can meet but not overlap; an
    // overlap would be inverted twice and vanish. For a width of 10 and cx of 8, w is 5. A
    // negative size becomes 0.
    const int w = std::max(0L, std::min<long>(size.cx, (r.right - r.left) / 2));
    const int h = std::max(0L, std::min<long>(size.cy, (r.bottom - r.top) / 2));
    if (r.right <= r.left || r.bottom <= r.top || (w == 0 && h == 0))
        return;
    // The top and bottom strips run the full width and own the corners; the side strips fit
    // between them. For (0, 0, 10, 8) with size 2 x 1 they are (0, 0, 10, 1), (0, 7, 10, 8), (0,
    // 1, 2, 7) and (8, 1, 10, 7).
    const RECT strips[4] = {{r.left, r.top, r.right, r.top + h}, {r.left, r.bottom - h, r.right, r.bottom},
        {r.left, r.top + h, r.left + w, r.bottom - h}, {r.right - w, r.top + h, r.right, r.bottom - h}};
    for (const RECT& s : strips) {
        // Some strips can be empty: the sides when w is 0 or when the top and bottom strips fill
        // the whole height, the top and bottom when h is 0.
        if (s.right > s.left && s.bottom > s.top)
            strip(s);
    }
}
} // namespace

// Moves a drag frame: inverts the last one away, then inverts the new one in. Pass a null
// lpRectLast for the first frame and a null lpRect to remove the final one. The last rectangle,
// size and brush must be those it was drawn with, or traces remain.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush, CBrush* pBrushLast)
{
    // The halftone: every other pixel, a checkerboard fixed to the brush
    // origin. Each pixel is always inverted or always left alone, so a frame
    // drawn twice is gone, and taking the last frame away and drawing the new
    // one leaves exactly the new one, however the two overlap.
    static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    // Declared before the brush made from it, and therefore destroyed after it.
    CBitmap bits;
    CBrush halftone;
    if (pBrush == nullptr) {
        bits.CreateBitmap(8, 8, 1, 1, kHalftone);
        halftone.CreatePatternBrush(&bits);
    }
    CBrush* brush = pBrush != nullptr ? pBrush : &halftone;
    // Without a last brush the new one serves for both frames, so a caller that keeps to one brush
    // need not pass it twice.
    CBrush* brushLast = pBrushLast != nullptr ? pBrushLast : brush;
    // A monochrome pattern paints its 0 bits in the text colour and its 1
    // bits in the background colour: black leaves a pixel, white inverts it.
    const COLORREF text = SetTextColor(RGB(0, 0, 0));
    const COLORREF back = SetBkColor(RGB(255, 255, 255));
    // Keep this result: it is the caller's brush. The later SelectObject(brush) would return
    // brushLast, so its result is dropped.
    CBrush* old = SelectObject(brushLast);
    // PATINVERT combines the brush with the destination by exclusive or, which is what makes a
    // second pass undo the first.
    const auto invert = [this](const RECT& s) { PatBlt(s.left, s.top, s.right - s.left, s.bottom - s.top, PATINVERT); };
    if (lpRectLast != nullptr)
        FrameStrips(*lpRectLast, sizeLast, invert);
    SelectObject(brush);
    if (lpRect != nullptr)
        FrameStrips(*lpRect, size, invert);
    // The caller's brush goes back while the local halftone still exists, so the halftone is not
    // destroyed while selected.
    SelectObject(old);
    SetBkColor(back);
    SetTextColor(text);
}

// Paints by drawing opaque text of zero length, which fills the rectangle in the background colour
// and needs no brush. The background colour stays at clr afterwards; a caller that relies on the
// old one must save it.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    CRect r(lpRect);
    // Puts the edges in order, so a rectangle given with a negative width or height is still
    // filled. Draw3dRect depends on this.
    r.NormalizeRect();
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
        clrBottomRight);
}

// Draws a frame one unit thick, inside the rectangle. For (0, 0) with size 10 x 6 the top is (0,
// 0, 9, 1), the left (0, 0, 1, 5), the right (9, 0, 10, 6) and the bottom (0, 5, 10, 6). The
// background colour is left at clrBottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // One short of the full width, as the top-right corner belongs to the right edge; the left
    // edge likewise leaves the bottom-left corner to the bottom one.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 reaches back from the far edge: x from 10 to 9 is put in order as 9 to 10, the
    // last column inside the rectangle. The bottom edge does this with its height.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// lpRect is not const because BF_ADJUST in nFlags shrinks it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
// Drawn by exclusive or, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
// The region and brush are dereferenced here and in the three methods below, so neither may be
// null.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, *pRgn, *pBrush); }
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) { return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight); }
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, *pRgn); }
BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, *pRgn); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source suits only raster operations that read no source, such as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
    DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
    int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
        nSrcWidth, nSrcHeight, clrTransparent);
}
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
    int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
        nSrcWidth, nSrcHeight, blend);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
// Passes the stored length, so text with an embedded null character is not cut short there.
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()), lpDxWidths);
}
CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
    int nTabOrigin)
{
    const LONG r = ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // The result packs the width in the low word and the height in the high word: 0x00100064
    // becomes 100 x 16. Each part has 16 bits, so neither can exceed 65535.
    return CSize(LOWORD(r), HIWORD(r));
}
CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions, LPINT lpnTabStopPositions, int nTabOrigin)
{
    return TabbedTextOut(x, y, str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions, nTabOrigin);
}
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) { return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat); }
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat); }
int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    return ::DrawTextEx(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE s{0, 0};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &s);
    return s;
}
CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
// Gives the same answer as GetTextExtent, since both measure on m_hDC; the other GetOutput methods
// likewise match their plain counterparts.
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
CSize CDC::GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
{
    const DWORD r = ::GetTabbedTextExtent(m_hDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(r), HIWORD(r));
}
CSize CDC::GetTabbedTextExtent(const CString& str, int nTabPositions, LPINT lpnTabStopPositions) const
{
    return GetTabbedTextExtent(str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions);
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFace(m_hDC, nCount, lpszFacename); }
int CDC::GetTextFace(CString& rString) const
{
    // With no buffer the call only reports how many characters the name needs; the second call
    // fills a buffer of that size.
    const int n = ::GetTextFace(m_hDC, 0, nullptr);
    const int len = ::GetTextFace(m_hDC, n, rString.GetBufferSetLength(n));
    rString.ReleaseBuffer(len);
    return len;
}
// lpBuffer needs one entry for each character, both ends included: 'A' to 'Z' takes 26.
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const { return ::GetCharWidth32(m_hDC, nFirstChar, nLastChar, lpBuffer); }
BOOL CDC::GetOutputCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const { return GetCharWidth(nFirstChar, nLastChar, lpBuffer); }

int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr); }
// Combines the region with the current clipping as nMode says. A null region is valid only with
// RGN_COPY, where it removes the clipping.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, nMode); }
// Can only narrow the clip region. To widen it again, bracket the work with SaveDC and RestoreDC
// or select a new region.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// ------------------------------------------------------------- window DCs
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd->GetSafeHwnd())
{
    // BeginPaint fills m_ps, which must last until EndPaint takes it back, so both it and the
    // window are members. Meant for handling WM_PAINT, since BeginPaint also validates the update
    // region.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Detached first, so that the base destructor finds no handle and does not free a DC that
    // EndPaint releases. EndPaint finds the DC in m_ps, so the returned handle is not needed.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

// A null pWnd gives the DC of the whole screen. The window handle is kept because ReleaseDC needs
// the same one.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach is evaluated before ReleaseDC runs: it supplies the handle and leaves nothing for the
// base destructor to free.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Covers the whole window with its frame and caption, with the origin at the window's top-left
// corner and not that of the client area.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
