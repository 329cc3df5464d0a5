/*
 * Takes one order through the limits of its account and symbol and answers whether it may go on.
 * CheckAccountLimits picks a chain of checks by instrument, and each chain runs from cheap
 * refusals to the steps that can hold or split the order. A failed check goes through Refuse or
 * Failed into RecordFailedCheck, whose answer decides whether the chain goes on, as in the
 * check-only mode, or ends with false. The caller works out the positions, P&L and closing state
 * beforehand and passes them in as CLimitCheckValues. The order's ApproxPrice is shared state too:
 * CalcOrderValue writes it and the position value check reads it.
 */
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/BuyingPower.h"
#include "FrontEnd/Manager/trading/orders/LossLimits.h"
#include "FrontEnd/Manager/trading/orders/OpenCloseRules.h"
#include "FrontEnd/Manager/trading/orders/OptionLevels.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/SaleRules.h"
#include "FrontEnd/Manager/trading/orders/SymbolLimits.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Gui/Resource.h"

#include <cstdlib>

QEL_USE_RESOURCES(AccountLimits);

namespace {
// Tells whether an open order lies on the same side as the checked one, whose side comes ready as
// v.Buy. Any letter but these three counts as a sell.
bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}
} // namespace

// Writes the order's value to ApproxPrice and returns whether a margin price was found. An option
// at 2.50 with quantity 3, multiplier 100 and rate 1 gives 7.50, then 750.
bool CalcOrderValue(CGlobal& global, COrderMsg& order, const CQuoteInfo* quote, int quantity)
{
    // A quantity below 1 asks for the order's own size: what is left of it on a replace, the full
    // quantity otherwise.
    if (quantity < 1)
        quantity = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
    const double unit = GetOrderMarginPrice(order, quote);
    const bool priced = unit > 0;
    if (priced)
        order.ApproxPrice = unit * quantity;
    // Only futures and options are scaled by the contract multiplier; without a quote, or with a
    // multiplier of 0, the value stays per unit.
    if ((order.Instrument == 'F' || order.Instrument == 'O') && quote != nullptr && quote->Multiplier > 0)
        order.ApproxPrice *= quote->Multiplier;
    order.ApproxPrice *= global.GetSymbolFxRate(CString(order.Sym), order.Instrument, CString(order.Acct),
                                                const_cast<CQuoteInfo*>(quote), CString(order.Currency));
    return priced;
}

namespace {
constexpr int WarningIcon = 199;
constexpr int DeskChild = 0x1000000;   // OrderFlags
constexpr int SkipsQuoteChecks = 0x8;  // OrderFlags2
constexpr int NoRecalc = 0x10;         // OrderFlags2
constexpr unsigned QuoteRequiredRight = 0x200000; // Features2: priced limits need a quote
// Account Flags.
constexpr int MarginMode = 0x4000;
constexpr int RealizedAdjusts = 0x10000;
constexpr int UnrealizedAdjusts = 0x20000;
constexpr int MaxLossControl = 0x40000;
constexpr int MaxLossWithUnrealized = 0x80000;
constexpr int FuturesMaxPosition = 0x100000;
constexpr int FuturesMaxQty = 0x200000;
constexpr int MinBalanceControl = 0x800000;
constexpr int MinBalanceWithUnrealized = 0x1000000;
// When an account has both this flag and MarginMode, the equity chain checks buying power and
// leaves margin out.
constexpr int BuyingPowerMode = 0x40000000;
// Flags2, Flags3, Flags4.
constexpr int LossFromTopControl = 0x80000;     // Flags2
// Lets open orders count in the projected equity position and in the position value check.
constexpr int OpenOrdersInLimits = 0x1;         // Flags3
constexpr int AddsMarginRelease = 0x40;         // Flags3
constexpr int FloatingBp = 0x100;               // Flags3
constexpr int SaleRulesByGroup = 0x8000;        // Flags3
// Narrows RealizedAdjusts: a realized gain no longer raises buying power or margin, while a loss
// still lowers them. The next flag does the same for unrealized P&L.
constexpr int RealizedOnlyLosses = 0x40;        // Flags4
constexpr int UnrealizedOnlyLosses = 0x80;      // Flags4
constexpr int MaxLossDaily = 0x400;             // Flags4

// One run of the limit checks of an order.
class AccountLimitsRun {
public:
    AccountLimitsRun(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                     CDataSocket* socket, CWnd* window, const CLimitCheckValues& values, COrderCheckOutcome& outcome)
        : g(global), s(state), o(order), a(account), m_socket(socket), m_window(window), v(values),
          m_outcome(outcome)
    {
    }

