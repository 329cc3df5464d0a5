#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

namespace {

int HeaderBottom(CListCtrl& list, CWnd* header)
{
    if (header == nullptr || header->GetSafeHwnd() == nullptr || !header->IsWindowVisible())
        return 0;
    CRect rect;
    header->GetWindowRect(&rect);
    list.ScreenToClient(&rect);
    return rect.bottom;
}

} // namespace

int ListRowsBottom(CListCtrl& list, CWnd* header)
{
    if (const int count = list.GetItemCount(); count > 0) {
        CRect last;
        if (list.GetItemRect(count - 1, &last, LVIR_BOUNDS))
            return last.bottom;
    }
    return HeaderBottom(list, header);
}

void EraseListMargins(CDC& dc, CListCtrl& list, CWnd* header)
{
    CRect client;
    list.GetClientRect(&client);
    const int top = HeaderBottom(list, header);
    const int below = std::max(top, ListRowsBottom(list, header));
    const COLORREF back = list.GetBkColor();
    dc.FillSolidRect(client.left, top, 2, client.bottom - top, back);
    dc.FillSolidRect(client.left, top, client.Width(), 2, back);
    if (below < client.bottom)
        dc.FillSolidRect(client.left, below, client.Width(), client.bottom - below, back);
}

BEGIN_MESSAGE_MAP(CQelListCtrl, CListCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    TakeOver();
}

BOOL CQelListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CListCtrl::CreateEx(dwExStyle, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    TakeOver();
    return TRUE;
}

void CQelListCtrl::TakeOver()
{
    if (!qel::skin::kClassicControls) {
        SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(qel::theme::Background));
        SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(qel::theme::Background));
        SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(qel::theme::Text));
    }
    const HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header != nullptr && m_header.m_hWnd == nullptr)
        m_header.SubclassWindow(header);
}

void CQelListCtrl::OnNcPaint()
{
    Default();
    qel::skin::PaintListBorder(*this);
}

IMPLEMENT_DYNCREATE(CQelListView, CListView)

BEGIN_MESSAGE_MAP(CQelListView, CListView)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelListView::OnNcPaint()
{
    Default();
    qel::skin::PaintListBorder(*this);
}
