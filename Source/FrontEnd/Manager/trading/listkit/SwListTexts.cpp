/*
 * Builds the display strings for quote cells from a CQuoteInfo and the settings held in CGlobal,
 * and decides whether an exchange's data may be shown. The functions keep no state: most return a
 * CString for the caller to store, while SetPercent writes straight into the row.
 */
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Locale.h"

#include <cwchar>
#include <iterator>

namespace qel::swlist {

bool ExchangePasses(const CGlobal& global, int exchangeId)
{
    return exchangeId == 127 || global.StationCfg.GetExchangeAccess(exchangeId);
}

CString FormatLast(const CGlobal& global, const CQuoteInfo& q, int decimals)
{
    // The same AltLast test picks the price here and adds the star below, so the two must stay in
    // step. If the price formats as "10.50", an override with an up tick and tick marks on gives
    // "+ 10.50*".
    const double last = q.AltLast > 0 ? q.AltLast : q.LastPrice;
    CString text = global.FormatPriceEx(last, decimals);
    if (global.Settings.ShowLastTick) {
        if (q.LastTick == 'D')
            text = _T("- ") + text;
        else if (q.LastTick == 'U')
            text = _T("+ ") + text;
    }
    if (q.AltLast > 0)
        text += _T("*");
    return text;
}

CString FormatChange(const CGlobal& global, double value, int decimals)
{
    return QuoteToString(value, false, decimals, 0, false, global.Settings.MinPrecision);
}

void SetPercent(CSwRow& row, CSwRow::Text which, double value)
{
    // "%.2lf" in the C locale (the program's numeric locale), without the
    // wide printf's set-up per call; a text past 63 characters stays empty
    // as the printf into 64 left it.
    char narrow[64];
    const std::size_t n = FormatDouble(narrow, value, 2, 'f');
    wchar_t text[std::size(narrow)];
    // The copy gets no terminating null, so the length has to travel with it to SetText.
    for (std::size_t i = 0; i < n; ++i)
        text[i] = static_cast<wchar_t>(narrow[i]);
    row.SetText(which, text, static_cast<int>(n));
}

CString FormatSizeAndLast(const CGlobal& global, const CQuoteInfo& q, int decimals)
{
    CString text;
    // Uses LastPrice even when AltLast is set, with no tick mark or star, so it can differ from
    // FormatLast for the same quote.
    text.Format(_T("%s  %s"), ConvertSizeWithS(q.LastSize).GetString(),
                global.FormatPriceEx(q.LastPrice, decimals).GetString());
    return text;
}

void LinkStatusItem(CGlobal& global, CSwRow& row) { LinkSwRowIndicators(global, row); }

} // namespace qel::swlist
