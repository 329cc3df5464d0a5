/*
 * Runs the trader list window: it builds the frame with its status bar and search box, asks the
 * server for the station list and routes what comes back. Logging in leads to RegisterForUpdates,
 * which clears the view and sends the first list request through SendRequest; answers arrive in
 * OnReplyMsg and go by message type to the view or to the frame's own texts. Key presses pass
 * PreTranslateMessage first, and changed search text ends in View->ReloadVisibleRows. View may be
 * null, so the handlers test it. Closing saves the window's place, then the view's state while its
 * rows still exist.
 */
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"

#include "FrontEnd/Manager/admin/traders/TlAttribLegendDlg.h"
#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"


QEL_USE_RESOURCES(TraderList);

namespace {
// Entry 0 is the stretching pane that SetStatusText fills, the second the entry count. OnCreate
// passes the number of panes as a literal 2, so a new pane has to change both places.
constexpr UINT Indicators[] = {0, traderlist::EntriesPane};
constexpr int DefaultWidth = 760, DefaultHeight = 420;
constexpr int SearchWidth = 120;
} // namespace

IMPLEMENT_DYNCREATE(CTraderListFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CTraderListFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SYSCOMMAND()
    ON_CONTROL(EN_CHANGE, traderlist::QuickSearchId, &CTraderListFrame::OnQuickSearchChange)
    ON_UPDATE_COMMAND_UI(traderlist::EntriesPane, &CTraderListFrame::OnUpdateEntries)
    ON_COMMAND(traderlist::LegendCommand, &CTraderListFrame::OnLegend)
END_MESSAGE_MAP()

CTraderListFrame::CTraderListFrame() : CKindFrame(Kind, Section, true) {}

// OnClose closes the legend too; this covers a frame that is destroyed without a WM_CLOSE.
CTraderListFrame::~CTraderListFrame() { CAttribLegendDlg::CloseLegend(Legend); }

CString CTraderListFrame::IniFile() { return LastStateIni(); }

BOOL CTraderListFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.cx = DefaultWidth;
    cs.cy = DefaultHeight;
    CRect saved;
    // A saved rectangle replaces the default size set above. Without one, 760 by 420 is recorded
    // as the requested size.
    if (ReadWindowPlace(Section, IniFile(), saved)) {
        TakePlace(cs, saved);
    } else {
        RequestedWidth = cs.cx;
        RequestedHeight = cs.cy;
        SizeRequested = true;
    }
    ShowTitle = ShowMenu = ShowStatus = true;
    return CBaseFrame::PreCreateWindow(cs);
}

int CTraderListFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows give up creating the window, so a failed base frame or status bar
    // leaves no half-built list behind.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (!CreateKindStatusBar(traderlist::StatusBarId, Indicators, 2))
        return -1;
    StatusBar.SetPaneInfo(0, 0, SBPS_STRETCH, 0);
    CClientDC dc(this);
    // The pane is as wide as its own resource text, so that string has to leave room for the
    // longest count shown later.
    StatusBar.SetPaneInfo(1, traderlist::EntriesPane, SBPS_NORMAL,
                          dc.GetTextExtent(LoadResString(traderlist::EntriesPane)).cx);
    CRect client;
    GetClientRect(&client);
    // This rectangle is provisional: PlaceQuickSearch lays the box over the status bar, which
    // therefore has to be created first.
    QuickSearchBox.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL,
                          CRect(5, client.bottom - 21, 5 + SearchWidth, client.bottom - 5), this,
                          traderlist::QuickSearchId);
    PlaceQuickSearch();
    return 0;
}

void CTraderListFrame::OnSize(UINT nType, int cx, int cy)
{
    CBaseFrame::OnSize(nType, cx, cy);
    PlaceQuickSearch();
}

void CTraderListFrame::PlaceQuickSearch()
{
    // WM_SIZE can arrive while the window is still being created, before either control exists.
    if (QuickSearchBox.GetSafeHwnd() == nullptr || StatusBar.GetSafeHwnd() == nullptr)
        return;
    CRect bar;
    StatusBar.GetWindowRect(&bar);
    ScreenToClient(&bar);
    // Starts two pixels below the bar's top edge and ends level with its bottom: a bar at y 400
    // that is 20 high gives a box at 402 that is 18 high.
    QuickSearchBox.SetWindowPos(&CWnd::wndTop, bar.left, bar.top + 2, SearchWidth, bar.Height() - 2,
                                SWP_NOACTIVATE | SWP_NOREDRAW);
}

