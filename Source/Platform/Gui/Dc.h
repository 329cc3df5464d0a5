// CDC and its window forms: CPaintDC (WM_PAINT, BeginPaint/EndPaint),
// CClientDC (the client area at any time) and CWindowDC (the whole window,
// non-client area included). Each method calls the GDI function of the same
// name on m_hDC (WinGdi.h); selections return the object that was selected
// before, as a temporary wrapper when nothing else owns it.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

// Wraps a device context handle in an object whose drawing, text, mapping and clipping calls go to
// that handle. The usual path is to create or attach a DC, select objects and set attributes,
// draw, and put the earlier selections back before the DC goes. The three derived classes take a
// window in their constructor and keep its handle beside the DC. Some calls are virtual, so a
// derived class can replace them, and the inline overloads that take a POINT or SIZE forward to
// the form with separate coordinates.
class CWnd;

// Colours, selections, mapping and clip live in the DC behind the handle, not in this object. Two
// wrappers on one HDC therefore see the same state, and a change made through one shows in the
// other.
class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC();
    ~CDC() override;
    // A copy would hold the same handle as the original, and a DC can be deleted just once.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The DC that the calls act on, null while there is none. FreeDc sets it to null in the CDC
    // recorded with the DC, provided that it still holds the handle being freed, so a copy of the
    // handle taken earlier can be stale while this member is already null.
    HDC m_hDC;
    HDC m_hAttribDC;
    BOOL m_bPrinting;

    // Lets a CDC object stand where a GDI function takes an HDC.
    operator HDC() const { return GetSafeHdc(); }
    HDC GetSafeHdc() const
    {
        // A compiler may take this to be non-null inside a member function and drop the test
        // below. Passing the pointer through an empty asm statement as an in-out operand hides
        // where it came from, so the comparison stays and a null CDC pointer gives a null HDC.
        const CDC* self = this;
        asm("" : "+r"(self));
        return self != nullptr ? self->m_hDC : nullptr;
    }
    // Use the pointer no longer than hDC lives: when a DC is freed, the temporary wrapper kept in
    // its DcState has m_hDC set to null.
    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    // The new DC does not take over the settings of pDC, because the GDI call leaves its argument
    // unread and starts with stock objects and the default bitmap. Select a bitmap of the wanted
    // size before drawing.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    // The saved levels go with the DC. A bitmap selected in it is given up, so another memory DC
    // can select it afterwards.
    BOOL DeleteDC();
    CWnd* GetWindow() const;
    BOOL IsPrinting() const { return m_bPrinting; }

    int StartDoc(LPDOCINFO lpDocInfo);
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // Returns the new depth of the saved stack, 1 for the first save, or 0 on failure. The number
    // can be handed to RestoreDC later.
    virtual int SaveDC();
    // A positive nSavedDC names a level and a negative one counts back from the newest, so -1
    // undoes the last SaveDC. The level restored and those above it are used up.
    virtual BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // ------------------------------------------------------------ objects
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    // The GDI call accepts a bitmap for a memory DC and refuses it for a window or device DC. A
    // refusal changes nothing.
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Returns the complexity of the resulting clip, not the region it replaces. The DC copies the
    // region, so pRgn can be changed or deleted afterwards without moving the clip.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // --------------------------------------------------------- attributes
    virtual COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    virtual COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    // Takes TRANSPARENT or OPAQUE; another value leaves the mode alone and gives 0. The drawing,
    // stretch and fill modes below refuse values out of their range in the same way, and 0 can
    // mean failure because it is not a valid value for these modes.
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetTextCharacterExtra(int nCharExtra);
    int GetTextCharacterExtra() const;
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const;
    int SetPolyFillMode(int nPolyFillMode);
    int GetPolyFillMode() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point);
    CPoint GetBrushOrg() const;

    // -------------------------------------------------------- coordinates
    virtual int SetMapMode(int nMapMode);
    int GetMapMode() const;
    virtual CPoint SetViewportOrg(int x, int y);
    // Forwards to the virtual form with two ints, so an override of that one also serves calls
    // made here.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CPoint GetWindowOrg() const;
    // Takes effect in MM_ISOTROPIC and MM_ANISOTROPIC alone; the other modes keep their fixed
    // extents. In MM_ISOTROPIC the extent kept can be smaller than the one asked for, so set the
    // window extent first.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    // Converts the points in place; the default count of 1 suits a single POINT passed by address.
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(LPSIZE lpSize) const;

    // -------------------------------------------------------- lines, shapes
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL PolylineTo(const POINT* lpPoints, int nCount);
    // lpPolyPoints holds one point count per line, and nCount is the number of counts, not of
    // points: counts of 2 and 3 with nCount 2 read five points.
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
    BOOL PolyBezier(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    // A frame of the given thickness in a halftone (every other pixel
    // inverted, a checkerboard fixed to the brush origin), replacing the frame
    // drawn last (when lpRectLast is given): drawing a frame twice restores
    // every pixel. A brush given is XORed instead of the halftone; the last
    // frame's brush is pBrush unless pBrushLast names one.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
        CBrush* pBrushLast = nullptr);
    // Fills with the colour and, as the class library does, leaves it as the
    // background colour.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL PaintRgn(CRgn* pRgn);
    BOOL InvertRgn(CRgn* pRgn);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

    // ----------------------------------------------------- block transfers
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
        int nSrcHeight, DWORD dwRop);
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
        int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
        int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);

    // --------------------------------------------------------------- text
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
        LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
        LPINT lpnTabStopPositions, int nTabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& str, int nTabPositions, LPINT lpnTabStopPositions,
        int nTabOrigin);
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
    CSize GetTabbedTextExtent(const CString& str, int nTabPositions, LPINT lpnTabStopPositions) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetTextFace(int nCount, LPTSTR lpszFacename) const;
    int GetTextFace(CString& rString) const;
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
    BOOL GetOutputCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;

    // ----------------------------------------------------------- clipping
    virtual int SelectClipRgn(CRgn* pRgn);
    // Combines pRgn, in device units, with the present clip by an RGN_ mode. A null region is
    // accepted with RGN_COPY alone and removes the clip.
    int SelectClipRgn(CRgn* pRgn, int nMode);
    // The rectangle is in logical units, unlike the regions of SelectClipRgn. It is converted when
    // it is applied, so a later change of mapping mode or origin leaves the clip where it is.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int OffsetClipRgn(int x, int y);
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }
    virtual int GetClipBox(LPRECT lpRect) const;
    virtual BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT lpRect) const;
};

// Meant to live for the length of one WM_PAINT handler. BeginPaint validates the update region, so
// a handler needs one even when it has nothing to draw; otherwise WM_PAINT would come again.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled by BeginPaint and needed again by EndPaint; its rcPaint bounds the part to redraw.
    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// Point (0, 0) is the top left corner of the client area, and drawing is clipped to that area.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // ReleaseDC takes the window as well as the DC, hence the handle kept here.
    HWND m_hWnd;
};

// Point (0, 0) is the corner of the whole window, so client coordinates need an offset: with a
// client area that starts 8 across and 31 down, client point (0, 0) is (8, 31) here.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
