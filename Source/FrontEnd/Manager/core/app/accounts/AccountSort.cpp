#include "FrontEnd/Manager/core/app/accounts/AccountSort.h"

#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AcctMsgs.h"

#include <cmath>

namespace {

constexpr int MaxLossShownFlag = 0x40000;

// A sort value: a text, a number, or nothing (sorted last).
struct SortValue {
    enum Kind { Text, Number, Missing } kind = Missing;
    CString text;
    double number = 0;
};

SortValue TextValue(const CString& text) { return SortValue{SortValue::Text, text, 0}; }
SortValue NumberValue(double number)
{
    return std::isnan(number) ? SortValue{} : SortValue{SortValue::Number, CString(), number};
}

// The characters of the account texts are those of the ANSI code page, one
// UTF-16 unit each, so comparing the wide characters compares the units.
int CompareTexts(const CString& a, const CString& b)
{
    const int c = a.Compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

SortValue ValueOf(const CAccountRow& row, int key, const CAccountSortSource& source)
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
    case 43: return NumberValue((account.Flags & MaxLossShownFlag) ? GetAccountMargin(account) : 0);
    case 45: return TextValue(CString(account.BaseCurrency));
    case 52: return NumberValue(source.OrderCount(CString(account.Acct)));
    case 53: return NumberValue(account.NetLiq);
    default: break;
    }
    if (key < 1 || key >= AccountSortKeyCount)
        return TextValue(CString(account.Acct));
    return NumberValue(row.Values[key]);
}

} // namespace

int CompareAccountRows(const CAccountRow* first, const CAccountRow* second, LPARAM sort,
                       const CAccountSortSource& source)
{
    const bool firstThere = first && first->Account;
    const bool secondThere = second && second->Account;
    if (!firstThere || !secondThere)
        return firstThere == secondThere ? 0 : firstThere ? -1 : 1;

    const int key = static_cast<int>(sort & 0xFFFF);
    const bool ascending = ((sort >> 16) & 0xFFFF) == 1;
    const SortValue a = ValueOf(*first, key, source);
    const SortValue b = ValueOf(*second, key, source);
    int result = 0;
    if (a.kind == SortValue::Missing || b.kind == SortValue::Missing) {
        if (a.kind != b.kind)
            return a.kind == SortValue::Missing ? 1 : -1;
    } else if (a.kind == SortValue::Text) {
        result = CompareTexts(a.text, b.text);
    } else {
        result = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    }
    if (result != 0)
        return ascending ? result : -result;
    return CompareTexts(CString(first->Account->Acct), CString(second->Account->Acct));
}

int CompareAccountRowsCallback(LPARAM first, LPARAM second, LPARAM sort)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return 0;
    const CGlobalAccountSortSource source(*global);
    return CompareAccountRows(reinterpret_cast<const CAccountRow*>(first), reinterpret_cast<const CAccountRow*>(second),
                              sort, source);
}

CString CGlobalAccountSortSource::InstrumentText(char instrument) const
{
    return GetInstrumentText(static_cast<unsigned char>(instrument));
}

int CGlobalAccountSortSource::OrderCount(const CString& account) const
{
    return m_global.Cache.GetAccountOrderCount(account);
}
