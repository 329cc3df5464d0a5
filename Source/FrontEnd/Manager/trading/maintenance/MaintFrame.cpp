/*
 * Gives the maintenance frames their window style, one-pane status bar and server requests, and
 * fills the boxes their forms share. The opener's text is parsed first into a record id and
 * instrument. LoadAccountTraders then fills the traders from cached stations and asks for the
 * record, or asks the server for the stations; in that case the derived frame asks for the record
 * when the reply comes. A trader drop-down takes the same route but runs messages until the form
 * raises its arrival flag or the wait ends.
 */
#include "FrontEnd/Manager/trading/maintenance/MaintFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(Maintenance);

namespace {
constexpr UINT Indicators[] = {0};
constexpr UINT IdsNotSent = 5078;
} // namespace

IMPLEMENT_DYNAMIC(CMaintFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CMaintFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CMaintFrame::CMaintFrame(int kind, LPCTSTR section) : CKindFrame(kind, section, true)
{
    ShowTitle = ShowMenu = ShowStatus = true;
}

CMaintFrame::~CMaintFrame() = default;

// The text "1234,O" gives RecordId 1234, as wcstol stops at the comma, and Instrument 'O'. A blank
// after the comma, a trailing comma or no comma gives Instrument 0; text without leading digits
// gives RecordId 0, which means no record to ask for.
void CMaintFrame::SetOpenerValues(const CString& account, const CString&, const CString& text)
{
    Account = account;
    Account.Trim();
    const int comma = text.Find(_T(','));
    RecordId = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    const TCHAR code = comma >= 0 && comma + 1 < text.GetLength() ? text[comma + 1] : 0;
    Instrument = code == _T(' ') ? 0 : code;
}

BOOL CMaintFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Two saved numbers are enough, since just the position is restored; with fewer the default
    // place stays.
    if (int pos[4] = {}; ReadWindowPosNumbers(TemplateSection(), LastStateIni(), pos) >= 2) {
        cs.x = pos[0];
        cs.y = pos[1];
    }
    cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    cs.hMenu = nullptr;
    // Goes straight to CBaseFrame, past the direct base CKindFrame; OnCreate does the same.
    return CBaseFrame::PreCreateWindow(cs);
}

int CMaintFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetMenu(nullptr);
    if (!CreateKindStatusBar(maintenance::StatusBarId, Indicators, 1))
        return -1;
    // A stretched pane of width 0 takes the whole bar, so long messages have room.
    StatusBar.SetPaneInfo(0, Indicators[0], SBPS_STRETCH, 0);
    return 0;
}

void CMaintFrame::SetStatusText(const CString& text)
{
    if (StatusBar.GetSafeHwnd() != nullptr)
        StatusBar.SetPaneText(0, text);
}

CString CMaintFrame::StatusText() const
{
    return StatusBar.GetSafeHwnd() != nullptr ? StatusBar.GetPaneText(0) : CString();
}

// The stamp has to come before the send, as it is what brings the reply back to this window. Any
// failing step puts the text on the status bar; a success leaves the earlier text standing.
bool CMaintFrame::SendRequest(CBaseMsg& msg)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !StampServerRequest(*global, msg, this) || !global->SendToServer(&msg)) {
        SetStatusText(LoadResString(IdsNotSent));
        return false;
    }
    return true;
}

bool CMaintFrame::ServerConnected()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && global->ServerSocket != nullptr;
}

// Called when the window opens and again from a trader drop-down. An empty or unknown account ends
// it without any request, the record request included.
void CMaintFrame::LoadAccountTraders(const CString& account)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || account.IsEmpty())
        return;
    CStringList* stations = nullptr;
    if (global->Cache.m_mapStationLists.Lookup(account, stations) && stations != nullptr) {
        FillTraders(*stations);
        // SendRecordOf sets RecordId to 0, so later calls just refill the traders and do not
        // overwrite the user's edits with the record again.
        if (RecordId > 0)
            SendRecordRequest();
        return;
    }
    if (global->Cache.FindAccount(account) == nullptr)
        return;
    CStationListRqstMsg request;
    request.Acct = CStringA(account);
    request.FullRecord = false;
    request.Compressed = false;
    // The station's own type limits which roles are asked for: 'T' gets traders, 'M' traders and
    // managers, other types all three.
    switch (global->StationType) {
    case _T('M'): request.Trader = true, request.Manager = true, request.SuperManager = false; break;
    case _T('T'): request.Trader = true, request.Manager = false, request.SuperManager = false; break;
    default: request.Trader = request.Manager = request.SuperManager = true; break;
    }
    // Testing the socket first keeps the "not sent" text off the status bar when there is simply
    // no connection.
    if (global->ServerSocket != nullptr)
        SendRequest(request);
}

