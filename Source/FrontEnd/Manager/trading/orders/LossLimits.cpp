/*
 * Checks an order against three loss controls of its account: maximum loss, minimum balance and
 * loss from the maximum profit. Each check lets the order pass when its control is off or the
 * figures are not ready, then measures, compares and hands a breach to ApplyOrderLossAction, whose
 * result becomes its own. The maximum loss check can also ask for a close-only account to be
 * enabled again. The functions keep no state between calls; figures come from the arguments, the
 * account and the risk item.
 */
#include "FrontEnd/Manager/trading/orders/LossLimits.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(LossLimits);

namespace {
// Tells ApplyOrderLossAction which control was breached. The argument after it is the tier, 0 for
// the two controls that have none.
enum : int { MaxLossKind = 0, MinBalanceKind = 1, LossFromMaxProfitKind = 2 };
enum : UINT {
    IdsMaxLoss = 3308,
    IdsMaxLossCaption = 3309,
    IdsMinBalance = 3310,
    IdsMinBalanceCaption = 3311,
    IdsLossFromMaxProfit = 3312,
    IdsLossFromMaxProfitCaption = 3313,
};
constexpr int CloseCancelOnly = 2;            // AcctStatus
constexpr int LmpTotalPl = 0x100000;          // Flags2
constexpr int ReenablePercent = 0x400;        // Flags3
constexpr int MovedByMaxLoss = 0x1000;        // Flags4
constexpr int ReenableAllowed = 0x2000;       // Flags4
constexpr int LmpDailyPl = 0x800;             // Flags4

// Figures the controls can trust: quotes on, a risk item that priced every
// position, and the position records in.
bool FiguresReady(const CGlobal& global, const CItemInfo* riskItem)
{
    // The null test must stay ahead of QuotesComplete. The checks rely on it too: once this
    // returns true they read the risk item without a test of their own.
    return global.CmdLine.m_bQuote && riskItem != nullptr && riskItem->QuotesComplete &&
           global.Cache.IsPositionListDone();
}

CString AlertText(UINT id, const CAcctItem& account, const CString& value)
{
    // Both values go in as strings, so a resource text used here needs two string placeholders,
    // the account first.
    CString text;
    text.Format(LoadResString(id).GetString(), CString(account.Acct).GetString(), value.GetString());
    return text;
}

// Within the re-enable loss, a close-only account that Max Loss moved there
// is asked back to status 0; the account changes only when the server's
// update arrives.
void ReenableAfterMaxLoss(CGlobal& global, COrderMsg& order, CAcctItem& account, double measured, double base,
                          CItemInfo* riskItem)
{
    // Both bits must be set, hence the comparison with the whole mask; a test against 0 would
    // accept either one alone.
    if ((account.Flags4 & (ReenableAllowed | MovedByMaxLoss)) != (ReenableAllowed | MovedByMaxLoss) ||
        account.AcctStatus != CloseCancelOnly || HasRiskLimitFlag(static_cast<unsigned>(account.Flags3), false))
        return;
    double reenable = account.MaxLossEnable;
    if ((account.Flags3 & ReenablePercent) != 0)
        reenable = PercentOfBaseValue(reenable, base);
    // A check-only run changes nothing at the server.
    if (measured < -reenable || global.Cache.OrderCheckState.CheckOnly)
        return;
    const CString line = global.FormatAccountStateLog(_T("AcctMaintRqstMsg(Max Loss Re-enable)"), riskItem, &order);
    global.ChangeAccountStatus(account, 0, false, _T("Max Loss Re-enable"), line, false);
}
} // namespace

