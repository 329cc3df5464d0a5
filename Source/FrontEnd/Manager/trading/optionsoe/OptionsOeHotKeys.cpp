// The options order entry window's hot keys: the command ids of the hot
// key table's accelerators, Load (the row into the form) and Load and Go
// (the row's orders sent), once per repeat and per destination of a
// multi-destination list, and the cancel actions.
//
// A send works on a copy of the row: the rules that force the repeat count
// or the currency change the copy, never the program's table. A row naming
// another contract waits for that contract's data under its own row id and
// action; a contract change, another hot key or the time-out cancel it.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeTicket.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

using qel::levelone::ListText;
using qel::levelone::SelectExact;
using qel::levelone::WindowText;

using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;
using qel::hotkeys::QtyOf;

namespace {

constexpr UINT IdsCovered = 4604;
constexpr unsigned RepeatRight = 0x2000000;     // Features
constexpr unsigned MultiListRight = 0x1;        // Features2
constexpr unsigned CurrencyRight = 0x8000;      // Features2
constexpr unsigned FourDestinationsOnly = 0x10; // Features5
constexpr ULONGLONG PendingMs = 10000;



} // namespace

BOOL COptionsOeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const CHotKeyTable* table = CHotKeyTable::Instance();
    // The pre-filter acts, then the command goes on its normal way.
    if (lParam == 0 && id == 18)
        OpenOrderAttributes();
    else if (lParam == 0 && table != nullptr && table->InPrimaryRange(id))
        OnLoadHotKey(id);
    else if (lParam == 0 && table != nullptr && table->InSecondaryRange(id))
        OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
    else if (id == IDC_OOE_ACCOUNT && HIWORD(wParam) == 258 && m_Frame != nullptr)
        m_Frame->OnContractPositionChanged(m_Frame->ContractSymbol, WindowText(m_Account), false, true);
    return CFormView::OnCommand(wParam, lParam);
}

void COptionsOeView::OnSendHotKey(int id)
{
    RunHotKey(id, PendingHotKey::Send);
}

void COptionsOeView::OnLoadHotKey(int id)
{
    RunHotKey(id, PendingHotKey::Load);
}

