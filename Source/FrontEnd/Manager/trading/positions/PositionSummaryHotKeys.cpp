// The position windows' hot keys: the commands the hot key table's
// accelerators give, the special actions, the destination of an order hot
// key and its smart swipe lists, and the orders a hot key builds for the
// position of the selected row.
//
// An order hot key works on a copy of its row: forcing the repeat count,
// the currency or the trimmed symbol never changes the program's table.
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyOrders.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

namespace {

constexpr UINT IdsCurrent = 6101, IdsDefault = 2600;
constexpr unsigned RepeatRight = 0x2000000;       // Features
constexpr unsigned AlgoRight = 0x8000;            // Features
constexpr unsigned AlgoRight5 = 0x2;              // Features5

CString CurrentWord() { return LoadResString(IdsCurrent); }
CString DefaultWord() { return LoadResString(IdsDefault); }


} // namespace

// ------------------------------------------------------------ command ids

bool CPsRowCommands::OnHotKeyCommand(int id)
{
    int rowId = 0;
    const CHotKeyRow* row = nullptr;
    bool loadAndGo = false;
    if (!FindHotKeyCommand(id, rowId, row, loadAndGo))
        return false;
    m_lastHotKeyId = static_cast<std::uint16_t>(rowId);
    if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
        ExecuteSpecialHotKey(*row);
    else if (loadAndGo)
        ExecuteHotKey(row);
    return true;
}

void CPsRowCommands::ExecuteSpecialHotKey(const CHotKeyRow& row)
{
    switch (row.Action) {
    case 13: RunOrderCommand(IdBuy); break;
    case 14: RunOrderCommand(IdSell); break;
    case 15: RunOrderCommand(IdShort); break;
    case 19: SendViewCommand(33139); break;
    case 20: SendViewCommand(33142); break;
    case 21: SendViewCommand(33159); break;
    case 58: SendViewCommand(33320); break;
    case 59: SendViewCommand(33319); break;
    case 27: LinkSelectedSymbol(); break;
    case 30: SwitchToFocusWindow(); break;
    case 35: ToggleRowFilter(); break;
    case 66: CancelSelectedOrders(IdCancelOrders); break;
    default:
        if (CGlobal* global = CGlobal::Instance())
            global->ExecuteFrameCommand(row.Action, CommandFrame());
        break;
    }
}

// ------------------------------------------------------------ destinations

namespace {

// The symbol's own destination, else field 3 (orders) or 4 (close-outs) of
// its listing-exchange record.
CString SymbolDestination(const CQuoteInfo& quote, bool forClose)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return {};
    CString dest = global->GetQuoteInfoText(CString(quote.Sym));
    if (dest.IsEmpty())
        dest = forClose ? global->GetListExchField4(&quote, static_cast<TCHAR>(quote.Instrument))
                        : global->GetListExchField3(&quote, static_cast<TCHAR>(quote.Instrument));
    return dest;
}

} // namespace

CString CPsRowCommands::GetDefaultDest(const CQuoteInfo& quote) const
{
    return SymbolDestination(quote, false);
}

CString CPsRowCommands::GetDefaultCloseDest(const CQuoteInfo& quote) const
{
    return SymbolDestination(quote, true);
}

CString CPsRowCommands::GetHotKeyDest(const CHotKeyRow& row, const CPosRow* selected) const
{
    if (row.Dest == CurrentWord())
        return {};
    if (row.Dest.IsEmpty() || row.Dest == DefaultWord())
        return selected != nullptr && selected->QuoteRecord != nullptr ? GetDefaultDest(*selected->QuoteRecord)
                                                                       : CString();
    return row.Dest;
}

void CPsRowCommands::ExecuteHotKey(const CHotKeyRow* found)
{
    CGlobal* global = CGlobal::Instance();
    if (found == nullptr || global == nullptr)
        return;
    if (RequiresHotKeyPosition()) {
        const CPosRow* single = GetSingleSelectedRow();
        if (single == nullptr || single->Item == nullptr || single->Item->Sym.IsEmpty() || single->Item->Acct.IsEmpty())
            return;
    }
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    // The selected row is held by its key: a submit's boxes let rows change.
    CPosRowKey key;
    const bool selected = GetRowKey(GetSingleSelectedRow(), key);
    const CPosRow* first = selected ? FindRow(key) : nullptr;
    const CString dest = GetHotKeyDest(row, first);
    const char instrument = first != nullptr && first->QuoteRecord != nullptr ? first->QuoteRecord->Instrument : 0;
    // An option's list is looked up in the options lists, an equity's in the
    // equity lists.
    if (std::vector<CString> entries; SmartSwipeEntries(*global, dest, instrument, entries)) {
        for (const CString& entry : entries) {
            if (entry.IsEmpty())
                continue;
            SendHotKeyOrder(row, selected ? FindRow(key) : nullptr, entry);
        }
        return;
    }
    SendHotKeyOrder(row, first, CString());
}

// ------------------------------------------------------------ the order

CString CPsRowCommands::GetDefaultTif(const CString& dest, TCHAR instrument) const
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->GetDestInfoField4(dest, instrument) : CString();
}

