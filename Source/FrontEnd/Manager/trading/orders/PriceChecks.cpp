/*
 * Checks an order's price in two steps that callers run separately. The warning step lets exempt
 * orders through, falls back on the cached quote, puts the trader's own questions and then applies
 * the account's threshold, which a Yes cannot override. The tick step looks up one tick size and
 * holds first the limit and then the stop price against it. The order is read and not changed;
 * without a window no question or box appears and the return value alone carries a refusal.
 */
#include "FrontEnd/Manager/trading/orders/PriceChecks.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/Resource.h"

#include <cmath>

QEL_USE_RESOURCES(PriceChecks);

namespace {
// Absolute slack for binary rounding: a price exactly at a computed limit passes even when the
// subtraction leaves a tiny positive remainder.
constexpr double Tolerance = 1e-10;
constexpr int SkipsQuoteChecks = 0x8; // OrderFlags2
constexpr int WarningIcon = 199;

// A side code outside these three is treated as a sell by the checks below and measured against
// the bid.
bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

// The last price when there is one, else the previous close.
double ReferenceLast(const CQuoteInfo& quote)
{
    // With neither price known the result can still be 0, so callers test it before they use it.
    return quote.LastPrice > 0 ? quote.LastPrice : quote.ClosePrice;
}

// An amount, or in percent mode (unit 1) that percent of the reference.
double Allowance(double amount, int unit, double reference)
{
    // With amount 2 and reference 50, unit 1 gives 1.00 and another unit gives 2.00.
    return unit == 1 ? amount * reference / 100 : amount;
}

// The trader's warning settings of the order's kind of instrument.
struct WarningSettings {
    // WarningSettingsFor fills these by position, so a change of order here must be made in both
    // of its lists too.
    bool bidAsk, last;
    double belowBid, aboveAsk, awayFromLast;
    int bidUnit, askUnit, lastUnit;
};

WarningSettings WarningSettingsFor(const CSettings& s, bool options)
{
    if (options)
        return {s.PriceWarnConfirmOpt, s.LastPriceConfirmOpt, s.BelowBidOpt, s.AboveAskOpt, s.AwayFromLastOpt,
                s.BidUnitOpt, s.AskUnitOpt, s.LastUnitOpt};
    return {s.PriceWarnConfirm, s.LastPriceConfirm, s.BelowBid, s.AboveAsk, s.AwayFromLast,
            s.BidUnit, s.AskUnit, s.LastUnit};
}

// Texts of the string table with one price in them, 4 decimals.
CString PriceText(CGlobal& global, UINT id, double price)
{
    CString text;
    text.Format(LoadResString(id).GetString(), global.FormatFixed(price, 4).GetString());
    return text;
}

// A price warning question: true when the trader answered Yes.
bool AskToContinue(CWnd* window, const CString& text)
{
    const CString caption = LoadResString(3302);
    // No is the default button, so a stray Enter refuses the order.
    return ShowAppMessageBox(window, text, caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool AskQuoteUnavailable(CWnd* window)
{
    return AskToContinue(window, LoadResString(2634));
}

// The trader's own warnings; false when a question was not answered Yes.
bool CheckLocalPriceWarnings(CGlobal& global, const COrderMsg& order, const CQuoteInfo* quote, CWnd* window)
{
    const WarningSettings w = WarningSettingsFor(global.Settings, order.Instrument == 'O');
    const bool buy = IsBuySide(order.Side);
    const double price = order.LmtPrice;
    // Set after a Yes to a bid or ask price question, so that the trader is not asked about the
    // same price again against the last one. A Yes to a missing quote leaves the last price check
    // on.
    bool skipLast = false;
    if (w.bidAsk) {
        if (quote == nullptr) {
            if (!AskQuoteUnavailable(window))
                return false;
        } else if (buy) {
            const double ask = quote->AskPrice;
            const double allowance = Allowance(w.aboveAsk, w.askUnit, ask);
            if (ask <= 0) {
                if (!AskQuoteUnavailable(window))
                    return false;
            } else if (price - ask - allowance > Tolerance) {
                // With an ask of 20.00 and 1 percent allowed, the limit is 20.20: a buy at 20.20
                // passes in silence, one at 20.25 asks.
                if (!AskToContinue(window, PriceText(global, 3301, ask + allowance)))
                    return false;
                skipLast = true;
            }
        } else {
            const double bid = quote->BidPrice;
            // With a bid of 20.00 and an allowance of 0.50 the limit is 19.50, and a sell at 19.40
            // asks.
            const double limit = bid - Allowance(w.belowBid, w.bidUnit, bid);
            if (bid <= 0) {
                if (!AskQuoteUnavailable(window))
                    return false;
            } else if (limit - price > Tolerance) {
                if (!AskToContinue(window, PriceText(global, 3303, limit)))
                    return false;
                skipLast = true;
            }
        }
    }
    if (!w.last || skipLast)
        return true;
    const double last = quote != nullptr ? ReferenceLast(*quote) : 0;
    if (quote == nullptr || last <= 0)
        return AskQuoteUnavailable(window);
    const double allowance = Allowance(w.awayFromLast, w.lastUnit, last);
    if (buy && price - (last + allowance) > Tolerance)
        return AskToContinue(window, PriceText(global, 3301, last + allowance));
    if (!buy && (last - allowance) - price > Tolerance)
        return AskToContinue(window, PriceText(global, 3303, last - allowance));
    return true;
}

// The firm's threshold on the account: refuses, never asks.
bool CheckAccountThreshold(CGlobal& global, const COrderMsg& order, const CQuoteInfo* quote, CWnd* window)
{
    // Returns false whether or not a box is shown, so each refusal below can be a single return
    // statement.
    const auto refuse = [&](const CString& caption, const CString& text) {
        if (window != nullptr)
            global.ShowAlertBox(nullptr, window, caption, text, FormatOrderAlertText(global, order), WarningIcon);
        return false;
    };
    // An unknown account is refused before its threshold could be read, even when the order's
    // price is unremarkable.
    const CAcctItem* account = global.Cache.FindAccount(CString(order.Acct));
    if (account == nullptr)
        return refuse(global.ProductTitle, LoadResString(3154));
    const bool options = order.Instrument == 'O';
    double threshold = options ? account->OptionsAwayValue : account->AwayValue;
    // No threshold ends the check before the quote is needed, so a missing quote refuses only
    // accounts that have one.
    if (threshold <= 0)
        return true;
    const CString caption = LoadResString(7392);
    const double last = quote != nullptr ? ReferenceLast(*quote) : 0;
    if (quote == nullptr || last <= 0)
        return refuse(caption, LoadResString(7357));
    // From here the threshold is a price distance. With 5 percent and a last price of 40 it is 2:
    // buys above 42 and sells below 38 are refused.
    threshold = Allowance(threshold, options ? account->OptionsAwayUnit : account->AwayUnit, last);
    if (IsBuySide(order.Side)) {
        if (order.LmtPrice - last - threshold > Tolerance)
            return refuse(caption, PriceText(global, 7358, last + threshold));
    } else if ((last - threshold) - order.LmtPrice > Tolerance) {
        return refuse(caption, PriceText(global, 7359, last - threshold));
    }
    return true;
}

const CQuoteInfo* CachedQuote(CGlobal& global, const COrderMsg& order)
{
    return global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
}
} // namespace

bool CheckPriceWarning(CGlobal& global, const COrderMsg& order, const CQuoteInfo* quote, CWnd* window)
{
    // NaN is no limit price either.
    if ((order.OrderFlags2 & SkipsQuoteChecks) != 0 || !(order.LmtPrice > 0) ||
        order.PriceType == PriceTypes::LmtStp || order.PriceType == PriceTypes::LmtStpLmt || order.Dest == "SWIPE")
        return true;
    // Filled in before both checks, so that the trader's warnings and the account's threshold
    // judge the same record.
    if (quote == nullptr)
        quote = CachedQuote(global, order);
    if (window != nullptr && !CheckLocalPriceWarnings(global, order, quote, window))
        return false;
    return CheckAccountThreshold(global, order, quote, window);
}

int CheckOrderPriceTicks(CGlobal& global, const COrderMsg& order, const CQuoteInfo* quote, CWnd* window)
{
    const double tick =
        quote != nullptr
            ? global.GetTickSize(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument), global.Settings.PriceInc)
            : 0;
    // The stop price is looked at only when the limit price passed, so one call shows at most one
    // box.
    if (const int result = CheckPriceTick(global, order.LmtPrice, tick, order, quote, window); result < 0)
        return result;
    return CheckPriceTick(global, order.StpPrice, tick, order, quote, window);
}

int CheckPriceTick(CGlobal& global, double price, double tick, const COrderMsg& order, const CQuoteInfo* quote,
                   CWnd* window)
{
    const auto alert = [&](const CString& caption, const CString& text) {
        if (window != nullptr)
            global.ShowAlertBox(nullptr, window, caption, text, FormatOrderAlertText(global, order), WarningIcon);
    };
    // Comes before the tick test, so an order without a price passes even where no tick is known.
    if (price <= 0)
        return 0;
    // Written as a negation so that a NaN tick counts as unknown too.
    if (!(tick > 0)) {
        alert(quote != nullptr ? _T("Price Tick Unavailable") : _T("Quote Unavailable"),
              _T("Unable to enforce price tick."));
        return quote != nullptr ? -2 : -3;
    }
    if (!IsPriceMultipleOfTick(price, tick)) {
        CString text;
        text.Format(_T("Order price is not a multiple of the symbol's price tick (%s)."),
                    global.FormatAmount(tick, 2, 8, false).GetString());
        alert(_T("Invalid Order Price"), text);
        return -1;
    }
    return 0;
}

bool IsPriceMultipleOfTick(double price, double tick)
{
    // The tolerance applies to the quotient, not to the price. 0.3 / 0.1 comes out just under 3;
    // the added 1e-10 lifts it over before truncation, so whole is 3 and the difference is
    // negligible. 10.03 / 0.05 is 200.6, which leaves 0.6 and fails.
    const double quotient = price / tick;
    // Truncated as a double: a huge or NaN quotient fails the test rather
    // than overflowing an integer.
    const double whole = std::trunc(quotient + Tolerance);
    // The second condition rejects zero, negative prices and those so small against the tick that
    // the quotient is practically 0.
    return std::fabs(quotient - whole) < Tolerance && whole > 0;
}
