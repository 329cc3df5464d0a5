// "Validate Orders" and "Send Order": the form made into one group order,
// its sub-accounts checked one by one in the check-only mode of the
// pre-trade check, and the group sent once through the common send path.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/orders/SpreadIds.h"
#include "FrontEnd/Manager/trading/orders/SpreadSubmit.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cwchar>
#include <memory>

namespace {

constexpr int GroupOrderFlag = 0x400000; // OrderFlags2: an order of a group
constexpr int SpreadFlag = 0x08;         // OrderFlags2: a spread
constexpr int LegCheckFlag = 0x10;       // OrderFlags2: a leg checked, never sent
// The first right opens every strategy; the second, on its own, opens only the commands that
// IsCoveredCallCommand accepts. BuildOrder tests both.
constexpr unsigned ComplexOptionsRight = 0x8000;   // Features3
constexpr unsigned CoveredCallsOnlyRight = 0x10000; // Features3
constexpr const char* Tracking = "VOP";

bool IsCoveredCallCommand(int command)
{
    return IsCoveredCallStrategy(command);
}

} // namespace

// GuiCodes.h, whose price-type name clashes with the protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

// ------------------------------------------------------------ the form

bool CVopGroupOrderView::CheckForm()
{
    // The checks run in a fixed order and stop at the first failure, so the user sees one warning
    // at a time with the focus on the field concerned. Nothing in the form is changed; the trimmed
    // texts are local copies.
    CGlobal* global = Global();
    if (global == nullptr)
        return false;
    const CString side = SideText(), symbol = SymbolText(), price = PriceText();
    CString tif = Text(IDC_GO_TIF), account = Text(IDC_GO_ACCOUNT), dest = Text(IDC_GO_DEST);
    tif.Trim();
    account.Trim();
    dest.Trim();
    const CString type = Text(IDC_GO_PRICE_TYPE);
    const double stop = StringToDouble(Text(IDC_GO_STOP_PRICE));
    const bool multi = MultiLeg();
    // Always returns false, so that a check can warn, move the focus and leave in a single
    // statement. The focus moves after the warning has been closed, and only to a control that has
    // a window.
    const auto fail = [&](const CString& text, CWnd* focus) {
        Warn(text);
        if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
            focus->SetFocus();
        return false;
    };
    if (side.IsEmpty())
        return fail(LoadResString(2892), &m_Side);
    if (symbol.IsEmpty())
        return fail(LoadResString(2664), &m_Symbol);
    // GTD is accepted only when the chosen destination resolves to this one market; with any other
    // destination the time in force field gets the focus.
    if (tif == _T("GTD") && global->GetRealDestination(dest, _T('E')) != _T("BVMF"))
        return fail(LoadResString(5753), &m_Tif);
    // A single order needs a price that passes the first form of the check, or the second form
    // when a stop price other than 0 is given. The price of a spread is not tested here.
    if (!multi && !IsValidPrice(price, false) && (stop == 0 || !IsValidPrice(price, true)))
        return fail(LoadResString(2903), &m_Price);
    if (account.IsEmpty())
        return fail(LoadResString(2904), &m_Account);
    if (global->Cache.FindAccount(account) == nullptr)
        return fail(LoadResString(2895), &m_Account);
    if (dest.IsEmpty())
        return fail(LoadResString(2896), &m_Dest);
    if (tif.IsEmpty())
        return fail(LoadResString(2905), &m_Tif);
    if (!multi && (type == _T("STP LMT") || type == _T("S-STP LMT")) && stop <= 0)
        return fail(LoadResString(2696), &m_StopPrice);
    if (!multi && Text(IDC_GO_OPEN_CLOSE).IsEmpty())
        return fail(_T("Please select an Open/Close value."), &m_OpenClose);
    // The name is asked for only once there are two legs. With fewer, the next check warns about
    // the legs instead, so the user is not sent to the name first.
    if (multi && LegRows() >= 2 && Text(IDC_GO_SPREAD_NAME).Trim().IsEmpty())
        return fail(_T("Please enter a spread name."), &m_SpreadName);
    if (multi && LegRows() < 2)
        return fail(_T("Please enter two or more legs for multi-leg orders."), GetDlgItem(IDC_GO_ADD_OPTION));
    return true;
}

