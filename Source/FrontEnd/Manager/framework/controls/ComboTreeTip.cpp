/*
 * Watches the mouse messages of a hooked tree and hands each one on down the hook chain, so the
 * tree still works as before. HookWindow has to run first: FitsInClient and GetTipItem both work
 * on the window it stores. The two fit together, as GetTipItem measures how far an item's text
 * reaches and FitsInClient tells whether such a rectangle ends inside the client.
 */
#include "FrontEnd/Manager/framework/controls/ComboTreeTip.h"

#include "FrontEnd/Manager/framework/controls/PopupText.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/TreeCtrl.h"
#include "Platform/Gui/Wnd.h"

CPopupText& ComboTreeTip::SharedPopup()
{
    // Never deleted: a window object must not be torn down after the toolkit.
    static CPopupText* popup = new CPopupText;
    return *popup;
}

BOOL ComboTreeTip::HookWindow(CWnd* pWnd)
{
    CCtSubclassWnd::HookWindow(pWnd);
    // A null window has just been unhooked by the call above; the control id keeps its last value.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return TRUE;
    m_nControlId = pWnd->GetDlgCtrlID();
    CPopupText& popup = SharedPopup();
    if (popup.GetSafeHwnd() == nullptr)
        popup.Create(CPoint(0, 0), pWnd);
    return TRUE;
}

LRESULT ComboTreeTip::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MOUSEMOVE) {
        OnMouseMove(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
    } else if (msg == WM_LBUTTONDOWN) {
        SharedPopup().Cancel();
    }
    return CCtSubclassWnd::WindowProc(msg, wp, lp);
}

void ComboTreeTip::OnMouseMove(CPoint) {}

BOOL ComboTreeTip::FitsInClient(const RECT& rect) const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Only the right edges count, and touching is not fitting: with a client 200 wide, a rect
    // ending at 199 fits and one ending at 200 does not.
    return client.right > rect.right;
}

HTREEITEM ComboTreeTip::GetTipItem(CPoint point, RECT* pRect, CString& text) const
{
    text.Empty();
    // The cast is unchecked, so the hooked window must be a tree control.
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(m_hWnd));
    UINT flags = 0;
    const HTREEITEM item = tree->HitTest(point, &flags);
    // HitTest also names an item for points on its indent, its button or the space right of its
    // label; those give no tip.
    if (item == nullptr || !(flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return nullptr;
    text = tree->GetItemText(item);
    if (pRect != nullptr) {
        CRect rect;
        tree->GetItemRect(item, &rect, TRUE);
        CClientDC dc(tree);
        // A fresh DC holds the system font, so the tree's own is selected before measuring.
        // DT_CALCRECT draws nothing: it keeps the label's left and top and moves right and bottom
        // to the text's extent, which may lie beyond the client.
        CFont* old = dc.SelectObject(tree->GetFont());
        dc.DrawText(text, -1, &rect, DT_CALCRECT);
        dc.SelectObject(old);
        *pRect = rect;
    }
    return item;
}
