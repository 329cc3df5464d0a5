/*
 * Takes an order through a fixed sequence of checks on rights, quote, prices, quantity and
 * account, then passes it to LocateAndSendOrder. CheckOrder builds one OrderCheckRun per call, and
 * Run starts with Prepare, which settles the symbol, defaults, account and quote that the rest
 * reads. Creates and replaces then pass CheckRows, which ends in ChecksNeedingRights and
 * CheckTimeInForce, and after that the risk and limit checks; other reasons go straight to the
 * send step. The order is rewritten in place on the way, so the sequence matters: later checks see
 * the values that earlier ones left.
 */
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/orders/PriceRounding.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/PriceChecks.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/Resource.h"

#include <cmath>

QEL_USE_RESOURCES(OrderCheck);

namespace {
constexpr int WarningIcon = 199;

// Station rights of the checks.
constexpr unsigned GtcGtxRight = 0x20;              // Features
constexpr unsigned ServerStopRight = 0x100;         // Features
constexpr unsigned TrailingStopRight = 0x10000;     // Features
constexpr unsigned BuyToCoverRight = 0x80000;       // Features
// This bit and QuoteRequiredRight switch a check on when they are set, while the other rights in
// this list let an order through when they are set.
constexpr unsigned MarketNeedsLastRight = 0x2000;   // Features2
constexpr unsigned QuoteRequiredRight = 0x200000;   // Features2
constexpr unsigned CloRight = 0x40000;              // Features3
constexpr unsigned OpgRight = 0x20000000;           // Features4
constexpr unsigned OrderChangeRight = 0x40000000;   // Features4
constexpr unsigned StopRight = 0x80;                // Features5
constexpr unsigned BuyMinusSellPlusRight = 0x100000; // Features5

// Order flags.
constexpr int NowOrder = 0x1;          // OrderFlags
constexpr int ServerStop = 0x4;        // OrderFlags
constexpr int ChxPlus = 0x80;          // OrderFlags
constexpr int EnteredAsBuyCvr = 0x10000; // OrderFlags
constexpr int TrailingStop = 0x20000;  // OrderFlags
// Leaves out rows 3 and 4 and the value calculation of row 9; the price warning, tick and board
// lot rows still run for such an order.
constexpr int SkipsQuoteChecks = 0x8;  // OrderFlags2
constexpr int NoRecalc = 0x10;         // OrderFlags2

bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

// Both converts the narrow message text to CString and trims it, so callers cast back when they
// store the result in the order.
CString Trimmed(const CStringA& text)
{
    CString value(text);
    value.Trim();
    return value;
}

// One run of the check: its order, its owners and its mode.
class OrderCheckRun {
public:
    OrderCheckRun(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                  bool send, const CQuoteInfo* quote, COrderCheckOutcome& outcome)
        : g(global), s(state), o(order), m_socket(socket), m_window(window), m_send(send), m_quote(quote),
          m_outcome(outcome)
    {
    }

    CString Run();

private:
    // A failed check: in the check-only mode its fragment and true (go
    // on); otherwise the refusal box and false.
    bool Refuse(const CString& text, const CString& caption, LPCTSTR fragment)
    {
        // True means "carry on", not "passed". Callers write `!Refuse(...)` to leave, so in the
        // check-only mode one run can collect several fragments.
        if (s.CheckOnly) {
            s.Reasons += fragment;
            return true;
        }
        m_outcome.Refused = true;
        m_outcome.Refusal = text;
        g.ShowAlertBox(m_socket, m_window, caption, text, FormatOrderAlertText(g, o), WarningIcon);
        return false;
    }
    bool Refuse(UINT id, const CString& caption, LPCTSTR fragment) { return Refuse(LoadResString(id), caption, fragment); }
    // A check that ends the order in both modes.
    void Stop(UINT id, LPCTSTR fragment)
    {
        // The caller returns false after Stop whatever the mode, so Refused is set here as well.
        // CheckOrder later replaces this refusal text with the whole list in Reasons, which
        // includes this fragment.
        if (s.CheckOnly) {
            s.Reasons += fragment;
            m_outcome.Refused = true;
            m_outcome.Refusal = LoadResString(id);
            return;
        }
        Refuse(id, g.ProductTitle, fragment);
    }
    // A check that showed its own boxes (or asked): in the check-only mode
    // its fragment and go on; otherwise the order ends.
    bool Failed(LPCTSTR fragment, const CString& refusal)
    {
        return RecordFailedCheck(s, m_outcome, fragment, refusal);
    }
    bool HasRight(unsigned word, unsigned bit) const { return (word & bit) != 0; }