CString CPsRowCommands::GetDefaultAccount(const CString& dest, const CString& symbol, TCHAR instrument) const
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return {};
    CString account;
    if (global->Cache.IsOnlyAccount(account))
        return account;
    account = global->GetQuoteInfoText2(symbol);
    if (account.IsEmpty() && (global->Settings.AcctByPos == 0 || global->Settings.AcctByPos == 1))
        account = PositionAccountOf(symbol);
    if (account.IsEmpty())
        account = global->GetDestInfoField3(dest, instrument);
    return account;
}

int CPsRowCommands::GetDefaultQuantity(const CString& side, const CString& symbol, int position,
                                             TCHAR instrument) const
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? GetDefaultHotKeyQuantity(*global, side, symbol, position, instrument) : 0;
}

bool CPsRowCommands::ReportHotKeyError(const CString& text, const COrderMsg* order)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    if (order != nullptr && global->Settings.LevelOne && order->Instrument == 'E') {
        OpenHotKeyTicket(*global, *order, m_lastHotKeyId, CommandFrame() != nullptr ? CommandFrame()->GetFrameId() : 0);
        return false;
    }
    ShowAppMessageBox(GetDialogOwner(), text, WindowCaption(), MB_OK | MB_ICONWARNING);
    return false;
}

bool CPsRowCommands::ValidateHotKeyOrder(COrderMsg& order)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    const CString problem = HotKeyOrderProblem(*global, order);
    return problem.IsEmpty() || ReportHotKeyError(problem, &order);
}

bool CPsRowCommands::SendHotKeyOrder(CHotKeyRow& row, const CPosRow* selected, const CString& destOverride)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    if (row.Kind != CHotKeyRow::OrderKind)
        return ReportHotKeyError(_T("Hotkey not valid."), nullptr);
    if (selected == nullptr)
        return ReportHotKeyError(_T("A single row must be selected for hotkey orders."), nullptr);
    if (selected->QuoteRecord == nullptr)
        return ReportHotKeyError(_T("No quote data available for selected row."), nullptr);
    const CSettings& settings = global->Settings;
    const CStationCfg& station = global->StationCfg;
    const CString current = CurrentWord(), byDefault = DefaultWord();
    row.Symbol.Trim();
    if (row.Symbol != current && selected->Item != nullptr && CString(selected->Item->Sym) != row.Symbol)
        return ReportHotKeyError(_T("Hotkey symbol does not match selected row."), nullptr);
    const char instrument = selected->QuoteRecord->Instrument;
    if (row.Algo) {
        const bool algoRight = (station.Features & AlgoRight) != 0 || (station.Features5 & AlgoRight5) != 0;
        if (!algoRight || instrument != 'E') {
            ShowAppMessageBox(GetDialogOwner(),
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
        if (ShowAppMessageBox(GetDialogOwner(), question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
    }
    // The row is looked up again by its key in each repetition: a submit's
    // boxes let rows change or go.
    CPosRowKey key;
    if (!GetRowKey(selected, key))
        return false;
    CBaseFrame* frame = CommandFrame();
    const int token = frame != nullptr ? frame->GetFrameId() : 0;
    for (int repeat = 0; repeat < row.Repeat; ++repeat) {
        const CPosRow* posRow = FindRow(key);
        if (posRow == nullptr || posRow->QuoteRecord == nullptr)
            return false;
        const CQuoteInfo* quote = posRow->QuoteRecord;
        const CPositionItemEx* item = posRow->Item;
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Source = 'C';
        if (item != nullptr)
            order.Sym = item->Sym;
        order.ListingExch = quote->ListingExch;
        order.Instrument = quote->Instrument;
        // Destination.
        CString dest = destOverride;
        if (dest.IsEmpty()) {
            if (row.Dest == current) {
                if (!settings.LevelOne)
                    return ReportHotKeyError(_T("'Current' destination is not valid from this window."), &order);
            } else if (row.Dest == byDefault) {
                dest = GetDefaultDest(*quote);
            } else {
                dest = row.Dest;
            }
        }
        order.Dest = qel::WideToAnsi(dest);
        // Account, and the position the quantities follow.
        if (item != nullptr) {
            const CString account = row.Account == current     ? CString(item->Acct)
                                    : row.Account == byDefault ? GetDefaultAccount(dest, CString(item->Sym), instrument)
                                                               : row.Account;
            order.Acct = qel::WideToAnsi(account);
            if (order.Acct != item->Acct)
                return ReportHotKeyError(_T("Hotkey account does not match selected row."), nullptr);
        }
        const int position = item != nullptr ? item->Position : 0;
        if (const CHotKeyRefusal refusal = FillHotKeyOrder(*global, row, quote, position, dest, order); refusal.Refused())
            return ReportHotKeyError(refusal.Text, refusal.WithOrder ? &order : nullptr);
        if (!ValidateHotKeyOrder(order))
            return false;
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        if (settings.OrderConfirm
            && global->ShowOrderConfirmation(&order, frame, CString(), 0, false) != IDYES)
            return false;
        order.Tracking = "PosSum-Hotkey";
        global->Services.CheckOrderBeforeSend(&order, frame, quote, true);
        if (token != 0 && global->FindFrameById(token) == nullptr)
            return false;   // the window closed meanwhile
    }
    return true;
}
