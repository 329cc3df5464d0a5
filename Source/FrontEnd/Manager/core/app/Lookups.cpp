// Symbol and number lookups every window uses: putting a base symbol and
// its one-character exchange together, and reading grouped numbers typed
// by the user.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include <cwchar>

namespace {
constexpr UINT CurrencySignString = 6668;
}

CString CGlobal::JoinSymbolExchange(const CString& base, TCHAR exchange) const
{
    if (base.IsEmpty() || exchange == 0 || exchange == _T('*'))
        return base;
    CString joined;
    if (HasRegionSuffix(base)) {
        // VOD.LN with L: VOD.L.LN.
        const int dot = base.ReverseFind(_T('.'));
        joined = base.Left(dot) + _T('.') + exchange + base.Mid(dot);
    } else {
        joined = base + _T('.') + exchange;
    }
    return joined;
}

int CGlobal::ParseGroupedInteger(const CString& text)
{
    CString digits(text);
    digits.Remove(_T(','));
    return static_cast<int>(std::wcstol(digits.GetString(), nullptr, 10));
}

double CGlobal::ParseGroupedAmount(const CString& text) const
{
    CString number(text);
    const CString currency = LoadResString(CurrencySignString);
    if (!currency.IsEmpty())
        number.Replace(currency, _T(""));
    if (!ThousandsSeparator.IsEmpty())
        number.Remove(ThousandsSeparator[0]);
    number.Trim();
    return StringToDouble(number);
}