    bool Equities();
    bool Futures();
    bool Options();
    bool OptionsAccount();

private:
    // A check that failed after showing its own box (or question): in the
    // check-only mode its fragment and go on; otherwise the order ends.
    bool Failed(LPCTSTR fragment, const CString& refusal)
    {
        // True means go on with the next check, so the callers read "check failed and not Failed"
        // as the point to stop.
        return RecordFailedCheck(s, m_outcome, fragment, refusal);
    }
    bool Refuse(const CString& caption, const CString& text, LPCTSTR fragment)
    {
        // In the check-only mode no box comes up; the failure is only recorded.
        if (!s.CheckOnly)
            g.ShowAlertBox(m_socket, m_window, caption, text, FormatOrderAlertText(g, o), WarningIcon);
        return Failed(fragment, text);
    }
    // The caption id comes first and the text id second. Only the text is recorded as the refusal.
    bool Refuse(UINT caption, UINT text, LPCTSTR fragment)
    {
        return Refuse(LoadResString(caption), LoadResString(text), fragment);
    }
    // With this right an order without a price is refused by the dollar, position value, buying
    // power and margin checks; without it those checks go on with the value they have.
    bool QuoteRequired() const { return (g.StationCfg.Features2 & QuoteRequiredRight) != 0; }
    // The P&L that adjusts buying power and margin.
    double PnlAdjustment() const
    {
        // Each half needs its account flag, and with the matching Flags4 bit it counts only when
        // negative. With both halves on, realized 500 and unrealized -200 give 300; with
        // RealizedOnlyLosses the 500 drops out and -200 is left.
        double adjustment = 0;
        if ((a.Flags & RealizedAdjusts) != 0 && ((a.Flags4 & RealizedOnlyLosses) == 0 || v.RealizedPl < 0))
            adjustment += v.RealizedPl;
        if ((a.Flags & UnrealizedAdjusts) != 0 && ((a.Flags4 & UnrealizedOnlyLosses) == 0 || v.UnrealizedPl < 0))
            adjustment += v.UnrealizedPl;
        return adjustment;
    }
    double MarginRelease() const
    {
        // An account without a risk item releases nothing. Only Margin adds this; BuyingPower does
        // not.
        return (a.Flags3 & AddsMarginRelease) != 0 && v.RiskItem != nullptr ? v.RiskItem->MarginReleaseSum : 0;
    }
    // Whether the order's new position grows past the limit.
    static bool ExceedsPosition(int projected, int change, int limit)
    {
        // Both tests are needed so that an order reducing an oversized position still passes. With
        // limit 400, going from 800 to 500 passes because it shrinks, and from 300 to 500 exceeds.
        // From 300 to -500 exceeds too, as the sign is ignored. Landing exactly on 400 passes.
        const int next = projected + change;
        return std::abs(next) > std::abs(projected) && std::abs(next) > limit;
    }
    // What Max Loss measures for equities and options: the risk item's daily
    // P&L with Flags4 0x400, else realized plus (Flags 0x80000) unrealized.
    double MaxLossMeasure() const
    {
        // The daily figure replaces the other two altogether; without a risk item it is 0.
        if ((a.Flags4 & MaxLossDaily) != 0)
            return v.RiskItem != nullptr ? v.RiskItem->DailyPl : 0;
        return v.RealizedPl + ((a.Flags & MaxLossWithUnrealized) != 0 ? v.UnrealizedPl : 0);
    }
    int SignedQty(int qty) const { return v.Buy ? qty : -qty; }
    // A replace moves the position only by what is still unfilled, so LvsQty counts there.
    int ChangeQty() const { return o.IsReason(MsgReasons::Replace) ? o.LvsQty : o.Qty; }

