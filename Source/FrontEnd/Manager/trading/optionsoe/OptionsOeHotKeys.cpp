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

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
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
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
bool IsBuyOrder(TCHAR side);

using qel::levelone::BoxText;
using qel::levelone::ListText;
using qel::levelone::SelectExact;
using qel::levelone::WindowText;


using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;
using qel::hotkeys::QtyOf;

namespace {

constexpr UINT IdsCovered = 4604, IdsBuy = 2709, IdsSell = 2710, IdsOrdrQty = 3537;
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
    const CWindowWatch watch(this);
    if (lParam == 0 && id == 18)
        OpenOrderAttributes();
    else if (lParam == 0 && table != nullptr && table->InPrimaryRange(id))
        OnLoadHotKey(id);
    else if (lParam == 0 && table != nullptr && table->InSecondaryRange(id))
        OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
    else if (id == IDC_OOE_ACCOUNT && HIWORD(wParam) == 258 && m_Frame != nullptr)
        m_Frame->OnContractPositionChanged(m_Frame->ContractSymbol, WindowText(m_Account), false, true);
    if (!watch.Alive())
        return TRUE; // the window closed while a hot key's question was up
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
    // A Load and Go row without a symbol sends on the window's contract; a
    // Load row without one leaves the contract and loads onto an empty form.
    const bool loadWithoutSymbol = base.IsEmpty() && action != PendingHotKey::Send;
    if (symbol != CurrentWord() && (!base.IsEmpty() || loadWithoutSymbol) && base != m_Frame->ContractSymbol) {
        // The row's contract first; the row runs once its data came. Only
        // its montage is asked for here: the montage brings the underlying,
        // whose quote brings the chain, and the chain asks for the contract's
        // quote, so the contract stays named until its lists are filled.
        // (The old contract's quote goes now: dropping its montage forgets it.)
        m_Frame->ContractFocused = true;
        m_Frame->RequestContractQuote(m_Frame->BookSymbol, false);
        m_Frame->RequestContractMontage(m_Frame->BookSymbol, false);
        m_Frame->BookSymbol = base;
        m_Frame->Router.SetBookSymbol(base);
        ClearChainLists();
        FreeMontageRows();
        DetachMontageRows();
        m_Frame->RequestContractMontage(base, true);
        if (loadWithoutSymbol) {
            m_Underlying.SetWindowText(CString());
            ApplyUnderlyingText(CString());
            LoadHotKeyOrder(id);
            return;
        }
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
    case 22:
    case 66: CancelAllForSymbol(code); break;
    case 23: CancelAllBuysForSymbol(); break;
    case 24: CancelAllSellsForSymbol(); break;
    case 54: CancelBestForSymbol(); break;
    case 55: CancelBestBuysForSymbol(); break;
    case 56: CancelBestSellsForSymbol(); break;
    case 63: RunCancelHotKey(*global, *this, code, symbol, 'O'); break;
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
        // The aggregated rows are measured again at the next refresh.
        frame->Montage.Options.Aggregate = !frame->Montage.Options.Aggregate;
        frame->MontageDirty = true;
        m_AutosizePending = true;
        break;
    // The frame's own commands; every other code (the short-sale cancels 25
    // and 26, "Quick Change" 34 with no open orders listed) does nothing.
    case 36: case 37: case 43: case 44: case 45: case 47: case 60: case 67:
        global->ExecuteFrameCommand(code, frame);
        break;
    default: break;
    }
}

namespace {

// One cancel of the window's contract by its special code.
void CancelForContract(COptionsOeView& view, int code)
{
    if (CGlobal* global = view.Global(); global != nullptr && view.Frame() != nullptr)
        RunCancelHotKey(*global, view, code, view.Frame()->ContractSymbol, 'O');
}

} // namespace

void COptionsOeView::CancelAllForSymbol(int code) { CancelForContract(*this, code == 66 ? 66 : 22); }
void COptionsOeView::CancelAllBuysForSymbol() { CancelForContract(*this, 23); }
void COptionsOeView::CancelAllSellsForSymbol() { CancelForContract(*this, 24); }
void COptionsOeView::CancelBestForSymbol() { CancelForContract(*this, 54); }
void COptionsOeView::CancelBestBuysForSymbol() { CancelForContract(*this, 55); }
void COptionsOeView::CancelBestSellsForSymbol() { CancelForContract(*this, 56); }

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
    return qel::hotkeys::ChooseDestination(row.Dest, [this] { return ListText(m_Dest); },
                                           [this] { return GetDefaultDestination(); });
}

