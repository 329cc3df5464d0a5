// The Level I window's menus, context menu, right-button drag, bar toggles
// and system commands.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

void CLevelOneFrame::OnMouseMove(UINT nFlags, CPoint point)
{
    CBaseFrame::OnMouseMove(nFlags, point);
}

void CLevelOneFrame::OnRButtonUp(UINT nFlags, CPoint point)
{
    CBaseFrame::OnRButtonUp(nFlags, point);
}

void CLevelOneFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CLevelOneFrame::OnParentNotify(UINT message, LPARAM lParam)
{
    CBaseFrame::OnParentNotify(message, lParam);
}

void CLevelOneFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CBaseFrame::OnGetMinMaxInfo(lpMMI);
}

void CLevelOneFrame::OnUpdateSysRestore(CCmdUI*) {}
void CLevelOneFrame::OnUpdateSysMove(CCmdUI*) {}
void CLevelOneFrame::OnUpdateSysSize(CCmdUI*) {}
void CLevelOneFrame::OnUpdateSysMinimize(CCmdUI*) {}
void CLevelOneFrame::OnUpdateSysMaximize(CCmdUI*) {}
void CLevelOneFrame::OnTitleBar() {}
void CLevelOneFrame::OnMenuBar() {}
void CLevelOneFrame::OnUpdateMenuBar(CCmdUI*) {}
void CLevelOneFrame::OnQuoteBar() {}
void CLevelOneFrame::OnUpdateQuoteBar(CCmdUI*) {}
void CLevelOneFrame::OnStatusBarToggle() {}
void CLevelOneFrame::OnUpdateStatusBarToggle(CCmdUI*) {}
void CLevelOneFrame::OnRestoreDefaultColumns() {}
void CLevelOneFrame::OnUpdateRestoreDefaultColumns(CCmdUI*) {}
