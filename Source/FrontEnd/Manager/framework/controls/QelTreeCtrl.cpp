#include "FrontEnd/Manager/framework/controls/QelTreeCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

LRESULT qel::skin::DrawTreeButtons(HWND tree, NMHDR* pNMHDR)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT: break;
    default: return CDRF_DODEFAULT;
    }
    const auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    if (draw->nmcd.hdc == nullptr || item == nullptr)
        return CDRF_DODEFAULT;
    TVGETITEMPARTRECTINFO info{};
    RECT button{0, 0, 0, 0};
    info.hti = item;
    info.prc = &button;
    info.partID = TVGIPR_BUTTON;
    if (!SendMessage(tree, TVM_GETITEMPARTRECT, 0, reinterpret_cast<LPARAM>(&info)) || button.bottom <= button.top)
        return CDRF_DODEFAULT;
    button.top = draw->nmcd.rc.top;
    button.bottom = draw->nmcd.rc.bottom;
    CDC& dc = *CDC::FromHandle(draw->nmcd.hdc);
    dc.FillSolidRect(&button, Window);
    const int x = (button.left + button.right) / 2;
    const int y = (button.top + button.bottom) / 2;
    const UINT state = static_cast<UINT>(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
        TVIS_EXPANDED));
    if (state & TVIS_EXPANDED) {
        for (int k = 0; k < 6; ++k)
            HLine(dc, x - 3 + k, x + 3, y + 3 - k, Text);
    } else {
        CPen pen(PS_SOLID, 1, Text);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(x - 2, y - 5);
        dc.LineTo(x + 2, y - 1);
        dc.LineTo(x - 2, y + 3);
        dc.LineTo(x - 2, y - 5);
        dc.SelectObject(old);
    }
    return CDRF_DODEFAULT;
}

IMPLEMENT_DYNAMIC(CQelTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CQelTreeCtrl, CTreeCtrl)
#if !defined(QEL_CLASSIC)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQelTreeCtrl::OnCustomDraw)
#endif
END_MESSAGE_MAP()

void CQelTreeCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = qel::skin::DrawTreeButtons(m_hWnd, pNMHDR); }

IMPLEMENT_DYNCREATE(CQelTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CQelTreeView, CTreeView)
#if !defined(QEL_CLASSIC)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQelTreeView::OnCustomDraw)
#endif
END_MESSAGE_MAP()

void CQelTreeView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = qel::skin::DrawTreeButtons(m_hWnd, pNMHDR); }