    bool SymbolSettingLimits(const CRiskItem* setting, int projected, int openingQty);
    bool PositionValue(const CRiskItem& setting);
    bool LossControls(const CString& symbol, double maxLossValue);
    bool BuyingPower(double dayMulti, double dayBp, double nightMulti, double nightBp);
    bool Margin(const CRiskItem* setting, UINT caption, UINT text);
    bool SaleRules();
    bool SaleRulesResult(int result, LPCTSTR fragment, UINT sideWord);
    bool DeskLimits();
    int EnforceOpenCloseMarks();
    bool RequiredOptionLevel();

    // The run holds references and pointers only, so all it is given must outlive it. Both entry
    // points build it on the stack and finish within the call.
    CGlobal& g;
    COrderCheckState& s;
    COrderMsg& o;
    CAcctItem& a;
    CDataSocket* m_socket;
    CWnd* m_window;
    const CLimitCheckValues& v;
    COrderCheckOutcome& m_outcome;
};

// Checks the quantity and then the price of an order with the DeskChild flag, each only while its
// setting is on. The quantity check has a strict form that refuses and a warning form that lets
// the user go on.
bool AccountLimitsRun::DeskLimits()
{
    const CSettings& settings = g.Settings;
    if (settings.DeskEnforceQty && !CheckDeskOrderQuantity(g, o)) {
        if (!settings.DeskQtyWarning) {
            if (!Refuse(3285, 3284, _T("Total desk qty, ")))
                return false;
        } else {
            const CString question =
                LoadResString(3284) + _T("\n\nDo you want to continue with this order?");
            // The second button is the default, so pressing Enter answers No. Any answer but Yes
            // counts as a failed check, and Failed is used because the question has already been
            // shown.
            if (ShowAppMessageBox(g.GetMessageOwner(m_socket, m_window), question, LoadResString(3285),
                                  MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES &&
                !Failed(_T("Total desk qty, "), LoadResString(3284)))
                return false;
        }
    }
    return !settings.DeskEnforcePrice || CheckDeskOrderPrice(g, o) || Refuse(7478, 7477, _T("Desk price, "));
}

// Returns 0 when the mark may stand, OpenCloseSplit when the order went out in parts, and another
// code for a failure. Options tells the three apart.
int AccountLimitsRun::EnforceOpenCloseMarks()
{
    const int position = g.Cache.GetPositionQty(o.Sym, CString(o.Acct), o.Instrument, false);
    const COpenCloseLimitArgs limits{v, &m_outcome};
    // A check-only run must not send anything, whatever the caller's Send says.
    const bool send = v.Send && !s.CheckOnly;
    if (o.OpenClose == 'O')
        return EnforceOpenMark(g, s, o, a, m_socket, m_window, position, send, v.Buy, limits);
    // Every mark other than 'O' is treated as a close.
    return EnforceCloseMark(g, s, o, a, m_socket, m_window, position, send, v.Buy, limits);
}

bool AccountLimitsRun::RequiredOptionLevel()
{
    // This test is the counterpart of the one in OptionsAccount: accounts for which
    // IsMarginFlaggedEquityAccount holds are checked here, the others by CheckOptionOrderLevel
    // there. Change the two together, or an account is checked twice or not at all.
    if ((o.OrderFlags2 & NoRecalc) != 0 || !IsMarginFlaggedEquityAccount(&a))
        return true;
    CString refusal;
    return CheckRequiredOptionLevel(g, s, o, a, m_socket, m_window, &refusal) ||
           Failed(_T("Options levels, "), refusal);
}

// The maximum order quantity, dollar, position and position value of the
// equity symbol setting.
bool AccountLimitsRun::SymbolSettingLimits(const CRiskItem* setting, int projected, int openingQty)
{
    // Without a setting for the symbol there is nothing to enforce.
    if (setting == nullptr)
        return true;
    // A negative limit is switched off, while 0 is a limit in force. Only the opening part counts:
    // with limit 100 an opening quantity of 100 passes and 101 is refused.
    if (setting->QtyLmt >= 0 && setting->QtyLmt < openingQty && !Refuse(3269, 3268, _T("Max order qty, ")))
        return false;
    if (setting->DollarLmt >= 0) {
        // CalcOrderValue overwrites ApproxPrice with the value of the opening part alone. The
        // saved value must be back before PositionValue reads it, and before any return.
        const double saved = o.ApproxPrice;
        const bool priced = CalcOrderValue(g, o, g.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(o.Sym, o.Instrument)),
                                           openingQty);
        bool passed = true;
        // An excess is reported ahead of a missing quote, so the user gets one box, not both.
        if (setting->DollarLmt < o.ApproxPrice)
            passed = Refuse(3271, 3270, _T("Max dollar limit, "));
        else if (!priced && QuoteRequired())
            passed = Refuse(3273, 3272, _T("Quote unavailable (dollar limit), "));
        o.ApproxPrice = saved;
        if (!passed)
            return false;
    }
    // The whole order is added to the projected position here, not just its opening part, since
    // ExceedsPosition weighs where the position ends.
    if (setting->PosLmt >= 0 && ExceedsPosition(projected, SignedQty(o.Qty), setting->PosLmt) &&
        !Refuse(3275, 3274, _T("Max position, ")))
        return false;
    return setting->PositionCostLmt < 0 || PositionValue(*setting);
}

bool AccountLimitsRun::PositionValue(const CRiskItem& setting)
{
    const CPositionItemEx* position = g.Cache.FindPosition(CString(o.Acct), o.Sym, o.Instrument);
    // No position starts the sum at 0. Buys then lower the value and sells raise it: from a cost
    // of -3000, a buy worth 2500 gives -5500, which a limit of 5000 refuses, while the same sell
    // gives -500 and passes.
    double value = position != nullptr ? position->PositionCost : 0;
    value += v.Buy ? -o.ApproxPrice : o.ApproxPrice;
    if ((a.Flags3 & OpenOrdersInLimits) != 0) {
        // Adds the open equity orders of the same account, symbol and side, as if they were
        // filled. Those that OrderMatchesCancelFilter matches to this order are left out. A null
        // map adds nothing.
        if (CBaseCache::CStringMap<COrderUpdateItem>* open = g.Cache.GetOpenOrderMap('E')) {
            for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
                CString key;
                COrderUpdateItem* record = nullptr;
                open->GetNextAssoc(pos, key, record);
                if (record == nullptr || record->Acct != o.Acct || record->Sym != o.Sym ||
                    IsBuySide(record->Side) != v.Buy || CBaseCache::OrderMatchesCancelFilter(*record, o))
                    continue;
                // Each record is brought over by its own currency's rate, because ApproxPrice
                // already includes the rate of the checked order.
                const double rate = g.GetSymbolFxRate(CString(record->Sym), 'E', CString(record->Acct), nullptr,
                                                      CString(record->Currency));
                const double amount = GetOrderItemMarginPrice(g.Cache, *record) * record->LvsQty * rate;
                value += v.Buy ? -amount : amount;
            }
        }
    }
    // The sign only tells the direction, so the size is compared. This runs before the quote test:
    // a position already over the limit is refused on that ground even when the order has no
    // price.
    if (std::abs(value) > setting.PositionCostLmt)
        return Refuse(3277, 3276, _T("Max position value, "));
    if (!v.Priced && QuoteRequired())
        return Refuse(3279, 3278, _T("Quote unavailable (max pos value), "));
    return true;
}

