/*
 * Orders two account rows for a list control: CompareAccountRows unpacks the sort parameter, has
 * ValueOf turn each row into a text or a number for the same key, and compares the two results.
 * ValueOf reads some keys straight from the account record and asks the CAccountSortSource for the
 * rest, so the comparison itself holds no state. CGlobalAccountSortSource answers the instrument
 * text and the order count from the global object and leaves Figure to a derived class.
 */
#include "FrontEnd/Manager/core/app/accounts/AccountSort.h"

#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AcctMsgs.h"

#include <cmath>

namespace {

constexpr int MaxLossShownFlag = 0x40000;
constexpr int AccountSortKeyCount = 58;

// A sort value: a text or a number.
struct SortValue {
    bool isText = false;
    CString text;
    double number = 0;
};

SortValue TextValue(const CString& text) { return SortValue{true, text, 0}; }
SortValue NumberValue(double number) { return SortValue{false, CString(), number}; }

// The characters of the account texts are those of the ANSI code page, one
// UTF-16 unit each, so comparing the wide characters compares the units.
int CompareTexts(const CString& a, const CString& b)
{
    const int c = a.Compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Uses row.Account unchecked; CompareAccountRows has already turned away rows without one.
SortValue ValueOf(const CItemInfo& row, int key, const CAccountSortSource& source)
{
    const CAcctItem& account = *row.Account;
    switch (key) {
    case 1: return TextValue(CString(account.GroupId));
    case 2: return TextValue(CString(account.Description));
    case 27: return NumberValue(account.MaintExcess);
    case 31: return NumberValue(account.Equity);
    case 32: return TextValue(source.InstrumentText(account.Instrument));
    case 34: return TextValue(source.StatusText(account));
    case 41: return NumberValue(account.ExchSurplus);
    // The column's limit in whole units.
    case 43: return NumberValue((account.Flags & MaxLossShownFlag) ? std::trunc(GetAccountMargin(account)) : 0);
    case 45: return TextValue(CString(account.BaseCurrency));
    case 52: return NumberValue(source.OrderCount(CString(account.Acct)));
    case 53: return NumberValue(account.NetLiq);
    default: break;
    }
    // Key 0 and keys from 58 up end here; 57 is the last that can reach Figure.
    if (key < 1 || key >= AccountSortKeyCount)
        return TextValue(CString(account.Acct));
    return NumberValue(source.Figure(row, key));
}

} // namespace

int CompareAccountRows(const CItemInfo* first, const CItemInfo* second, LPARAM sort,
                       const CAccountSortSource& source)
{
    if (first == nullptr || second == nullptr || first->Account == nullptr || second->Account == nullptr)
        return 0;
    // A sort of 0x1002B gives key 43 (0x2B) and, with 1 in the high half, ascending order.
    const int key = static_cast<int>(sort & 0xFFFF);
    const bool ascending = ((sort >> 16) & 0xFFFF) == 1;
    const SortValue a = ValueOf(*first, key, source);
    const SortValue b = ValueOf(*second, key, source);
    int result = 0;
    // Both values come from the same key and so are of the same kind; testing one is enough.
    if (a.isText) {
        result = CompareTexts(a.text, b.text);
    } else {
        // By their difference: a figure that is not a number equals any.
        const double d = a.number - b.number;
        result = d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    return ascending ? result : -result;
}

CString CGlobalAccountSortSource::InstrumentText(char instrument) const
{
    return GetInstrumentText(static_cast<unsigned char>(instrument));
}

int CGlobalAccountSortSource::OrderCount(const CString& account) const
{
    return m_global.Cache.GetAccountOrderCount(account);
}
