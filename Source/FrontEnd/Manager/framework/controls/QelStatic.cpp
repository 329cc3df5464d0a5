#include "FrontEnd/Manager/framework/controls/QelStatic.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Gdiplus.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQelStatic, CStatic)
    ON_WM_PAINT()
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

CQelStatic::CQelStatic()
    : m_crText(qel::skin::kClassicControls ? ::GetSysColor(COLOR_BTNTEXT) : qel::skin::Text),
      m_crBkgrnd(qel::skin::kClassicControls ? ::GetSysColor(COLOR_BTNFACE) : qel::skin::Face)
{
    LOGFONT lf{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_font.CreateFontIndirect(&lf);
}

void CQelStatic::SetFont(LOGFONT& font)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    if (m_hWnd != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

bool CQelStatic::ShowIndicator(HICON icon, COLORREF back, COLORREF text, const CString& caption)
{
    if (m_hWnd == nullptr)
        return false;
    CString shown;
    GetWindowText(shown);
    if (icon == m_icon && back == m_crBkgrnd && text == m_crText && caption == shown)
        return false;
    m_icon = icon;
    m_crBkgrnd = back;
    m_crText = text;
    SetWindowText(caption);
    // A hidden field is painted into its parent.
    if (IsWindowVisible()) {
        Invalidate(FALSE);
        UpdateWindow();
    } else {
        DrawSkinBorder();
    }
    return true;
}

void CQelStatic::PaintText(CDC* pDC, CRect& rect)
{
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    CFont* oldFont = dc.SelectObject(&m_font);
    const COLORREF oldText = dc.SetTextColor(m_crText);
    dc.FillSolidRect(&rect, m_crBkgrnd);
    CRect r = rect;
    CString text;
    if (m_hWnd != nullptr)
        GetWindowText(text);
    const CSize extent = dc.GetTextExtent(text);
    // The field's icon stands at its left, at most as high as the field and
    // leaving the text its room.
    if (m_icon != nullptr) {
        const int size = std::max(0, std::min(r.Height(), r.Width() - static_cast<int>(extent.cx)));
        if (size > 0)
            ::DrawIconEx(dc.GetSafeHdc(), r.left, r.top + (r.Height() - size) / 2, m_icon, size, size, 0, nullptr,
                         DI_NORMAL);
        r.left += size;
    }
    if (m_nAlign == 0)
        r.left += 1;
    else if (m_nAlign == 2)
        r.right -= 1;
    const int x = m_nAlign == 0 ? r.left : m_nAlign == 1 ? r.left + (r.Width() - extent.cx) / 2
                                       : m_nAlign == 2   ? r.right - extent.cx
                                                         : 0;
    const int y = r.top + (r.Height() - extent.cy) / 2;
    dc.ExtTextOut(x, y, ETO_CLIPPED, &r, text, nullptr);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

void CQelStatic::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    const HBITMAP image = reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (image != nullptr) {
        CDC source;
        source.CreateCompatibleDC(&dc);
        CBitmap* old = source.SelectObject(CBitmap::FromHandle(image));
        dc.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
        source.SelectObject(old);
        return;
    }
    PaintText(&dc, client);
}

CRect CQelStatic::PaintBorder(CDC& dc, CRect bounds, bool always)
{
    const bool sunken = (GetExStyle() & WS_EX_STATICEDGE) || (GetStyle() & SS_SUNKEN);
    return qel::skin::PaintFieldRing(dc, bounds, m_crBkgrnd, m_bRightLine, m_bFrame, sunken, always);
}

void CQelStatic::OnNcPaint()
{
    Default();
    if (!m_bRightLine && !m_bFrame)
        return;
    CWindowDC dc(this);
    CRect bounds;
    GetWindowRect(&bounds);
    bounds.OffsetRect(-bounds.left, -bounds.top);
    PaintBorder(dc, bounds, false);
}

void CQelStatic::DrawSkinBorder()
{
    if (qel::skin::kClassicControls || m_hWnd == nullptr || GetParent() == nullptr)
        return;
    CWnd* parent = GetParent();
    CRect bounds;
    GetWindowRect(&bounds);
    parent->ScreenToClient(&bounds);
    CClientDC dc(parent);
    CRect text = PaintBorder(dc, bounds, true);
    PaintText(&dc, text);
}

IMPLEMENT_DYNAMIC(CGradStatic, CStatic)

BEGIN_MESSAGE_MAP(CGradStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CGradStatic::CGradStatic() : m_crBkgrnd(qel::skin::kClassicControls ? ::GetSysColor(COLOR_BTNFACE) : qel::skin::Face)
{
}

CGradStatic::~CGradStatic()
{
    if (m_oldBitmap != nullptr)
        m_memDC.SelectObject(m_oldBitmap);
}

void CGradStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    if (m_bRebuild || m_imageSize != client.Size()) {
        if (m_oldBitmap != nullptr)
            m_memDC.SelectObject(m_oldBitmap);
        m_memDC.DeleteDC();
        m_bitmap.DeleteObject();
        m_bitmap.CreateCompatibleBitmap(&dc, std::max(1, width), std::max(1, height));
        m_memDC.CreateCompatibleDC(&dc);
        m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
        m_imageSize = client.Size();
        m_bRebuild = false;
    }
    GpGraphics* graphics = nullptr;
    if (width > 0 && height > 0 && GdipCreateFromHDC(m_memDC.m_hDC, &graphics) == Ok) {
        const GpPoint from{0, 0};
        const GpPoint to{width, 0};
        GpLineGradient* brush = nullptr;
        GdipCreateLineBrushI(&from, &to, qel::skin::Argb(RGB(0, 128, 0)), qel::skin::Argb(RGB(128, 0, 0)), WrapModeTile,
            &brush);
        const ARGB colours[] = {qel::skin::Argb(RGB(0, 128, 0)), qel::skin::Argb(RGB(196, 196, 0)),
            qel::skin::Argb(RGB(128, 0, 0))};
        const REAL positions[] = {0.0f, 0.5f, 1.0f};
        GdipSetLinePresetBlend(brush, colours, positions, 3);
        GdipFillRectangleI(graphics, brush, 0, 0, width, height);
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(graphics);
    }
    const int end = static_cast<int>(width * m_dLevel);
    if (end < width)
        m_memDC.FillSolidRect(std::max(0, end), 0, width - std::max(0, end), height, m_crBkgrnd);
    dc.BitBlt(0, 0, width, height, &m_memDC, 0, 0, SRCCOPY);
}