// Max Loss, Min Balance and Loss From Max Profit, by the account's flags.
bool AccountLimitsRun::LossControls(const CString& symbol, double maxLossValue)
{
    if ((a.Flags & MaxLossControl) != 0 &&
        !CheckOrderMaxLoss(g, symbol, o, a, m_socket, m_window, maxLossValue, v.RiskItem) &&
        !Failed(_T("Max loss, "), LoadResString(3309)))
        return false;
    if ((a.Flags & MinBalanceControl) != 0) {
        // Unrealized P&L joins in by its own flag here, separate from the one for Max Loss.
        const double change =
            v.RealizedPl + ((a.Flags & MinBalanceWithUnrealized) != 0 ? v.UnrealizedPl : 0);
        if (!CheckOrderMinBalance(g, symbol, o, a, m_socket, m_window, change, v.RiskItem) &&
            !Failed(_T("Min balance, "), LoadResString(3311)))
            return false;
    }
    // Realized and unrealized P&L go in separately, with no flag choosing between them here.
    return (a.Flags2 & LossFromTopControl) == 0 ||
           CheckOrderLossFromMaxProfit(g, symbol, o, a, m_socket, m_window, v.RealizedPl, v.UnrealizedPl,
                                       v.RiskItem) ||
           Failed(_T("Loss from top, "), LoadResString(3313));
}