    void Prepare();
    bool CheckRows();
    bool CheckTimeInForce();
    bool ChecksNeedingRights();
    const CStationCfg& Station() const { return g.StationCfg; }

    CGlobal& g;
    COrderCheckState& s;
    COrderMsg& o;
    CDataSocket* m_socket;
    CWnd* m_window;
    bool m_send;
    bool m_priced = false; // row 9 found the order's price (or it skips the quote)
    // Still null after Prepare when the cache has no record for the symbol; each row that reads
    // the quote has to allow for that.
    const CQuoteInfo* m_quote;
    COrderCheckOutcome& m_outcome;
    // Null until Prepare finds the account. Run dereferences it only after CheckRows has passed,
    // which needs an account; the send step can receive null for an order that is neither a create
    // nor a replace.
    CAcctItem* m_account = nullptr;
};

void OrderCheckRun::Prepare()
{
    s.Reasons.Empty();
    // Must come before the lookups below, because the account map and the quote key use the
    // trimmed account and symbol and the detected instrument.
    NormalizeOrderSymbol(g, o);
    // Tif '3' gives 180 seconds and '5' gives 300; any other value resets the field to 0.
    o.TifSeconds = o.Tif == '3' ? 180 : o.Tif == '5' ? 300 : 0;
    o.OriginPid = CStringA(g.EffectiveTraderId());
    // Replies find their placer by its proved thread id or its window's
    // token, never by a window's address, which a closed window may leave
    // to another.
    if (m_socket != nullptr)
        o.SourceThreadId = static_cast<int>(m_socket->ThreadId);
    else if (m_window != nullptr)
        o.SourceThreadId = g.OrderWindowId(m_window);
    if (o.Source == 0)
        o.Source = 'M';
    if (o.IsReason(MsgReasons::Create)) {
        // Attributes armed for another window's order wait for that order.
        COrderCheckState aside;
        // `aside` is newly built, so the first swap hides the other window's attributes while the
        // defaults are applied, and the second puts them back. Without the second swap they would
        // be lost with the local object.
        const bool foreign = s.AttributesPending && !s.AttributesFor(g.OrderWindowId(m_window));
        if (foreign)
            s.SwapAttributes(aside);
        ApplyDestinationDefaults(g, s, o);
        if (foreign)
            s.SwapAttributes(aside);
        // The per-symbol quantity and its notice to the satellites only for
        // an order that goes.
        if (m_send && g.Settings.QtyPerSym)
            g.Cache.NoteOrderQtyForSymbol(o);
    }
    g.Cache.m_mapAccounts.Lookup(CString(o.Acct), m_account);
    // Only when the caller passed no quote; the key needs both the symbol and the instrument.
    if (m_quote == nullptr)
        m_quote = g.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(o.Sym, o.Instrument));
}