bool CheckOrderMaxLoss(CGlobal& global, const CString& symbol, COrderMsg& order, CAcctItem& account,
                       CDataSocket* socket, CWnd* window, double value, CItemInfo* riskItem)
{
    if (account.MaxLossAction == 'N' || !FiguresReady(global, riskItem))
        return true;
    const double base = GetAccountBaseValue(account);
    // Without a base value the money figure meets the limit as it is.
    const bool percent = IsAccountMaxLossPct(account) && base > 0;
    const double measured = percent ? PercentOfBaseValue(value, base) : value;
    // Losses are negative and the limit is a positive size: with a limit of 2, a measured -2.5 is
    // a breach and exactly -2 still passes. Measured and limit must be in the same unit, percent
    // or money.
    if (measured < -GetAccountMaxLoss(account)) {
        const CString shown =
            percent ? FormatCurrency(measured, false, true) + _T("%") : FormatCurrency(measured, true, true);
        return global.ApplyOrderLossAction(symbol, order, account, MaxLossKind, 0, AlertText(IdsMaxLoss, account, shown),
                                           LoadResString(IdsMaxLossCaption), socket, window);
    }
    // Reached only within the limit, with the same measured figure. Whatever comes of the
    // re-enable request, this order passes the check.
    ReenableAfterMaxLoss(global, order, account, measured, base, riskItem);
    return true;
}

bool CheckOrderMinBalance(CGlobal& global, const CString& symbol, COrderMsg& order, CAcctItem& account,
                          CDataSocket* socket, CWnd* window, double change, CItemInfo* riskItem)
{
    if (account.MinBalAction == 'N' || !FiguresReady(global, riskItem))
        return true;
    double balance = 0;
    if (order.Instrument == 'E' || order.Instrument == 'O')
        balance = GetAccountBaseValue(account) + change;
    else if (order.Instrument == 'F')
        balance = change + account.ExposureLmt;
    // A balance equal to the minimum passes; only a lower one is a breach.
    if (!(account.MinBal > balance))
        return true;
    return global.ApplyOrderLossAction(symbol, order, account, MinBalanceKind, 0,
                                       AlertText(IdsMinBalance, account, FormatCurrency(balance, true, true)),
                                       LoadResString(IdsMinBalanceCaption), socket, window);
}

bool CheckOrderLossFromMaxProfit(CGlobal& global, const CString& symbol, COrderMsg& order, CAcctItem& account,
                                 CDataSocket* socket, CWnd* window, double realizedPl, double unrealizedPl,
                                 CItemInfo* riskItem)
{
    // One action other than 'N' is enough to go on, since the tier that applies is not known until
    // the peak is.
    if ((account.LmpAction == 'N' && account.LmpAction2 == 'N' && account.LmpAction3 == 'N') ||
        !FiguresReady(global, riskItem))
        return true;
    const bool daily = (account.Flags4 & LmpDailyPl) != 0;
    const bool total = (account.Flags2 & LmpTotalPl) != 0;
    // Daily wins over total when both flags are set, and realized profit is the measure when
    // neither is. The current figure below must follow the same choice, or the loss would compare
    // two different measures.
    const double peak = daily ? riskItem->MaxDailyPl : total ? riskItem->MaxTotalPl : riskItem->MaxRealPl;
    // Without a profit above 0 there is no peak to fall back from, and no base for a percentage.
    if (!(peak > 0))
        return true;
    const CLmpTier tier = GetLmpTier(account, peak);
    // A tier whose action is 'N' has no control of its own.
    if (tier.Tier == 0 || tier.Percent <= 0 || tier.Action == 'N')
        return true;
    const double current = daily ? riskItem->DailyPl : realizedPl + (total ? unrealizedPl : 0);
    const double loss = LossFromPeakPct(peak, current);
    // A fall from a peak of 1000 to 700 is a loss of 30 percent: it breaches a tier of 25 but not
    // one of 30.
    if (!(loss > tier.Percent))
        return true;
    CString text;
    // The loss is passed as a double, unlike the string values in AlertText, so this text needs a
    // floating-point placeholder after the account's.
    text.Format(LoadResString(IdsLossFromMaxProfit).GetString(), CString(account.Acct).GetString(), loss);
    return global.ApplyOrderLossAction(symbol, order, account, LossFromMaxProfitKind, tier.Tier, text,
                                       LoadResString(IdsLossFromMaxProfitCaption), socket, window);
}
