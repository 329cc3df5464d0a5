/*
 * Prices an order and runs the limit checks its instrument calls for. CheckAccountLimits builds
 * one AccountLimitsRun per call, which holds references to the caller's order, account, state and
 * outcome, and sends equities and options down separate paths; other instruments pass at once.
 * Both paths chain their checks with early returns: a failed check goes through Failed, whose
 * result decides whether the next check still runs. CalcOrderValue stands apart from these checks
 * and leaves its result in the order's ApproxPrice.
 */
#include "FrontEnd/Manager/trading/AccountLimits.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/OptionLevels.h"
#include "FrontEnd/Manager/trading/OrderCheck.h"
#include "FrontEnd/Manager/trading/SymbolLimits.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/Resource.h"

namespace {
// Any other letter counts as a sell, so its orders are priced at the bid.
bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

double UnitPrice(const COrderMsg& order, const CQuoteInfo* quote)
{
    switch (order.PriceType) {
    case PriceTypes::Lmt:
    case PriceTypes::LmtClo:
    case PriceTypes::LmtStpLmt:
    case PriceTypes::LmtOb:
    case PriceTypes::LmtWow:
        // A limit of 0 or below is no price: the switch is left and the quote decides, as for the
        // price types not named here.
        if (order.LmtPrice > 0)
            return order.LmtPrice;
        break;
    case PriceTypes::LmtStp:
        if (order.StpPrice > 0)
            return order.StpPrice;
        break;
    default:
        break;
    }
    if (quote == nullptr)
        return 0;
    const double side = IsBuySide(order.Side) ? quote->AskPrice : quote->BidPrice;
    // When the last price is 0 too, the result is 0 and the caller reports the order as unpriced.
    return side > 0 ? side : quote->LastPrice;
}
} // namespace

bool CalcOrderValue(CGlobal& global, COrderMsg& order, const CQuoteInfo* quote, int quantity)
{
    if (quantity < 1)
        quantity = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
    const double unit = UnitPrice(order, quote);
    const bool priced = unit > 0;
    // A unit price of 2.50 for 10 contracts gives 25; a multiplier of 100 makes that 2500 before
    // the currency rate. Without a unit price the earlier ApproxPrice stays and is scaled instead,
    // so the return value must be looked at before the amount is used.
    if (priced)
        order.ApproxPrice = unit * quantity;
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

// One run of the limit checks of an order.
class AccountLimitsRun {
public:
    AccountLimitsRun(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                     CDataSocket* socket, CWnd* window, COrderCheckOutcome& outcome)
        : g(global), s(state), o(order), a(account), m_socket(socket), m_window(window), m_outcome(outcome)
    {
    }

    bool Equities(bool closing);
    bool Options(bool closing, int openingQty);

private:
    // A check that failed after showing its own box (or question): in the
    // check-only mode its fragment and go on; otherwise the order ends.
    bool Failed(LPCTSTR fragment, const CString& refusal)
    {
        return RecordFailedCheck(s, m_outcome, fragment, refusal);
    }
    bool Refuse(UINT caption, UINT text, LPCTSTR fragment)
    {
        // The check-only mode shows no box here; the same text still reaches the outcome through
        // Failed.
        if (!s.CheckOnly)
            g.ShowAlertBox(m_socket, m_window, LoadResString(caption), LoadResString(text),
                           FormatOrderAlertText(g, o), WarningIcon);
        return Failed(fragment, LoadResString(text));
    }
    bool DeskLimits();
    bool RequiredOptionLevel();

    CGlobal& g;
    COrderCheckState& s;
    COrderMsg& o;
    CAcctItem& a;
    CDataSocket* m_socket;
    CWnd* m_window;
    COrderCheckOutcome& m_outcome;
};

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
            // Only Yes overrides the limit. No is the default button, so pressing Enter by habit
            // does not let the order through.
            if (ShowAppMessageBox(g.GetMessageOwner(m_socket, m_window), question, LoadResString(3285),
                                  MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES &&
                !Failed(_T("Total desk qty, "), LoadResString(3284)))
                return false;
        }
    }
    // Read from left to right: the price is not enforced, or it passes, or the refusal is merely
    // recorded and the run goes on.
    return !settings.DeskEnforcePrice || CheckDeskOrderPrice(g, o) || Refuse(7478, 7477, _T("Desk price, "));
}

bool AccountLimitsRun::RequiredOptionLevel()
{
    // This level concerns the whole book of a strategy-margined account; for other accounts
    // Options checks the order's own level instead.
    if ((o.OrderFlags2 & NoRecalc) != 0 || !IsMarginFlaggedEquityAccount(&a))
        return true;
    CString refusal;
    // The check must run first because it fills the refusal text that Failed then records.
    return CheckRequiredOptionLevel(g, s, o, a, m_socket, m_window, &refusal) ||
           Failed(_T("Options levels, "), refusal);
}

bool AccountLimitsRun::Equities(bool closing)
{
    // Closing orders skip the two symbol limits, so a position can still be reduced in a symbol
    // outside them. The option level and desk checks below apply to closing orders as well.
    if (!closing) {
        if (!CheckSymbolPriceRange(g, o, a, m_socket, m_window) &&
            !Failed(_T("Min/max symbol price, "), LoadResString(3305)))
            return false;
        if (!CheckMinAvgDailyVolume(g, o, a, m_socket, m_window) &&
            !Failed(_T("Min avg daily volume, "), LoadResString(7415)))
            return false;
    }
    if (!RequiredOptionLevel())
        return false;
    return (o.OrderFlags & DeskChild) == 0 || DeskLimits();
}

bool AccountLimitsRun::Options(bool closing, int openingQty)
{
    // The flag drops the desk limits and the order's own level, but not the book's level at the
    // end.
    const bool checksAccount = (o.OrderFlags2 & SkipsQuoteChecks) == 0;
    if (checksAccount && (o.OrderFlags & DeskChild) != 0 && !DeskLimits())
        return false;
    if (checksAccount) {
        // The one-shot closing by the order's open/close mark.
        if (s.ClosingByOpenClose) {
            // The mark replaces the caller's finding in both directions: an order passed in as
            // closing but not marked 'C' is treated as opening. Clearing the flag keeps the next
            // order from inheriting this, and when the account checks are skipped the flag stays
            // set.
            closing = o.OpenClose == 'C';
            s.ClosingByOpenClose = false;
        }
        CString refusal;
        // The account test is the reverse of the one in RequiredOptionLevel, so an account meets
        // at most one of the two level checks.
        if (!closing && (o.OrderFlags2 & NoRecalc) == 0 && !IsMarginFlaggedEquityAccount(&a) &&
            !CheckOptionOrderLevel(g, o, a, IsBuySide(o.Side), openingQty, m_socket, m_window, &refusal) &&
            !Failed(_T("Options levels, "), refusal))
            return false;
    }
    return RequiredOptionLevel();
}
} // namespace

bool CheckAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, bool closing, int openingQty,
                        COrderCheckOutcome& outcome)
{
    AccountLimitsRun run(global, state, order, account, socket, window, outcome);
    switch (order.Instrument) {
    case 'E':
        return run.Equities(closing);
    case 'O':
        return run.Options(closing, openingQty);
    default:
        return true;
    }
}
