// The stock watch's hot keys: the commands of the hot key table's keys, the
// special actions, the destinations with their smart swipe lists and the
// orders a hot key row builds for the selected row's symbol. Values an
// order ticket would supply ("Current") are refused here; with the
// hot-key-to-ticket option an incomplete equity order opens a Level I
// window instead.
//
// An order hot key works on a copy of its row: forcing the repeat count or
// the currency never changes the program's table.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyOrders.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <cstdlib>
#include <vector>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

constexpr UINT IdsCurrent = 6101, IdsDefault = 2600;
constexpr unsigned RepeatRight = 0x2000000;       // Features
constexpr unsigned AlgoRight = 0x8000;            // Features
constexpr unsigned AlgoRight5 = 0x2;              // Features5

CString Word(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}


CString SymbolDestination(const CGlobal& global, const CQuoteInfo& quote)
{
    CString dest = global.GetQuoteInfoText(CString(quote.Sym));
    if (dest.IsEmpty())
        dest = global.GetListExchField3(&quote, static_cast<TCHAR>(quote.Instrument));
    return dest;
}

} // namespace

// ------------------------------------------------------------ commands

bool CStockWatchView::OnHotKeyCommand(int id)
{
    int rowId = 0;
    const CHotKeyRow* row = nullptr;
    bool loadAndGo = false;
    if (!FindHotKeyCommand(id, rowId, row, loadAndGo))
        return false;
    LastHotKeyId = rowId;
    if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
        RunHotKeyRow(*row);
    else if (loadAndGo)
        ExecuteSecondaryHotKey(row);
    return true;
}

void CStockWatchView::RunHotKeyRow(const CHotKeyRow& row)
{
    switch (row.Action) {
    case 13: OpenOrderEntry(_T("BUY")); break;
    case 14: OpenOrderEntry(_T("SELL")); break;
    case 15: OpenOrderEntry(_T("SSHRT")); break;
    case 19: CloseAllVisible(19); break;
    case 20: CloseAllVisible(20); break;
    case 21: CloseAllVisible(21); break;
    case 59: CloseAllVisible(59); break;
    case 58: CloseAllVisible(58); break;
    case 27: SetLinkSymbol(); break;
    case 30: SwitchToFocusWindow(); break;
    case 66: CancelSelectedOrders(32961); break;
    default: Global().ExecuteFrameCommand(row.Action, m_frame); break;
    }
}

CString CStockWatchView::HotKeyDestinationForRow(const CHotKeyRow& row) const
{
    if (row.Dest == Word(IdsCurrent, _T("Current")))
        return CString();
    if (row.Dest.IsEmpty() || row.Dest == Word(IdsDefault, _T("Default"))) {
        const CSwRow* selected = GetSingleSelectedRow();
        return selected != nullptr && selected->Quote != nullptr ? SymbolDestination(Global(), *selected->Quote)
                                                                 : CString();
    }
    return row.Dest;
}

void CStockWatchView::ExecuteSecondaryHotKey(const CHotKeyRow* found)
{
    if (found == nullptr)
        return;
    CGlobal& g = Global();
    const CHotKeyRow row(*found);
    const CSwRow* selected = GetSingleSelectedRow();
    const CString dest = HotKeyDestinationForRow(row);
    const char instrument = selected != nullptr && selected->Quote != nullptr ? selected->Quote->Instrument : 0;
    std::vector<CString> entries;
    if (dest.IsEmpty() || !SmartSwipeEntries(g, dest, instrument, entries)) {
        ExecuteHotKeyOrder(row, selected, CString());
        return;
    }
    const int token = m_frame != nullptr ? m_frame->GetFrameId() : 0;
    for (const CString& entry : entries) {
        if (entry.IsEmpty())
            continue;
        if (token != 0 && g.FindFrameById(token) == nullptr)
            return;
        ExecuteHotKeyOrder(row, GetSingleSelectedRow(), entry);
    }
}

// ------------------------------------------------------------ defaults

int CStockWatchView::GetDefaultHotKeyQuantity(const CString& side, const CString& symbol, int position,
                                              char instrument) const
{
    return ::GetDefaultHotKeyQuantity(Global(), side, symbol, position, static_cast<TCHAR>(instrument));
}

CString CStockWatchView::GetDefaultAccountForOrder(const CString& dest, const CString& symbol, char instrument) const
{
    CGlobal& g = Global();
    CString account;
    if (g.Cache.IsOnlyAccount(account))
        return account;
    account = g.GetQuoteInfoText2(symbol);
    if (!account.IsEmpty())
        return account;
    if (g.Settings.AcctByPos < 2) {
        const std::vector<CPositionItemEx*> positions = g.Cache.FindPositionsForSymbol(CStringA(symbol), instrument);
        if (!positions.empty())
            return CString(positions.front()->Acct);
    }
    return g.GetDestInfoField3(dest, static_cast<TCHAR>(instrument));
}

// ------------------------------------------------------------ the order