// The multipliers and figures come from the caller because a symbol setting may have replaced the
// account's. The session, day or night, decides which pair is used.
bool AccountLimitsRun::BuyingPower(double dayMulti, double dayBp, double nightMulti, double nightBp)
{
    const double adjustment = PnlAdjustment();
    if (!v.Priced && QuoteRequired() && !Refuse(3281, 3280, _T("Quote unavailable (BP), ")))
        return false;
    const bool day = g.DayBuyingPower;
    const double multiplier = day ? dayMulti : nightMulti;
    const double inForce = day ? dayBp : nightBp;
    // Recorded before the checks, so the figures in force are kept for a refused order too.
    g.RecordBuyingPowerInForce(multiplier, inForce);
    const bool floating = (a.Flags3 & FloatingBp) != 0;
    const double accountBp = day ? GetAccountDayBuyingPower(a) : GetAccountNightBuyingPower(a);
    // For a floating account this call is told to leave open orders out, and the floating check
    // below is told to count them. Otherwise this is the only check and it follows
    // v.CountOpenOrders.
    if (!CheckBuyingPower(g, s, o, m_socket, m_window, accountBp, inForce, multiplier, adjustment,
                          v.CountOpenOrders && !floating, !floating, true) &&
        !Failed(_T("BP exceeded, "), _T("Buying Power")))
        return false;
    // An account without FloatingBp ends here. The others must pass against the floating figure of
    // the same session as well.
    return !floating ||
           CheckBuyingPower(g, s, o, m_socket, m_window, day ? a.DayFloatBp : a.NightFloatBp, inForce, multiplier,
                            adjustment, true, true, false) ||
           Failed(_T("Float BP exceeded, "), _T("Floating BP"));
}

// The caption and text ids are those of the missing quote refusal, which differ between equities
// and options. Options pass no setting.
bool AccountLimitsRun::Margin(const CRiskItem* setting, UINT caption, UINT text)
{
    const double adjustment = PnlAdjustment() + MarginRelease();
    if (!v.Priced && QuoteRequired() && !Refuse(caption, text, _T("Quote unavailable (margin), ")))
        return false;
    // The amount available is the base value plus the adjustments: 10000 with P&L of -500 and a
    // release of 200 gives 9700.
    return CheckMargin(g, s, o, m_socket, m_window, GetAccountBaseValue(a) + adjustment, v.CountOpenOrders, a,
                       setting) ||
           Failed(_T("Margin exceeded, "), _T("Margin"));
}

// Sides 'S' and 'P' take the short sale rules, 'T' and 'E' the long sale rules, and other sides
// pass. SaleRulesByGroup picks the group form of either.
bool AccountLimitsRun::SaleRules()
{
    const bool group = (a.Flags3 & SaleRulesByGroup) != 0;
    if (o.Side == 'S' || o.Side == 'P') {
        if (group)
            return SaleRulesResult(ApplyGroupShortSaleRules(g, s, o, a, m_socket, m_window, v.Send, m_outcome),
                                   _T("Short sale enforcement (group), "), 2822);
        // Asked only on the path without groups, and before the rules run, because they can
        // already act on the order.
        if (!ConfirmOpenSellLongOrders(g, o, m_socket, m_window) &&
            !Failed(_T("Short sale enforcement (open sells), "), _T("Open Sell Long Orders")))
            return false;
        return SaleRulesResult(ApplyShortSaleRules(g, s, o, a, m_socket, m_window, v.Position, v.Send, m_outcome),
                               _T("Short sale enforcement, "), 2822);
    }
    if (o.Side == 'T' || o.Side == 'E') {
        if (group)
            return SaleRulesResult(ApplyGroupLongSaleRules(g, s, o, a, m_socket, m_window, v.Send, m_outcome),
                                   _T("Long sale enforcement (group), "), 2821);
        return SaleRulesResult(ApplyLongSaleRules(g, s, o, a, m_socket, m_window, v.Position, v.Send, m_outcome),
                               _T("Long sale enforcement, "), 2821);
    }
    return true;
}