void COptionsOeView::RunHotKey(int id, int action)
{
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (global == nullptr || m_Frame == nullptr || row == nullptr)
        return;
    // Another hot key ends the one waiting for its contract.
    CancelPendingHotKey(_T("Hot key cancelled: another hot key was pressed."));
    if (row->Kind == CHotKeyRow::SpecialKind) {
        RunSpecialHotKey(row->Action);
        return;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return;
    if (row->Algo) {
        ShowAppMessageBox(this, _T("Algo hotkeys are not supported for options."), _T("Invalid Hotkey"),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    CString symbol = row->Symbol;
    symbol.Trim();
    CString base, exchange;
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    if (symbol != CurrentWord() && !base.IsEmpty() && base != m_Frame->ContractSymbol) {
        // The row's contract first; the row runs once its data came.
        m_Frame->ContractFocused = true;
        m_Frame->RequestContractQuote(m_Frame->BookSymbol, false);
        m_Frame->RequestContractMontage(m_Frame->BookSymbol, false);
        m_Frame->BookSymbol = base;
        m_Frame->Router.SetBookSymbol(base);
        ClearChainLists();
        FreeMontageRows();
        DetachMontageRows();
        m_Frame->RequestContractMontage(base, true);
        m_Frame->RequestContractQuote(base, true);
        m_PendingHotKey.RowId = id;
        m_PendingHotKey.Action = action;
        m_PendingHotKey.Contract = base;
        m_PendingHotKey.Deadline = ::GetTickCount64() + PendingMs;
        return;
    }
    if (action == PendingHotKey::Send)
        SendHotKeyOrders(id);
    else
        LoadHotKeyOrder(id);
}

void COptionsOeView::RunSpecialHotKey(int code)
{
    CGlobal* global = Global();
    COptionsOeFrame* frame = m_Frame;
    if (global == nullptr || frame == nullptr)
        return;
    const CString& symbol = frame->ContractSymbol;
    switch (code) {
    case 9: global->Cache.CancelFirstLastOrder(symbol, 'O', global->Settings.CxlSeqLifo); break;
    case 18: OpenOrderAttributes(); break;
    case 22: case 23: case 24: case 54: case 55: case 56: case 63: case 66:
        RunCancelHotKey(*global, *this, code, symbol, 'O');
        break;
    case 27:
        if (frame->LinkGroup > 0)
            global->Services.BroadcastLinkSymbol(m_ContractRow.Symbol, CString(), frame->LinkGroup, nullptr, frame);
        break;
    case 30:
        if (frame->FocusWindow && frame->SymbolSource > 0)
            global->Services.SendActivateCode(frame->SymbolSource);
        break;
    case 48:
    case 49: m_Qty.IncrementQty(code == 48 ? 1 : -1, frame->ContractPosition, GetDefaultQuantity()); break;
    case 50:
    case 51:
        if (m_Price.GetSafeHwnd() != nullptr)
            m_Price.m_combo.GetEdit().IncrementPrice(code == 50 ? 1 : -1, true, false, false);
        break;
    case 52:
    case 53: {
        const int count = m_Dest.GetCount();
        if (count <= 0)
            break;
        const int at = m_Dest.GetCurSel();
        m_Dest.SetCurSel(code == 52 ? (at + 1 >= count ? 0 : at + 1) : (at <= 0 ? count - 1 : at - 1));
        break;
    }
    case 62:
        frame->Montage.Options.Aggregate = !frame->Montage.Options.Aggregate;
        frame->MontageDirty = true;
        break;
    // The frame's own commands; every other code (the short-sale cancels 25
    // and 26, "Quick Change" 34 with no open orders listed) does nothing.
    case 36: case 37: case 43: case 44: case 45: case 47: case 60: case 67:
        global->ExecuteFrameCommand(code, frame);
        break;
    default: break;
    }
}

void COptionsOeView::RunPendingHotKey(const CString& contract)
{
    if (m_PendingHotKey.RowId == 0 || contract != m_PendingHotKey.Contract)
        return;
    const PendingHotKey pending = m_PendingHotKey;
    m_PendingHotKey = PendingHotKey();
    if (pending.Action == PendingHotKey::Send)
        SendHotKeyOrders(pending.RowId);
    else
        LoadHotKeyOrder(pending.RowId);
}

CString COptionsOeView::GetHotKeyDestination(const CHotKeyRow& row) const
{
    if (row.Dest == CurrentWord())
        return ListText(m_Dest);
    if (row.Dest.IsEmpty() || row.Dest == DefaultWord())
        return GetDefaultDestination();
    return row.Dest;
}

void COptionsOeView::SendHotKeyOrders(int id)
{
    CGlobal* global = Global();
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(id) : nullptr;
    if (found == nullptr || global == nullptr)
        return;
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    const CString dest = GetHotKeyDestination(row);
    CStringList* list = nullptr;
    if (!dest.IsEmpty() && (global->StationCfg.Features2 & MultiListRight) != 0
        && global->Settings.OptMultiLists.Lookup(dest, list) && list != nullptr) {
        for (const CString& entry :
             OptionsOeListEntries(*list, (global->StationCfg.Features5 & FourDestinationsOnly) != 0))
            if (!SendHotKeyOrder(row, entry))
                return;
        return;
    }
    SendHotKeyOrder(row, CString());
}

bool COptionsOeView::FillHotKeyOrder(CHotKeyRow& row, const CString& destOverride, COrderMsg& order)
{
    CGlobal* global = Global();
    COptionsOeFrame* frame = m_Frame;
    CQuoteInfo* contract =
        global != nullptr && frame != nullptr ? CachedRecord(global->JoinSymbolExchange(frame->ContractSymbol, _T('O')))
                                              : nullptr;
    if (contract == nullptr)
        return false;
    const CSettings& s = global->Settings;
    order.AddReason(MsgReasons::Create);
    order.Instrument = 'O';
    order.Source = 'C';
    order.Sym = CStringA(frame->ContractSymbol);
    order.ListingExch = contract->ListingExch;
    order.Underlying = qel::quote::Underlying(*contract);
    order.Maturity = qel::quote::ExpireDate(*contract);
    order.StrikePrice = qel::quote::StrikePrice(*contract);
    order.PutCall = qel::quote::PutCall(*contract);
    if (row.Pref != CurrentWord() && !row.Pref.IsEmpty())
        order.ExecBroker = CStringA(row.Pref);
    const CString dest = !destOverride.IsEmpty() ? destOverride : GetHotKeyDestination(row);
    order.Dest = CStringA(dest);
    CString account = row.Account == CurrentWord() ? WindowText(m_Account)
                      : row.Account.IsEmpty() || row.Account == DefaultWord() ? GetDefaultAccount(dest)
                                                                               : row.Account;
    account.Trim();
    order.Acct = CStringA(account);
    frame->OnContractPositionChanged(frame->ContractSymbol, account, false, true);
    const int position = frame->ContractPosition;
    if (const CAcctItem* record = global->Cache.FindAccount(account))
        order.CommName = record->CommName;
    const CString tif = row.Tif == CurrentWord()                            ? ListText(m_Tif)
                        : row.Tif.IsEmpty() || row.Tif == DefaultWord() ? global->GetDestInfoField4(dest, _T('O'))
                                                                          : row.Tif;
    order.Tif = TifStringToCode(CStringA(tif));
    if ((global->StationCfg.Features2 & CurrencyRight) == 0)
        row.Currency = DefaultWord();
    if (row.Currency == CurrentWord())
        order.Currency = CStringA(ListText(m_Currency));
    else if (row.Currency.IsEmpty() || row.Currency == DefaultWord())
        order.Currency = CStringA(global->GetRecordCurrency(dest, _T('O'), nullptr));
    else
        order.Currency = CStringA(row.Currency);
    // Side.
    if (row.Action == 1)
        order.Side = 'B';
    else if (row.Action == 2)
        order.Side = 'S';
    else if (row.Action == 65)
        order.Side = static_cast<char>(QelGuiOrderSideStringToCode(GetHighlightedSide()));
    else if (IsHotkeyCloseSide(row.Action))
        order.Side = position > 0 ? 'S' : 'B';
    // Quantity.
    const int closing = GetHotkeyPositionQty(row.Action, row.Qty, position, s.RoundUp);
    if (closing >= 0)
        order.Qty = closing;
    else if (row.Qty >= 0)
        order.Qty = row.Qty;
    else if (row.Qty == -3)
        order.Qty = QtyOf(WindowText(m_Qty));
    else if (row.Qty == -2)
        order.Qty = GetDefaultQuantity();
    // Price.
    CString price = row.PriceBase;
    double increment = row.PriceOffset;
    int typeNumber = row.PriceType;
    if (row.PriceBase == CurrentWord()) {
        ParsePriceStr(WindowText(m_Price.m_combo), price, increment);
    } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
        ResolveCurrentHotKeyPrice(WindowText(m_Price.m_combo), row.PriceOffset, price, increment);
    } else if (row.PriceBase == DefaultWord()) {
        const bool buy = order.Side == 'B';
        price = s.OoePriceDef == 0 ? CString() : buy ? s.OoeBuyPrice : s.OoeSellPrice;
        increment = buy ? s.OoeBuyInc : s.OoeSellInc;
        typeNumber = buy ? s.OoeBuyStp : s.OoeSellStp;
    }
    const CString stopText = row.StopBase == CurrentWord() ? CString() : row.StopBase;
    const double stop = global->ResolvePriceKeyword(stopText, row.StopOffset, contract, account);
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, PriceAndIncToStr(price, increment), GetHotKeyOrderTypeText(typeNumber),
                                      stop, contract);
    // A percentage of buying power needs a price to work from.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
        const double basePrice = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
        if (basePrice <= 0) {
            ShowFormError(_T("Hotkey order needs a limit or stop price for a quantity of buying power."), nullptr);
            return false;
        }
        order.Qty = global->CalcQtyFromPercent(percent, basePrice, account, frame->ContractSymbol,
                                               qel::AnsiToWide(order.Currency), static_cast<TCHAR>(order.Side), _T('O'));
    }
    if (row.DisplayQty == -1)
        order.Display = order.Qty;
    else if (row.DisplayQty >= 0)
        order.Display = row.DisplayQty;
    else if (row.DisplayQty == -3)
        order.Display = WindowText(m_DisplayQty) == LoadResString(3537) ? order.Qty : QtyOf(WindowText(m_DisplayQty));
    order.CoverUncover = s.OoeCovered == LoadResString(IdsCovered) ? 'C' : 'U';
    order.OpenClose = (order.Side == 'B' && position < 0) || (order.Side == 'S' && position > 0) ? 'C' : 'O';
    return true;
}

