/*
 * Splits symbol keys into base and exchange and joins them again, keeping no state between calls.
 * QuoteEntryKey runs an entry through the split and then the join, so "IBM@N" and "IBM.N" end at
 * one key.
 */
#include "FrontEnd/Manager/protocol/SymbolKeys.h"

namespace qel::symbols {

bool SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange)
{
    const CString whole = symbol; // the outputs may be the symbol itself
    base = whole;
    exchange = L"*";
    const int n = whole.GetLength();
    const int dot = whole.ReverseFind(L'.');
    // Exactly one character must follow the last dot, and a dot in first place does not count:
    // "IBM.N" has n 5 and dot 3.
    if (dot > 0 && n == dot + 2 && whole[0] != L'=') {
        base = whole.Left(dot);
        exchange = whole.Mid(dot + 1);
        return true;
    }
    // For "VOD.L.LN" n is 8: the dot at 3 puts the exchange at 4, and the base is "VOD" plus
    // ".LN".
    if (n >= 6 && whole[n - 5] == L'.' && EndsInTwoLetterSuffix(std::wstring_view(whole.Std()))) {
        base = whole.Left(n - 5) + whole.Right(3);
        exchange = whole.Mid(n - 4, 1);
        return true;
    }
    return false;
}

void JoinExchangeInPlace(CString& symbol, wchar_t exchange)
{
    if (symbol.IsEmpty() || exchange == 0 || exchange == L'*')
        return;
    const wchar_t mark[2] = {L'.', exchange};
    if (EndsInTwoLetterSuffix(std::wstring_view(symbol.Std())))
        symbol.Std().insert(symbol.Std().size() - 3, mark, 2);
    else
        symbol.Std().append(mark, 2);
}

CString JoinSymbolExchange(const CString& base, wchar_t exchange)
{
    CString joined(base);
    JoinExchangeInPlace(joined, exchange);
    return joined;
}

CString QuoteEntryKey(const CStringA& entry, CString* base)
{
    CString dotted(entry);
    dotted.Replace(L'@', L'.');
    CString split;
    CString exchange;
    if (SplitSymbolExchange(dotted, split, exchange)) {
        if (base != nullptr)
            *base = split;
        // An exchange of "*" is not written back, so "IBM@*" gives "IBM".
        return JoinSymbolExchange(split, exchange.IsEmpty() ? 0 : exchange[0]);
    }
    if (base != nullptr)
        *base = dotted;
    const int at = entry.Find('@');
    return CString(at >= 0 ? entry.Left(at) : entry);
}

} // namespace qel::symbols
