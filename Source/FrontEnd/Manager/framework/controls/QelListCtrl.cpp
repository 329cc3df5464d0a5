#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/MessageMap.h"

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
