/*
 * Turns the fields of an option record into the texts of the contract lists, and picks list
 * positions from such texts. TextsOf builds all four texts of a record through the formatters
 * above it. ParseStrikeText undoes what StrikeText writes, so a change to the " (root)" form must
 * be made in both. The functions keep no state.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeContract.h"

#include "FrontEnd/Manager/core/base/OptionRoot.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"

#include <cmath>
#include <ctime>
#include <cwchar>
#include <cwchar>
#include <cwctype>

namespace qel::optionsoe {

namespace {

// A decimal number, read locale-free; 0 when the text has none.
long long Number(const CString& text)
{
    return std::wcstoll(text.GetString(), nullptr, 10);
}

} // namespace

CString ExpirationText(const CString& maturity)
{
    if (maturity.GetLength() != 8)
        return CString();
    for (int i = 0; i < 8; ++i)
        if (!std::iswdigit(maturity[i]))
            return CString();
    std::tm date{};
    date.tm_year = static_cast<int>(Number(maturity.Left(4))) - 1900;
    date.tm_mon = static_cast<int>(Number(maturity.Mid(4, 2))) - 1;
    date.tm_mday = static_cast<int>(Number(maturity.Mid(6, 2)));
    date.tm_isdst = -1;
    if (date.tm_mon < 0 || date.tm_mon > 11 || date.tm_mday < 1 || date.tm_mday > 31 || std::mktime(&date) == -1)
        return CString();
    wchar_t text[128] = {};
    if (std::wcsftime(text, 128, L"%b %d, %y", &date) == 0)
        return CString();
    return CString(text);
}

CString StrikeText(double strike, const CString& root, const CString& underlying)
{
    CString text;
    text.Format(_T("%.2f"), strike);
    if (!root.IsEmpty() && root != underlying)
        text += _T(" (") + root + _T(")");
    return text;
}

CString CallPutText(char putCall)
{
    return putCall == 'C' ? CString(_T("CALL")) : CString(_T("PUT"));
}

void ParseStrikeText(const CString& text, CString& strike, CString& root)
{
    root.Empty();
    const int open = text.Find(_T('('));
    if (open <= 0) {
        strike = text;
        return;
    }
    root = text.Mid(open + 1);
    root.Remove(_T(')'));
    // Cutting at open - 1 drops the blank too, so one must precede the parenthesis: in "105.00
    // (XYZ1)" it stands at 7, Left(6) gives "105.00" and the root is "XYZ1".
    strike = text.Left(open - 1);
}

void AddMaturity(std::vector<CString>& maturities, const CString& maturity)
{
    const long long value = Number(maturity);
    auto at = maturities.begin();
    for (; at != maturities.end(); ++at) {
        if (*at == maturity)
            return;
        // The first larger value marks the place: 20240216 goes between 20240119 and 20240315. A
        // duplicate is met before this stop because the list is already sorted.
        if (Number(*at) > value)
            break;
    }
    maturities.insert(at, maturity);
}

int NearestStrike(const std::vector<CString>& strikes, bool known, double last)
{
    if (!known)
        return -1;
    int best = -1;
    double distance = 999999999.0;
    for (size_t i = 0; i < strikes.size(); ++i) {
        // wcstod stops at the blank, so a strike with a root still reads as its number. For 95,
        // 100 and 105 with a last of 102.5 the gaps are 7.5, 2.5 and 2.5, and the strict
        // comparison keeps index 1.
        const double gap = std::fabs(std::wcstod(strikes[i].GetString(), nullptr) - last);
        if (gap < distance) {
            distance = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int DefaultStrike(const std::vector<CString>& strikes, bool known, double last)
{
    if (strikes.empty())
        return -1;
    const int nearest = NearestStrike(strikes, known, last);
    return nearest >= 0 ? nearest : static_cast<int>(strikes.size() / 2);
}

ContractTexts TextsOf(const CQuoteItem& record)
{
    ContractTexts texts;
    const CString symbol(record.Sym);
    const CString underlying(qel::quote::Underlying(record));
    texts.Root = qel::quote::OptionRoot(symbol);
    texts.Expiration = ExpirationText(CString(qel::quote::ExpireDate(record)));
    texts.Strike = StrikeText(qel::quote::StrikePrice(record), texts.Root, underlying);
    texts.CallPut = CallPutText(qel::quote::PutCall(record));
    return texts;
}

} // namespace qel::optionsoe