// Goes through the legs from row 1 and stops at the first empty or invalid cell, which gets the
// grid's focus. Equity legs need only side, open/close, ratio and symbol, so they skip the three
// option columns.
bool CVopGroupOrderView::CheckLegs()
{
    for (int row = 1; row <= LegRows(); ++row) {
        const auto missing = [&](int column, LPCTSTR text) {
            Warn(text);
            m_Legs.SetSelectedRange(-1, -1, -1, -1, FALSE);
            m_Legs.SetFocusCell(row, column);
            m_Legs.Invalidate();
            return false;
        };
        if (m_Legs.GetItemText(row, LegSide).IsEmpty())
            return missing(LegSide, _T("Missing spread side."));
        if (m_Legs.GetItemText(row, LegOc).IsEmpty())
            return missing(LegOc, _T("Missing spread opoen/close."));
        // wcstol gives 0 for an empty or non-numeric cell, so this one comparison catches missing
        // text as well as zero and negative ratios.
        if (std::wcstol(m_Legs.GetItemText(row, LegRatio).GetString(), nullptr, 10) < 1)
            return missing(LegRatio, _T("Invalid spread ratio."));
        if (m_Legs.GetItemText(row, LegSymbol).IsEmpty())
            return missing(LegSymbol, _T("Missing spread symbol."));
        if (IsEquityLeg(row))
            continue;
        if (m_Legs.GetItemText(row, LegExpiration).IsEmpty())
            return missing(LegExpiration, _T("Missing spread expiration."));
        if (m_Legs.GetItemText(row, LegStrike).IsEmpty())
            return missing(LegStrike, _T("Missing spread strike."));
        if (m_Legs.GetItemText(row, LegCp).IsEmpty())
            return missing(LegCp, _T("Missing spread call/put."));
    }
    return true;
}