void COptionsOeView::SendHotKeyOrders(int id)
{
    CGlobal* global = Global();
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(id) : nullptr;
    if (found == nullptr || global == nullptr || m_Frame == nullptr)
        return;
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    const CString dest = GetHotKeyDestination(row);
    CStringList* list = nullptr;
    if (dest.IsEmpty() || (global->StationCfg.Features2 & MultiListRight) == 0
        || (list = global->Settings.FindMultiList(dest, L'O')) == nullptr) {
        if (SendHotKeyOrder(row, CString()))
            RunAfterSendAction();
        return;
    }
    // Every destination of the list gets the row's orders; the form's
    // after-send step waits for the last, so that no destination finds the
    // form already cleared or the contract gone.
    const int token = m_Frame->GetFrameId();
    bool sent = false;
    m_SendInProgress = true;
    for (const CString& entry : OptionsOeListEntries(*list, (global->StationCfg.Features5 & FourDestinationsOnly) != 0)) {
        sent = SendHotKeyOrder(row, entry) || sent;
        if (global->FindFrameById(token) == nullptr)
            return; // the window closed meanwhile
    }
    m_SendInProgress = false;
    if (sent)
        RunAfterSendAction();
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
    qel::hotkeys::TakeAccountCommission(global->Cache, account, order);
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
    // Side: a close of a flat position has none (the check refuses it).
    if (row.Action == 1)
        order.Side = 'B';
    else if (row.Action == 2)
        order.Side = 'S';
    else if (row.Action == 65)
        order.Side = static_cast<char>(QelGuiOrderSideStringToCode(GetHighlightedSide()));
    else if (IsHotkeyCloseSide(row.Action) && position != 0)
        order.Side = position > 0 ? 'S' : 'B';
    // Quantity: the position's share, a count, the form's, else (0,
    // "Default", the buying power codes until step 10) the default.
    const int closing = GetHotkeyPositionQty(row.Action, row.Qty, position, s.RoundUp);
    if (closing >= 0)
        order.Qty = closing;
    else if (row.Qty > 0)
        order.Qty = row.Qty;
    else if (row.Qty == -3)
        order.Qty = QtyOf(WindowText(m_Qty));
    else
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
        price.Empty();
        if (s.OoePriceDef != 0) {
            const bool buy = IsBuyOrder(order.Side);
            price = buy ? s.OoeBuyPrice : s.OoeSellPrice;
            increment = buy ? s.OoeBuyInc : s.OoeSellInc;
            typeNumber = buy ? s.OoeBuyStp : s.OoeSellStp;
        }
    }
    AppendHotKeyPeg(order, typeNumber);
    CString stopBase = row.StopBase;
    double stopOffset = row.StopOffset;
    if (row.StopBase == CurrentWord()) {
        CString shown;
        if (const CWnd* field = GetDlgItem(IDC_OOE_STOP_LIMIT))
            field->GetWindowText(shown);
        ParsePriceStr(shown, stopBase, stopOffset);
    }
    const double stop = global->ResolvePriceKeyword(stopBase, stopOffset, contract, account);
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
    ApplyAutoTrailingStop(*global, order, false);
    const bool buying = IsBuyOrder(order.Side);
    order.OpenClose = (buying && position < 0) || (!buying && position > 0) ? 'C' : 'O';
    // The Covered box decides while the expanded bar shows it.
    if (BarShown(OptionsOeBar::ExpandedOe))
        order.CoverUncover = IsDlgButtonChecked(IDC_OOE_COVERED) == BST_CHECKED ? 'C' : 'U';
    else
        order.CoverUncover = s.OoeCovered == LoadResString(IdsCovered) ? 'C' : 'U';
    return true;
}

