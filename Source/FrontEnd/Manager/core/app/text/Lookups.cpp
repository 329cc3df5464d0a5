// Symbol and number lookups every window uses: putting a base symbol and
// its one-character exchange together, and reading grouped numbers typed
// by the user.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"

#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/orders/StarDefault.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include <cwchar>

namespace {
constexpr UINT CurrencySignString = 6668;
constexpr UINT NasdaqString = 2947;

template <class Get>
CString DestDefault(const CGlobal& global, const CString& dest, TCHAR instrument, Get get)
{
    return StarDefault(global.FindPropDest(dest, instrument), global.FindPropDest(_T("*"), instrument), get);
}
} // namespace

CString CGlobal::JoinSymbolExchange(const CString& base, TCHAR exchange) const
{
    return qel::symbols::JoinSymbolExchange(base, exchange);
}

int CGlobal::ParseGroupedInteger(const CString& text)
{
    // Commas go wherever they stand, so "1,250" gives 1250; the user's own separator plays no part
    // here. Reading stops at the first character that is no digit: "12.7" gives 12, an empty text
    // 0. With the 32-bit long of Windows, a number too large is clamped before the cast.
    CString digits(text);
    digits.Remove(_T(','));
    return static_cast<int>(std::wcstol(digits.GetString(), nullptr, 10));
}

double CGlobal::ParseGroupedAmount(const CString& text) const
{
    CString number(text);
    const CString currency = LoadResString(CurrencySignString);
    // The sign goes before the separators, because a sign text that contains the separator
    // character would no longer match afterwards.
    if (!currency.IsEmpty())
        number.Replace(currency, _T(""));
    // The test guards the [0] below; only the first character of the setting counts as the
    // separator.
    if (!ThousandsSeparator.IsEmpty())
        number.Remove(ThousandsSeparator[0]);
    // Trimmed last, since taking the sign out of a text such as "$ 1,250" leaves a blank in front.
    number.Trim();
    // A decimal number in the user's format: no fractions, and 0, never -1,
    // for what is not a number.
    return LeadingUserNumber(number);
}

const CPropDestItemEx* CGlobal::FindPropDest(const CString& dest, TCHAR instrument) const
{
    // Narrowed once, before the walk, for the comparison with every record. The first match in
    // list order wins, and the result points at the cache's own record, which the caller must not
    // free.
    const CStringA name(dest);
    for (POSITION pos = Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = Cache.m_listPropDest.GetNext(pos);
        if (record != nullptr && record->Dest == name && static_cast<TCHAR>(record->Instrument) == instrument)
            return record;
    }
    return nullptr;
}

CString CGlobal::GetRealDestination(const CString& dest, TCHAR instrument) const
{
    // Only the destination's own record counts here; the "*" record is not consulted, so an
    // unlisted destination gives an empty text.
    const CPropDestItemEx* record = FindPropDest(dest, instrument);
    return record != nullptr ? CString(record->RealDest) : CString();
}

TCHAR CGlobal::InstrumentTextToCode(const CString& text) { return ParseInstrumentText(text); }

void CGlobal::GetInstrumentCode(CString& text, TCHAR code, bool accountRow, bool totalRow)
{
    // Nothing on an account row; nothing for an unknown code on a total row.
    text = GetInstrumentShortCode(static_cast<wchar_t>(code), accountRow, totalRow);
}

CString CGlobal::GetPropDestForRealDest(const CString& realDest, TCHAR instrument) const
{
    const CString nasdaq = LoadResString(NasdaqString);
    // This name maps to itself for every instrument, before the list is searched. The emptiness
    // test keeps an empty `realDest` from matching a string that could not be loaded.
    if (!nasdaq.IsEmpty() && realDest == nasdaq)
        return nasdaq;
    const CStringA real(realDest);
    for (POSITION pos = Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = Cache.m_listPropDest.GetNext(pos);
        // Several destinations can share one real destination; the first in list order with View
        // set is taken.
        if (record != nullptr && record->RealDest == real && static_cast<TCHAR>(record->Instrument) == instrument
            && record->View)
            return CString(record->Dest);
    }
    return CString();
}

CString CGlobal::GetDestInfoField3(const CString& dest, TCHAR instrument) const
{
    // When the cache reports a single account, that account is the answer whatever the destination
    // says.
    if (CString only; Cache.IsOnlyAccount(only))
        return only;
    // A destination record without an account carries blanks: no account.
    CString account = DestDefault(*this, dest, instrument, [](const CPropDestItemEx& r) { return r.Account; });
    return account.Trim();
}

CString CGlobal::GetDestInfoField4(const CString& dest, TCHAR instrument) const
{
    // Unlike the account above, this text is returned untrimmed.
    return DestDefault(*this, dest, instrument, [](const CPropDestItemEx& r) { return r.Tif; });
}

CString CGlobal::GetDestCurrency(const CString& dest, TCHAR instrument) const
{
    return DestDefault(*this, dest, instrument, [](const CPropDestItemEx& r) { return CString(r.Currency); });
}
