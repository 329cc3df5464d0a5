#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"
#include "FrontEnd/Manager/trading/orders/FrameKeys.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(Maintenance);

namespace {

using namespace maintenance;

constexpr UINT Indicators[] = {0};
constexpr UINT IdsNotSent = 5078;

} // namespace

IMPLEMENT_DYNCREATE(CTradeMaintFrame, CBaseFrame)

BEGIN_MESSAGE_MAP(CTradeMaintFrame, CBaseFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CTradeMaintFrame::CTradeMaintFrame() : CBaseFrame(Kind)
{
    WindowKind = Kind;
    SectionName = Section;
    ShowTitle = ShowMenu = ShowStatus = true;
}

CTradeMaintFrame::~CTradeMaintFrame() = default;

void CTradeMaintFrame::SetOpenerValues(const CString& account, const CString&, const CString& text)
{
    Account = account;
    Account.Trim();
    const int comma = text.Find(_T(','));
    RecordId = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    const TCHAR code = comma >= 0 && comma + 1 < text.GetLength() ? text[comma + 1] : 0;
    Instrument = code == _T(' ') ? 0 : code;
}

BOOL CTradeMaintFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CGlobal* global = CGlobal::Instance();
    TCHAR buffer[80] = {};
    ReadProfileValue(Section, _T("WindowPos"), _T(""), buffer, 80, global != nullptr ? global->LastStateIni : CString());
    int left = 0, top = 0;
    if (std::swscanf(buffer, L"%d %d", &left, &top) == 2) {
        cs.x = left;
        cs.y = top;
    }
    // The form's size (its dialog units at the form's font) with the bars.
    cs.cx = 480;
    cs.cy = 490;
    cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    cs.hMenu = nullptr;
    return CBaseFrame::PreCreateWindow(cs);
}

int CTradeMaintFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetMenu(nullptr);
    if (!StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, StatusBarId)
        || !StatusBar.SetIndicators(Indicators, 1))
        return -1;
    StatusBar.SetPaneInfo(0, Indicators[0], SBPS_STRETCH, 0);
    return 0;
}

void CTradeMaintFrame::SetStatusText(const CString& text)
{
    if (StatusBar.GetSafeHwnd() != nullptr)
        StatusBar.SetPaneText(0, text);
}

CString CTradeMaintFrame::StatusText() const
{
    return StatusBar.GetSafeHwnd() != nullptr ? StatusBar.GetPaneText(0) : CString();
}

// ----------------------------------------------------------- start-up

void CTradeMaintFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (View != nullptr)
        View->InitForm();
    ReallySetForegroundWindow(this);
    if (global != nullptr)
        SetWindowTitle(global->CmdLine.m_strPid);
    LoadAccountTraders(Account);
}

bool CTradeMaintFrame::SendRequest(CBaseMsg& msg)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !StampServerRequest(*global, msg, this) || !global->SendToServer(&msg)) {
        SetStatusText(LoadResString(IdsNotSent));
        return false;
    }
    return true;
}

void CTradeMaintFrame::LoadAccountTraders(const CString& account)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || account.IsEmpty())
        return;
    CStringList* stations = nullptr;
    if (global->Cache.m_mapStationLists.Lookup(account, stations) && stations != nullptr) {
        if (View != nullptr)
            View->FillTradersFromList(*stations);
        if (RecordId > 0)
            SendTradeRecordRequest();
        return;
    }
    if (global->Cache.FindAccount(account) == nullptr)
        return;
    CStationListRqstMsg request;
    request.Acct = CStringA(account);
    request.FullRecord = false;
    request.Compressed = false;
    switch (global->StationType) {
    case _T('M'): request.Trader = true, request.Manager = true, request.SuperManager = false; break;
    case _T('S'): request.Trader = true, request.Manager = true, request.SuperManager = true; break;
    case _T('T'): request.Trader = true, request.Manager = false, request.SuperManager = false; break;
    default: request.Trader = request.Manager = request.SuperManager = true; break;
    }
    if (global->ServerSocket != nullptr)
        SendRequest(request);
}

void CTradeMaintFrame::SendTradeRecordRequest()
{
    CTradeRecordRqstMsg request;
    request.Acct = CStringA(Account);
    request.Date = TimeToDateString(_time64(nullptr));
    request.RecordId = RecordId;
    request.Instrument = static_cast<char>(Instrument);
    RecordId = 0;
    CGlobal* global = CGlobal::Instance();
    if (global != nullptr && global->ServerSocket != nullptr)
        SendRequest(request);
}

void CTradeMaintFrame::OnReplyMsg(CBaseMsg* msg)
{
    if (msg == nullptr || View == nullptr)
        return;
    switch (msg->MsgType) {
    case 31: View->OnStationListReply(*static_cast<CStationListRplyMsg*>(msg)); break;
    case 53: View->OnTradeRecordReply(*static_cast<CTradeRecordRplyMsg*>(msg)); break;
    case 56: OnTradeMaintReject(); break;
    case 57: OnTradeMaintReply(*msg); break;
    default: break;
    }
}

