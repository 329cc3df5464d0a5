/*
 * Converts newsletter entries between three forms: the CVopPartItem of a message, the text cells
 * of a grid row, and a comma-separated line of a text file. Import runs ParseNewsLine and then
 * RowOfItem; export runs FormatNewsLine on the row directly; ItemOfRow goes back from a row to an
 * item. Nothing here keeps state between calls, and refused input is reported by a false result,
 * not by a message.
 */
#include "FrontEnd/Manager/trading/grouporder/NewsletterRows.h"

#include <algorithm>
#include <cwchar>
#include <set>

namespace qel::news {

namespace {

CString Number(long long value)
{
    CString text;
    text.Format(L"%lld", value);
    return text;
}

// The leading integer of a text as "%d" reads it; false without digits,
// and with `whole` also when anything follows the digits (a file's number
// field must end at its comma).
bool ReadInt(const CString& text, int& value, bool whole = false)
{
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(begin, &end, 10);
    if (end == begin || (whole && *end != L'\0'))
        return false;
    // A number too large for int is pinned, not wrapped: "3000000000" becomes 2147483647.
    value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    return true;
}

int IntOf(const CString& text)
{
    // Text without leading digits leaves the 0 in place, so a blank cell counts as no amount.
    int value = 0;
    ReadInt(text, value);
    return value;
}

} // namespace

CNewsRow RowOfItem(const CVopPartItem& item)
{
    CNewsRow row;
    row.Account = CString(item.Acct);
    // A quantity wins over dollars when an item carries both. The cast drops any fraction, so
    // 1500.75 dollars show as 1500.
    if (item.Qty >= 1) {
        row.EqPart = Number(item.Qty);
        row.EqUnit = L"Shares";
    } else {
        row.EqPart = Number(static_cast<long long>(item.Dollar));
        row.EqUnit = L"$";
    }
    if (item.OptQty >= 1) {
        row.OptPart = Number(item.OptQty);
        row.OptUnit = L"Contracts";
    } else {
        row.OptPart = Number(static_cast<long long>(item.OptDollar));
        row.OptUnit = L"$";
    }
    return row;
}

bool ItemOfRow(const CNewsRow& row, CVopPartItem& item)
{
    // The reset matters because only one field of each pair is set below; a reused item would
    // otherwise keep its old amounts.
    item = CVopPartItem();
    item.Acct = CStringA(row.Account);
    const int equity = IntOf(row.EqPart);
    const int option = IntOf(row.OptPart);
    if (row.EqUnit == L"$")
        item.Dollar = equity;
    else
        item.Qty = equity;
    if (row.OptUnit == L"$")
        item.OptDollar = option;
    else
        item.OptQty = option;
    return equity > 0 || option > 0;
}

bool ParseNewsLine(const CString& line, CVopPartItem& item)
{
    if (line.GetLength() > MaxLine)
        return false;
    // account , number , unit , number , unit-to-the-end
    const int first = line.Find(L',');
    // A comma at position 0 means an empty account, which is refused as well as a missing comma.
    if (first <= 0 || first > MaxAccount)
        return false;
    const int second = line.Find(L',', first + 1);
    if (second < 0)
        return false;
    const int third = line.Find(L',', second + 1);
    if (third < 0 || third == second + 1)
        return false;
    const int fourth = line.Find(L',', third + 1);
    if (fourth < 0)
        return false;
    int equity = 0, option = 0;
    if (!ReadInt(line.Mid(first + 1, second - first - 1), equity, true) ||
        !ReadInt(line.Mid(third + 1, fourth - third - 1), option, true))
        return false;
    const CString eqUnit = line.Mid(second + 1, third - second - 1);
    const CString optUnit = line.Mid(fourth + 1);
    if (optUnit.IsEmpty())
        return false;
    item = CVopPartItem();
    CString account = line.Left(first);
    account.MakeUpper();
    item.Acct = CStringA(account);
    // Only the unit's first character decides: "$" means dollars, and "S", "Shares" or another
    // word means a quantity.
    if (eqUnit[0] == L'$')
        item.Dollar = equity;
    else
        item.Qty = equity;
    if (optUnit[0] == L'$')
        item.OptDollar = option;
    else
        item.OptQty = option;
    return true;
}

bool FormatNewsLine(const CNewsRow& row, CString& line)
{
    if (IntOf(row.EqPart) <= 0 && IntOf(row.OptPart) <= 0)
        return false;
    // Units shrink to their first character, which is all that ParseNewsLine looks at when the
    // line is read back.
    const wchar_t eq = row.EqUnit.IsEmpty() ? L'S' : row.EqUnit[0];
    const wchar_t opt = row.OptUnit.IsEmpty() ? L'C' : row.OptUnit[0];
    line.Format(L"%s,%s,%c,%s,%c", row.Account.GetString(), row.EqPart.GetString(), eq, row.OptPart.GetString(), opt);
    return true;
}

CString DuplicateAccount(const std::vector<CNewsRow>& rows)
{
    std::set<CString> seen;
    for (const CNewsRow& row : rows)
        if (!row.Account.IsEmpty() && !seen.insert(row.Account).second)
            return row.Account;
    return CString();
}

void SortByAccount(std::vector<CNewsRow>& rows)
{
    // The stable sort keeps rows with the same account in their earlier order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CNewsRow& a, const CNewsRow& b) { return std::wcscmp(a.Account, b.Account) < 0; });
}

} // namespace qel::news
