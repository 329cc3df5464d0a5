// The account's state in one activity log line, for the order checks and the
// loss-limit actions, and the session tests that pick an account's session
// permission.
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {
// The account record's Flags: the account is held to its buying power, or to
// its margin.
constexpr int BuyingPowerMode = 0x40000000;
constexpr int MarginMode = 0x4000;
} // namespace

// Builds the line from the account's limits, the risk item's figures and the values left by the
// order check. Both exits call ClearOrderCheckValues, so a caller that still needs those values
// must read them first. Without an account record the prefix comes back unchanged.
CString CGlobal::FormatAccountStateLog(CString prefix, CItemInfo* item, COrderMsg* order)
{
    const CAcctItem* acct = item != nullptr ? item->Account : nullptr;
    if (acct == nullptr) {
        ClearOrderCheckValues();
        return prefix;
    }
    // Points at the live values, not at a copy, so the clearing has to wait until the line is
    // formatted.
    const double* values = OrderCheckValues;
    const CString symbol = order != nullptr ? CString(order->Sym) : CString(_T(" "));
    // An instrument of 0 also becomes '?', since a zero character put in by %c would end the text
    // early for anyone reading it as a C string.
    const TCHAR instrument = order != nullptr && order->Instrument != 0 ? static_cast<TCHAR>(order->Instrument) : _T('?');
    const double bp = DayBuyingPower ? GetAccountDayBuyingPower(*acct) : GetAccountNightBuyingPower(*acct);
    const double floatBp = DayBuyingPower ? acct->DayFloatBp : acct->NightFloatBp;
    CString line;
    // The arguments must keep the order and types of the format, as nothing converts them. MaxL
    // joins three of them: the limit from GetAccountMaxLoss, its unit sign and the record's own
    // lite value, so 500, "$" and 250 print as 500.00$250.00.
    line.Format(_T("%s,%s,%s,%c,P/L(R:%.2lf/U:%.2lf/T:%.2lf),BP:%.2lf,Multi:%.2lf:Exp:%.2lf,SBP:%.2lf,SExp:%.2lf,")
                _T("FBP:%.2lf,FExp:%.2lf,Src:%.2lf,TotM:%.2lf,OrderM:%.2lf,MaxL:%.2lf%s%.2lf,Bal:%.2lf,MinB:%.2lf,")
                _T("MaxP/L(R:%.2lf/T:%.2lf/D:%.2lf),LmpT:%d,%d,%d,LmpP:%d,%d,%d"),
                prefix.GetString(), CString(acct->Acct).GetString(), symbol.GetString(), instrument, item->RealPl,
                item->UnrealPl, item->TotalPl, bp, values[CheckMulti], values[CheckExp], values[CheckSbp],
                values[CheckSExp], floatBp, values[CheckFExp], GetAccountBaseValue(*acct),
                Cache.OrderCheckState.TotalMargin, Cache.OrderCheckState.OrderMargin, GetAccountMaxLoss(*acct),
                IsAccountMaxLossPct(*acct) ? _T("%") : _T("$"), acct->MaxLossLite, item->Balance, acct->MinBal,
                item->MaxRealPl, item->MaxTotalPl, item->MaxDailyPl, acct->LmpThreshold, acct->LmpThreshold2,
                acct->LmpThreshold3, acct->LmpPercent, acct->LmpPercent2, acct->LmpPercent3);
    ClearOrderCheckValues();
    return line;
}

// Writes one line of totals, then one for each open position that has a quote record.
void CGlobal::LogAccountPnl(CItemInfo* item)
{
    if (item == nullptr)
        return;
    CString line;
    line.Format(_T("Real:%.2lf,Unreal:%.2lf,Total:%.2lf"), item->RealPl, item->UnrealPl, item->TotalPl);
    WriteActivityLog(line);
    for (POSITION at = item->Positions.GetHeadPosition(); at != nullptr;) {
        const CPositionItemEx* position = item->Positions.GetNext(at);
        if (position == nullptr || position->Position == 0)
            continue;
        CQuoteInfo* quote = nullptr;
        // Only the presence of the quote record matters here; the figure printed comes from the
        // position.
        if (!Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(position->Sym, position->Instrument), quote))
            continue;
        line.Format(_T("%s=%.*lf"), CString(position->Sym).GetString(), 2, position->UnrealPrice);
        WriteActivityLog(line);
    }
}