// Fills everything the form itself decides, for validating as well as for sending. The caller sets
// the group and spread flags beforehand and the quantity afterwards, from the sub-account rows.
// False means that the order must not be used, since it may be half filled. The call can also
// change the form, when the user agrees to switch the strategy to Custom.
bool CVopGroupOrderView::BuildOrder(COrderMsg& order)
{
    CGlobal* global = Global();
    if (global == nullptr || !CheckForm())
        return false;
    const CString symbol = SymbolText(), side = SideText();
    CString account = Text(IDC_GO_ACCOUNT), dest = Text(IDC_GO_DEST), tif = Text(IDC_GO_TIF);
    account.Trim();
    dest.Trim();
    tif.Trim();
    // May be null when the symbol has no cached quote, so each later use tests it and falls back
    // to another source or to 0.
    const CQuoteInfo* quote = global->Cache.FindQuoteInfo(symbol);
    order.AddReason(MsgReasons::Create);
    // Manager always runs as a manager station.
    order.Source = 'M';
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(side));
    order.Acct = CStringA(account);
    order.Dest = CStringA(dest);
    order.Tif = TifStringToCode(CStringA(tif).GetString());
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.Currency = quote != nullptr && !quote->Currency.IsEmpty() ? quote->Currency
                                                                     : CStringA(global->GetRecordCurrency(dest, 'E', nullptr));
    order.User = CStringA(Text(IDC_GO_NEWSLETTER));
    const char cover = global->Settings.OoeCovered == LoadResString(4604) ? 'C' : 'U';
    const CString price = PriceText();
    const CString type = Text(IDC_GO_PRICE_TYPE);
    const double stop = StringToDouble(Text(IDC_GO_STOP_PRICE));
    if (MultiLeg()) {
        if (!CheckLegs())
            return false;
        // Has to come before the entitlement test and the reading of the spread name, since a
        // "yes" replaces both the strategy command and the name. The rights are then tested
        // against the Custom command, not the one first chosen. Any answer but "yes" gives up the
        // order and leaves the form as it was.
        if (!LegsMatchStrategy()) {
            if (Warn(_T("The legs do not match the spread type selected.\n\nWould you like to change the spread type to ")
                     _T("CUSTOM and continue order?"),
                     MB_ICONWARNING | MB_YESNO, LoadResString(3010))
                != IDYES)
                return false;
            SelectExact(IDC_GO_STRATEGY, _T("Custom"));
            SetText(IDC_GO_SPREAD_NAME, _T("CUSTOM"));
            StrategyCommand = side.Find(_T("BUY")) >= 0 ? 40936 : 40937;
        }
        const unsigned features3 = global->StationCfg.Features3;
        if ((features3 & ComplexOptionsRight) == 0
            && !((features3 & CoveredCallsOnlyRight) != 0 && IsCoveredCallCommand(StrategyCommand))) {
            Warn((features3 & CoveredCallsOnlyRight) != 0 ? _T("Trader entitled for Covered Calls only.")
                                                          : _T("Trader not entitled for complex options."),
                 MB_ICONWARNING | MB_OK, LoadResString(3010));
            return false;
        }
        CString name = Text(IDC_GO_SPREAD_NAME);
        name.Trim();
        // For a spread the symbol field goes into Underlying and Sym carries the spread's name,
        // while the contracts themselves are in the leg list.
        order.Sym = CStringA(name);
        order.Underlying = CStringA(symbol);
        order.Instrument = 'O';
        order.CoverUncover = cover;
        order.SpreadId = CStringA(BuildSpreadCode());
        // Each buffer holds 64 characters and the format reads at most 63, which leaves room for
        // the terminator. The blanks around the slashes are needed, because %ls reads up to white
        // space: "1.20 / 1.25 / 1.30" gives bid 1.20, last 1.25 and ask 1.30. If fewer than three
        // parts are read, the order's prices are left alone.
        wchar_t bid[64] = {}, last[64] = {}, ask[64] = {};
        // The three prices as UpdateSpreadPrice shows them (FormatFixed).
        if (std::swscanf(Text(IDC_GO_SPREAD_PRICE).GetString(), L"%63ls / %63ls / %63ls", bid, last, ask) == 3) {
            order.BidPrice = ShownPrice(bid);
            order.LastPrice = ShownPrice(last);
            order.AskPrice = ShownPrice(ask);
        }
        if (!price.IsEmpty()) {
            // The typed text may be resolved against the bid, ask and last price, so these must
            // already be in the order. An empty price field skips this step, and CheckForm lets it
            // through for a spread.
            const CString resolved = ResolveSpreadPriceText(price, order.BidPrice, order.AskPrice, order.LastPrice,
                                                            LoadResString(2836), LoadResString(2837),
                                                            LoadResString(2834), order.LastPrice);
            SetOrderPriceFromText(*global, order, resolved, type, stop, nullptr);
        }
        for (int row = 1; row <= LegRows(); ++row) {
            const CQuoteInfo* q = LegQuote(row);
            if (q == nullptr)
                continue;
            // The leg is held by the unique_ptr while it is filled, so it is freed if a step
            // throws; release() gives up that ownership as the leg goes into the list.
            auto leg = std::make_unique<COrderLegItem>();
            leg->AddReason(MsgReasons::ComplexOptionLeg);
            leg->LegInstrument = IsEquityLeg(row) ? 'E' : 'O';
            leg->LegSym = q->Sym;
            leg->LegMaturity = qel::quote::ExpireDate(*q);
            leg->LegStrikePrice = qel::quote::StrikePrice(*q);
            leg->LegPutCall = qel::quote::PutCall(*q);
            leg->LastPrice = q->LastPrice;
            leg->BidPrice = q->BidPrice;
            leg->AskPrice = q->AskPrice;
            // At least 1 here, since CheckLegs has already turned away smaller ratios.
            leg->LegRatioQty = static_cast<int>(std::wcstol(m_Legs.GetItemText(row, LegRatio).GetString(), nullptr, 10));
            leg->LegSide = static_cast<char>(QelGuiOrderSideStringToCode(FirstSideWord(m_Legs.GetItemText(row, LegSide))));
            leg->LegOpenClose = m_Legs.GetItemText(row, LegOc).Find(_T("CLOSE")) >= 0 ? 'C' : 'O';
            order.LegList.Add(leg.release());
        }
        return true;
    }
    // Only the part before the first dot goes into the order: "ABC.X" is sent as "ABC".
    // CheckMasterPositions cuts the symbol the same way before it looks up positions.
    CString sym = symbol;
    if (const int dot = sym.Find(_T('.')); dot >= 0)
        sym = sym.Left(dot);
    order.Sym = CStringA(sym);
    const CString openClose = Text(IDC_GO_OPEN_CLOSE);
    // The code is the first letter of the chosen text, so the texts in this list must keep
    // starting with the letter the order needs.
    order.OpenClose = openClose.IsEmpty() ? 0 : static_cast<char>(openClose[0]);
    order.Instrument = quote != nullptr ? quote->Instrument : 0;
    if (!price.IsEmpty())
        SetOrderPriceFromText(*global, order, price, type, stop, quote);
    // The trailing defaults are applied only when three conditions meet: the order does not carry
    // the 0x20000 flag, the user's setting is on and the station has the feature. The test follows
    // the price step, so it sees the order's flags as that step left them.
    if ((order.OrderFlags & 0x20000) == 0 && global->Settings.AutoTstp && (global->StationCfg.Features & 0x10000) != 0) {
        order.TrailAmt = global->Settings.TrailAmt;
        order.TrailInc = global->Settings.TrailInc;
        order.OrderFlags |= 0x40000;
    }
    // The contract's details come from the quote, not from the form, so an option order gets them
    // only when its symbol has a cached quote.
    if (order.Instrument == 'O' && quote != nullptr) {
        order.Underlying = qel::quote::Underlying(*quote);
        order.Maturity = qel::quote::ExpireDate(*quote);
        order.StrikePrice = qel::quote::StrikePrice(*quote);
        order.PutCall = qel::quote::PutCall(*quote);
        order.CoverUncover = cover;
    }
    return true;
}

