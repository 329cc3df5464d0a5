// The context menus of several list windows (menu 1140, ListMenus.rc): one
// top-level pop-up per window, found by its name.
#pragma once

#include "Platform/Gui/Menu.h"

constexpr unsigned ListMenusId = 1140;

// The top-level pop-up of `menu` named `name`; null when none is.
CMenu* FindNamedPopup(CMenu& menu, LPCTSTR name);

// Shows the pop-up of menu 1140 named `name` at the cursor, its commands
// going to `owner`; false when the menu or the pop-up is missing.
bool TrackListMenuPopup(LPCTSTR name, CWnd* owner);
