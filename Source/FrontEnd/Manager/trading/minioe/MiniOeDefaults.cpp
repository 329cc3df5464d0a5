// The mini order entry form's defaults: destination and account from the
// symbol, side and quantity from the position and the quantity rules, the
// price from the default price words; the step sizes of the two numeric
// fields, and the resets of the form and the quote line.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "Platform/Core/Convert.h"

#include <cstdlib>

namespace {

// Works out what the order form shows before the user types, and writes it to the fields. Control
// normally enters at ApplySymbolDefaults, which fills destination, then account, then either the
// price for the side already shown or the side, quantity and price together. The MiniOe functions
// compute from the rules, position and side passed to them, while the view's methods gather those
// inputs from its members, the frame and the global settings. The filling methods do nothing while
// the frame's m_bApplyDefaults is off, and m_pQuoteRow must be set before they run, although its
// Quote may be null.
constexpr UINT IdsLong = 2821;

// The handle test has to come first: GetFocus returns null when no window of the thread has the
// focus, so a control not yet created would otherwise count as focused.
bool HasFocus(const CWnd& control)
{
    return control.GetSafeHwnd() != nullptr && ::GetFocus() == control.GetSafeHwnd();
}

// Writes the text, selected and scrolled into view while the field has the
// focus.
void ShowText(CEdit& edit, const CString& text)
{
    if (edit.GetSafeHwnd() == nullptr)
        return;
    edit.SetWindowText(text);
    // Selecting everything lets the next keystroke replace the default instead of adding to it.
    if (HasFocus(edit))
        edit.SetSel(0, -1);
}

CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// The window's rules in the shape of the Level I window's, whose closing
// and increasing quantities are the same.
LevelOneOrderSettings AsLevelOneRules(const MiniOeQtyRules& rules)
{
    // Only the three quantities are carried over; rounding travels separately, as an argument of
    // LevelOneCloseOrAddQty.
    LevelOneOrderSettings settings;
    settings.QtyToOpen = rules.QtyToOpen;
    settings.QtyToClose = rules.QtyToClose;
    settings.QtyToInc = rules.QtyToInc;
    return settings;
}

int CloseOrAdd(const MiniOeQtyRules& rules, int position, bool closing)
{
    // When the shared rule gives no quantity, the result is 0.
    return LevelOneCloseOrAddQty(AsLevelOneRules(rules), position, closing, rules.RoundUp).value_or(0);
}

} // namespace

// ------------------------------------------------------------ side texts

bool IsBuySideText(const CString& text)
{
    // The match is against the whole loaded text and is case-sensitive, so a side field holding
    // anything else belongs to neither the buy nor the sell group.
    for (UINT id : {3752u, 3782u, 3783u})
        if (text == LoadResString(id))
            return true;
    return false;
}

bool IsSellSideText(const CString& text)
{
    for (UINT id : {3753u, 3754u, 3779u, 3780u, 3781u})
        if (text == LoadResString(id))
            return true;
    return false;
}

TCHAR SideTextToCode(const CString& text)
{
    return ParseShortSideText(text);
}

// ------------------------------------------------------- the computations

MiniOeSideQty MiniOePositionDefaults(const MiniOeQtyRules& rules, int position)
{
    // Texts 3753 and 3754 are both on the sell side: 3753 reduces a long position, 3754 opens or
    // adds to a short one. With position -300, QtyIsClose gives 3752 and the closing quantity;
    // without it the result is 3754 and the increasing quantity.
    MiniOeSideQty result;
    if (position == 0) {
        result.Side = LoadResString(rules.FlatSide == LoadResString(IdsLong) ? 3752 : 3754);
        result.Qty = rules.QtyToOpen;
    } else if (rules.QtyIsClose) {
        result.Side = LoadResString(position > 0 ? 3753 : 3752);
        result.Qty = CloseOrAdd(rules, position, true);
    } else {
        result.Side = LoadResString(position > 0 ? 3752 : 3754);
        result.Qty = CloseOrAdd(rules, position, false);
    }
    return result;
}

int MiniOePositionRuleQty(const MiniOeQtyRules& rules, int position, const CString& side)
{
    if (position == 0)
        return rules.QtyToOpen;
    // A capital B or C anywhere in the text means buying; any other text, even an empty one,
    // counts as selling. Position -200 with a buying side therefore closes, and +200 with the same
    // side adds.
    const bool buying = side.Find(_T('B')) >= 0 || side.Find(_T('C')) >= 0;
    const bool closing = (position < 0 && buying) || (position > 0 && !buying);
    return CloseOrAdd(rules, position, closing);
}

// ------------------------------------------------------------- the view