// Besides checking, this turns two entry codes into the values that go on: 'C' becomes 'D' with
// the ChxPlus flag, and 'N' becomes 'I' with the NowOrder flag and a '1' in ExecInst.
bool OrderCheckRun::CheckTimeInForce()
{
    switch (o.Tif) {
    case 0:
    case '?':
        return Refuse(7418, g.ProductTitle, _T("Invalid Tif, "));
    case 'C':
        o.OrderFlags |= ChxPlus;
        o.Tif = 'D';
        return true;
    case 'G':
    case 'X':
        return HasRight(Station().Features, GtcGtxRight) || Refuse(3263, g.ProductTitle, _T("GTC/GTX disabled, "));
    case 'N':
        o.OrderFlags |= NowOrder;
        o.Tif = 'I';
        // The search keeps a second '1' from being added when the order is checked again. The trim
        // is for an empty ExecInst, where " 1" has to become "1".
        if (o.ExecInst.Find('1') < 0) {
            o.ExecInst += " 1";
            o.ExecInst.Trim();
        }
        return true;
    case 'O':
        return HasRight(Station().Features4, OpgRight) ||
               Refuse(_T("Trader Not Enabled For OPG Orders"), g.ProductTitle, _T("OPG disabled, "));
    default:
        // A replace to one of the remaining values drops the marks that an earlier 'N' left: "G 1"
        // becomes "G" and NowOrder is cleared. A new order keeps its ExecInst as entered.
        if (o.IsReason(MsgReasons::Replace)) {
            o.ExecInst.Remove('1');
            o.ExecInst.Trim();
            o.OrderFlags &= ~NowOrder;
        }
        return true;
    }
}

// Rows 10 to 21 and the time in force: the trader's rights and the order's
// own fields.
bool OrderCheckRun::ChecksNeedingRights()
{
    const CString& title = g.ProductTitle;
    if (o.Instrument == 'F' && !g.GetStationPermission2() && !Refuse(3260, title, _T("Futures disabled, ")))
        return false;
    if (o.Instrument == 'O' && !g.GetStationPermission1() && !Refuse(3261, title, _T("Options disabled, ")))
        return false;
    // Ends the run in the check-only mode too, since Run reads the account's flags and status
    // through this pointer.
    if (m_account == nullptr) {
        Stop(3154, _T("Invalid account, "));
        return false;
    }
    // A one-character symbol must be a capital letter: "F" passes and "7" is stopped. A lone "f"
    // was already upper-cased by NormalizeOrderSymbol.
    if (o.Sym.IsEmpty() || (o.Sym.GetLength() == 1 && !(o.Sym[0] >= 'A' && o.Sym[0] <= 'Z'))) {
        Stop(5741, _T("Invalid symbol, "));
        return false;
    }
    if (o.Side == 'C') {
        if (!HasRight(Station().Features, BuyToCoverRight) && !Refuse(3262, title, _T("Buy to cover disabled, ")))
            return false;
        // The right is tested first, because after this line the side no longer shows a buy to
        // cover; only the EnteredAsBuyCvr flag does. The closing and limit checks in Run therefore
        // see 'B'.
        o.Side = 'B';
        o.OrderFlags |= EnteredAsBuyCvr;
    }
    if ((o.Side == 'M' || o.Side == 'P') && !HasRight(Station().Features5, BuyMinusSellPlusRight) &&
        !Refuse(_T("Trader Not Enabled For BUY-/SELL+"), title, _T("Buy+/Sell- disabled, ")))
        return false;
    if (o.Qty < 1 && !Refuse(_T("Invalid Quantity"), title, _T("Invalid qty, ")))
        return false;
    if ((o.OrderFlags & ServerStop) != 0 && !HasRight(Station().Features, ServerStopRight) &&
        !Refuse(5701, title, _T("Server stop disabled, ")))
        return false;
    if ((o.OrderFlags & TrailingStop) != 0 && !HasRight(Station().Features, TrailingStopRight) &&
        !Refuse(5702, title, _T("Trailing stop disabled, ")))
        return false;
    // The price type is compared against three separate rights below: close orders, stop orders
    // and FUNARI.
    const int type = o.PriceType;
    if ((type == PriceTypes::MktClo || type == PriceTypes::LmtClo || type == PriceTypes::Clo) &&
        !HasRight(Station().Features3, CloRight) && !Refuse(7441, title, _T("CLO disabled, ")))
        return false;
    // A stop that carries the ServerStop flag is left out here because its own right was tested
    // above.
    if ((type == PriceTypes::LmtStp || type == PriceTypes::LmtStpLmt) && !HasRight(Station().Features5, StopRight) &&
        (o.OrderFlags & ServerStop) == 0 &&
        !Refuse(_T("Trader Not Enabled For STP Orders"), title, _T("STP disabled, ")))
        return false;
    if (type == PriceTypes::Funari && !g.IsJapanSymbol(CString(o.Sym)) &&
        !Refuse(7465, title, _T("FUNARI Japenese only, ")))
        return false;
    // Last of the rows, as it rewrites Tif, ExecInst and the flags.
    return CheckTimeInForce();
}

