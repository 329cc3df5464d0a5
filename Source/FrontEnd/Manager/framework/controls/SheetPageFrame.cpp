/*
 * Lays out and paints a caption bar with a message area below it. The base class holds the text,
 * icon handle, height and format, and reaches its window through the virtual GetFrameWnd, so the
 * setters may run before a window exists and then only store. After that a setter invalidates the
 * rectangle it affects, and WM_PAINT leads to Paint, which asks the virtual rectangle and draw
 * methods for the rest. The default class is itself the window, and it keeps a copy of the icon in
 * an image list that its own SetCaption builds and DrawCaption reads.
 */
#include "SheetPageFrame.h"

#include "Platform/Gui/Dc.h"

#include <algorithm>

// ------------------------------------------------------------ CSheetPageFrame
CRect CSheetPageFrame::FrameClientRect()
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* wnd = GetFrameWnd(); wnd != nullptr && wnd->GetSafeHwnd() != nullptr)
        wnd->GetClientRect(&rect);
    return rect;
}

void CSheetPageFrame::InvalidateFrame(const CRect& rect)
{
    if (CWnd* wnd = GetFrameWnd(); wnd != nullptr && wnd->GetSafeHwnd() != nullptr)
        wnd->InvalidateRect(&rect, TRUE);
}

void CSheetPageFrame::SetCaptionVisible(BOOL bVisible)
{
    m_bShowCaption = bVisible;
    // Showing or hiding the bar moves the message area as well.
    InvalidateFrame(FrameClientRect());
}

void CSheetPageFrame::SetCaptionHeight(int nHeight)
{
    m_nCaptionHeight = nHeight;
    // The height moves the border between bar and message, so the whole client area is repainted,
    // not just the bar.
    InvalidateFrame(FrameClientRect());
}

void CSheetPageFrame::SetCaption(LPCTSTR lpszCaption, HICON hIcon)
{
    m_strCaption = lpszCaption ? lpszCaption : _T("");
    m_hCaptionIcon = hIcon;
    // While the bar is hidden this rectangle has no height, so nothing is repainted.
    InvalidateFrame(GetCaptionRect());
}

void CSheetPageFrame::SetMessageText(LPCTSTR lpszText)
{
    m_strMsg = lpszText ? lpszText : _T("");
    InvalidateFrame(GetMessageRect());
}

DWORD CSheetPageFrame::SetMessageFormat(DWORD dwFormat)
{
    // The old format is returned so that a caller can put it back later.
    const DWORD previous = m_dwMsgFormat;
    m_dwMsgFormat = dwFormat;
    InvalidateFrame(GetMessageRect());
    return previous;
}

CRect CSheetPageFrame::GetCaptionRect()
{
    CRect rect = FrameClientRect();
    // With a client area of 300 by 200 and a height of 20, the bar covers rows 0 to 19 and the
    // base message area starts at row 20.
    rect.bottom = m_bShowCaption ? rect.top + m_nCaptionHeight : rect.top;
    return rect;
}

CRect CSheetPageFrame::GetMessageRect()
{
    CRect rect = FrameClientRect();
    if (m_bShowCaption)
        rect.top += m_nCaptionHeight;
    return rect;
}

void CSheetPageFrame::Paint(CDC* pDC)
{
    if (m_bShowCaption)
        DrawCaption(pDC, GetCaptionRect(), m_strCaption, m_hCaptionIcon);
    DrawMessage(pDC, GetMessageRect(), m_strMsg, m_dwMsgFormat);
}

void CSheetPageFrame::DrawMessage(CDC* pDC, CRect rect, LPCTSTR lpszMsg, DWORD dwFormat)
{
    // The font, background mode and text colour are all put back afterwards, because the device
    // context belongs to the caller. The stock font needs no deletion.
    CGdiObject* oldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(lpszMsg, -1, &rect, dwFormat);
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
}

// The base draws no bar, although GetMessageRect still leaves room for one; a derived class
// overrides this to fill it.
void CSheetPageFrame::DrawCaption(CDC*, CRect, LPCTSTR, HICON) {}

// ----------------------------------------------------- CSheetPageFrameDefault
BEGIN_MESSAGE_MAP(CSheetPageFrameDefault, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSheetPageFrameDefault::~CSheetPageFrameDefault()
{
    // The window goes while the object is still complete, so messages sent during destruction
    // still find this class and its image list.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CSheetPageFrameDefault::CreateFrameWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The two redraw styles repaint everything on a size change, which centred text needs. The
    // brush given here is the one OnEraseBkgnd relies on.
    const LPCTSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
        GetSysColorBrush(COLOR_BTNFACE), nullptr);
    return CWnd::Create(cls, _T("Page Frame"), dwStyle, rect, pParentWnd, nID);
}