void CTraderListFrame::ShowQuickSearchBox(bool show)
{
    if (QuickSearchBox.GetSafeHwnd() == nullptr)
        return;
    QuickSearchBox.ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Disabled as well as hidden, so that the unseen box cannot take the focus or typed keys.
    QuickSearchBox.EnableWindow(show ? TRUE : FALSE);
}

void CTraderListFrame::SetStatusText(const CString& text)
{
    if (StatusBar.GetSafeHwnd() != nullptr)
        StatusBar.SetPaneText(0, text);
}

void CTraderListFrame::OnUpdateEntries(CCmdUI* pCmdUI)
{
    CString text;
    text.Format(LoadResString(traderlist::IdsEntries), View != nullptr ? View->VisibleCount() : 0);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(text);
}

// ------------------------------------------------------------- the hooks

void CTraderListFrame::SetWindowTitle(const CString& title)
{
    SetTitle(title);
    CBaseFrame::SetWindowTitle(title);
}

void CTraderListFrame::RegisterForUpdates()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return;
    // The title follows the login even when there is no view to fill.
    SetWindowTitle(global->LoginId);
    if (View == nullptr)
        return;
    // The pages asked and the rows of the previous load go before the new request, so the fresh
    // load starts from nothing.
    View->ForgetPagesAsked();
    View->ClearRows();
    // The box uses the view's font object, not a copy, which is why OnListSettings has to set it
    // again after it makes a new font.
    if (View->ListFont.GetSafeHandle() != nullptr && QuickSearchBox.GetSafeHwnd() != nullptr)
        QuickSearchBox.SetFont(&View->ListFont);
    ShowQuickSearchBox(View->ShowQuickSearch);
    RequestStationList(CString());
}

bool CTraderListFrame::SendRequest(CBaseMsg& msg)
{
    CFamilyContext* global = CFamilyContext::Instance();
    // The order of the tests matters: the message is stamped before it is sent, and a missing
    // context or a failed stamp stops it there.
    return global != nullptr && StampServerRequest(global->Global(), msg, this) && global->SendToServer(&msg);
}

bool CTraderListFrame::RequestStationList(const CString& last)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return false;
    CStationListRqstMsg request;
    traderlist::FillListRequest(request, global->LoginId, last);
    if (!SendRequest(request))
        return false;
    // Noted only after a successful send, in the narrow form that went out, so a request that
    // never left does not count as asked.
    if (View != nullptr)
        View->NoteRequested(request.LastStation);
    return true;
}

void CTraderListFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    // A station update has its own message type but the layout of a maintenance request, hence the
    // cast; the type is tested before it.
    if (msg != nullptr && msg->MsgType == MsgTypes::StationUpdateMsg && View != nullptr)
        View->OnStationUpdate(*static_cast<CStationMaintRqstMsg*>(msg));
}

void CTraderListFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    // MsgType alone decides the static_cast, so each case must name the class that really belongs
    // to its type. The two maintenance messages stay with the frame; the lists and the account
    // reply go to the view.
    switch (reply->MsgType) {
    case MsgTypes::StationListRplyMsg: View->OnStationListReply(*static_cast<CStationListRplyMsg*>(reply)); break;
    case MsgTypes::StationMaintRqstMsg: OnMaintRequestReturned(*static_cast<CStationMaintRqstMsg*>(reply)); break;
    case MsgTypes::StationMaintRplyMsg: OnStationMaintReply(*static_cast<CStationMaintRplyMsg*>(reply)); break;
    case MsgTypes::PropDestListRplyMsg:
        View->OnDestinationListReply(*static_cast<CPropDestListRplyMsg*>(reply));
        break;
    case MsgTypes::CommListRplyMsg: View->OnCommissionListReply(*static_cast<CCommListRplyMsg*>(reply)); break;
    case MsgTypes::AcctRplyMsg: View->OnAccountReply(*static_cast<CAcctRplyMsg*>(reply)); break;
    default: break;
    }
}

void CTraderListFrame::OnStationMaintReply(const CStationMaintRplyMsg& reply)
{
    bool failed = false;
    const CString text = traderlist::MaintReplyText(reply, failed);
    // A rejection interrupts with a box; a success only changes the status bar, so a run of
    // changes needs no clicks.
    if (failed)
        ShowAppMessageBox(this, text, _T("Trader Maintenance Error"), MB_OK | MB_ICONWARNING);
    else
        SetStatusText(text);
}