bool COptionsOeView::SendHotKeyOrder(CHotKeyRow& row, const CString& destOverride)
{
    CGlobal* global = Global();
    COptionsOeFrame* frame = m_Frame;
    if (global == nullptr || frame == nullptr)
        return false;
    const CSettings& s = global->Settings;
    // Without the contract's record nothing is sent, and nothing is asked.
    if (CachedRecord(global->JoinSymbolExchange(frame->ContractSymbol, _T('O'))) == nullptr)
        return false;
    if ((global->StationCfg.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && s.HkRepeatBox) {
        CString question;
        question.Format(_T("Are you sure you want to send this order %d times?"), row.Repeat);
        if (AskAboutWindow(this, question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    const int token = frame->GetFrameId();
    bool sent = false;
    for (int repeat = 0; repeat < std::max(1, row.Repeat); ++repeat) {
        COrderMsg order;
        // A refused or declined order ends the series and leaves the form.
        if (!FillHotKeyOrder(row, destOverride, order) || !ValidateHotKeyOrder(&order) || !ApplyDeskOrderRules(order))
            return false;
        CQuoteInfo* contract = CachedRecord(global->JoinSymbolExchange(frame->ContractSymbol, _T('O')));
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        if (s.OrderConfirm
            && global->ShowOrderConfirmation(&order, frame, contract != nullptr ? contract->Description : CString(), 0,
                                             false)
                   != IDYES)
            return false;
        order.Tracking = "OptionsOE-Hotkey";
        sent = !global->Services.CheckOrderBeforeSend(&order, frame, contract, true).IsEmpty() || sent;
        if (global->FindFrameById(token) == nullptr)
            return false; // the window closed meanwhile
    }
    return sent;
}

namespace {

// The text a price expression shows in the form: one with no price type
// word ("(Ask) + 0.05", a number, an empty text) as its number.
CString FormPriceText(const CGlobal& global, const CString& text, const CQuoteInfo* contract, const CString& account)
{
    if (!HasNoPriceTypeWord(text))
        return text;
    return DoubleToString(const_cast<CGlobal&>(global).ResolveBookPriceKeyword(text, contract, nullptr, account), false);
}

// The price types the form's list offers for a row's code: 1 to 5 and 10.
bool ListedPriceType(int code)
{
    return (code >= 1 && code <= 5) || code == 10;
}

} // namespace

void COptionsOeView::LoadHotKeyOrder(int id)
{
    CGlobal* global = Global();
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(id) : nullptr;
    COptionsOeFrame* frame = m_Frame;
    if (found == nullptr || global == nullptr || frame == nullptr || m_Price.GetSafeHwnd() == nullptr)
        return;
    const CHotKeyRow& row = *found;
    const CSettings& s = global->Settings;
    const CString current = CurrentWord(), defaultWord = DefaultWord();
    // The contract's record may be missing: the keywords then price as 0.
    const CQuoteInfo* contract = CachedRecord(global->JoinSymbolExchange(frame->ContractSymbol, _T('O')));
    const auto selectOrClear = [](CComboBox& box, const CString& text) {
        if (text.IsEmpty())
            box.SetCurSel(-1);
        else
            SelectExact(box, text);
    };
    // Field by field; "Current" leaves a field as it is.
    if (row.Dest != current)
        selectOrClear(m_Dest, row.Dest == defaultWord ? GetDefaultDestination() : row.Dest);
    const CString dest = ListText(m_Dest);
    if (row.Tif != current)
        selectOrClear(m_Tif, row.Tif == defaultWord ? global->GetDestInfoField4(dest, _T('O')) : row.Tif);
    const CString currency = (global->StationCfg.Features2 & CurrencyRight) == 0 ? defaultWord : row.Currency;
    if (currency != current) {
        m_Currency.SetCurSel(-1);
        SelectExact(m_Currency, currency == defaultWord ? global->GetRecordCurrency(dest, _T('O'), nullptr) : currency);
    }
    if (row.Account != current) {
        const CString account = row.Account == defaultWord ? GetDefaultAccount(dest) : row.Account;
        const int at = m_Account.FindStringExact(-1, account);
        if (at >= 0)
            m_Account.SetCurSel(at);
        else
            m_Account.SetWindowText(account);
    }
    CString account = BoxText(m_Account);
    account.Trim();
    frame->OnContractPositionChanged(frame->ContractSymbol, account, false, true);
    const int position = frame->ContractPosition;
    // Side.
    bool setSide = true;
    CString side;
    switch (row.Action) {
    case 0: case 3: case 4: case 5: case 6: case 57: break;
    case 1: case 2: side = QelGuiOrderSideCodeToString(static_cast<TCHAR>(SideToChar(row.Action))); break;
    case 7: case 8: case 64: case 68:
        if (position != 0)
            side = LoadResString(position < 0 ? IdsBuy : IdsSell);
        break;
    case 65:
        setSide = s.OoeButtonHilite == 3;
        side = GetHighlightedSide();
        break;
    default: setSide = false; break;
    }
    if (setSide)
        SetSide(side);
    OnSideChanged();
    Invalidate(FALSE);
    const char sideCode = static_cast<char>(QelGuiOrderSideStringToCode(setSide ? side : GetHighlightedSide()));
    // Quantity: 0 stays 0; the buying power codes wait for the price.
    const int percent = GetHotkeyQtyPercent(row.Qty);
    if (row.Qty != -3 && percent == 0) {
        const int closing = GetHotkeyPositionQty(row.Action, row.Qty, position, s.RoundUp);
        const int qty = closing >= 0 ? closing : row.Qty >= 0 ? row.Qty : GetDefaultQuantity();
        CString text;
        text.Format(_T("%d"), qty);
        m_Qty.SetWindowText(text);
    }
    // Price and price type.
    CComboBox& priceBox = m_Price.m_combo;
    m_PriceType.SetCurSel(-1);
    int typeNumber = row.PriceType;
    if (row.PriceBase == current) {
        if (ListedPriceType(typeNumber))
            SelectExact(m_PriceType, GetHotKeyOrderTypeText(typeNumber));
    } else {
        CString text;
        if (row.PriceBase == defaultWord) {
            typeNumber = 0;
            if (s.OoePriceDef != 0) {
                const bool buy = IsBuyOrder(sideCode);
                text = PriceAndIncToStr(buy ? s.OoeBuyPrice : s.OoeSellPrice, buy ? s.OoeBuyInc : s.OoeSellInc);
                typeNumber = buy ? s.OoeBuyStp : s.OoeSellStp;
                if (typeNumber == 1 || typeNumber == 2)
                    SelectExact(m_PriceType, GetHotKeyOrderTypeText(typeNumber));
            }
        } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
            CString base;
            double increment = 0;
            ResolveCurrentHotKeyPrice(WindowText(priceBox), row.PriceOffset, base, increment);
            text = PriceAndIncToStr(base, increment);
        } else {
            text = PriceAndIncToStr(row.PriceBase, row.PriceOffset);
            if (ListedPriceType(typeNumber))
                SelectExact(m_PriceType, GetHotKeyOrderTypeText(typeNumber));
        }
        priceBox.SetCurSel(-1);
        priceBox.SetWindowText(FormPriceText(*global, text, contract, account));
    }
    // The stop price of the stop limit types.
    if (typeNumber >= 3 && typeNumber <= 5 && row.StopBase != current)
        if (CWnd* stop = GetDlgItem(IDC_OOE_STOP_LIMIT))
            stop->SetWindowText(FormPriceText(*global, PriceAndIncToStr(row.StopBase, row.StopOffset), contract, account));
    // Display quantity.
    if (row.DisplayQty == -2)
        SetDefaultDisplayQty(dest);
    else if (row.DisplayQty == -1)
        m_DisplayQty.SetWindowText(LoadResString(IdsOrdrQty));
    else if (row.DisplayQty >= 0) {
        CString text;
        text.Format(_T("%d"), row.DisplayQty);
        m_DisplayQty.SetWindowText(text);
    }
    // A share of the buying power at the price the form shows now.
    if (percent > 0) {
        CString shownAccount = BoxText(m_Account);
        shownAccount.Trim();
        const double price = global->ResolveBookPriceKeyword(WindowText(priceBox), contract, nullptr, shownAccount);
        CString text;
        text.Format(_T("%d"), global->CalcQtyFromPercent(percent, price, shownAccount, frame->ContractSymbol,
                                                         ListText(m_Currency), static_cast<TCHAR>(sideCode), _T('O')));
        m_Qty.SetWindowText(text);
    }
    priceBox.SetFocus();
}
