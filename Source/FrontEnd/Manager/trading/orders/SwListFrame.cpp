/*
 * Supplies the frame behaviour that list windows share: title, menu and status bar at creation,
 * saving the position, and repainting on activation. Derived windows provide the view through
 * `ListView`, and creation has to go through `CreateListFrame` before the status bar can be
 * refreshed.
 */
#include "FrontEnd/Manager/trading/orders/SwListFrame.h"

#include "FrontEnd/Manager/trading/orders/FrameKeys.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr UINT StatusBarId = 59393, MenuBarCommand = 32804;
}

IMPLEMENT_DYNAMIC(CSwListFrame, CBaseFrame)

BEGIN_MESSAGE_MAP(CSwListFrame, CBaseFrame)
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_COMMAND(MenuBarCommand, &CSwListFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(MenuBarCommand, &CSwListFrame::OnUpdateMenuBar)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CSwListFrame::OnUpdateSystemCommand)
END_MESSAGE_MAP()

CSwListFrame::CSwListFrame(int kind, UINT menuId) : CBaseFrame(kind), m_menuId(menuId)
{
    WindowKind = kind;
    IndicatorPane = 1;
    TickMask = 3;
}

// Returns -1 when the status bar cannot be created and 0 otherwise, the values a WM_CREATE handler
// hands back.
int CSwListFrame::CreateListFrame(LPCREATESTRUCT)
{
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!CreateListStatusBar(*this, StatusBarId))
        return -1;
    // `OnMenuBar` is a toggle, so this hides the menu only because the frame still has it at this
    // point.
    if (!ShowMenu)
        OnMenuBar();
    return 0;
}

void CSwListFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Runs the panes' update handlers at once instead of at the next idle time; the repaint that
    // follows then shows the new state.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.UpdateWindow();
}

void CSwListFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself: a double click on the caption arrives
    // as 0xF032 and only masked equals SC_MAXIMIZE.
    const UINT command = nID & 0xFFF0;
    // The position is saved before the base class changes the window, and only from its normal
    // state, so a minimized or maximized rectangle is not stored here.
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CSwListFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OpenMessengerFromPane(*this, point);
    CBaseFrame::OnLButtonDblClk(nFlags, point);
}

void CSwListFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (CWnd* view = ListView(); view != nullptr && view->GetSafeHwnd() != nullptr) {
        view->Invalidate();
        view->UpdateWindow();
    }
}

void CSwListFrame::OnMenuBar() { ToggleFrameMenu(*this, m_menuId); }

void CSwListFrame::OnUpdateMenuBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetMenu() != nullptr); }

void CSwListFrame::OnUpdateSystemCommand(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }
