/*
 * Builds a text id for a multi-leg spread and turns a symbolic spread price into a number. The id
 * depends on the legs' symbols, not on the order they were entered, and a spread and its
 * side-for-side reverse get the same id. The price part stands apart and shares no state with it.
 */
#include "FrontEnd/Manager/trading/orders/SpreadIds.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/orders/OrderIds.h"

#include <algorithm>
#include <cwctype>

// GuiCodes.h, whose price-type name clashes with the protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

namespace {

// Any other code, an unrecognised one included, counts as a sell in the id.
bool IsBuyCode(TCHAR code)
{
    return code == 'B' || code == 'C' || code == 'M';
}

// The month loses its leading zero: 20250117 gives "11725", 20251219 gives "121925".
CString ExpiryText(const CString& maturity)
{
    CString text = ParseYyyymmdd(maturity).Format(_T("%m%d%y"));
    text.MakeUpper();
    if (text.GetLength() > 1 && text[0] == _T('0'))
        text = text.Mid(1);
    return text;
}

} // namespace

CString BuildSpreadIdText(const CGlobal& global, const CSpreadLegs& legs, int strategy, const CString& account,
                          const CString* symbol)
{
    std::vector<const CSpreadLeg*> ordered;
    for (const CSpreadLeg& leg : legs)
        if (leg.HasRow && leg.HasQuote)
            ordered.push_back(&leg);
    // Sorting by symbol makes the id independent of entry order; legs with equal symbols keep
    // theirs.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CSpreadLeg* a, const CSpreadLeg* b) { return a->Symbol.Compare(b->Symbol) < 0; });

    CString id, ratios, expiries, types, strikes, sides = _T("_");
    CString lastRatio, lastExpiry, lastStrike;
    TCHAR lastType = 0;
    for (const CSpreadLeg* leg : ordered) {
        if (id.IsEmpty())
            id = symbol != nullptr ? *symbol + _T("_") + GetStrategyLetter(strategy)
                                   : leg->Underlying + _T("_") + GetStrategyLetter(strategy) + _T("_") + account + _T("_");
        sides += IsBuyCode(QelGuiOrderSideStringToCode(leg->Side)) ? _T("B") : _T("S");
        // Ratio, expiry, type and strike are written only when they differ from the previous
        // leg's, so strikes 100, 100, 105 give "100105". A ratio of 1 writes nothing but still
        // ends a run: 2, 1, 2 gives "22".
        if (leg->Ratio != lastRatio) {
            if (leg->Ratio != _T("1"))
                ratios += leg->Ratio;
            lastRatio = leg->Ratio;
        }
        if (leg->Equity) {
            // Goes straight into the id, so it lands ahead of all ratios, expiries and strikes.
            id += _T("E");
            continue;
        }
        const CString expiry = ExpiryText(leg->Maturity);
        if (expiry != lastExpiry) {
            expiries += expiry;
            lastExpiry = expiry;
        }
        const TCHAR type = static_cast<TCHAR>(std::towupper(leg->PutCall));
        if (type != lastType) {
            types.AppendChar(type);
            lastType = type;
        }
        const CString strike = global.FormatAmount(leg->Strike, 0, 4, false);
        if (strike != lastStrike) {
            strikes += strike;
            lastStrike = strike;
        }
    }
    CString mirror = sides;
    // Starts at 1 to keep the leading underscore.
    for (int i = 1; i < mirror.GetLength(); ++i)
        mirror.SetAt(i, mirror[i] == _T('B') ? _T('S') : _T('B'));
    id += ratios + expiries + types + strikes;
    // The smaller text goes first, so "_BS" and "_SB" both end in "_BS_SB".
    if (sides.Compare(mirror) <= 0)
        id += sides + mirror;
    else
        id += mirror + sides;
    return id;
}

// The first word found in the base wins, in the order mid, bid, ask, last; only the mid price is
// rounded. A price with none of them comes back unchanged.
CString ResolveSpreadPriceText(const CString& price, double bid, double ask, double mid, const CString& bidWord,
                               const CString& askWord, const CString& lastWord, double last)
{
    CString base;
    double increment = 0;
    ParsePriceStr(price, base, increment);
    if (base.Find(_T("MidBA")) >= 0)
        return DoubleToString(RoundTo2Decimals(mid + increment), false);
    // An empty word is skipped, since searching for it could match any base.
    if (!bidWord.IsEmpty() && base.Find(bidWord) >= 0)
        return DoubleToString(bid + increment, false);
    if (!askWord.IsEmpty() && base.Find(askWord) >= 0)
        return DoubleToString(ask + increment, false);
    if (!lastWord.IsEmpty() && base.Find(lastWord) >= 0)
        return DoubleToString(last + increment, false);
    return price;
}
