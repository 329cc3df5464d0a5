// CGdiObject and the drawing object classes over the GDI handles.
#include "Platform/Gui/GdiObject.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/WinApp.h"

#include <cwchar>

using namespace qel::gui::detail;

namespace {

// The temporary wrapper of a handle no object owns; it lives as long as the
// handle and never deletes it.
template <typename T> T* Wrapper(HGDIOBJ h)
{
    // A handle unknown to the table gives nullptr, so FromHandle never hands out an object for a
    // deleted or null handle.
    GdiObj* obj = FindGdiRaw(h);
    if (obj == nullptr)
        return nullptr;
    // The object that attached the handle comes before any wrapper, so FromHandle gives back the
    // caller's own CPen or CBrush. The cast to T is unchecked: the handle must be of the kind that
    // T stands for.
    if (obj->permanent)
        return static_cast<T*>(obj->permanent);
    if (!obj->temp) {
        // The wrapper's class follows the kind of the handle, not T, so CGdiObject::FromHandle on
        // a pen handle still yields a real CPen. Kinds without a class here, such as icons, get a
        // plain CGdiObject.
        switch (obj->kind) {
        case GdiKind::Pen: obj->temp = std::make_unique<CPen>(); break;
        case GdiKind::Brush: obj->temp = std::make_unique<CBrush>(); break;
        case GdiKind::Font: obj->temp = std::make_unique<CFont>(); break;
        case GdiKind::Bitmap: obj->temp = std::make_unique<CBitmap>(); break;
        case GdiKind::Region: obj->temp = std::make_unique<CRgn>(); break;
        case GdiKind::Palette: obj->temp = std::make_unique<CPalette>(); break;
        default: obj->temp = std::make_unique<CGdiObject>(); break;
        }
        // The handle is set directly instead of through Attach, which would record the wrapper as
        // the permanent owner and make it delete the handle.
        obj->temp->m_hObject = h;
    }
    return static_cast<T*>(obj->temp.get());
}

} // namespace

// These macros must pair with the DECLARE_ macros in the header: the base class can be created
// from its runtime class, the derived ones can only be identified by it.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::CGdiObject() : m_hObject(nullptr) {}

// Deletes the handle still held. To let a handle outlive its object, call Detach first.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return Wrapper<CGdiObject>(hObject); }

// Takes ownership of an existing handle; the Create methods end here. It fails for a null handle,
// so a failed GDI call becomes FALSE, and for an object that already holds one. Call DeleteObject
// or Detach before creating again in the same object.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    GdiObj* obj = FindGdiRaw(hObject);
    if (obj == nullptr || m_hObject != nullptr)
        return FALSE;
    // The link goes both ways: the table entry finds the object for FromHandle, and the object
    // finds the entry through its handle. With two objects on one stock handle, the later one is
    // recorded here.
    obj->permanent = this;
    m_hObject = hObject;
    return TRUE;
}

// Gives the handle up without deleting it; the caller then owns it. An empty object returns
// nullptr.
HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ h = m_hObject;
    // The link is cleared only if it still names this object, since another object may have
    // attached the same handle later.
    if (GdiObj* obj = FindGdiRaw(h); obj && obj->permanent == this)
        obj->permanent = nullptr;
    m_hObject = nullptr;
    return h;
}

// Deletes the handle if this object owns it and leaves the object empty, ready for another Create
// call. Returns FALSE when there was nothing to delete.
BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    GdiObj* obj = FindGdiRaw(m_hObject);
    if (obj == nullptr || obj->temp.get() == this) {
        // A wrapper, or a handle already deleted behind our back.
        m_hObject = nullptr;
        return FALSE;
    }
    // Detach runs first, so the table entry no longer points to this object when the handle goes.
    // For a stock object the global call returns TRUE and keeps the handle, which is why attaching
    // one is allowed.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
// The destructor may run as for any other handle, because the global DeleteObject leaves stock
// objects alone.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

// ---------------------------------------------------------------------- CPen
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
// A constructor cannot report failure; if the pen was not made, m_hObject stays null.
CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}
CPen* CPen::FromHandle(HPEN hPen) { return Wrapper<CPen>(reinterpret_cast<HGDIOBJ>(hPen)); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreatePen(nPenStyle, nWidth, crColor)));
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth),
        pLogBrush, static_cast<DWORD>(nStyleCount), lpStyle)));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(reinterpret_cast<HGDIOBJ>(::CreatePenIndirect(lpLogPen))); }
int CPen::GetLogPen(LOGPEN* pLogPen) { return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen); }

// ------------------------------------------------------------------ CPalette
CPalette* CPalette::FromHandle(HPALETTE hPalette) { return Wrapper<CPalette>(reinterpret_cast<HGDIOBJ>(hPalette)); }
BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(reinterpret_cast<HGDIOBJ>(::CreatePalette(lpLogPalette))); }
// GetObject fills in a WORD for a palette. An empty object has no entry in the table, so the
// result is 0.
int CPalette::GetEntryCount()
{
    WORD count = 0;
    return ::GetObject(m_hObject, sizeof(count), &count) != 0 ? count : 0;
}
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(*this), nStartIndex, nNumEntries, lpPaletteColors);
}

