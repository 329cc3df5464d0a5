// The main window's menu commands and their idle-time states.
#include "FrontEnd/Manager/core/app/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/CmdTarget.h"

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // base stays 0 unless OpenWindowCommandTarget claims the id. For a claimed id, update and
    // command notifications end here; other codes still go to CFrameWnd.
    UINT base = 0;
    CBaseFrame* windowTarget = OpenWindowCommandTarget(nID, base);
    if (base != 0) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            static_cast<CCmdUI*>(pExtra)->Enable(windowTarget != nullptr);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // A non-null pHandlerInfo only asks who would handle the command, so nothing may run.
            if (pHandlerInfo == nullptr)
                OnOpenWindowCommand(nID);
            return TRUE;
        }
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
