// The Level I window's defaults: account, destination, side, quantity and
// price whenever the symbol, the account or the side changes, and the load
// of a handed-over order.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <cstdlib>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

// String resource selected in the commission list when an account has no record or its record
// names no commission.
constexpr UINT IdsDefaultComm = 2861;
using qel::levelone::HasFocus;

// Reads the frame's PositionQty as it stands, so AccountSymbolDefaults has to refresh the position
// before a quantity is derived from these inputs.
LevelOneQtyInputs QtyInputs(CGlobal& global, const CLevelOneFrame& frame, const CString& symbol)
{
    LevelOneQtyInputs inputs;
    inputs.Position = frame.PositionQty;
    inputs.OpenerQty = frame.Opening.Qty;
    inputs.LotSize = global.GetSymbolLotSize(symbol);
    inputs.LotSizeAlt = global.GetSymbolLotSizeAlt(symbol);
    // PerSymbolQty keeps its initial value unless the setting is on and the cache holds a non-null
    // entry for the symbol.
    if (global.Settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global.Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr)
            inputs.PerSymbolQty = info->Value;
    }
    inputs.RoundUp = global.Settings.RoundUp;
    return inputs;
}

// No value gives an empty text while a value of 0 gives "0", so the field can tell "no default"
// from a default of zero.
CString QtyText(const std::optional<int>& qty)
{
    CString text;
    if (qty)
        text.Format(_T("%d"), *qty);
    return text;
}

void WriteQty(CLevelOneForm& form, const CString& text)
{
    form.SetQtyText(text);
    // Selecting comes after the text is set, so that a trader already in the field overwrites the
    // new default by typing.
    if (HasFocus(&form.m_qty))
        form.m_qty.SetSel(0, -1);
}

} // namespace

// Empty when the frame has no global state or the rules yield no quantity. The hot key code turns
// such an empty text into 0.
CString CLevelOneFrame::DefaultQuantity(const CString& side, const CString& symbol, bool useOpenerQty)
{
    if (m_global == nullptr)
        return CString();
    return QtyText(LevelOneDefaultQty(OrderSettings, QtyInputs(*m_global, *this, symbol), side, useOpenerQty));
}

// The first source with an answer wins: the only account in the list, the opener's, the symbol's
// own, the top position's, DefAcct, then the destination's. With no account for the symbol,
// AcctByPos at 2 and DefAcct "*", the result is the destination's account.
CString CLevelOneFrame::DefaultAccount(const CString& symbol, const CString& dest)
{
    if (m_global == nullptr)
        return CString();
    // A list of one account leaves no choice, so it is answered ahead of the opener's value and
    // even for an empty symbol.
    if (CComboBox* box = LevelOneFormCombo(Form(), IDC_L1_ACCOUNT); box != nullptr && box->GetCount() == 1) {
        CString only;
        box->GetLBText(0, only);
        return only;
    }
    if (symbol.IsEmpty())
        return CString();
    if (OpenerValuesApply && !Opening.Account.IsEmpty())
        return Opening.Account;
    CString account = m_global->GetQuoteInfoText2(symbol);
    // The position lookup (CollectPositionSymbols or CollectPositionSymbols2
    // by the mode).
    if (account.IsEmpty() && m_global->Settings.AcctByPos < 2)
        account = m_global->Cache.FindTopPositionAccount(symbol);
    // "*" in DefAcct is not an account name; it lets the search go on to the destination.
    if (account.IsEmpty() && DefAcct != _T("*"))
        account = DefAcct;
    if (account.IsEmpty())
        account = m_global->GetDestInfoField3(dest, 'E');
    return account;
}

// Follows the same pattern as DefaultAccount: the opener's value, the symbol's own, DefDest unless
// it is "*", and last the field read through the row's quote.
CString CLevelOneFrame::DefaultDestination(const CString& symbol)
{
    if (m_global == nullptr)
        return CString();
    if (OpenerValuesApply && !Opening.Dest.IsEmpty())
        return Opening.Dest;
    CString dest = m_global->GetQuoteInfoText(symbol);
    if (dest.IsEmpty() && DefDest != _T("*"))
        dest = DefDest;
    if (dest.IsEmpty())
        dest = m_global->GetListExchField3(m_row->Quote, 'E');
    return dest;
}

