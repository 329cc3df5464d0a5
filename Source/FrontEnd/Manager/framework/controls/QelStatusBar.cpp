#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cwchar>

BEGIN_MESSAGE_MAP(CQelStatusBar, CStatusBar)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
#endif
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CQelStatusBar::PaneLook CQelStatusBar::DefaultLook()
{
    PaneLook look;
    look.background = qel::skin::kClassicControls ? ::GetSysColor(COLOR_BTNFACE) : qel::skin::Face;
    look.text = qel::skin::kClassicControls ? ::GetSysColor(COLOR_MENUTEXT) : qel::skin::Text;
    look.start = look.text;
    look.end = look.text;
    return look;
}

CQelStatusBar::CQelStatusBar()
{
    m_panes.fill(DefaultLook());
    m_font.CreatePointFont(90, L"Segoe UI");
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&lf);
}

CQelStatusBar::~CQelStatusBar() = default;

const CQelStatusBar::PaneLook& CQelStatusBar::Look(int pane) const
{
    static const PaneLook defaults = DefaultLook();
    return pane >= 0 && pane < kMaxPanes ? m_panes[static_cast<std::size_t>(pane)] : defaults;
}

CQelStatusBar::PaneLook* CQelStatusBar::Writable(int pane)
{
    return pane >= 0 && pane < kMaxPanes ? &m_panes[static_cast<std::size_t>(pane)] : nullptr;
}

void CQelStatusBar::SetTextColor(int pane, COLORREF colour)
{
    if (PaneLook* look = Writable(pane))
        look->text = colour;
}
COLORREF CQelStatusBar::GetTextColor(int pane) const { return Look(pane).text; }
void CQelStatusBar::SetBkgrndColor(int pane, COLORREF colour)
{
    if (PaneLook* look = Writable(pane))
        look->background = colour;
}
COLORREF CQelStatusBar::GetBkgrndColor(int pane) const { return Look(pane).background; }
void CQelStatusBar::SetTextFormat(int pane, UINT format)
{
    if (PaneLook* look = Writable(pane))
        look->format = format;
}
UINT CQelStatusBar::GetTextFormat(int pane) const { return Look(pane).format; }
void CQelStatusBar::SetBold(int pane, bool bold)
{
    if (PaneLook* look = Writable(pane))
        look->bold = bold;
}
bool CQelStatusBar::GetBold(int pane) const { return Look(pane).bold; }

void CQelStatusBar::SetHistogram(int pane, bool show, bool fromLeft, COLORREF start, COLORREF end)
{
    if (PaneLook* look = Writable(pane)) {
        look->histogram = show;
        look->fromLeft = fromLeft;
        look->start = start;
        look->end = end;
    }
}

void CQelStatusBar::SetHistogramValues(int pane, int value, int maximum)
{
    if (PaneLook* look = Writable(pane)) {
        look->value = value;
        look->maximum = maximum;
    }
}

void CQelStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, qel::skin::Face);
    dc.FillSolidRect(client.left, client.top, client.Width(), 1, qel::skin::Shadow);
    const int parts = static_cast<int>(SendMessage(SB_GETPARTS, 0, 0));
    for (int i = 0; i < parts; ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        DrawPane(i, rect, &dc);
    }
}

void CQelStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    const int pane = static_cast<int>(lpDrawItemStruct->itemID);
    if (pane >= kMaxPanes) {
        CStatusBar::DrawItem(lpDrawItemStruct);
        return;
    }
    CRect rect(lpDrawItemStruct->rcItem);
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (qel::skin::kClassicControls)
        DrawClassicPane(pane, rect, *dc);
    else
        DrawPane(pane, rect, dc);
}

