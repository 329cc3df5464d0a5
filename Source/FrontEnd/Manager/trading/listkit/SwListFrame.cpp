/*
 * Sets up the frame around a market list and handles its activation, title, registrations and
 * keys. ReadListPlace belongs before the window's creation and CreatePlacedListFrame after it,
 * where the place is applied before the bars are made. The derived window supplies its view
 * through ListView(), which may still be null, so saving, activation and key handling test it
 * first.
 */
#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr UINT StatusBarId = 59393, MenuBarCommand = 32804;
}

IMPLEMENT_DYNAMIC(CSwListFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CSwListFrame, CKindFrame)
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_COMMAND(MenuBarCommand, &CSwListFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(MenuBarCommand, &CSwListFrame::OnUpdateMenuBar)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CSwListFrame::OnUpdateSystemCommand)
END_MESSAGE_MAP()

CSwListFrame::CSwListFrame(int kind, UINT menuId, LPCTSTR section) : CKindFrame(kind, section)
{
    MenuBarId = menuId;
    IndicatorPane = 1;
    TickMask = 3;
}

int CSwListFrame::CreateListFrame(LPCREATESTRUCT)
{
    // SWP_FRAMECHANGED makes Windows recompute the non-client area; without it the removed caption
    // could stay on screen.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    // When a WM_CREATE handler returns this -1, Windows abandons the window.
    if (!CreateListStatusBar(*this, StatusBarId))
        return -1;
    if (!ShowMenu)
        OnMenuBar();
    return 0;
}

void CSwListFrame::SaveSettings(int number)
{
    if (ListView() != nullptr)
        CKindFrame::SaveSettings(number);
}

void CSwListFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Sending the idle message updates the panes now instead of at the next idle pass, and
    // UpdateWindow paints them at once.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.UpdateWindow();
}

// The row painter shows a selection only while its look is active, so the rows need repainting on
// losing activation as well as on gaining it.
void CSwListFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (CWnd* view = ListView(); view != nullptr && view->GetSafeHwnd() != nullptr) {
        view->Invalidate();
        view->UpdateWindow();
    }
}

void CSwListFrame::SetTitleAfterPid(const CString& title)
{
    CGlobal* global = CGlobal::Instance();
    CString text = global != nullptr ? global->CmdLine.m_strPid : CString();
    text += _T(" ");
    text += title;
    // The qualified call goes straight to the base class, so an override of SetWindowTitle can use
    // this method without calling itself.
    CBaseFrame::SetWindowTitle(text);
}

void CSwListFrame::SubscribeFirstTime()
{
    SetWindowTitle(CString());
    RefreshData();
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CSwListFrame::RegisterAlerts()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg alerts;
    alerts.Registering = true;
    alerts.AddObject("-ALERT-");
    alerts.AddMsgType(MsgTypes::Alert2Msg);
    global->Services.SendRegistration(&alerts, this, false);
}

void CSwListFrame::ReadListPlace(CREATESTRUCT& cs, bool firstOfKind)
{
    PlaceTaken = ::TakeSavedPlace(*this, cs, 0, 0, firstOfKind, PlaceAt);
    ReadFrameBars(*this, LastStateIni(), false);
}

int CSwListFrame::CreatePlacedListFrame(LPCREATESTRUCT lpCreateStruct)
{
    ApplySavedPlace();
    return CreateListFrame(lpCreateStruct);
}

// The order sets the priority: with a view present, Space is taken before the hot keys can see it.
// Bit 30 of lParam is set when the key was already down, which marks an auto-repeat.
bool CSwListFrame::TranslateListKeys(MSG* pMsg, UINT spaceCommand)
{
    CWnd* view = ListView();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && view != nullptr) {
        // Posted rather than sent, so the command runs after this key message has been dealt with.
        view->PostMessage(WM_COMMAND, spaceCommand);
        return true;
    }
    // A held-down key is offered to the hot keys once.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && (pMsg->lParam & (1 << 30)) == 0
        && TranslateViewHotKey(view, pMsg))
        return true;
    // Auto-repeats skip the hot keys but still arrive here.
    return CycleWindowsByKey(*this, pMsg);
}