// Looks only for rows without an account name. Validating passes true, as it works on every row;
// sending passes false, so an unfinished row that is not checked does not hold up the others. The
// first empty row is scrolled into view and gets the focus.
bool CVopGroupOrderView::CheckSubAccounts(bool allRows)
{
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row) {
        if (!allRows && !IsRowChecked(row))
            continue;
        if (!m_Accounts.GetItemText(row, AcctName).IsEmpty())
            continue;
        Warn(_T("Missing account."));
        m_Accounts.EnsureVisible(row, AcctName);
        m_Accounts.SetFocusCell(row, AcctName);
        m_Accounts.Invalidate();
        return false;
    }
    return true;
}

// Leaves in MasterFailures the master accounts whose position contradicts the order. Must run
// before ValidateRow, which looks up each row's master there.
void CVopGroupOrderView::CheckMasterPositions(const CQuoteInfo* quote)
{
    MasterFailures.clear();
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    // Starts by taking every master as failing; the loop below removes those that pass.
    // Sub-accounts sharing a master lead to one entry and so to one position test. Rows whose
    // account is unknown or has no master add nothing.
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row)
        if (const CAcctItem* account = global->Cache.FindAccount(m_Accounts.GetItemText(row, AcctName)))
            if (!account->BoAcct.IsEmpty())
                MasterFailures.insert(CString(account->BoAcct));
    CString symbol = SymbolText();
    if (const int dot = symbol.Find(_T('.')); dot >= 0)
        symbol = symbol.Left(dot);
    for (auto at = MasterFailures.begin(); at != MasterFailures.end();) {
        const CStringA master(*at);
        bool consistent = true;
        if (MultiLeg()) {
            // Every leg must agree with the master's position, and the loop ends at the first that
            // does not. A master flat in all contracts passes with opening legs, but a single
            // closing leg keeps it in the set.
            for (int row = 1; row <= LegRows() && consistent; ++row) {
                const bool buy = m_Legs.GetItemText(row, LegSide).Find(_T("BUY")) >= 0;
                const bool open = m_Legs.GetItemText(row, LegOc).Find(_T("OPEN")) >= 0;
                const int position = global->Cache.SumBoAcctPositionQty(CStringA(m_Legs.GetItemText(row, LegSymbol)),
                                                                        master, IsEquityLeg(row) ? 'E' : 'O');
                consistent = IsPositionConsistent(buy, open, position);
            }
        } else {
            const bool buy = SideText().Find(_T("BUY")) >= 0;
            const bool open = Text(IDC_GO_OPEN_CLOSE).Find(_T("OPEN")) >= 0;
            const int position = global->Cache.SumBoAcctPositionQty(CStringA(symbol), master,
                                                                    quote != nullptr ? quote->Instrument : 'E');
            consistent = IsPositionConsistent(buy, open, position);
        }
        // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
        at = consistent ? MasterFailures.erase(at) : std::next(at);
    }
}