bool OrderCheckRun::CheckRows()
{
    const bool options = o.Instrument == 'O';
    // Row 1: the soft share limit.
    const int softLimit = options ? g.Settings.SoftLmtOpt : g.Settings.SoftLmt;
    // A limit of 0 or less turns the question off. Comparing with OldQty spares a replace that
    // does not raise the quantity: with a limit of 500, going from 1000 to 800 asks nothing, while
    // 800 with an OldQty of 0 does ask.
    if (softLimit > 0 && o.Qty > softLimit && o.Qty > o.OldQty) {
        CString question;
        // In the check-only mode the box answers Cancel unseen, which is not IDYES, so the soft
        // limit is listed as a failed check.
        question.Format(LoadResString(2918).GetString(), softLimit);
        // A client's order asks over the main window, as its refusals show.
        if (ShowAppMessageBox(g.GetMessageOwner(m_socket, m_window), question, LoadResString(2919),
                              MB_YESNO | MB_ICONQUESTION) != IDYES &&
            !Failed(_T("Soft share limit, "), question))
            return false;
    }
    // Row 2: the currency of the destination, else of the quote.
    if (o.Currency.IsEmpty()) {
        // A currency already on the order is kept. If neither the destination nor the quote gives
        // one, the field stays empty and the order goes on.
        CString currency = g.GetRecordCurrency(CString(o.Dest), static_cast<TCHAR>(o.Instrument), nullptr);
        if (currency.IsEmpty() && m_quote != nullptr)
            currency = CString(m_quote->Currency);
        o.Currency = CStringA(currency);
    }
    const bool skipsQuote = (o.OrderFlags2 & SkipsQuoteChecks) != 0;
    // True only when neither price is positive, so a stop order with just a stop price is not
    // treated as a market order in rows 3 and 4.
    const bool unpriced = o.LmtPrice <= 0 && o.StpPrice <= 0;
    // Rows 3 and 4: market orders and the quote.
    if (HasRight(Station().Features2, MarketNeedsLastRight) && !skipsQuote && unpriced &&
        (m_quote == nullptr || (m_quote->LastPrice <= 0 && m_quote->ClosePrice <= 0)) &&
        !Refuse(7395, LoadResString(7394), _T("No last/close (MKT), ")))
        return false;
    // With both rights set and no quote, row 3 refuses first in the normal mode, while the
    // check-only mode lists both fragments.
    if (HasRight(Station().Features2, QuoteRequiredRight) && !skipsQuote && unpriced && m_quote == nullptr &&
        !Refuse(_T("Quote for this symbol is unavailable."), _T("Quote Unavailable"), _T("Quote unavailable (MKT), ")))
        return false;
    // Rows 5 and 6: the price warning and the price ticks show their own boxes.
    if (!CheckPriceWarning(g, o, m_quote, m_window) && !Failed(_T("Price threshhold, "), _T("Price threshold")))
        return false;
    // The two helpers report in opposite ways: CheckPriceWarning returns true for a pass,
    // CheckOrderPriceTicks returns 0 for one.
    if (g.IsPriceTickMarket(CString(o.Sym)) && CheckOrderPriceTicks(g, o, m_quote, m_window) != 0 &&
        !Failed(_T("Price tick, "), _T("Price tick")))
        return false;
    // Row 7: board lots.
    if (g.IsBoardLotMarket(CString(o.Sym))) {
        // Without a quote the lot size is unknown, so the order is refused rather than passed
        // unchecked.
        if (m_quote == nullptr) {
            if (!Refuse(_T("Unable to enforce board lot."), _T("Quote Unavailable"),
                        _T("Quote unavailable (lot size), ")))
                return false;
        } else if (m_quote->LotSize >= 1 && o.Qty % m_quote->LotSize != 0) {
            // With a lot size of 100, 300 shares pass and 250 leave a remainder of 50 and are
            // refused. The test for at least 1 comes first because a size of 0 would make the
            // remainder a division by zero.
            CString text;
            text.Format(_T("Order quantity is not a multiple of the symbol's board lot (%d)."), m_quote->LotSize);
            if (!Refuse(text, _T("Invalid Order Quantity"), _T("Lot size, ")))
                return false;
        }
    }
    // Row 8: sub-penny prices.
    if (g.Settings.SubPennyAdjust && (o.Instrument == 'E' || o.Instrument == 'O')) {
        // Placed between the price rows and the value calculation: the warning and tick checks saw
        // the prices as entered, and row 9 works with them after rounding.
        RoundPricePair(o.LmtPrice, o.StpPrice);
    }
    // Row 9: the order's value (its priced flag is for the limit checks).
    m_priced = skipsQuote || CalcOrderValue(g, o, m_quote, 0);
    // A price that row 9 could not find does not stop the order here; m_priced only carries that
    // fact to the limit checks.
    return ChecksNeedingRights();
}

