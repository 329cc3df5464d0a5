/*
 * Loads the main window's menu and gives its two tool bars their buttons. A bar that already has a
 * window is not created again, only given its sizes, buttons and images anew, so the method can
 * run more than once. A failed part does not stop the others: the result is true only if the menu
 * and the button resource were found and both bars have windows.
 */
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrameIds.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(MainFrameMenus);

namespace {
constexpr UINT AdminMenuPosition = 6;
} // namespace

bool CMainFrame::LoadMenusAndToolBars()
{
    // Detaching keeps the old menu alive while the window still uses it; it is destroyed only
    // after SetMenu has replaced it.
    const HMENU old = MainMenu.Detach();
    const bool menu = MainMenu.LoadMenu(IDR_MAINFRAME) != FALSE;
    SetMenu(menu ? &MainMenu : nullptr);
    if (old != nullptr)
        ::DestroyMenu(old);
    RebuildOpenWindowItems();

    // Both bars show the 29 buttons of tool bar 1 with the images of the
    // frame's list; the "Windows" bar keeps its size.
    const qel::gui::res::Toolbar* buttons = qel::gui::res::FindToolbar(AfxGetResourceHandle(), MAKEINTRESOURCE(ToolBarResource));
    const UINT ids[2] = {MainToolBarId, WindowsToolBarId};
    bool toolBars = buttons != nullptr;
    for (int i = 0; i < 2; ++i) {
        CQelToolBar& bar = ToolBars[i];
        const DWORD style = WS_CHILD | (i == 0 ? WS_VISIBLE : 0) | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS
            | CBRS_FLYBY | (i == 0 ? CBRS_SIZE_DYNAMIC : CBRS_SIZE_FIXED);
        if (bar.GetSafeHwnd() == nullptr
            && !bar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_CUSTOMERASE, style, CRect(0, 0, 0, 0), ids[i])) {
            toolBars = false;
            continue;
        }
        if (buttons == nullptr)
            continue;
        // A button is larger than its image: a 16 by 15 image gets a button of 23 by 21.
        bar.SetSizes(CSize(buttons->cx + 7, buttons->cy + 6), CSize(buttons->cx, buttons->cy));
        bar.SetButtons(buttons->ids, buttons->count);
        bar.SetImageList(ToolBarImageList.GetSafeHandle());
        for (UINT command : HiddenButtons)
            bar.SendMessage(TB_HIDEBUTTON, command, MAKELPARAM(TRUE, 0));
    }
    // Without the Admin switch the seventh menu ("Admin") goes.
    if (menu && !m_global.CmdLine.Admin && MainMenu.GetMenuItemCount() > AdminMenuPosition)
        MainMenu.DeleteMenu(AdminMenuPosition, MF_BYPOSITION);
    RecalcLayout();
    return menu && toolBars;
}