bool AccountLimitsRun::SaleRulesResult(int result, LPCTSTR fragment, UINT sideWord)
{
    // Zero and positive results mean the order may go on; the negative ones are told apart below.
    if (result >= 0)
        return true;
    if (result == SaleRulesHeld) {
        // Held until the cancels are done: the cache sends it again, and its
        // placer hears of it then.
        m_outcome.Queued = true;
        return false;
    }
    // A split's parts went, each through the send step: the order ends here
    // without a refusal. Dealt with by a notice alone, it did not go.
    if (result == SaleRulesDealt && m_outcome.PartsSent)
        return false;
    // Reached by plain refusals, and by a dealt order none of whose parts were sent.
    return Failed(fragment, LoadResString(sideWord));
}

// Two closing states are at work: equityClosing, worked out here from the projected position,
// spares an order the symbol setting's limits, and the caller's v.Closing spares it the price,
// volume, loss and buying power or margin checks. An order can be closing by one and not by the
// other.
bool AccountLimitsRun::Equities()
{
    // The equity limits weigh the open orders on the order's side with
    // Flags3 0x1.
    int projected = v.Position;
    if ((a.Flags3 & OpenOrdersInLimits) != 0)
        projected += g.Cache.NetOpenOrderQty(o, v.Buy, !v.Buy, !v.Buy);
    // Starts as the full quantity; IsClosingOrder can change it to the part that opens.
    int openingQty = o.Qty;
    const bool equityClosing = IsClosingOrder(o, openingQty, v.Position, projected);
    // The buying power figures: the account's, or the setting's multipliers
    // on the base value.
    const CRiskItem* setting = g.Cache.FindAcctSymbolSettingForOrder(o, false);
    double dayMulti = a.DayMulti;
    double dayBp = GetAccountDayBuyingPower(a);
    double nightMulti = a.NightMulti;
    double nightBp = GetAccountNightBuyingPower(a);
    // A negative multiplier leaves the account's figures in place, and 0 is a real value that
    // gives no buying power. With a base value of 25000 and DayMulti 2 the day figure is 50000;
    // NightMulti -1 keeps the account's night figure.
    if (setting != nullptr) {
        if (setting->DayMulti >= 0) {
            dayMulti = setting->DayMulti;
            dayBp = GetAccountBaseValue(a) * dayMulti;
        }
        if (setting->NightMulti >= 0) {
            nightMulti = setting->NightMulti;
            nightBp = GetAccountBaseValue(a) * nightMulti;
        }
    }
    // Only a new order adds to the count, so a replace is not tested. With limit 3 and 3 orders
    // open on the side, the next one is refused. Closing orders are counted too.
    if (setting != nullptr && o.IsReason(MsgReasons::Create) && setting->OpenOrderLmt >= 0 &&
        g.Cache.CountOpenEquityOrders(o.Sym, o.Acct, v.Buy) >= setting->OpenOrderLmt &&
        !Refuse(3267, 3266, _T("Max open orders per side, ")))
        return false;
    if (!equityClosing && !SymbolSettingLimits(setting, projected, openingQty))
        return false;
    if (!v.Closing) {
        if (!CheckSymbolPriceRange(g, o, a, m_socket, m_window) &&
            !Failed(_T("Min/max symbol price, "), LoadResString(3305)))
            return false;
        if (!CheckMinAvgDailyVolume(g, o, a, m_socket, m_window) &&
            !Failed(_T("Min avg daily volume, "), LoadResString(7415)))
            return false;
        if (!LossControls(CString(o.Sym), MaxLossMeasure()))
            return false;
        if ((a.Flags & BuyingPowerMode) != 0) {
            if (!BuyingPower(dayMulti, dayBp, nightMulti, nightBp))
                return false;
        } else if ((a.Flags & MarginMode) != 0 && !Margin(setting, 3283, 3282)) {
            return false;
        }
    }
    // From here on the checks apply to closing orders as well.
    if (!RequiredOptionLevel())
        return false;
    if ((o.OrderFlags & DeskChild) != 0 && !DeskLimits())
        return false;
    // Must stay last: these rules can queue the order or send its parts, which should happen only
    // after every other limit has had its say.
    return SaleRules();
}