CString OrderCheckRun::Run()
{
    Prepare();
    // Tested before the rows so that a trader without this right gets this refusal first, not a
    // soft limit question or a price warning.
    if (o.IsReason(MsgReasons::Replace) && !HasRight(Station().Features4, OrderChangeRight) &&
        !Refuse(_T("Trader not enabled for Order Change"), g.ProductTitle, _T("Order change disabled, ")))
        return {};
    if (o.IsReason(MsgReasons::Create) || o.IsReason(MsgReasons::Replace)) {
        if (!CheckRows() || m_outcome.Refused)
            return {};
        // Row 23: the account's risk item recalculated; a loss control that
        // liquidates blocks the order.
        g.LiquidationFailed = false;
        // The flag and its text live in the global object, so both are cleared before the
        // recalculation; otherwise a failure left from an earlier order would refuse this one.
        g.LiquidationFailText.Empty();
        // An order that skips the recalculation is still measured by the
        // item's figures as they stand.
        CItemInfo* item = nullptr;
        g.Cache.m_mapItemInfo.Lookup(CString(o.Acct), item);
        if ((o.OrderFlags2 & NoRecalc) == 0 && item != nullptr)
            item->RecalcUnrealized(g.Cache, true, false, false, true, true);
        if (g.LiquidationFailed && !Refuse(6569, g.LiquidationFailText, _T("Auto liq, ")))
            return {};
        // The values the limit checks share.
        CLimitCheckValues values;
        // With no risk item, RiskItem is null and the profit figures keep the defaults of
        // CLimitCheckValues.
        values.RiskItem = item;
        if (item != nullptr) {
            values.RealizedPl = item->RealPl;
            values.UnrealizedPl = item->UnrealPl;
        }
        const bool futures = o.Instrument == 'F';
        values.Buy = IsBuySide(o.Side);
        values.Position = g.Cache.GetPositionQty(o.Sym, CString(o.Acct), o.Instrument, futures);
        // The bit for counting open orders is 0x8000 for futures and 0x8 for the other
        // instruments.
        values.CountOpenOrders = (m_account->Flags & (futures ? 0x8000 : 0x8)) != 0;
        // Starts from the position and adds the net open orders only if the account counts them: a
        // position of 300 with a net of -100 projects to 200.
        values.Projected = values.Position;
        if (values.CountOpenOrders)
            values.Projected += g.Cache.NetOpenOrderQty(o, values.Buy, !values.Buy, !values.Buy, futures);
        // A replace is measured by what is still left of the order, not by its full quantity.
        values.OpeningQty = o.IsReason(MsgReasons::Replace) ? o.LvsQty : o.Qty;
        // Closing is decided in up to three steps, and the later ones override the earlier: first
        // by position and quantity, then by the order's own 'C' mark where the account's flag or
        // the check-only mode accepts it.
        values.Closing = IsClosingOrder(o, values.OpeningQty, values.Position, values.Projected);
        if (o.OpenClose == 'C' && ((m_account->Flags2 & 0x200) != 0 || s.CheckOnly))
            values.Closing = true;
        // For these accounts the margin alone decides, even against a 'C' mark: an OrderMargin of
        // -250 or 0 counts as closing, 250 does not. The value must already be in the state, since
        // this run does not work it out.
        if (IsMarginFlaggedEquityAccount(m_account))
            values.Closing = s.OrderMargin <= 0;
        values.Priced = m_priced;
        values.Send = m_send;
        const bool closing = values.Closing;
        // Rows 24 and 25: the account's status.
        if (o.Instrument == 'E' || o.Instrument == 'F') {
            // Status 1 refuses closing orders as well, while status 2 lets them through. Options
            // orders skip both tests at this point.
            if (m_account->AcctStatus == 1 &&
                !Refuse(_T("This account is disabled."), LoadResString(3265), _T("Account disabled, ")))
                return {};
            if (m_account->AcctStatus == 2 && !closing && !Refuse(3264, LoadResString(3265), _T("Close/cancel only, ")))
                return {};
        }
        // Row 26: the instrument's limit checks.
        if (!CheckAccountLimits(g, s, o, *m_account, m_socket, m_window, values, m_outcome))
            return {};
    }
    // Also reached in the check-only mode with reasons already listed, so the send step gets the
    // same state and outcome to add to.
    return LocateAndSendOrder(g, s, o, m_account, m_socket, m_window, m_send, m_outcome);
}