void CTradeMaintFrame::OnTradeMaintReply(const CBaseMsg& msg)
{
    const auto& reply = static_cast<const CTradeMaintRplyMsg&>(msg);
    if (!reply.RejectReasons.empty()) {
        MessageBeep(MB_ICONEXCLAMATION);
        switch (reply.Action) {
        case 'A': SetStatusText(_T("Failed adding trade")); break;
        case 'C': SetStatusText(_T("Failed changing trade")); break;
        case 'D': SetStatusText(_T("Failed deleting trade")); break;
        default: SetStatusText(CString()); break;
        }
        return;
    }
    if (reply.Action == 'A') {
        SetStatusText(_T("Trade added successfully"));
        return;
    }
    PostMessage(WM_COMMAND, ExitCommand);
}

void CTradeMaintFrame::OnTradeMaintReject()
{
    MessageBeep(MB_ICONEXCLAMATION);
    SetStatusText(_T("Request rejected"));
}

void CTradeMaintFrame::RequestSymbolQuote(bool registering)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || View == nullptr)
        return;
    const CString symbol = View->SymbolText();
    if (symbol.IsEmpty())
        return;
    const TCHAR code = CGlobal::InstrumentTextToCode(View->InstrumentText());
    const CString key = CBaseCache::MakeSymbolKey(symbol, static_cast<char>(code != 0 ? code : _T('E')));
    CString base, exchange;
    if (!global->SplitSymbolExchange(key, base, exchange))
        base = key;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.FundamentalData = 1;
    request.Registering = registering;
    request.SnapQuote = registering;
    request.AddSym(CStringA(base).GetString(), CStringA(exchange).GetString());
    request.SourceThreadId = GetFrameId();
    global->Services.RequestQuotes(&request, this, true);
}

void CTradeMaintFrame::RequestQuotes(CQuoteRplyMsg* reply)
{
    const CQuoteItem* item = reply != nullptr ? reply->GetFirstQuoteItem() : nullptr;
    CGlobal* global = CGlobal::Instance();
    if (item != nullptr && View != nullptr && global != nullptr && CString(item->Sym) == View->SymbolText()) {
        const CString joined = global->JoinSymbolExchange(CString(item->Sym), static_cast<TCHAR>(item->Exchange));
        if (const CQuoteInfo* record = global->Cache.FindQuoteInfo(joined)) {
            if (!record->Description.IsEmpty())
                SetWindowTitle(record->Description);
        }
        View->OnQuoteItem(*item);
    }
    RequestSymbolQuote(false);
}

// --------------------------------------------------------------- keys

BOOL CTradeMaintFrame::PreTranslateMessage(MSG* pMsg)
{
    CGlobal* global = CGlobal::Instance();
    if (pMsg->message != WM_KEYDOWN || global == nullptr || View == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    const CSettings& s = global->Settings;
    if (s.NumPadQty && s.QuickOeQty && global->HandleKeypadKey(pMsg, View->GetDlgItem(IdQty)))
        return TRUE;
    const bool repeat = (pMsg->lParam & (1 << 30)) != 0;
    if (pMsg->wParam == VK_RETURN && !repeat) {
        const bool keypad = (pMsg->lParam & (1 << 24)) != 0;
        const bool inSymbol = View->SymbolHasFocus();
        if (keypad ? s.TransmitKey && (!s.TransmitKeySym || !inSymbol)
                   : IsAltTransmitKey(pMsg) || (s.EnterXmit && (!s.EnterXmitSymbol || !inSymbol))) {
            View->OnSend();
            return TRUE;
        }
        if (inSymbol) {
            RequestSymbolQuote(true);
            return TRUE;
        }
    }
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ closing

void CTradeMaintFrame::SaveWindowPos() { SaveWindowPlace(*this, Section); }

void CTradeMaintFrame::CloseFrame()
{
    SaveOnClose = false;
    OnClose();
}

void CTradeMaintFrame::SaveAndClose(int)
{
    m_saving = true;
    SaveWindowPos();
    SaveOnClose = false;
    m_saving = false;
    OnClose();
}

void CTradeMaintFrame::OnClose()
{
    if (m_saving)
        return;
    if (SaveOnClose)
        SaveWindowPos();
    CBaseFrame::OnClose();
}

void CTradeMaintFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CTradeMaintFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View != nullptr)
        View->FillDestinations();
}

void InstallTradeMaintenanceWindow()
{
    SetWindowKindClasses(CTradeMaintFrame::Kind, RUNTIME_CLASS(CTradeMaintFrame), RUNTIME_CLASS(CTradeMaintView));
}
