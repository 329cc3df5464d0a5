/*
 * Loads the main menu, its Window images and the two toolbars, and can run again to reload them.
 */
#include "FrontEnd/Manager/core/app/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/MainFrameIds.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(MainFrameMenus);

bool CMainFrame::LoadMenusAndToolBars()
{
    // The Window menu's images, once: the menus of every login share them.
    CBitmap* images = m_global.Bitmaps + CGlobal::WindowMenuImageBase;
    for (int i = 0; i < WINDOW_MENU_IMAGE_COUNT; ++i)
        if (images[i].GetSafeHandle() == nullptr)
            images[i].LoadBitmap(IDB_WINDOW_MENU_FIRST + i);

    // Detaching first lets MainMenu take the new handle. The old menu is destroyed only after
    // SetMenu has replaced it in the window.
    const HMENU old = MainMenu.Detach();
    const bool menu = MainMenu.LoadMenu(IDR_MAINFRAME) != FALSE;
    SetMenu(menu ? &MainMenu : nullptr);
    if (old != nullptr)
        ::DestroyMenu(old);
    RebuildOpenWindowItems();

    const UINT bars[2] = {IDR_MAIN_TOOLBAR, IDR_TRADING_TOOLBAR};
    bool toolBars = true;
    for (int i = 0; i < 2; ++i) {
        // A toolbar is created once; later calls only reload its buttons. One failure does not
        // stop the other bar, but makes the result false.
        if (ToolBars[i].GetSafeHwnd() == nullptr &&
            !ToolBars[i].Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + static_cast<UINT>(i)))
            toolBars = false;
        else if (!ToolBars[i].LoadToolBar(bars[i]))
            toolBars = false;
    }
    RecalcLayout();
    return menu && toolBars;
}
