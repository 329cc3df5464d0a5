/*
 * Puts one bitmap on a menu item by a MIIM_BITMAP update, which leaves its other fields alone.
 */
#include "Platform/Gui/Menu.h"

#include "Platform/Gui/WinCtrl.h"

BOOL SetMenuItemBitmaps(HMENU hMenu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP)
{
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = unchecked;
    return ::SetMenuItemInfo(hMenu, position, (flags & MF_BYPOSITION) != 0, &info);
}