// -------------------------------------------------------------------- CBrush
CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
// A null bitmap leaves the brush empty, as CreatePatternBrush then returns FALSE.
CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return Wrapper<CBrush>(reinterpret_cast<HGDIOBJ>(hBrush)); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(reinterpret_cast<HGDIOBJ>(::CreateSolidBrush(crColor))); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateHatchBrush(nIndex, crColor)));
}
// The global function copies the pixels, so pBitmap may be deleted or redrawn once the brush
// exists.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap ? Attach(reinterpret_cast<HGDIOBJ>(::CreatePatternBrush(*pBitmap))) : FALSE;
}
// For BS_NULL this attaches the shared stock brush rather than a new one.
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateBrushIndirect(lpLogBrush)));
}
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(reinterpret_cast<HGDIOBJ>(::GetSysColorBrush(nIndex))); }
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) { return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush); }

// --------------------------------------------------------------------- CFont
CFont* CFont::FromHandle(HFONT hFont) { return Wrapper<CFont>(reinterpret_cast<HGDIOBJ>(hFont)); }
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateFontIndirect(lpLogFont)));
}
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
    BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
        bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename)));
}

// Builds a LOGFONT with lfHeight still in tenths of a point and leaves the conversion to
// CreatePointFontIndirect. Fields not set here stay zero.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    // Copies at most LF_FACESIZE - 1 characters; the last one stays zero from the initialisation,
    // so a longer name is cut but still terminated.
    if (lpszFaceName)
        std::wcsncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

// Works on a copy, so the caller's LOGFONT keeps its height in tenths of a point.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to a character height in pixels of the DC.
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // 720 is 72 points an inch times ten. A 9 point font is 90: 90 * 96 / 720 = 12, stored as -12;
    // 80 gives 10.67, which MulDiv rounds to 11. The result is negative whatever the sign passed
    // in, which selects the character height instead of the cell height.
    lf.lfHeight = -std::abs(MulDiv(lf.lfHeight, dpi, 720));
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) { return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont); }

// ------------------------------------------------------------------- CBitmap
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return Wrapper<CBitmap>(reinterpret_cast<HGDIOBJ>(hBitmap)); }
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Ends in the loader installed by SetResourceImageLoaders; without one the handle is null and
    // Attach returns FALSE.
    return Attach(reinterpret_cast<HGDIOBJ>(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName)));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits)));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    if (lpBitmap == nullptr)
        return FALSE;
    return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel, lpBitmap->bmBits);
}
// Without a DC the bitmap gets 32 bits a pixel. With a memory DC the depth follows the bitmap
// selected there, so pass the screen DC to be sure of colour.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight)));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
int CBitmap::GetBitmap(BITMAP* pBitMap) { return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap); }
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return static_cast<DWORD>(::SetBitmapBits(*this, dwCount, lpBits));
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return static_cast<DWORD>(::GetBitmapBits(*this, static_cast<LONG>(dwCount), lpBits));
}
// The dimension is only kept in this object for the caller's use. It changes neither the pixels
// nor the size that GetBitmap reports, and a second object on the same handle does not see it.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    const CSize old = m_dimension;
    m_dimension = CSize(nWidth, nHeight);
    return old;
}
CSize CBitmap::GetBitmapDimension() const { return m_dimension; }

// ---------------------------------------------------------------------- CRgn
CRgn* CRgn::FromHandle(HRGN hRgn) { return Wrapper<CRgn>(reinterpret_cast<HGDIOBJ>(hRgn)); }
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgn(x1, y1, x2, y2))); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgnIndirect(lpRect))); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateEllipticRgn(x1, y1, x2, y2)));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(reinterpret_cast<HGDIOBJ>(::CreateEllipticRgnIndirect(lpRect))); }
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreatePolygonRgn(lpPoints, nCount, nMode)));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3)));
}
// Changes the region behind the existing handle, so one of the Create methods must have succeeded
// before.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
// lpRect must not be null, as its fields are read here.
void CRgn::SetRectRgn(LPCRECT lpRect) { ::SetRectRgn(*this, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
// This object receives the result and must already hold a region, even an empty one. A null source
// gives ERROR, except that pRgn2 is ignored for RGN_COPY.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(*this, pRgn1 ? static_cast<HRGN>(*pRgn1) : nullptr, pRgn2 ? static_cast<HRGN>(*pRgn2) : nullptr, nCombineMode);
}
// Copies the area into the region this object already holds; the two handles stay separate, so
// later changes to one do not affect the other.
int CRgn::CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(*this, pRgnSrc ? static_cast<HRGN>(*pRgnSrc) : nullptr, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(const CRgn* pRgn) const { return pRgn && ::EqualRgn(*this, *pRgn); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
int CRgn::OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
