#include "FrontEnd/Manager/trading/listkit/PsListFrame.h"

#include "FrontEnd/Manager/trading/listkit/PsListView.h"

IMPLEMENT_DYNAMIC(CPsListFrame, CKindFrame)

CPsListFrame::CPsListFrame(int kind, LPCTSTR section) : CKindFrame(kind, section) {}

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
    const CString own = SectionName;
    SaveClosedWindow();
    if (KeepsOwnSection)
        SectionName = own;
    CBaseFrame::OnClose();
}

void CPsListFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CKindFrame::OnActivate(nState, pWndOther, bMinimized);
    if (CPsListView* view = ListView(); view != nullptr && view->GetSafeHwnd() != nullptr) {
        view->Invalidate();
        view->UpdateWindow();
    }
}
