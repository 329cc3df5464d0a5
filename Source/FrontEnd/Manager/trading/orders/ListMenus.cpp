/*
 * Searches one menu level for the exact item text; the first match ends the search, even when it
 * opens no submenu.
 */
#include "FrontEnd/Manager/trading/orders/ListMenus.h"

#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(ListMenus);

CMenu* FindNamedPopup(CMenu& menu, LPCTSTR name)
{
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        if (text == name)
            return menu.GetSubMenu(static_cast<int>(i));
    }
    return nullptr;
}