MiniOeQtyRules CMiniOeView::QtyRules() const
{
    MiniOeQtyRules rules;
    rules.QtyToOpen = m_nQtyToOpen;
    rules.QtyToClose = m_nQtyToClose;
    rules.QtyToInc = m_nQtyToInc;
    rules.QtyIsClose = m_bQtyIsClose;
    rules.FlatSide = m_strFlatSide;
    if (CGlobal* global = Global())
        rules.RoundUp = global->Settings.RoundUp;
    return rules;
}

bool CMiniOeView::HasOpenPrice() const
{
    const CQuoteInfo* record = m_pQuoteRow->Quote;
    // The tolerance keeps a zero or negligibly small price from counting as an open.
    return record != nullptr && record->OpenPrice > CQuoteInfo::Tolerance;
}

bool CMiniOeView::DefaultPriceWord(const CString& side, CString& word, double& offset) const
{
    // Until the record has an open price, the separate Pre word and offset apply. For a side in
    // neither group, word and offset are left untouched, so the caller must initialise them.
    const bool open = HasOpenPrice();
    if (IsBuySideText(side)) {
        word = open ? m_strBuyPrice : m_strBuyPricePre;
        offset = open ? m_dBuyInc : m_dBuyIncPre;
        return true;
    }
    if (IsSellSideText(side)) {
        word = open ? m_strSellPrice : m_strSellPricePre;
        offset = open ? m_dSellInc : m_dSellIncPre;
        return true;
    }
    return false;
}

void CMiniOeView::ApplySymbolDefaults(bool sideOnly, bool accountsOnly, CString dest)
{
    if (m_pFrame == nullptr || !m_pFrame->m_bApplyDefaults)
        return;
    CString symbol = TextOf(m_edSymbol);
    symbol.Trim();
    if (dest.IsEmpty())
        dest = GetDefaultDest(symbol);
    m_edDest.SetWindowText(dest);
    // The frame's initial account takes precedence over any lookup. The destination must be
    // settled by now, because the account lookup can fall back on it.
    m_edAccount.SetWindowText(!m_pFrame->m_strInitAccount.IsEmpty() ? m_pFrame->m_strInitAccount
                                                                     : GetDefaultAccount(symbol, dest));
    // This wins over sideOnly, and it also skips the OnAccountChanged call below.
    if (accountsOnly)
        return;
    if (sideOnly)
        ApplySidePriceDefault(TextOf(m_edSide));
    else
        ApplyPositionDefaults();
    OnAccountChanged();
}

CString CMiniOeView::GetDefaultDest(const CString& symbol)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString dest = global->GetQuoteInfoText(symbol);
    // The fallback reads the record of the current quote row, not the symbol argument, so the row
    // should already hold that symbol.
    if (dest.IsEmpty())
        dest = global->GetListExchField3(m_pQuoteRow->Quote, _T('E'));
    return dest;
}

CString CMiniOeView::GetDefaultAccount(const CString& symbol, const CString& dest)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString only;
    // A sole account is used even when no symbol has been entered.
    if (global->Cache.IsOnlyAccount(only))
        return only;
    if (symbol.IsEmpty())
        return CString();
    CString account = global->GetQuoteInfoText2(symbol);
    if (!account.IsEmpty())
        return account;
    const int byPosition = global->Settings.AcctByPos;
    // Only settings 0 and 1 search by position; other values go straight to the destination's
    // account.
    if (byPosition == 0 || byPosition == 1) {
        FindPositionAccounts(symbol);
        if (!m_strPositionAccounts.IsEmpty())
            return m_strPositionAccounts;
    }
    return global->GetDestInfoField3(dest, _T('E'));
}

void CMiniOeView::FindPositionAccounts(const CString& symbol)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CString base, exchange;
    global->SplitSymbolExchange(symbol, base, exchange);
    // The search uses the symbol without its exchange. Setting 0 picks the most traded account,
    // anything else the one with the largest position.
    m_strPositionAccounts = global->Settings.AcctByPos != 0
                                ? global->Cache.FindLargestPositionAccount(qel::WideToAnsi(base))
                                : global->Cache.FindMostTradedAccount(qel::WideToAnsi(base));
}