bool CGlobal::IsMorningSession() const
{
    if (DayBuyingPower)
        return false;
    // The hour is taken after both offsets are added: 11:59 counts as morning, 12:00 does not.
    return CTime(Now() + ServerTimeDelta + TimeZoneOffset).GetHour() < 12;
}

int CGlobal::IsAccountSessionEnabled(const CAcctItem& account) const
{
    // One Flags4 bit for each session: 0x80000 while DayBuyingPower is set, otherwise 0x40000 in
    // the morning and 0x100000 from noon on. The bit itself can't be returned, because its low
    // byte is 0 and AutoLiquidateOne, which masks with 0xFF, would take an enabled account for a
    // disabled one.
    int bit = 0x80000;
    if (!DayBuyingPower)
        bit = IsMorningSession() ? 0x40000 : 0x100000;
    // Callers test the low byte of the answer: the bit shifted down to it.
    return (account.Flags4 & bit) != 0 ? 1 : 0;
}

// Logs the order and also changes it: Tracking is replaced by the account state line.
// AutoLiquidateOne and AutoLiquidateTwo call this before sending, so their messages go out with
// that line.
void CGlobal::LogOrderWithAccountState(COrderMsg& order, bool withDetails)
{
    // The head quotes the Tracking of an earlier call, so that a second log
    // of one order nests the first snapshot.
    CString head;
    head.Format(_T("%s(%s)"), FormatOrderActionName(order).GetString(), CString(order.Tracking).GetString());

    const OrderAction action = OrderActionOf(order);
    CString account(order.Acct);
    int position = 0;
    if (action == OrderAction::Cancel) {
        // For a cancel, the symbol, the instrument and, when filled, the account come from the
        // cached order. If it isn't found, the position stays 0 and the order's own account is
        // kept.
        if (const COrderUpdateItem* cached = FindCancelledOrder(*this, order)) {
            if (!cached->Acct.IsEmpty())
                account = CString(cached->Acct);
            position = Cache.GetPositionQty(cached->Sym, account, cached->Instrument, true);
        }
    } else {
        position = Cache.GetPositionQty(order.Sym, account, order.Instrument, true);
    }

    // Must start as null, since a failed Lookup leaves it untouched. The account looked up may be
    // the one taken from the cancelled order above.
    CItemInfo* item = nullptr;
    Cache.m_mapItemInfo.Lookup(account, item);
    // An account without a risk item (or its record) has no figures to show.
    const CAcctItem* acct = item != nullptr ? item->Account : nullptr;
    CString state = _T("N/A, N/A");
    if (acct != nullptr && (action == OrderAction::New || action == OrderAction::Replace)) {
        // Buying power wins when both flags are set; with neither, the text stays "N/A, N/A". It
        // is built before FormatAccountStateLog runs, which ends by clearing check values.
        if ((acct->Flags & BuyingPowerMode) != 0) {
            const double bp = DayBuyingPower ? GetAccountDayBuyingPower(*acct) : GetAccountNightBuyingPower(*acct);
            state.Format(_T("BP=%.0lf, BPUsed=%.0lf"), bp, LastBuyingPowerUsed);
        } else if ((acct->Flags & MarginMode) != 0) {
            state.Format(_T("Mrgn=%.0lf, MrgnReq=%.0lf"), GetAccountBaseValue(*acct), Cache.OrderCheckState.TotalMargin);
        }
    }

    // Has to follow the formatting of head, which quotes the old Tracking. Without an account
    // record, Tracking becomes just head.
    order.Tracking = CStringA(FormatAccountStateLog(head, item, &order));

    // The short form logs only head, yet Tracking has been replaced by then in either case.
    if (!withDetails) {
        WriteActivityLog(head);
        return;
    }
    CString line;
    line.Format(_T("%s, %s, Pos=%d, %s"), head.GetString(), FormatOrderAlertText(*this, order).GetString(), position,
                state.GetString());
    WriteActivityLog(line);
}