// ------------------------------------------------------------ validating

CString CVopGroupOrderView::ValidateRow(COrderMsg& order, int row, const CQuoteInfo* quote)
{
    // One order object serves all rows: quantity and account are overwritten for each, while the
    // price, legs and other fields come from the single BuildOrder call. The result is the cleaned
    // text for the violations column, empty when nothing was found.
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    COrderCheckState& state = global->Cache.OrderCheckState;
    order.Qty = QtyTextValue(m_Accounts.GetItemText(row, AcctQty));
    const CString account = m_Accounts.GetItemText(row, AcctName);
    order.Acct = CStringA(account);
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(SideText()));
    CString text;
    // Switches the shared check state to check-only for the calls below. It lives in the cache,
    // not in this view, so it has to be cleared again before this method returns.
    state.CheckOnly = true;
    ShowOrderMarginCalculation(*global, state, order, StrategyCommand, FirstLegPut);
    if (MultiLeg()) {
        for (int i = 0; i < order.LegList.GetCount(); ++i) {
            const COrderLegItem* leg = order.LegList.At(i);
            // Entries marked VopChild are sub-account shares, not contracts, so they are not
            // checked as legs.
            if (leg->IsReason(MsgReasons::VopChild))
                continue;
            COrderMsg legOrder;
            global->BuildLegOrder(&legOrder, leg, &order);
            legOrder.OpenClose = leg->LegOpenClose;
            legOrder.OrderFlags2 |= LegCheckFlag;
            global->Services.CheckOrderBeforeSend(&legOrder, m_frame, nullptr, false);
            // Reasons is collected after each check, so the text gathers the findings of every leg
            // and then of the spread as a whole. Repeats between legs are expected;
            // CleanViolations drops them.
            text += state.Reasons;
        }
        global->Services.CheckOrderBeforeSend(&order, m_frame, nullptr, false);
        text += state.Reasons;
    } else {
        const CString openClose = Text(IDC_GO_OPEN_CLOSE);
        order.OpenClose = openClose.IsEmpty() ? 0 : static_cast<char>(openClose[0]);
        global->Services.CheckOrderBeforeSend(&order, m_frame, quote, false);
        text += state.Reasons;
    }
    // If this stayed set, a later OnSendOrder would go through the same check state still in
    // check-only mode.
    state.CheckOnly = false;
    // A master is present in the set only if it failed, and an empty master name is never put in,
    // so accounts without a master cannot match.
    if (const CAcctItem* record = global->Cache.FindAccount(account);
        record != nullptr && MasterFailures.count(CString(record->BoAcct)) != 0)
        text = _T("Master position check, ") + text;
    // Put in front last, so it leads the text: a row with both findings starts "Manual uncheck,
    // Master position check, ". The ", " at the end of each prefix is what CleanViolations splits
    // on.
    if (ManualUnchecks.count(row) != 0)
        text = _T("Manual uncheck, ") + text;
    return CleanViolations(text);
}