void CTraderListFrame::OnMaintRequestReturned(const CStationMaintRqstMsg& request)
{
    SetStatusText(traderlist::ReturnedRequestText(request));
    MessageBeep(MB_ICONEXCLAMATION);
}

// The attribute legend: the legend dialog the account list shares, on the
// trader template.
void CTraderListFrame::OnAttributesLegend()
{
    CTlAttribLegendDlg::Open(this, Legend);
}

void CTraderListFrame::OnLegend() { OnAttributesLegend(); }

// ------------------------------------------------------------ the keys

bool CTraderListFrame::EditQuickSearch(MSG* pMsg)
{
    const WPARAM key = pMsg->wParam;
    CString text;
    QuickSearchBox.GetWindowText(text);
    // Escape empties the box but still returns false, so the key goes on to the base class as
    // well.
    if (key == VK_ESCAPE) {
        if (!text.IsEmpty()) {
            QuickSearchBox.SetWindowText(_T(""));
            QuickSearchText.Empty();
        }
        return false;
    }
    bool edited = false;
    if (key == VK_BACK && !text.IsEmpty()) {
        text = text.Left(text.GetLength() - 1);
        // Virtual-key codes of digits and letters equal their upper-case characters, so the key is
        // appended as it is: "AB" and the C key give "ABC". Backspace cuts the last character
        // wherever the caret stands.
        edited = true;
    } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        text += static_cast<TCHAR>(key);
        edited = true;
    }
    if (edited) {
        QuickSearchBox.SetWindowText(text);
        QuickSearchText = text;
        // Setting the text moves the caret to the start, so it is put back behind the last
        // character.
        QuickSearchBox.SetSel(text.GetLength(), text.GetLength());
        QuickSearchBox.SetFocus();
    }
    return true;
}

BOOL CTraderListFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        CFamilyContext* global = CFamilyContext::Instance();
        // Enter opens the selected trader ahead of the search box and the hot keys, and is used up
        // even without a view.
        if (pMsg->wParam == VK_RETURN) {
            if (View != nullptr)
                View->OnEditTrader();
            return TRUE;
        }
        if (CycleWindowsByKey(*this, pMsg))
            return TRUE;
        // With Ctrl held the key is no search text, so combinations such as Ctrl and a letter stay
        // available to the hot keys.
        const bool control = global != nullptr && global->IsKeyHeld(VK_CONTROL);
        const bool searching = !control && View != nullptr && View->ShowQuickSearch;
        // The program's keys (the filter toggle) go to the list; a plain
        // letter or digit typed into a shown search box stays the search's.
        if (View != nullptr && !(searching && IsPlainTypingKey(pMsg))
            && CHotKeyTable::TranslateFor(View->GetSafeHwnd(), pMsg))
            return TRUE;
        if (searching && EditQuickSearch(pMsg))
            return TRUE;
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CTraderListFrame::OnQuickSearchChange()
{
    // A hidden box must not filter the list, so its changes are ignored.
    if (View == nullptr || !View->ShowQuickSearch)
        return;
    QuickSearchBox.GetWindowText(QuickSearchText);
    View->QuickSearch = QuickSearchText;
    View->ReloadVisibleRows();
}

// --------------------------------------------------------------- closing

void CTraderListFrame::SaveWindowPos()
{
    // A minimised or maximised rectangle is not written, so the last normal place stays stored.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        CKindFrame::SaveWindowPos();
}

void CTraderListFrame::CloseFrame()
{
    // With the flag cleared, OnClose skips SaveState but still stores the window's place.
    // SendMessage returns only after OnClose has run.
    SaveOnClose = false;
    SendMessage(WM_CLOSE);
}

void CTraderListFrame::WriteSettings(bool)
{
    if (View != nullptr)
        View->SaveState();
}

void CTraderListFrame::OnClose()
{
    if (CloseBlocked)
        return;
    SaveWindowPos();
    // The state is saved before the rows are cleared.
    if (SaveOnClose && View != nullptr) {
        View->SaveState();
        View->ClearRows();
    }
    SaveOnClose = false;
    CAttribLegendDlg::CloseLegend(Legend);
    CBaseFrame::OnClose();
}

void InstallTraderListWindow()
{
    // The runtime classes let the window be created from its kind number alone;
    // IMPLEMENT_DYNCREATE above makes that possible for the frame.
    SetWindowKindClasses(CTraderListFrame::Kind, RUNTIME_CLASS(CTraderListFrame), RUNTIME_CLASS(CTraderListView));
}