void CSheetPageFrameDefault::SetCaption(LPCTSTR lpszCaption, HICON hIcon)
{
    CSheetPageFrame::SetCaption(lpszCaption, hIcon);
    // The old list is dropped first, since Create needs an object without a list; a null icon then
    // simply leaves none.
    if (m_ilCaption.GetSafeHandle() != nullptr)
        m_ilCaption.DeleteImageList();
    if (hIcon != nullptr) {
        // The list takes the icon's own size, read from its mask bitmap.
        ICONINFO info{};
        BITMAP mask{};
        // GetIconInfo hands out new bitmaps that the caller must delete, hence the two
        // DeleteObject calls. If it fails, the mask size stays zero and no list is made.
        const BOOL known = ::GetIconInfo(hIcon, &info);
        if (known && info.hbmMask != nullptr)
            ::GetObject(info.hbmMask, sizeof(mask), &mask);
        if (known) {
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
        }
        // If the icon can't be added, the new list is deleted again, so a list that exists holds
        // exactly one image.
        if (mask.bmWidth > 0 && mask.bmHeight > 0 &&
            m_ilCaption.Create(mask.bmWidth, mask.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 1) && m_ilCaption.Add(hIcon) < 0)
            m_ilCaption.DeleteImageList();
    }
}

CRect CSheetPageFrameDefault::GetCaptionRect() { return CSheetPageFrame::GetCaptionRect(); }

CRect CSheetPageFrameDefault::GetMessageRect()
{
    CRect rect = FrameClientRect();
    // The extra pixel leaves a row of background between bar and message: with a height of 20 the
    // bar ends at row 19 and the message starts at row 21.
    if (m_bShowCaption)
        rect.top += m_nCaptionHeight + 1;
    return rect;
}

void CSheetPageFrameDefault::DrawCaption(CDC* pDC, CRect rect, LPCTSTR lpszCaption, HICON hIcon)
{
    pDC->FillSolidRect(&rect, RGB(128, 128, 128));
    if (hIcon != nullptr && m_ilCaption.GetSafeHandle() != nullptr && m_ilCaption.GetImageCount() == 1) {
        IMAGEINFO info{};
        m_ilCaption.GetImageInfo(0, &info);
        const int width = info.rcImage.right - info.rcImage.left;
        const int height = info.rcImage.bottom - info.rcImage.top;
        // The icon is centred in height. A 16 pixel icon in a 24 pixel bar is drawn at x 3, y 4,
        // and the text then starts at x 21 (16 + 3 + 2).
        m_ilCaption.Draw(pDC, 0, CPoint(3, rect.top + (rect.Height() - height) / 2), ILD_TRANSPARENT);
        rect.left += width + 3;
    }
    rect.left += 2;
    const COLORREF oldColour = pDC->SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CGdiObject* oldFont = pDC->SelectStockObject(SYSTEM_FONT);
    pDC->DrawText(lpszCaption, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
}

void CSheetPageFrameDefault::FillGradientH(CDC* pDC, const CRect& rect, COLORREF clrFrom, COLORREF clrTo)
{
    if (rect.right < rect.left)
        return;
    // Equal edges give a span of 0 and a single line; the test on the span avoids dividing by
    // zero. From red 0 to red 200 over a span of 100 the step is 2, so the line at offset 50 has
    // red 100.
    const int span = rect.right - rect.left;
    const double r0 = GetRValue(clrFrom), g0 = GetGValue(clrFrom), b0 = GetBValue(clrFrom);
    const double dr = span ? (GetRValue(clrTo) - r0) / span : 0;
    const double dg = span ? (GetGValue(clrTo) - g0) / span : 0;
    const double db = span ? (GetBValue(clrTo) - b0) / span : 0;
    for (int x = rect.left; x <= rect.right; ++x) {
        const int i = x - rect.left;
        const COLORREF colour = RGB(static_cast<int>(r0 + dr * i), static_cast<int>(g0 + dg * i),
            static_cast<int>(b0 + db * i));
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
        // The pen must leave the device context before its destructor deletes it at the end of
        // each pass.
        pDC->SelectObject(old);
    }
}

void CSheetPageFrameDefault::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

BOOL CSheetPageFrameDefault::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Default lets the system erase with the class brush. The message is drawn with a transparent
    // background, so without this the old text would show through.
    return static_cast<BOOL>(Default()); // the class brush
}
