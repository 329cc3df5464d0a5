/*
 * Refuses the header's resize notifications while the list is fixed, and passes frame changes and
 * incoming WM_RELAYOUT messages on to the parent as WM_RELAYOUT. The relays are posted, so the
 * parent handles them from its queue and not inside the list's own message.
 */
#include "FrontEnd/Manager/framework/controls/FixedListCtrl.h"

#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CFixedListCtrl, CQelListCtrl)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

BOOL CFixedListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_bFixed && header != nullptr) {
        // A header notifies with the ANSI or the Unicode code depending on its format, so both are
        // listed.
        switch (header->code) {
        case HDN_BEGINTRACKA:
        case HDN_BEGINTRACKW:
        case HDN_DIVIDERDBLCLICKA:
        case HDN_DIVIDERDBLCLICKW:
            *pResult = TRUE;
            return TRUE;
        default: break;
        }
    }
    return CQelListCtrl::OnNotify(wParam, lParam, pResult);
}

void CFixedListCtrl::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // An empty list posts nothing, so the parent must not count on a message before items exist.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) && GetItemCount() > 0 && GetParent() != nullptr)
        GetParent()->PostMessage(WM_RELAYOUT, 0, 0);
    CQelListCtrl::OnWindowPosChanged(lpwndpos);
}

LRESULT CFixedListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RELAYOUT && GetParent() != nullptr)
        GetParent()->PostMessage(WM_RELAYOUT, 0, 0);
    return CQelListCtrl::WindowProc(message, wParam, lParam);
}