void CMiniOeView::ApplyPositionDefaults()
{
    CGlobal* global = Global();
    const CQuoteInfo* record = m_pQuoteRow->Quote;
    if (global == nullptr || m_pFrame == nullptr || !m_pFrame->m_bApplyDefaults || record == nullptr
        || record->Sym.IsEmpty())
        return;
    MiniOeSideQty defaults = MiniOePositionDefaults(QtyRules(), m_pFrame->m_nPosition);
    const CString symbol = m_pQuoteRow->Symbol;
    if (global->Settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global->Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr && info->Value > 0)
            defaults.Qty = info->Value;
    }
    // A positive lot size replaces the quantity found so far, and the second lookup wins: 50 then
    // 100 gives 100, while 50 then 0 leaves 50.
    for (int lot : {global->GetSymbolLotSizeAlt(symbol), global->GetSymbolLotSize(symbol)})
        if (lot > 0)
            defaults.Qty = lot;
    ShowText(m_edSide, defaults.Side);
    ShowText(m_edQty, FormatQty(defaults.Qty, m_bCommas, false));
    UpdateSideColours();
    // A linked price above 0 is left to stand, so no default overwrites it.
    if (m_bPriceDef && m_pFrame->m_dLinkPrice <= 0)
        ApplySidePriceDefault(defaults.Side);
}

void CMiniOeView::ApplySidePriceDefault(const CString& side)
{
    CGlobal* global = Global();
    const CQuoteInfo* record = m_pQuoteRow->Quote;
    if (global == nullptr || m_pFrame == nullptr || !m_pFrame->m_bApplyDefaults || record == nullptr
        || record->Sym.IsEmpty() || !m_bPriceDef || m_pFrame->m_dLinkPrice > 0)
        return;
    CString word;
    double offset = 0;
    CString text;
    if (DefaultPriceWord(side, word, offset))
        text = PriceAndIncToStr(word, offset);
    // Resolving the text to a number uses the account field, which is why ApplySymbolDefaults
    // writes the account before the price. Otherwise the word and its offset are shown as they
    // are.
    if (HasNoPriceTypeWord(text))
        text = DoubleToString(global->ResolveBookPriceKeyword(text, record, nullptr, TextOf(m_edAccount)), false);
    ShowText(m_edPrice, text);
}

void CMiniOeView::SetPriceSteps(const CString& symbol)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CSettings& s = global->Settings;
    // All four steps are computed for this symbol, so they must be set again when the symbol
    // changes.
    m_edPrice.SetIncAmt(global->CalcPriceForSymbol(symbol, s.PriceInc));
    m_edPrice.SetIncAmtLR(global->CalcPriceForSymbol(symbol, s.PriceIncLR));
    m_edPrice.SetShiftIncAmt(global->CalcPriceForSymbol(symbol, s.PriceIncShift));
    m_edPrice.SetShiftIncAmtLR(global->CalcPriceForSymbol(symbol, s.PriceIncLRShift));
}

void CMiniOeView::SetQtySteps(const CString& symbol)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const int lot = global->GetSymbolLotSizeAlt(symbol);
    // A lot size of 50 gives a minimum and a step of 50; with no lot size the minimum comes from
    // the settings and the step is 100.
    m_edQty.SetMinAmt(lot > 0 ? lot : global->Settings.QtyInc);
    m_edQty.SetIncAmt(lot > 0 ? lot : 100);
}

void CMiniOeView::ClearForm(bool priceToo)
{
    // The account field stands in for the whole form: if it has no window, none of the fields are
    // touched.
    if (m_edAccount.GetSafeHwnd() == nullptr)
        return;
    m_edAccount.SetWindowText(CString());
    m_edDest.SetWindowText(CString());
    m_edSide.SetWindowText(LoadResString(3752));
    m_edQty.SetWindowText(_T("0"));
    // A price the user typed survives the reset unless the caller asks otherwise or default prices
    // are on.
    if (priceToo || m_bPriceDef)
        m_edPrice.SetWindowText(_T("0"));
    UpdateSideColours();
}

void CMiniOeView::ClearQuote()
{
    for (CStatic* field : {&m_stBidPrice, &m_stBidSize, &m_stAskSize, &m_stAskPrice})
        if (field->GetSafeHwnd() != nullptr) {
            field->SetWindowText(_T("0"));
            // The remembered text is reset together with the field so that the two stay in step.
            ShownQuoteText(*field) = _T("0");
        }
}

namespace {
void RepaintNow(CWnd& field)
{
    if (field.GetSafeHwnd() == nullptr)
        return;
    // The background is not erased, and UpdateWindow paints at once instead of waiting for the
    // message queue.
    field.Invalidate(FALSE);
    field.UpdateWindow();
}
} // namespace

void CMiniOeView::RedrawBidPrice() { RepaintNow(m_stBidPrice); }
void CMiniOeView::RedrawAskPrice() { RepaintNow(m_stAskPrice); }
void CMiniOeView::RedrawBidSize() { RepaintNow(m_stBidSize); }
void CMiniOeView::RedrawAskSize() { RepaintNow(m_stAskSize); }