bool COptionsOeView::SendHotKeyOrder(CHotKeyRow& row, const CString& destOverride)
{
    CGlobal* global = Global();
    COptionsOeFrame* frame = m_Frame;
    if (global == nullptr || frame == nullptr)
        return false;
    const CSettings& s = global->Settings;
    if ((global->StationCfg.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && s.HkRepeatBox) {
        CString question;
        question.Format(_T("Are you sure you want to send this order %d times?"), row.Repeat);
        if (ShowAppMessageBox(this, question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    const int token = frame->GetFrameId();
    bool sent = false;
    for (int repeat = 0; repeat < std::max(1, row.Repeat); ++repeat) {
        COrderMsg order;
        if (!FillHotKeyOrder(row, destOverride, order) || !ValidateHotKeyOrder(&order))
            return false;
        CQuoteInfo* contract = CachedRecord(global->JoinSymbolExchange(frame->ContractSymbol, _T('O')));
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        if (s.OrderConfirm && global->ShowOrderConfirmation(&order, frame, CString(), 0, false) != IDYES)
            return false;
        order.Tracking = "OptionsOE-Hotkey";
        sent = !global->Services.CheckOrderBeforeSend(&order, frame, contract, true).IsEmpty() || sent;
        if (global->FindFrameById(token) == nullptr)
            return false; // the window closed meanwhile
    }
    if (sent && !BarShown(OptionsOeBar::Desk)) {
        switch (s.OoeAfterAction) {
        case 3: ClearForm(true); break;
        case 1:
            m_Qty.SetWindowText(_T("0"));
            m_Price.m_combo.SetWindowText(CString());
            SetSide(CString());
            break;
        default: break;
        }
    }
    return sent;
}

void COptionsOeView::LoadHotKeyOrder(int id)
{
    CGlobal* global = Global();
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(id) : nullptr;
    if (found == nullptr || global == nullptr || m_Frame == nullptr)
        return;
    CHotKeyRow row(*found);
    COrderMsg order;
    if (!FillHotKeyOrder(row, CString(), order))
        return;
    SetSide(QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)));
    OnSideChanged();
    CString qty;
    qty.Format(_T("%d"), order.Qty);
    m_Qty.SetWindowText(qty);
    const CString dest = qel::AnsiToWide(order.Dest);
    if (m_Dest.FindStringExact(-1, dest) >= 0)
        SelectExact(m_Dest, dest);
    m_Account.SetWindowText(qel::AnsiToWide(order.Acct));
    SelectExact(m_Tif, CString(TifCodeToString(order.Tif, 0, 0)));
    CString price = row.PriceBase == CurrentWord() ? WindowText(m_Price.m_combo) : PriceAndIncToStr(row.PriceBase, row.PriceOffset);
    if (row.PriceBase.Find(_T("(Current)")) >= 0) {
        CString base;
        double increment = 0;
        ResolveCurrentHotKeyPrice(WindowText(m_Price.m_combo), row.PriceOffset, base, increment);
        price = PriceAndIncToStr(base, increment);
    }
    m_Price.m_combo.SetWindowText(price);
    UpdateOpenCloseState();
}
