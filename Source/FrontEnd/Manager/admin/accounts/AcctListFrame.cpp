/*
 * Runs the window around the account list: its title, placement, status bar, search box and keys,
 * and the hand-over of server messages to the view. RegisterForUpdates fills the list and then
 * requests the commission list, whose reply comes back through OnReplyMsg as the view's schedule
 * names. The view's rows point straight at cached accounts, so the frame has them cleared before
 * those records go and rebuilt once new ones are in. Search text takes one path, from the box's
 * change notification through OnCommand to the view, whether it was typed or set by code.
 */
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/admin/accounts/AlAttribLegendDlg.h"

#include "FrontEnd/Manager/admin/accounts/AcctListView.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(AccountList);

namespace {
// The order matters: the view writes its count to pane 1 by index, and OnCreate stretches pane 0.
constexpr UINT Indicators[] = {0, acctlist::CountPane};
constexpr int AcctUpdateType = 64;
constexpr int RoutingReply = 51, PropDestReply = 95, AcctMaintReply = 62, CommListReply = 133;
constexpr UINT TxtFailed = 5501, TxtMaintFailed = 5500;
constexpr int SearchWidth = 120;
} // namespace

IMPLEMENT_DYNCREATE(CAcctListFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CAcctListFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
    ON_COMMAND(acctlist::LegendCommand, &CAcctListFrame::OnLegend)
END_MESSAGE_MAP()

CAcctListFrame::CAcctListFrame() : CKindFrame(Kind, CAcctListView::Section, true) { TickMask |= 0x8; }

// Covers a frame that is destroyed without passing through OnClose, which otherwise closes the
// legend.
CAcctListFrame::~CAcctListFrame() { CAttribLegendDlg::CloseLegend(Legend); }

BOOL CAcctListFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    int pos[4] = {};
    // Nothing may follow the four numbers.
    bool trailing = false;
    // The numbers are left, top, right and bottom: 100, 50, 900, 650 gives a window at 100, 50
    // that is 800 wide and 600 high. With any other count, or with trailing text, the defaults in
    // cs stay.
    if (ReadWindowPosNumbers(CAcctListView::Section, ini, pos, 79, &trailing) == 4 && !trailing) {
        cs.x = pos[0];
        cs.y = pos[1];
        cs.cx = pos[2] - pos[0];
        cs.cy = pos[3] - pos[1];
    }
    RequestedWidth = cs.cx;
    RequestedHeight = cs.cy;
    // CW_USEDEFAULT is negative as an int, so a default size doesn't count as requested; neither
    // does a saved rectangle with its edges reversed.
    SizeRequested = cs.cx > 0 && cs.cy > 0;
    return CBaseFrame::PreCreateWindow(cs);
}

int CAcctListFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A return of -1 makes the window's creation fail, so a frame that opens has both its status
    // bar and its search box.
    if (!CreateKindStatusBar(acctlist::StatusBarId, Indicators, 2))
        return -1;
    StatusBar.SetPaneInfo(0, Indicators[0], SBPS_STRETCH, 0);
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The place given here is provisional: OnSize moves the box onto the status bar, and
    // ShowSearchBox later decides whether it is seen.
    if (!SearchBox.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE,
                          CRect(5, rect.bottom - 21, 125, rect.bottom - 5), this, acctlist::SearchBoxId))
        return -1;
    return 0;
}

void CAcctListFrame::OnSize(UINT nType, int cx, int cy)
{
    CBaseFrame::OnSize(nType, cx, cy);
    // Size messages can arrive during creation, before both controls exist.
    if (SearchBox.GetSafeHwnd() == nullptr || StatusBar.GetSafeHwnd() == nullptr)
        return;
    CRect bar;
    StatusBar.GetWindowRect(&bar);
    ScreenToClient(&bar);
    // Over the status bar, which is its sibling.
    SearchBox.SetWindowPos(&CWnd::wndTop, bar.left, bar.top + 2, SearchWidth, bar.Height() - 2, SWP_NOACTIVATE);
}

// Brings the box in line with the view's quick search option. A hidden box is also disabled, so
// that it can't keep or take the keyboard.
void CAcctListFrame::ShowSearchBox()
{
    if (SearchBox.GetSafeHwnd() == nullptr || View == nullptr)
        return;
    if (View->ListFont.GetSafeHandle() != nullptr)
        SearchBox.SetFont(&View->ListFont);
    SearchBox.ShowWindow(View->ShowAccountQuickSearch ? SW_SHOW : SW_HIDE);
    SearchBox.EnableWindow(View->ShowAccountQuickSearch);
}

// ----------------------------------------------------------- the protocol