bool CStockWatchView::ReportHotKeyError(const CString& text, const COrderMsg* order)
{
    CGlobal& g = Global();
    if (order != nullptr && g.Settings.LevelOne && order->Instrument == 'E') {
        OpenHotKeyTicket(g, *order, LastHotKeyId, m_frame != nullptr ? m_frame->GetFrameId() : 0);
        return false;
    }
    ShowBox(text, MB_OK | MB_ICONWARNING);
    return false;
}

bool CStockWatchView::ValidateHotKeyOrder(COrderMsg& order)
{
    const CString problem = HotKeyOrderProblem(Global(), order);
    return problem.IsEmpty() || ReportHotKeyError(problem, &order);
}

bool CStockWatchView::ExecuteHotKeyOrder(const CHotKeyRow& source, const CSwRow* selected, const CString& destOverride)
{
    CGlobal& g = Global();
    CHotKeyRow row(source);
    if (row.Kind != CHotKeyRow::OrderKind)
        return ReportHotKeyError(_T("Hotkey not valid."), nullptr);
    if (selected == nullptr)
        return ReportHotKeyError(_T("A single row must be selected for hotkey orders."), nullptr);
    if (selected->Quote == nullptr)
        return ReportHotKeyError(_T("No quote data available for selected row."), nullptr);
    const CString current = Word(IdsCurrent, _T("Current")), byDefault = Word(IdsDefault, _T("Default"));
    row.Symbol.Trim();
    if (row.Symbol != current && CString(selected->Quote->Sym) != row.Symbol)
        return ReportHotKeyError(_T("Hotkey symbol does not match selected row."), nullptr);
    const CSettings& settings = g.Settings;
    const CStationCfg& station = g.StationCfg;
    const char instrument = selected->Quote->Instrument;
    if (row.Algo) {
        const bool algoRight = (station.Features & AlgoRight) != 0 || (station.Features5 & AlgoRight5) != 0;
        if (!algoRight || instrument != 'E') {
            ShowAppMessageBox(this,
                              algoRight ? _T("Algo hotkeys are only supported for equity orders.")
                                        : _T("Trader not enabled for Algo hotkeys."),
                              _T("Invalid Hotkey"), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    if ((station.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && settings.HkRepeatBox) {
        CString question;
        question.Format(_T("Are you sure you want to send this order %d times?"), row.Repeat);
        if ((ShowBox(question, MB_YESNO | MB_ICONQUESTION) & 0xFFFF) != IDYES)
            return false;
    }
    // The row is found again by its key in each repetition: a send's boxes
    // let rows change or go.
    const CString key = selected->KeySymbol;
    const int token = m_frame != nullptr ? m_frame->GetFrameId() : 0;
    const bool ticket = settings.LevelOne;
    for (int repeat = 0; repeat < std::max(1, row.Repeat); ++repeat) {
        const auto found = m_symbolRows.find(key);
        const CSwRow* listed =
            found != m_symbolRows.end() && !found->second.empty() ? found->second.front() : selected;
        if (listed == nullptr || listed->Quote == nullptr)
            return false;
        const CQuoteInfo* quote = listed->Quote;
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Source = 'C';
        order.Sym = quote->Sym;
        order.ListingExch = quote->ListingExch;
        order.Instrument = quote->Instrument;
        // Destination.
        CString dest = destOverride;
        if (dest.IsEmpty()) {
            if (row.Dest == current) {
                if (!ticket)
                    return ReportHotKeyError(_T("'Current' destination is not valid from this window."), &order);
            } else if (row.Dest == byDefault || row.Dest.IsEmpty()) {
                dest = SymbolDestination(g, *quote);
            } else {
                dest = row.Dest;
            }
        }
        order.Dest = qel::WideToAnsi(dest);
        // Account.
        if (row.Account == current) {
            if (!ticket)
                return ReportHotKeyError(_T("'Current' account is not valid from this window."), &order);
        } else {
            const CString account =
                row.Account == byDefault ? GetDefaultAccountForOrder(dest, CString(quote->Sym), instrument) : row.Account;
            order.Acct = qel::WideToAnsi(account);
        }
        const int position = g.Cache.GetPositionQty(quote->Sym, qel::AnsiToWide(order.Acct), instrument);
        if (const CHotKeyRefusal refusal = FillHotKeyOrder(g, row, quote, position, dest, order); refusal.Refused())
            return ReportHotKeyError(refusal.Text, refusal.WithOrder ? &order : nullptr);
        if (!ValidateHotKeyOrder(order))
            return false;
        ShowOrderMarginCalculation(g, g.Cache.OrderCheckState, order, 0, false);
        if (settings.OrderConfirm
            && g.ShowOrderConfirmation(&order, m_frame, instrument == 'O' ? quote->Description : CString(), 0, false)
                   != IDYES)
            return false;
        order.Tracking = "StockWatch-Hotkey";
        g.Services.CheckOrderBeforeSend(&order, m_frame, quote, true);
        if (token != 0 && g.FindFrameById(token) == nullptr)
            return false;
    }
    return true;
}