// Empty arguments mean "take what the form shows", so callers that have just filled the form pass
// empty strings. The steps depend on each other: the split gives BaseSymbol, the position lookup
// needs it, and the prefills below need the resulting PositionQty.
void CLevelOneFrame::AccountSymbolDefaults(bool symbolChanged, const CString& symbol, const CString& account)
{
    if (m_global == nullptr)
        return;
    CLevelOneForm* form = Form();
    CString symbolText = symbol;
    if (symbolText.IsEmpty())
        symbolText = form != nullptr ? form->GetSymbolText() : m_row->Symbol;
    CString accountText = account;
    if (accountText.IsEmpty() && form != nullptr)
        accountText = LevelOneControlText(form, IDC_L1_ACCOUNT);
    UpdateTitle(accountText);
    CString exchange;
    m_global->SplitSymbolExchange(symbolText, BaseSymbol, exchange);
    Account = accountText;
    const char instrument = m_row->Quote != nullptr ? m_row->Quote->Instrument : 'E';
    // Without an account there is no position to look up, and 0 replaces the quantity of the
    // previous account or symbol.
    PositionQty = Account.IsEmpty() ? 0
                                    : m_global->Cache.GetPositionQty(qel::WideToAnsi(BaseSymbol), Account, instrument);
    m_statusBar.RefreshPosition();
    // Opener values take precedence. With an opening side, that side is set and the opener's
    // quantity is asked for; without one, the quantity and price follow the position and the
    // form's side stays as it is.
    if (OpenerValuesApply) {
        if (!Opening.Side.IsEmpty() && form != nullptr) {
            form->SetSideText(Opening.Side);
            ColorSideControls();
            PrefillSideQtyPrice(Opening.Side, false, true);
        } else {
            PrefillFromPosition(false);
        }
    } else if (symbolChanged && Cleared) {
        PrefillFromPosition(false);
    } else if (m_global->CmdLine.ExcelQs && m_global->Settings.LevelOneSymAcctChg == 0) {
        PrefillSideQtyPrice(CString(), false, false);
    }
    // Reset on every pass that gets here, whichever branch ran, so one clearing leads to at most
    // one prefill from the position.
    Cleared = false;
    RequestEtbInfo();
}

// The side derived from the position always picks the price, but it is shown on the form only when
// selectSide is true. When the rules give no quantity, the field is emptied.
void CLevelOneFrame::PrefillFromPosition(bool selectSide)
{
    CLevelOneForm* form = Form();
    if (!SymbolSet || form == nullptr || m_global == nullptr)
        return;
    const LevelOneSideQty prefill =
        LevelOnePositionPrefill(OrderSettings, QtyInputs(*m_global, *this, form->GetSymbolText()));
    WriteQty(*form, QtyText(prefill.Qty));
    if (selectSide) {
        form->SetSideText(prefill.Side);
        ColorSideControls();
    }
    PrefillPrice(prefill.Side);
}

// An empty sideText stands for the form's current side. With keepQty the quantity field is left
// alone and useOpenerQty has no effect.
void CLevelOneFrame::PrefillSideQtyPrice(const CString& sideText, bool keepQty, bool useOpenerQty)
{
    CLevelOneForm* form = Form();
    if (!SymbolSet || form == nullptr)
        return;
    const CString side = sideText.IsEmpty() ? form->GetSideText() : sideText;
    if (!keepQty)
        WriteQty(*form, DefaultQuantity(side, form->GetSymbolText(), useOpenerQty));
    PrefillPrice(side);
}

void CLevelOneFrame::PrefillPrice(const CString& side)
{
    // A nonzero LinkedPrice or a switched-off PriceDef leaves the price field untouched.
    if (!SymbolSet || Form() == nullptr || m_global == nullptr || !OrderSettings.PriceDef || LinkedPrice != 0)
        return;
    PutDefaultPrice(LevelOnePricePrefillFor(OrderSettings, LevelOnePrePricesFrom(m_global->Settings), side,
                                            HasOpenPrice(), OpenerValuesApply ? Opening.Price : CString()));
}

