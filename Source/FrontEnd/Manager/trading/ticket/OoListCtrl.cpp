/*
 * Takes Page Up and Page Down key presses before the list's own handling and posts a wheel message
 * instead; everything else goes to the base class.
 */
#include "FrontEnd/Manager/trading/ticket/OoListCtrl.h"

#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(COoListCtrl, CQelListCtrl)
END_MESSAGE_MAP()

BOOL COoListCtrl::PreTranslateMessage(MSG* pMsg)
{
    const bool quick = QuickEntry && QuickEntry();
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) && !quick) {
        PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        return TRUE;
    }
    return CQelListCtrl::PreTranslateMessage(pMsg);
}