// The text in the light (or menu) colour, the bar, then the text again in
// the pane's colour over the bar; or the text alone, nudged off the edges.
void CQelStatusBar::DrawPaneText(CDC& dc, int pane, CRect text, const PaneLook& look)
{
    const CString value = GetPaneText(pane);
    if (look.histogram) {
        dc.SetTextColor(qel::skin::kClassicControls ? ::GetSysColor(COLOR_MENUTEXT) : qel::skin::Text);
        dc.DrawText(value, &text, look.format);
        CRect bar = text;
        DrawHistogram(&dc, text, pane, bar);
        dc.SetTextColor(look.text);
        dc.DrawText(value, &bar, look.format);
        return;
    }
    if (look.format == 0)
        text.left += 1;
    else if (look.format == DT_RIGHT)
        text.right -= 1;
    dc.SetTextColor(look.text);
    dc.DrawText(value, &text, look.format);
}

void CQelStatusBar::DrawPane(int pane, CRect& rect, CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    const PaneLook& look = Look(pane);
    const COLORREF oldText = dc.GetTextColor();
    CFont* oldFont = dc.SelectObject(look.bold ? &m_boldFont : &m_font);
    const CRect text(rect.left, rect.top, rect.right - 1, rect.bottom);
    dc.FillSolidRect(&text, look.background);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(rect.right, rect.top, 1, rect.Height(), qel::skin::Shadow);
    DrawPaneIcon(dc, pane, text);
    DrawPaneText(dc, pane, text, look);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

void CQelStatusBar::DrawClassicPane(int pane, CRect rect, CDC& dc)
{
    const PaneLook& look = Look(pane);
    const COLORREF oldText = dc.GetTextColor();
    CFont bold;
    CFont* oldFont = nullptr;
    if (look.bold) {
        LOGFONT lf{};
        const HFONT barFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        GetObject(barFont != nullptr ? barFont : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
            sizeof(lf), &lf);
        lf.lfWeight |= FW_BOLD;
        bold.CreateFontIndirect(&lf);
        oldFont = dc.SelectObject(&bold);
    }
    rect.right -= 1;
    dc.FillSolidRect(&rect, look.background);
    dc.SetBkMode(TRANSPARENT);
    DrawPaneIcon(dc, pane, rect);
    DrawPaneText(dc, pane, rect, look);
    dc.SetTextColor(oldText);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}

void CQelStatusBar::DrawHistogram(CDC* pDC, CRect& paneRect, int pane, CRect& barRect)
{
    const PaneLook& look = Look(pane);
    if (pDC == nullptr || look.maximum <= 0)
        return;
    const int width = paneRect.right - paneRect.left;
    const int length = std::min(width, static_cast<int>(static_cast<double>(look.value) / look.maximum * width));
    auto channel = [length](int s, int e, int k) { return static_cast<BYTE>(s + (e - s) * k / length); };
    auto colourAt = [&](int k) {
        return RGB(channel(GetRValue(look.start), GetRValue(look.end), k),
            channel(GetGValue(look.start), GetGValue(look.end), k),
            channel(GetBValue(look.start), GetBValue(look.end), k));
    };
    if (look.fromLeft) {
        barRect.right = barRect.left + length;
        for (int k = 0; k < length; ++k)
            pDC->FillSolidRect(paneRect.left + k, paneRect.top, 1, paneRect.Height(), colourAt(k));
    } else {
        barRect.left = barRect.right - length + 1;
        for (int k = length - 1; k >= 0; --k)
            pDC->FillSolidRect(paneRect.right - k, paneRect.top, 1, paneRect.Height(), colourAt(k));
    }
}

void CQelStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    CStatusBar::OnLButtonDblClk(nFlags, point);
}

int CQelStatusBar::GetPaneAtPoint(CPoint& point)
{
    CPoint local = point;
    CWnd* parent = GetParent();
    TCHAR className[16] = {};
    if (parent != nullptr)
        ::GetClassName(parent->m_hWnd, className, 16);
    if (parent != nullptr && (parent->IsKindOf(RUNTIME_CLASS(CDialog)) || std::wcscmp(className, L"#32770") == 0)) {
        parent->ClientToScreen(&local);
        ScreenToClient(&local);
    }
    return qel::skin::FirstItemAt(GetCount(), local, [this](int i, CRect* rect) { GetItemRect(i, rect); });
}