// The order matters: the destination is an input to the default account, the account picks the
// commission, and AccountSymbolDefaults then reads symbol and account back from the form.
void CLevelOneFrame::PrefillAfterSymbolChange()
{
    CLevelOneForm* form = Form();
    if (!SymbolSet || form == nullptr || m_global == nullptr)
        return;
    CString symbol = form->GetSymbolText();
    symbol.TrimRight();
    const CString dest = DefaultDestination(symbol);
    SelectLevelOneComboText(form, IDC_L1_DEST, dest);
    const CString account = DefaultAccount(symbol, dest);
    SetLevelOneControlText(form, IDC_L1_ACCOUNT, account);
    if (auto* extended = dynamic_cast<CLevelOneViewEx*>(form)) {
        SetLevelOneControlText(form, IDC_L1_PREF,
                               m_global->IsExchangeListed(symbol) ? OrderSettings.DefListed : OrderSettings.DefOtc);
        extended->SelectDestinationTifAndCurrency();
        SelectCommissionForAccount(account);
    }
    AccountSymbolDefaults(true, CString(), CString());
    // Only the price is renewed here; keepQty preserves the quantity in the field. While
    // PendingSymbolSend is set the step is skipped, and PrefillAndSend makes the same call before
    // it sends.
    if (!OpenerValuesApply && !PendingSymbolSend)
        PrefillSideQtyPrice(CString(), true, false);
    // Cleared last, because the default lookups and prefills above still consult it. The opener's
    // values thus serve one symbol change.
    OpenerValuesApply = false;
}

// Applies to the extended form alone. The account is taken by value because an empty one is
// replaced with the form's text.
void CLevelOneFrame::SelectCommissionForAccount(CString account)
{
    CLevelOneForm* form = Form();
    if (m_global == nullptr || dynamic_cast<CLevelOneViewEx*>(form) == nullptr)
        return;
    if (account.IsEmpty())
        account = LevelOneControlText(form, IDC_L1_ACCOUNT);
    CAcctItem* record = nullptr;
    CString name;
    if (m_global->Cache.m_mapAccounts.Lookup(account, record) && record != nullptr)
        name = qel::AnsiToWide(record->CommName);
    SelectLevelOneComboText(form, IDC_L1_COMMISSION, name.IsEmpty() ? LoadResString(IdsDefaultComm) : name);
}

// Fills the form from OrderToLoad, and does nothing when no order was handed over.
void CLevelOneFrame::LoadOrder()
{
    CLevelOneForm* form = Form();
    if (!OrderToLoad || form == nullptr || m_global == nullptr)
        return;
    const COrderMsg& order = *OrderToLoad;
    form->SetSideText(QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)));
    ColorSideControls();
    form->SetQtyText(QtyText(order.Qty));
    const CString symbol = qel::AnsiToWide(order.Sym);
    form->SetSymbolText(symbol, false);
    CString price, priceType, second;
    if (!Opening.Price.IsEmpty())
        price = Opening.Price;
    else
        CGlobal::GetOrderPriceTexts(order, price, priceType, second);
    // An opening price replaces only the price text. The price type and the second price still
    // come from the order, and its own price text is dropped into ignored.
    if (!Opening.Price.IsEmpty()) {
        CString ignored;
        CGlobal::GetOrderPriceTexts(order, ignored, priceType, second);
    }
    form->SetPriceText(price);
    SetLevelOneControlText(form, IDC_L1_ACCOUNT, qel::AnsiToWide(order.Acct));
    SelectLevelOneComboText(form, IDC_L1_DEST, qel::AnsiToWide(order.Dest));
    if (dynamic_cast<CLevelOneViewEx*>(form) != nullptr) {
        SelectLevelOneComboText(form, IDC_L1_COMMISSION, qel::AnsiToWide(order.CommName));
        SelectLevelOneComboText(form, IDC_L1_TYPE, priceType);
        SetLevelOneControlText(form, IDC_L1_STOP, second);
        SelectLevelOneComboText(form, IDC_L1_TIF,
                                CString(TifCodeToString(order.Tif, order.OrderFlags, order.OrderFlags2)));
        SelectLevelOneComboText(form, IDC_L1_CURRENCY, qel::AnsiToWide(order.Currency));
        SetLevelOneControlText(form, IDC_L1_PREF, qel::AnsiToWide(order.ExecBroker));
    }
    if (!symbol.IsEmpty())
        ChangeSymbol(symbol, false, true);
    // Dropped before the next call, which would otherwise write the opener's side, quantity and
    // price over those of the loaded order.
    OpenerValuesApply = false;
    AccountSymbolDefaults(false, CString(), CString());
}

// Refreshes the position and the price for the account and symbol now shown, keeping the quantity
// in the second step, and then sends.
void CLevelOneFrame::PrefillAndSend()
{
    AccountSymbolDefaults(false, CString(), CString());
    PrefillSideQtyPrice(CString(), true, false);
    // The form's send, with its checks and the submit; the form shown now.
    if (CLevelOneForm* form = Form())
        form->OnSend();
}
