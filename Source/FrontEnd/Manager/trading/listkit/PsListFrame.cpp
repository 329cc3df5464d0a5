/*
 * Handles the keys, creation, saving and closing of a list frame and passes what concerns the rows
 * to the view from ListView. With no view, its settings are not written.
 */
#include "FrontEnd/Manager/trading/listkit/PsListFrame.h"

#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNAMIC(CPsListFrame, CKindFrame)

CPsListFrame::CPsListFrame(int kind, LPCTSTR section) : CKindFrame(kind, section) {}

bool CPsListFrame::TranslateListKeys(MSG* msg, bool escapeFirst)
{
    CPsListView* view = ListView();
    // Escape counts as taken only when CancelViewDrag says so; otherwise it goes on to the later
    // handlers. The two tests of escapeFirst exclude each other, so this runs at most once per
    // message.
    const auto escape = [&] {
        return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && view != nullptr && view->CancelViewDrag();
    };
    if (escapeFirst && escape())
        return true;
    if (TranslateViewHotKey(view, msg))
        return true;
    if (!escapeFirst && escape())
        return true;
    return CycleWindowsByKey(*this, msg);
}

int CPsListFrame::CreateListWindow(LPCREATESTRUCT cs, UINT statusBarId, const UINT* indicators, int count,
                                   const std::function<bool()>& bars)
{
    if (CBaseFrame::OnCreate(cs) == -1)
        return -1;
    ApplySavedPlace();
    if (!CreateKindStatusBar(statusBarId, indicators, count) || !bars())
        return -1;
    if (!ShowMenu)
        OnMenuBar();
    return 0;
}

void CPsListFrame::SaveSettings(int number)
{
    if (ListView() != nullptr)
        CKindFrame::SaveSettings(number);
}

void CPsListFrame::WriteSettings(bool closing)
{
    CPsListView* view = ListView();
    if (view == nullptr)
        return;
    // Unsaved changes are settled before the view's settings are written in either pass.
    view->PromptSaveChanges(closing);
    view->SaveViewSettings(false);
    view->SaveViewSettings(true);
}

void CPsListFrame::WriteClosedSettings()
{
    if (CPsListView* view = ListView()) {
        view->PromptSaveChanges(true);
        view->SaveViewSettings(false);
    }
}

void CPsListFrame::OnClose()
{
    if (CloseBlocked)
        return;
    // Copied before the save, which may change SectionName, and put back before the base's
    // OnClose, which can destroy the view and have it write its settings.
    const CString own = SectionName;
    SaveClosedWindow();
    if (KeepsOwnSection)
        SectionName = own;
    CBaseFrame::OnClose();
}

void CPsListFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CKindFrame::OnActivate(nState, pWndOther, bMinimized);
    // Activation can arrive while there is no view or the view has no window.
    if (CPsListView* view = ListView(); view != nullptr && view->GetSafeHwnd() != nullptr) {
        view->Invalidate();
        view->UpdateWindow();
    }
}