// Works at two levels: the exact contract with its own position, and the setting found for the
// order with the caller's projected position. The first is checked even when v.Closing ends the
// rest.
bool AccountLimitsRun::Futures()
{
    CString root;
    g.GetFuturesRoot(CString(o.Sym), root);
    const CRiskItem* setting = g.Cache.FindAcctSymbolSettingForOrder(o, false);
    // No setting refuses the contract; the check-only mode goes on to the
    // checks that need none.
    if (setting == nullptr && !Refuse(3287, 3286, _T("Restricted contract, ")))
        return false;
    // The contract's own position and, with Flags 0x8000, open orders.
    const int contractPosition = g.Cache.GetPositionQty(o.Sym, CString(o.Acct), 'F', false);
    int contractProjected = contractPosition;
    if ((a.Flags & 0x8000) != 0)
        contractProjected += g.Cache.NetOpenOrderQty(o, v.Buy, !v.Buy, !v.Buy, false);
    // -1 marks the value as not set. If IsClosingOrder leaves it so, the caller's opening quantity
    // is used.
    int openingQty = -1;
    const bool contractClosing = IsClosingOrder(o, openingQty, contractPosition, contractProjected);
    if (openingQty < 0)
        openingQty = v.OpeningQty;
    // Shared by both levels. Unlike the equity limits, each half also needs its account flag
    // besides a limit of 0 or more.
    const auto quantityAndPosition = [&](const CRiskItem& limits, int projected, UINT qtyText, UINT posText) {
        if ((a.Flags & FuturesMaxQty) != 0 && limits.QtyLmt >= 0 && limits.QtyLmt < openingQty &&
            !Refuse(3269, qtyText, _T("Max order qty, ")))
            return false;
        return (a.Flags & FuturesMaxPosition) == 0 || limits.PosLmt < 0 ||
               !ExceedsPosition(projected, SignedQty(ChangeQty()), limits.PosLmt) ||
               Refuse(3275, posText, _T("Max position, "));
    };
    if (!contractClosing) {
        // The true argument asks for a setting of the contract itself; finding none skips this
        // level.
        if (const CRiskItem* exact = g.Cache.FindAcctSymbolSettingForOrder(o, true))
            if (!quantityAndPosition(*exact, contractProjected, 3288, 3289))
                return false;
    }
    if (v.Closing)
        return true;
    if (setting != nullptr && !quantityAndPosition(*setting, v.Projected, 3288, 3289))
        return false;
    // The measure is built here and not by MaxLossMeasure, so the daily P&L flag does not apply to
    // futures.
    if (!LossControls(root, v.RealizedPl + ((a.Flags & MaxLossWithUnrealized) != 0 ? v.UnrealizedPl : 0)))
        return false;
    if ((a.Flags & MarginMode) == 0)
        return true;
    // P&L counts in full once its flag is set: the only-losses flags of PnlAdjustment are not
    // consulted, and no margin release is added.
    const double adjustment = ((a.Flags & RealizedAdjusts) != 0 ? v.RealizedPl : 0) +
                              ((a.Flags & UnrealizedAdjusts) != 0 ? v.UnrealizedPl : 0);
    return CheckFuturesExposure(g, root, o, a, m_socket, m_window, v.CountOpenOrders, adjustment, v.Projected) ||
           Failed(_T("Exposure limit, "), _T("Buying Power"));
}

