#include "FrontEnd/Manager/protocol/SymbolKeys.h"

namespace qel::symbols {

bool SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange)
{
    const CString whole = symbol; // the outputs may be the symbol itself
    base = whole;
    exchange = L"*";
    const int n = whole.GetLength();
    const int dot = whole.ReverseFind(L'.');
    if (dot > 0 && n == dot + 2 && whole[0] != L'=') {
        base = whole.Left(dot);
        exchange = whole.Mid(dot + 1);
        return true;
    }
    if (n >= 6 && whole[n - 5] == L'.' && EndsInTwoLetterSuffix(std::wstring_view(whole.Std()))) {
        base = whole.Left(n - 5) + whole.Right(3);
        exchange = whole.Mid(n - 4, 1);
        return true;
    }
    return false;
}

} // namespace qel::symbols
