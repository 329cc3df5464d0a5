/*
 * Runs the trade maintenance window: it looks up one trade, passes what arrives to the form and
 * reports how a requested add, change or delete went. RegisterForUpdates prepares the form and
 * then starts the trader load. Replies come in through OnReplyMsg, which hands record and station
 * data to the view and turns maintenance answers into status text or a close. Quotes take a
 * separate path: Enter in the symbol box registers for one, RequestQuotes receives the answer,
 * updates the title and the form, and then releases the registration. The handlers share the View
 * pointer and test it for null before using it.
 */
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/QuoteRelease.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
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


} // namespace

IMPLEMENT_DYNCREATE(CTradeMaintFrame, CMaintFrame)

CTradeMaintFrame::CTradeMaintFrame() : CMaintFrame(Kind, Section) {}

void CTradeMaintFrame::FillTraders(const CStringList& stations)
{
    if (View != nullptr)
        View->FillTradersFromList(stations);
}

CTradeMaintFrame::~CTradeMaintFrame() = default;

// ----------------------------------------------------------- start-up

void CTradeMaintFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    // The form is set up before the traders are asked for, because FillTraders writes into the
    // view's controls.
    if (View != nullptr)
        View->InitForm();
    ReallySetForegroundWindow(this);
    if (global != nullptr)
        SetWindowTitle(global->CmdLine.m_strPid);
    LoadAccountTraders(Account);
}

void CTradeMaintFrame::SendRecordRequest() { SendTradeRecordRequest(); }

void CTradeMaintFrame::SendTradeRecordRequest()
{
    CTradeRecordRqstMsg request;
    // The lookup carries the current day's date, taken when the request is made and not when the
    // window opened.
    request.Date = TimeToDateString(_time64(nullptr));
    SendRecordOf(request);
}

void CTradeMaintFrame::OnReplyMsg(CBaseMsg* msg)
{
    if (msg == nullptr || View == nullptr)
        return;
    // MsgType alone decides the static_cast, so each number must stay paired with its message
    // class; a wrong pairing would read the object as another type. Other types are ignored.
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
    // A type 57 answer can still be a failure: any entry in RejectReasons means the action was not
    // done, and the window stays open with its contents.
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
    // After an add the window stays open. Other successful actions reach the PostMessage below,
    // which queues the exit command so that the close runs after this handler has returned.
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
    // An instrument text that gives code 0 falls back to 'E', so the key is always built with a
    // nonzero code.
    const TCHAR code = CGlobal::InstrumentTextToCode(View->InstrumentText());
    const CString key = CBaseCache::MakeSymbolKey(symbol, static_cast<char>(code != 0 ? code : _T('E')));
    CString base, exchange;
    // When the key cannot be split, the whole key is sent as the symbol and the exchange stays
    // empty.
    if (!global->SplitSymbolExchange(key, base, exchange))
        base = key;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.FundamentalData = 1;
    // One flag serves both directions: true registers and asks for a snapshot as well, false
    // releases the registration.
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
    // The symbol box may have changed since the request, so an item for another symbol updates
    // neither the title nor the form.
    if (item != nullptr && View != nullptr && global != nullptr && CString(item->Sym) == View->SymbolText()) {
        const CString joined = global->JoinSymbolExchange(CString(item->Sym), static_cast<TCHAR>(item->Exchange));
        if (const CQuoteInfo* record = global->Cache.FindQuoteInfo(joined)) {
            if (!record->Description.IsEmpty())
                SetWindowTitle(record->Description);
            // A record that names no series keeps the looked-up trade's code.
            if (const char putCall = qel::quote::PutCall(*record); putCall != 0)
                View->PutCall = static_cast<TCHAR>(putCall);
        }
        View->OnQuoteItem(*item);
    }
    // The registration's answer is released; the release's own answer asks
    // for nothing more, or the two would call each other for as long as the
    // window is open.
    if (reply == nullptr || !AnswersQuoteRelease(reply))
        RequestSymbolQuote(false);
}

// --------------------------------------------------------------- keys

BOOL CTradeMaintFrame::PreTranslateMessage(MSG* pMsg)
{
    CGlobal* global = CGlobal::Instance();
    if (pMsg->message != WM_KEYDOWN || global == nullptr || View == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    const CSettings& s = global->Settings;
    // The keypad quantity keys are tried first; a key consumed here never reaches the Enter or
    // window-cycling handling below.
    if (s.NumPadQty && s.QuickOeQty && global->HandleKeypadKey(pMsg, View->GetDlgItem(IdQty)))
        return TRUE;
    // Bit 30 of lParam is set when the key was already down, so holding Enter sends the trade once
    // and not with every auto-repeat.
    const bool repeat = (pMsg->lParam & (1 << 30)) != 0;
    if (pMsg->wParam == VK_RETURN && !repeat) {
        // Bit 24 marks an extended key, which for VK_RETURN means the keypad's Enter; each of the
        // two Enter keys has its own settings.
        const bool keypad = (pMsg->lParam & (1 << 24)) != 0;
        const bool inSymbol = View->SymbolHasFocus();
        // With EnterXmit and EnterXmitSymbol both on, the main Enter sends from any box but the
        // symbol box; there the test fails and the key requests a quote instead. With
        // EnterXmitSymbol off it sends from the symbol box too.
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
    if (CWnd* qty = View->GetDlgItem(IdQty);
        qty != nullptr
        && ApplyNumPadQtyKey(*global, pMsg->wParam, global->IsKeyHeld(VK_CONTROL), global->IsKeyHeld(VK_SHIFT), *qty))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ closing

void CTradeMaintFrame::OnSettingsChanged(void*, LPARAM)
{
    // The destination list is refilled on a settings change, so an open window does not keep the
    // old choices.
    if (View != nullptr)
        View->FillDestinations();
}

void InstallTradeMaintenanceWindow()
{
    SetWindowKindClasses(CTradeMaintFrame::Kind, RUNTIME_CLASS(CTradeMaintFrame), RUNTIME_CLASS(CTradeMaintView));
}
