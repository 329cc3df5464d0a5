// How a trade is charged, in the trade monitor's words: the trade's own
// commission, its order's, or its account's schedule (the options schedule
// for option trades).
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

namespace {

// The texts go out as arguments to %s, never as a format, so the percent sign in "%not" needs no
// doubling.
const wchar_t* UnitText(char unit)
{
    switch (unit) {
    case 'C': return L"/shr";
    case 'D': return L"/ord";
    case 'E': return L"/exe";
    case 'G': return L"g/a";
    case 'N': return L"%not";
    case 'Y': return L"/day";
    default: return L"/?";
    }
}

// Holds the name by reference, so it must not outlive the account record it is made from.
struct Schedule {
    const CStringA& name;
    double rate;
    char unit;
    double min, max, addition;
};

} // namespace

CString CBaseCache::FormatCommissionAmount(double value) const
{
    if (FormatDecimals)
        return FormatDecimals(value);
    CString text;
    text.Format(L"%.6f", value);
    // Zeros go first, then the point they leave bare: 0.005 prints as 0.005000 and ends as 0.005,
    // while 10 goes from 10.000000 through "10." to 10.
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

CString CBaseCache::GetTradeCommissionText(const CTradeUpdateItem& trade) const
{
    if (!trade.CommName.IsEmpty())
        return CString(trade.CommName);
    // A unit without a positive rate does not count here, and the search goes on to the order and
    // then the account.
    if (trade.CommType != 0 && trade.CommRate > 0) {
        const CString rate = trade.CommType == 'G' && FormatMoney ? FormatMoney(trade.CommRate)
                                                                  : FormatCommissionAmount(trade.CommRate);
        CString text;
        text.Format(L"%s %s", rate.GetString(), UnitText(trade.CommType));
        return text;
    }
    if (const COrderUpdateItem* order = FindOrderByNumber(trade.OrderRecordId); order != nullptr && !order->CommName.IsEmpty())
        return CString(order->CommName);
    const CAcctItem* account = FindAccount(CString(trade.Acct));
    if (account == nullptr)
        return CString();
    const Schedule schedule = trade.Instrument == 'O'
        ? Schedule{account->OptionsCommName, account->OptionsRate, account->OptionsUnit, account->OptionsMin,
                   account->OptionsMax, account->OptionsAddition}
        : Schedule{account->CommName, account->Rate, account->Unit, account->Min, account->Max, account->Addition};
    // A named schedule shows its name alone; rate, minimum, maximum and addition are spelled out
    // only for an unnamed one.
    if (!schedule.name.IsEmpty())
        return CString(schedule.name);
    CString text;
    if (schedule.unit != 0 && schedule.rate > 0)
        text.AppendFormat(L"%s %s ", FormatCommissionAmount(schedule.rate).GetString(), UnitText(schedule.unit));
    auto append = [&](UINT id, const wchar_t* english, double value) {
        CString form = LoadText ? LoadText(id) : CString();
        // The English form stands in when no loader is set or it returns an empty text; a loaded
        // form needs the same single %s, since the amount is passed as one wide string.
        if (form.IsEmpty())
            form = english;
        text.AppendFormat(form, FormatCommissionAmount(value).GetString());
    };
    if (schedule.min > 0)
        append(6657, L"Min %s", schedule.min);
    if (schedule.max > 0)
        append(6658, L"Max %s", schedule.max);
    // Unlike the minimum and maximum, a negative addition is shown too.
    if (schedule.addition != 0)
        append(6659, L"Add %s", schedule.addition);
    return text;
}

CString CBaseCache::GetRowCommissionText(const CTradeUpdateItem* row) const
{
    return row != nullptr ? GetTradeCommissionText(*row) : CString();
}