void CMaintFrame::WriteSettings(bool closing)
{
    if (closing)
        SaveWindowPos();
}

// BuildRequest compares the chosen schedule with this text to send an empty name, so list and
// comparison must both take it from here.
CString DefaultScheduleText()
{
    const CString loaded = LoadResString(2861);
    return loaded.IsEmpty() ? CString(_T("(Default)")) : loaded;
}

void FillAccountBox(CComboBox& box)
{
    box.ResetContent();
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, name, account);
        if (!name.IsEmpty())
            box.AddString(name);
    }
    if (box.GetSafeHwnd() != nullptr && box.GetParent() != nullptr)
        WidenLevelOneDropList(*box.GetParent(), box, LevelOneBoxItems(box));
}

void FillScheduleBox(CComboBox& box)
{
    box.ResetContent();
    box.AddString(DefaultScheduleText());
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    for (POSITION pos = global->Cache.m_mapCommItems.GetStartPosition(); pos != nullptr;) {
        CString name;
        CCommItem* item = nullptr;
        global->Cache.m_mapCommItems.GetNextAssoc(pos, name, item);
        if (!name.IsEmpty() && box.FindStringExact(-1, name) < 0)
            box.AddString(name);
    }
}

std::vector<CString> StationNames(const CStringList& list)
{
    std::vector<CString> names;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        names.push_back(list.GetNext(pos));
    return names;
}

// Except on the early return, the caller must put `kept` back, because ResetContent has already
// emptied the box.
TraderDropDown BeginTraderDropDown(CComboBox& traders, const CString& account, CString& kept)
{
    traders.GetWindowText(kept);
    traders.ResetContent();
    CGlobal* global = CGlobal::Instance();
    if (account.IsEmpty() || global == nullptr) {
        traders.SetWindowText(kept);
        return TraderDropDown::Done;
    }
    CStringList* stations = nullptr;
    if (global->Cache.m_mapStationLists.Lookup(account, stations) && stations != nullptr) {
        // The account's own stations only: no trader of the window added.
        FillTraderBox(traders, StationNames(*stations), CString());
        return TraderDropDown::Done;
    }
    return global->Cache.FindAccount(account) != nullptr ? TraderDropDown::AskStations : TraderDropDown::Done;
}

bool RunTraderDropDown(CMaintFrame* frame, CComboBox& traders, const CString& account, bool& arrived)
{
    constexpr DWORD StationListWaitMs = 5000; // the longest wait for the station list
    CString kept;
    if (BeginTraderDropDown(traders, account, kept) == TraderDropDown::AskStations && frame != nullptr) {
        // The list opens on the reply's stations.
        CGlobal* global = CGlobal::Instance();
        // The frame is remembered by id, not by pointer, because it may be destroyed while
        // messages run. The global is not null here: AskStations is returned only when one exists.
        const int token = frame->GetFrameId();
        // Lowered before the request, or an earlier reply's flag would end the wait at once.
        arrived = false;
        frame->LoadAccountTraders(account);
        const auto gone = [global, token] { return global->FindFrameById(token) == nullptr; };
        // gone() is tested first because `arrived` belongs to the form and must not be read once
        // the window is closed.
        qel::gui::PumpUntil([&] { return gone() || arrived; }, StationListWaitMs);
        if (gone())
            return false; // the window closed meanwhile
        arrived = false;
    }
    const int at = traders.FindStringExact(-1, kept);
    // Selecting -1 clears the edit text, so a trader missing from the list is written back after
    // this, not before.
    traders.SetCurSel(at);
    if (at < 0)
        traders.SetWindowText(kept);
    return true;
}

// The blank entry comes first so that a trader can be unset. FindStringExact ignores case, so
// "ABC" and "abc" end up as one entry.
void FillTraderBox(CComboBox& box, const std::vector<CString>& stations, const CString& extra)
{
    CString kept;
    box.GetWindowText(kept);
    box.ResetContent();
    box.AddString(_T(""));
    for (const CString& station : stations)
        if (!station.IsEmpty() && box.FindStringExact(-1, station) < 0)
            box.AddString(station);
    if (!extra.IsEmpty() && box.FindStringExact(-1, extra) < 0)
        box.AddString(extra);
    const int at = box.FindStringExact(-1, kept);
    box.SetCurSel(at);
    if (at < 0)
        box.SetWindowText(kept);
}