// The check marks are rewritten from the result: a row without violations becomes checked and any
// other is unchecked, whatever its state before. Every row is validated, not just the checked
// ones, so a corrected row can be selected again.
void CVopGroupOrderView::OnValidateOrders()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    COrderMsg order;
    order.OrderFlags2 |= GroupOrderFlag | (MultiLeg() ? SpreadFlag : 0);
    if (!BuildOrder(order) || !CheckSubAccounts(true))
        return;
    const CQuoteInfo* quote = global->Cache.FindQuoteInfo(SymbolText());
    CheckMasterPositions(quote);
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row) {
        const CString violations = ValidateRow(order, row, quote);
        m_Accounts.SetItemText(row, AcctViolations, violations);
        // Tests for an empty text, not a visible one, so the single blank left by a hidden
        // "Invalid qty" also unchecks the row.
        SetRowChecked(row, violations.IsEmpty());
    }
    m_Accounts.Invalidate();
    UpdateTotalQty();
}

// ------------------------------------------------------------ sending

void CVopGroupOrderView::OnSendOrder()
{
    // Builds the order afresh from the form and adds one child per checked row. Validation is not
    // run again here: the selection is taken from the check marks as they stand, including those
    // the user has changed since.
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    COrderMsg order;
    order.OrderFlags2 |= GroupOrderFlag | (MultiLeg() ? SpreadFlag : 0);
    if (!BuildOrder(order) || !CheckSubAccounts(false))
        return;
    const CString account(order.Acct);
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row) {
        if (!IsRowChecked(row))
            continue;
        // Checked rows with a quantity of 0 or less are passed over without a warning; only when
        // no row is left does the test below the loop stop the order.
        const int qty = QtyTextValue(m_Accounts.GetItemText(row, AcctQty));
        if (qty <= 0)
            continue;
        auto leg = std::make_unique<COrderLegItem>();
        // The reason tells these shares apart from a spread's contract legs, which are in the same
        // list. LegRatioQty here holds the sub-account's full quantity, not a ratio.
        leg->AddReason(MsgReasons::VopChild);
        leg->LegAcct = CStringA(m_Accounts.GetItemText(row, AcctName));
        leg->LegRatioQty = qty;
        if (MultiLeg())
            leg->SpreadId = order.SpreadId;
        order.LegList.Add(leg.release());
        // The group order carries the sum of its children: rows of 300 and 200 make one order of
        // 500.
        order.Qty += qty;
    }
    if (order.Qty <= 0) {
        Warn(_T("Please select one or more sub-accounts."));
        return;
    }
    order.Acct = CStringA(account);
    if (MultiLeg()) {
        // A spread leaves through its own submit path, so the margin, confirmation and tracking
        // steps below apply to single orders only.
        SubmitSpreadOrder(*global, m_frame, order, StrategyCommand, FirstLegPut, 100, Tracking,
                          SpreadCost::LegMarginsSum);
        return;
    }
    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, StrategyCommand, FirstLegPut);
    // The question is asked only when the setting is on, and any answer but "yes" ends here with
    // nothing sent and the form unchanged.
    if (global->Settings.OrderConfirm && global->ShowOrderConfirmation(&order, m_frame, CString(), 0, true) != IDYES)
        return;
    order.Tracking = Tracking;
    // The last argument is true here and false in ValidateRow, where the same call is used only to
    // collect the reasons.
    global->Services.CheckOrderBeforeSend(&order, m_frame, global->Cache.FindQuoteInfo(CString(order.Sym)), true);
}