void CAcctListFrame::SetWindowTitle(const CString& title)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    CString text = title;
    if (global != nullptr)
        text = ComposeTitleLabelFirst(title, global->Settings.TitleLabel, global->MarketDataDelayed, global->DemoFlag);
    // With a document the title goes through it, because the framework builds the frame's caption
    // from the document's title. The window text is set directly only when there is none.
    if (CDocument* document = GetActiveDocument())
        document->SetTitle(text);
    else
        SetWindowText(text);
}

void CAcctListFrame::UpdateCaption()
{
    // A changed label or flag keeps this window's order of the prefixes.
    if (CDocument* document = GetActiveDocument())
        SetWindowTitle(document->GetTitle());
}

// The title, the rows and the search box need no connection, so they are done before the socket is
// checked. Without a socket the schedule names are simply not requested.
void CAcctListFrame::RegisterForUpdates()
{
    CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return;
    SetWindowTitle(global->CmdLine.m_strPid);
    if (View != nullptr)
        View->RebuildList();
    ShowSearchBox();
    if (global->ServerSocket == nullptr)
        return;
    CCommListRqstMsg request;
    request.Station = CStringA(global->CmdLine.m_strPid);
    // The reply comes back to this window over the connection it went out on.
    global->ServerSocket->SetSourceInfo(&request);
    // Despite the field's name this is the frame's id. It is set after SetSourceInfo, so that the
    // id stands whatever that call filled in.
    request.SourceThreadId = GetFrameId();
    global->SendToServer(&request);
}

void CAcctListFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    // The type check is what makes the cast below valid. The LPARAM of such a message carries the
    // address of the account's record.
    if (msg == nullptr || msg->MsgType != AcctUpdateType || View == nullptr)
        return;
    View->OnAcctUpdate(*static_cast<const CAcctMaintRqstMsg*>(msg), reinterpret_cast<CAcctItem*>(record));
}

void CAcctListFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    switch (reply->MsgType) {
    case RoutingReply:
    case PropDestReply:
        // The account sheet's pages take these; without an open sheet
        // they are dropped.
        RouteSheetReply(*View, *reply);
        return;
    case AcctMaintReply:
        // Only a rejection is shown, with the server's reason after the fixed text; an accepted
        // request passes silently here.
        if (reply->IsReject()) {
            const CString text = LoadResString(TxtMaintFailed) + CString(reply->GetRejectReasonString());
            ShowAppMessageBox(this, text, LoadResString(TxtFailed), MB_OK | MB_ICONWARNING);
        }
        return;
    case CommListReply: {
        // The reply holds the whole list, so the old names go first and a second reply leaves no
        // duplicates. Missing items and empty names are skipped.
        View->ScheduleNames.clear();
        for (const auto& item : static_cast<CCommListRplyMsg*>(reply)->CommItems)
            if (item != nullptr && !item->CommName.IsEmpty())
                View->ScheduleNames.push_back(CString(item->CommName));
        return;
    }
    default: return;
    }
}

void CAcctListFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View != nullptr)
        View->ApplyGlobalSettings();
}

void CAcctListFrame::OnTick5s()
{
    // Stale rows are flushed on every tick, before and apart from the full redraw, which happens
    // only if it was asked for.
    if (View != nullptr)
        View->FlushStaleRows();
    if (!DeferredRedraw || View == nullptr)
        return;
    // The flag is dropped before painting, so a request made during the redraw waits for the next
    // tick instead of being lost. Without a view it stays set.
    DeferredRedraw = false;
    View->Invalidate();
    View->UpdateWindow();
}

void CAcctListFrame::OnAccountReply()
{
    // The account records are about to be replaced: the rows let go.
    if (View != nullptr)
        View->ClearList();
}

void CAcctListFrame::OnCacheRecordsFreeing()
{
    // The rows point to accounts, which go only with a login reset; that
    // marks the account list as not loaded before it tells the windows. The
    // spread member rows freed when a new account list is complete leave the
    // list, just rebuilt from it, as it is.
    const CFamilyContext* global = CFamilyContext::Instance();
    if (global != nullptr && global->Cache.m_bAccountListDone)
        return;
    if (View != nullptr)
        View->ClearList();
}

void CAcctListFrame::OnAccountsUpdated()
{
    if (View != nullptr)
        View->RebuildList();
}

// --------------------------------------------------------------- the keys

