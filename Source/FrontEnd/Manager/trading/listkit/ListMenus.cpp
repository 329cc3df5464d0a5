/*
 * Shows a list window's context menu by loading one shared menu resource, picking the top-level
 * pop-up whose caption matches and tracking it at the cursor.
 */
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(ListMenus);

CMenu* FindNamedPopup(CMenu& menu, LPCTSTR name)
{
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        // The match is exact and case-sensitive. A matching item that opens no pop-up gives null
        // as well.
        if (text == name)
            return menu.GetSubMenu(static_cast<int>(i));
    }
    return nullptr;
}

bool TrackListMenuPopup(LPCTSTR name, CWnd* owner)
{
    // Owns the pop-up found below, so it has to live until tracking ends.
    CMenu menu;
    if (owner == nullptr || !menu.LoadMenu(ListMenusId))
        return false;
    CMenu* popup = FindNamedPopup(menu, name);
    if (popup == nullptr)
        return false;
    CPoint screen;
    ::GetCursorPos(&screen);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
    return true;
}