// The quiet of the check-only mode: every application message box answers
// Cancel at once while it lasts.
class QuietBoxes {
public:
    // Remembers the setting it found, so a run nested in an already quiet one does not switch the
    // boxes back on when it ends.
    explicit QuietBoxes(bool quiet) : m_previous(AppMessageBoxesSuppressed())
    {
        if (quiet)
            SuppressAppMessageBoxes(true);
    }
    // Restoring in the destructor covers each early return of the run. Copies are deleted because
    // each would restore the setting again at its own end.
    ~QuietBoxes() { SuppressAppMessageBoxes(m_previous); }
    QuietBoxes(const QuietBoxes&) = delete;
    QuietBoxes& operator=(const QuietBoxes&) = delete;

private:
    bool m_previous;
};
} // namespace

void NormalizeOrderSymbol(CGlobal& global, COrderMsg& order)
{
    order.Sym = CStringA(Trimmed(order.Sym));
    order.Acct = CStringA(Trimmed(order.Acct));
    // Only the first character decides: "brk.a" becomes "BRK.A", but "BRKb" keeps its lower-case
    // ending.
    if (!order.Sym.IsEmpty() && order.Sym[0] >= 'a' && order.Sym[0] <= 'z')
        order.Sym.MakeUpper();
    // Detection runs on the cleaned symbol and takes the order's present instrument as a hint.
    order.Instrument =
        static_cast<char>(global.DetectInstrumentType(CString(order.Sym), static_cast<TCHAR>(order.Instrument)));
}

bool RecordFailedCheck(COrderCheckState& state, COrderCheckOutcome& outcome, LPCTSTR fragment,
                       const CString& refusal)
{
    if (state.CheckOnly) {
        state.Reasons += fragment;
        return true;
    }
    outcome.Refused = true;
    outcome.Refusal = refusal;
    return false;
}

CString CheckOrder(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                   bool send, const CQuoteInfo* quote, COrderCheckOutcome& outcome)
{
    // Clears what an earlier check left, in case the caller reuses the object.
    outcome = COrderCheckOutcome{};
    // Must stay in scope until Run returns, since the boxes are quiet only while this object
    // lives.
    QuietBoxes quiet(state.CheckOnly);
    CString result = OrderCheckRun(global, state, order, socket, window, send, quote, outcome).Run();
    // A check-only run with failures can still come back with a non-empty result, so the outcome
    // is what tells. Its text is the raw list, trailing separator included, such as "Lot size, CLO
    // disabled, ".
    if (state.CheckOnly && !state.Reasons.IsEmpty()) {
        outcome.Refused = true;
        outcome.Refusal = state.Reasons;
    }
    return result;
}

CString CheckOrder(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                   bool send, const CQuoteInfo* quote)
{
    COrderCheckOutcome outcome;
    return CheckOrder(global, state, order, socket, window, send, quote, outcome);
}