BOOL CAcctListFrame::PreTranslateMessage(MSG* pMsg)
{
    // The order decides who gets a key: window cycling, then the program's hot keys, then
    // HandleKey. TRUE ends the message here, so the focused control never sees it. With the search
    // box shown, a plain A skips the hot keys and is added to the search.
    if (pMsg->message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        if (key != VK_RETURN && CycleWindowsByKey(*this, pMsg))
            return TRUE;
        // The program's keys (the filter toggle) go to the list; a plain
        // letter or digit typed into a shown search box stays the search's.
        const bool searching = SearchBox.GetSafeHwnd() != nullptr && SearchBox.IsWindowVisible();
        if (View != nullptr && !(searching && IsPlainTypingKey(pMsg))
            && CHotKeyTable::TranslateFor(View->GetSafeHwnd(), pMsg))
            return TRUE;
        if (HandleKey(key))
            return TRUE;
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// True means the key is used up. The search is edited from here, so typing works while the list
// has the focus; the first letter then moves the focus to the box.
bool CAcctListFrame::HandleKey(UINT key)
{
    if (key == VK_RETURN) {
        // Goes through the view's command, which checks the selection and the right to edit. Enter
        // is used up even if no sheet opens.
        if (View != nullptr)
            View->SendMessage(WM_COMMAND, acctlist::EditAccountCommand);
        return true;
    }
    // Ctrl+arrows and Ctrl+Tab are CycleWindowsByKey's; other Ctrl keys the
    // framework's.
    if (const CFamilyContext* global = CFamilyContext::Instance(); global != nullptr && global->IsKeyHeld(VK_CONTROL))
        return false;
    if (SearchBox.GetSafeHwnd() == nullptr || !SearchBox.IsWindowVisible())
        return false;
    // Emptying the box sends its change notification, and OnCommand then refreshes the list
    // without the search. False lets Escape travel on to the base class.
    if (key == VK_ESCAPE) {
        SearchText.Empty();
        SearchBox.SetWindowText(_T(""));
        SetFocus();
        return false;
    }
    CString text;
    SearchBox.GetWindowText(text);
    if (key == VK_BACK) {
        if (text.IsEmpty())
            return true;
        // The last character is removed by hand, since the edit control never gets this key: AB1
        // becomes AB.
        text = text.Left(text.GetLength() - 1);
    } else if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A)) {
        // For 0 to 9 and A to Z the virtual key code equals the character code, so 0x41 is added
        // as A. Letters therefore come out in upper case, matching the box's style. The numeric
        // keypad has other codes and isn't taken.
        text += static_cast<TCHAR>(key);
    } else {
        return true;
    }
    // Setting the text starts the refresh through OnCommand, so none is called here. It also puts
    // the caret at the start, and SetSel moves it back to the end for the next key.
    SearchBox.SetWindowText(text);
    SearchBox.SetSel(text.GetLength(), text.GetLength());
    SearchBox.SetFocus();
    return true;
}

BOOL CAcctListFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == acctlist::SearchBoxId && HIWORD(wParam) == EN_CHANGE && View != nullptr) {
        SearchBox.GetWindowText(SearchText);
        // The view filters by its own copy, which has to be set before RefreshSearch.
        View->SearchText = SearchText;
        View->RefreshSearch();
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

// --------------------------------------------------------------- commands

void CAcctListFrame::OpenLegend()
{
    CAlAttribLegendDlg::Open(this, Legend);
}

// ---------------------------------------------------------------- closing

void CAcctListFrame::SaveWindowPos()
{
    // A minimised or maximised window keeps the last normal position on file instead of
    // overwriting it.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        CKindFrame::SaveWindowPos();
}

// Closes without saving the view's settings; OnClose still saves the window position. SendMessage
// returns only after the close has been handled.
void CAcctListFrame::CloseFrame()
{
    SaveOnClose = false;
    SendMessage(WM_CLOSE);
}

void CAcctListFrame::WriteSettings(bool)
{
    if (View != nullptr)
        View->SaveSettings();
}

void CAcctListFrame::OnClose()
{
    // While closing is blocked nothing is saved or cleared, and the window stays open as it was.
    if (CloseBlocked)
        return;
    SaveWindowPos();
    // The settings are saved while the view still has its rows, and the rows let go of the
    // accounts before the window is destroyed.
    if (SaveOnClose && View != nullptr)
        View->SaveSettings();
    if (View != nullptr)
        View->ClearList();
    // The legend points at this frame: it goes first.
    CAttribLegendDlg::CloseLegend(Legend);
    CBaseFrame::OnClose();
}

// Ties the window kind to its frame and view classes, which are created through their runtime
// classes. It has to run before a window of this kind is opened.
void InstallAccountListWindow()
{
    SetWindowKindClasses(CAcctListFrame::Kind, RUNTIME_CLASS(CAcctListFrame), RUNTIME_CLASS(CAcctListView));
}
