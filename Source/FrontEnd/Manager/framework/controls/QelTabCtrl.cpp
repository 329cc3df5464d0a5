#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <cwchar>

BEGIN_MESSAGE_MAP(CQelTabCtrl, CTabCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQelTabCtrl::OnMouseLeave)
#endif
END_MESSAGE_MAP()

BOOL CQelTabCtrl::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!CTabCtrl::SubclassDlgItem(nID, pParent))
        return FALSE;
    if (!qel::skin::kClassicControls)
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
    return TRUE;
}

int CQelTabCtrl::TabFromPoint(CPoint point) const
{
    return qel::skin::FirstItemAt(GetItemCount(), point, [this](int i, CRect* rect) { GetItemRect(i, rect); });
}

void CQelTabCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CTabCtrl::OnMouseMove(nFlags, point);
    const int hot = TabFromPoint(point);
    qel::skin::SetHotPart(*this, m_nHotTab, hot, hot >= 0);
}

LRESULT CQelTabCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    Default();
    qel::skin::SetHotPart(*this, m_nHotTab, TabFromPoint(CPoint(-1, -1)), false);
    return 1;
}

void CQelTabCtrl::BindArrows()
{
    if (m_spin.m_hWnd != nullptr)
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        TCHAR name[32] = {};
        ::GetClassName(child, name, 32);
        if (std::wcscmp(name, L"msctls_updown32") == 0) {
            m_spin.SubclassWindow(child);
            return;
        }
    }
}

void CQelTabCtrl::OnPaint()
{
    BindArrows();
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, qel::skin::Face);
    const int count = GetItemCount();
    if (GetStyle() & TCS_BOTTOM) {
        dc.FillSolidRect(client.left, client.top, client.Width(), 1, qel::skin::Shadow);
    } else if (count > 0) {
        CRect first;
        GetItemRect(0, &first);
        qel::skin::FrameSolid(dc, CRect(client.left, first.bottom + 1, client.right, client.bottom), qel::skin::Border);
    }
    const int selected = GetCurSel();
    // Every tab in order, then the selected one again so that it lies on top.
    auto draw = [&](int tab) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_TAB;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID());
        item.itemID = static_cast<UINT>(tab);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = tab == selected ? ODS_SELECTED : 0;
        item.hwndItem = m_hWnd;
        item.hDC = dc.GetSafeHdc();
        CRect rect;
        GetItemRect(tab, &rect);
        item.rcItem = rect;
        DrawItem(&item);
    };
    for (int i = 0; i < count; ++i)
        draw(i);
    if (selected >= 0)
        draw(selected);
}

void CQelTabCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (qel::skin::kClassicControls)
        CTabCtrl::DrawItem(lpDrawItemStruct);
    else if (lpDrawItemStruct != nullptr)
        DrawTab(*CDC::FromHandle(lpDrawItemStruct->hDC), static_cast<int>(lpDrawItemStruct->itemID),
            CRect(lpDrawItemStruct->rcItem));
}

void CQelTabCtrl::DrawTab(CDC& dc, int tab, CRect rect)
{
    if (rect.Width() < 1)
        return;
    const bool hot = tab == m_nHotTab;
    const bool selected = tab == GetCurSel();
    const bool bottom = (GetStyle() & TCS_BOTTOM) != 0;
    dc.SetTextColor(hot ? qel::skin::White : qel::skin::Text);
    if (selected)
        rect.InflateRect(2, 2);
    dc.FillSolidRect(&rect, hot && !selected ? qel::skin::HoverRim : qel::skin::Outline);
    rect.left += 1;
    rect.top += 1;
    if (selected || tab == GetItemCount() - 1)
        rect.right -= 1;
    const COLORREF face = selected ? (hot ? RGB(68, 68, 68) : bottom ? qel::skin::Light : qel::skin::Face)
                          : hot    ? qel::skin::Hot
                                   : qel::skin::Face;
    dc.FillSolidRect(&rect, face);
    TCHAR buffer[256] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 255;
    GetItem(tab, &item);
    rect.OffsetRect(0, 2);
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    CFont* oldFont = font != nullptr && font->GetSafeHandle() != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(buffer, -1, &rect, DT_CENTER | DT_VCENTER);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}
