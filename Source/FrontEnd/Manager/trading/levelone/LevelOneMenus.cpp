// The Level I window's menus, context menu, right-button drag, bar toggles
// and system commands.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

bool BarShown(const CControlBar& bar)
{
    return bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0;
}

// The form's tracking limits: the width at least up to the Clear button,
// the height fixed to end just below the form's lowest field. The extended
// form ends below its preference field, with room for the check boxes; its
// Send and Clear row is lower still and is kept in view.
void FormTrackingLimits(CLevelOneForm& form, CWnd& frame, MINMAXINFO& limits)
{
    CWnd* clear = form.GetDlgItem(IDC_L1_CLEAR);
    if (clear == nullptr || !form.IsWindowVisible())
        return;
    CRect frameRect, formRect, clearRect;
    frame.GetWindowRect(&frameRect);
    form.GetWindowRect(&formRect);
    clear->GetWindowRect(&clearRect);
    // Only a form laid out inside the window says what the window needs
    // (not while a minimised window is restored).
    if (formRect.IsRectEmpty() || formRect.top < frameRect.top || formRect.bottom > frameRect.bottom
        || formRect.left < frameRect.left || formRect.right > frameRect.right)
        return;
    const int border = GetSystemMetrics(SM_CYFRAME);
    int bottom = clearRect.bottom + 1;
    if (form.IsExtended()) {
        if (CWnd* pref = form.GetDlgItem(IDC_L1_PREF)) {
            CRect prefRect;
            pref->GetWindowRect(&prefRect);
            bottom = std::max(bottom, static_cast<int>(prefRect.bottom) + 18);
        }
    }
    const int height = frameRect.Height() + bottom - formRect.bottom + border;
    if (height <= 0)
        return;
    limits.ptMinTrackSize.x = clearRect.right - frameRect.left + border + 2;
    limits.ptMinTrackSize.y = limits.ptMaxTrackSize.y = height;
}

} // namespace

// ------------------------------------------------------------- the layout

void CLevelOneFrame::RecalcLayout(BOOL bNotify)
{
    CBaseFrame::RecalcLayout(bNotify);
    if (m_movingOntoItself || GetSafeHwnd() == nullptr || IsIconic())
        return;
    m_movingOntoItself = true;
    CRect rect;
    GetWindowRect(&rect);
    MoveWindow(&rect, TRUE);
    m_movingOntoItself = false;
}

void CLevelOneFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (CLevelOneForm* form = Form(); form != nullptr && lpMMI != nullptr && !IsIconic())
        FormTrackingLimits(*form, *this, *lpMMI);
    CBaseFrame::OnGetMinMaxInfo(lpMMI);
}

// ------------------------------------------------------- the View toggles

void CLevelOneFrame::OnTitleBar()
{
    CBaseFrame::OnTitleBar();
    RecalcLayout();
}

void CLevelOneFrame::ShowMenuBar(bool show)
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowMenu = ShowFrameMenuBar(*this, MenuBarId, show);
}

void CLevelOneFrame::OnQuoteBar()
{
    m_quoteBar.ShowWindow(BarShown(m_quoteBar) ? SW_HIDE : SW_SHOW);
    RecalcLayout();
}

void CLevelOneFrame::OnUpdateQuoteBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(BarShown(m_quoteBar));
}

void CLevelOneFrame::OnStatusBarToggle()
{
    m_statusBar.ShowWindow(BarShown(m_statusBar) ? SW_HIDE : SW_SHOW);
    ShowStatusBar = ShowStatus = BarShown(m_statusBar);
    RecalcLayout();
}

void CLevelOneFrame::OnUpdateStatusBarToggle(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(BarShown(m_statusBar));
}

void CLevelOneFrame::OnRestoreDefaultColumns()
{
    m_quoteBar.SetupColumns(true);
}

void CLevelOneFrame::OnUpdateRestoreDefaultColumns(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// ------------------------------------------- right-button drag and menu

void CLevelOneFrame::OnParentNotify(UINT message, LPARAM lParam)
{
    if (message == WM_RBUTTONDOWN) {
        CPoint press(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&press);
        m_rightDrag.Press(*this, press);
    }
    CBaseFrame::OnParentNotify(message, lParam);
}

void CLevelOneFrame::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint cursor = point;
    ClientToScreen(&cursor);
    if (m_rightDrag.Move(*this, cursor))
        return;
    CBaseFrame::OnMouseMove(nFlags, point);
}

void CLevelOneFrame::OnRButtonUp(UINT nFlags, CPoint point)
{
    CPoint release = point;
    ClientToScreen(&release);
    bool click = false;
    if (!m_rightDrag.Release(*this, release, click)) {
        CBaseFrame::OnRButtonUp(nFlags, point);
        return;
    }
    if (click) {
        CPoint cursor;
        GetCursorPos(&cursor);
        ShowContextMenu(cursor);
    }
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_EXITSIZEMOVE);
}

void CLevelOneFrame::ShowContextMenu(CPoint screen)
{
    ShowOrderWindowContextMenu(*this, IDR_L1_TEMPLATE, screen);
}

// ----------------------------------------------------- system commands

void CLevelOneFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    CKindFrame::OnSysCommand(nID, lParam);
    if ((nID & 0xFFF0) == SC_RESTORE && GetSafeHwnd() != nullptr)
        RecalcLayout();
}