// Settles what concerns the order as a whole, then leaves the account's limits to OptionsAccount.
// Marks come first because enforcing them can split the order, and then nothing is left to check
// here.
bool AccountLimitsRun::Options()
{
    if ((a.Flags & BuyingPowerMode) != 0 &&
        !Refuse(g.ProductTitle, _T("Options orders not allowed for accounts set up for Buying Power."),
                _T("Options with BP, ")))
        return false;
    if ((o.OrderFlags2 & SkipsQuoteChecks) == 0) {
        if ((o.OrderFlags & DeskChild) != 0 && !DeskLimits())
            return false;
        const int code = EnforceOpenCloseMarks();
        if (code == OpenCloseSplit)
            return false; // its parts went, each through the account checks
        if (code != 0 && !Failed(_T("Open/close enforcement, "), LoadResString(3337)))
            return false;
    }
    // A check-only run ends with true even if the account checks stop early; the failures are in
    // the outcome.
    return OptionsAccount() || s.CheckOnly;
}

bool AccountLimitsRun::OptionsAccount()
{
    bool closing = v.Closing;
    if ((o.OrderFlags2 & SkipsQuoteChecks) == 0) {
        // The one-shot closing by the order's open/close mark.
        if (s.ClosingByOpenClose) {
            // For this one order the mark overrides the closing state worked out from the
            // position. The flag is cleared at once so that it does not carry over to the next
            // order.
            closing = o.OpenClose == 'C';
            s.ClosingByOpenClose = false;
        }
        if (a.AcctStatus == 1 && !Refuse(LoadResString(3265), _T("This account is disabled."), _T("Account disabled, ")))
            return false;
        // Status 2 lets closing orders through, whereas status 1 above refuses both kinds.
        if (a.AcctStatus == 2 && !closing && !Refuse(3265, 3264, _T("Close/cancel only, ")))
            return false;
        // Follows the mark alone: an order that closes by position but is marked 'O' gets false.
        o.ClosingOrder = o.OpenClose == 'C';
        if (!closing) {
            // Here 0 or less switches the limit off, unlike the symbol settings, where 0 is
            // enforced.
            if (a.MaxOptionsQty > 0 && a.MaxOptionsQty < v.OpeningQty && !Refuse(3269, 3268, _T("Max order qty, ")))
                return false;
            if (a.MaxOptionsPos > 0 && ExceedsPosition(v.Projected, SignedQty(ChangeQty()), a.MaxOptionsPos) &&
                !Refuse(3275, 3291, _T("Max position, ")))
                return false;
            CString refusal;
            if ((o.OrderFlags2 & NoRecalc) == 0 && !IsMarginFlaggedEquityAccount(&a) &&
                !CheckOptionOrderLevel(g, o, a, v.Buy, v.OpeningQty, m_socket, m_window, &refusal) &&
                !Failed(_T("Options levels, "), refusal))
                return false;
            if (!LossControls(CString(o.Sym), MaxLossMeasure()))
                return false;
        }
    }
    if (!RequiredOptionLevel())
        return false;
    // With SkipsQuoteChecks the limits above were passed over and margin is checked even for a
    // closing order. Otherwise only opening orders need it.
    if ((!closing || (o.OrderFlags2 & SkipsQuoteChecks) != 0) && (a.Flags & MarginMode) != 0 &&
        !Margin(nullptr, 3295, 3294))
        return false;
    return true;
}
} // namespace

bool CheckAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, const CLimitCheckValues& values,
                        COrderCheckOutcome& outcome)
{
    AccountLimitsRun run(global, state, order, account, socket, window, values, outcome);
    switch (order.Instrument) {
    case 'E':
        return run.Equities();
    case 'F':
        return run.Futures();
    case 'O':
        return run.Options();
    default:
        // Instruments other than these three have no limits here and pass.
        return true;
    }
}

// Enters past the buying power mode refusal, the desk limits and the open/close marks, so an order
// coming in here is not split again by its mark.
bool CheckOptionsAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                               CDataSocket* socket, CWnd* window, const CLimitCheckValues& values,
                               COrderCheckOutcome& outcome)
{
    return AccountLimitsRun(global, state, order, account, socket, window, values, outcome).OptionsAccount();
}
