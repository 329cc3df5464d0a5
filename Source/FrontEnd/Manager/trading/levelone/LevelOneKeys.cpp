// The Level I window's keys: the key filter, hot key commands and the
// special hot key actions the window performs itself.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

BOOL CLevelOneFrame::PreTranslateMessage(MSG* pMsg)
{
    return CBaseFrame::PreTranslateMessage(pMsg);
}

BOOL CLevelOneFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CLevelOneFrame::LoadHotKey(int) {}

void CLevelOneFrame::ExecuteHotKeyCommand(int) {}

void CLevelOneFrame::DoSpecialHotKey() {}

bool CLevelOneFrame::CheckHotKeyOrder(COrderMsg&)
{
    return true;
}

void CLevelOneFrame::OpenHotKeyOrderWindow(const CString&, COrderMsg&) {}

LRESULT CLevelOneFrame::OnSwitchAndLoadHotKey(WPARAM, LPARAM)
{
    return 0;
}
