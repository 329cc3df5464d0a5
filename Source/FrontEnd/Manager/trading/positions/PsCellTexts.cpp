/*
 * Turns a position, an amount or a quote record into the text or colour of one list cell. Nothing
 * is kept between calls; the station's settings and access rights are read through
 * CGlobal::Instance() on each call that needs them. A null quote record gives false or empty text.
 * PsHasQuote decides whether a last price is shown and PsOptionView whether the option columns
 * are, while the strike and the put or call character also need the instrument 'O'.
 */
#include "FrontEnd/Manager/trading/positions/PsCellTexts.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "Platform/Core/Time.h"

#include <cmath>

// A last price of 0 counts as a quote and a negative one does not, unless QuoteUsable is set.
bool PsHasQuote(const CQuoteInfo* quote) { return quote != nullptr && (quote->QuoteUsable || quote->LastPrice >= 0); }

bool PsHasBidAsk(const CQuoteInfo* quote) { return quote != nullptr && (quote->BidPrice >= 0 || quote->AskPrice >= 0); }

bool PsOptionView(const CQuoteInfo* quote)
{
    return quote != nullptr && CGlobal::Instance()->StationCfg.GetExchangeAccess(quote->ExchangeId);
}

CString PsPositionText(int position) { return FormatQty(position, true, true); }

CString PsMoneyText(double amount)
{
    if (std::isnan(amount))
        return CString();
    return FormatCurrency(amount, false, CGlobal::Instance()->Settings.Decimals);
}

CString PsLastText(const CQuoteInfo* quote)
{
    if (!PsHasQuote(quote))
        return CString();
    const CGlobal& g = *CGlobal::Instance();
    const CString last = g.FormatPrice(quote->LastPrice);
    // A tick other than 'U' or 'D' leaves the price without a prefix, as does the setting when
    // off.
    if (g.Settings.ShowLastTick && quote->LastTick == 'U')
        return _T("+ ") + last;
    if (g.Settings.ShowLastTick && quote->LastTick == 'D')
        return _T("- ") + last;
    return last;
}

CString PsDescriptionText(const CQuoteInfo* quote) { return quote != nullptr ? quote->Description : CString(); }

namespace {
// The quote's expiration date (YYYYMMDD) where the option columns show
// one: empty outside the option view or for a date that is no day.
CStringA ShownExpireDate(const CQuoteInfo* quote)
{
    if (!PsOptionView(quote))
        return CStringA();
    const CStringA& date = qel::quote::ExpireDate(*quote);
    // The date is tested for conversion here, so PsExpirationText can build its CTime from
    // whatever comes back non-empty.
    return !date.IsEmpty() && DateStringToTime(date) > 0 ? date : CStringA();
}
} // namespace

CString PsExpirationDate(const CQuoteInfo* quote) { return CString(ShownExpireDate(quote)); }

CString PsExpirationText(const CQuoteInfo* quote)
{
    const CStringA date = ShownExpireDate(quote);
    return date.IsEmpty() ? CString() : CTime(DateStringToTime(date)).Format(_T("%b %d, %y"));
}

CString PsUnderlyingText(const CQuoteInfo* quote)
{
    return PsOptionView(quote) ? CString(qel::quote::Underlying(*quote)) : CString();
}

CString PsStrikeText(const CQuoteInfo* quote)
{
    // PsOptionView must come first: it rules out the null record before Instrument is read.
    if (!PsOptionView(quote) || quote->Instrument != 'O')
        return CString();
    return DoubleToString(qel::quote::StrikePrice(*quote), false);
}

CString PsPutCallText(const CQuoteInfo* quote)
{
    // A side not named yet gives no character (a NUL would end the text
    // of a copied row there).
    if (!PsOptionView(quote) || quote->Instrument != 'O' || qel::quote::PutCall(*quote) == 0)
        return CString();
    CString text;
    text.Format(_T("%c"), static_cast<TCHAR>(qel::quote::PutCall(*quote)));
    return text;
}

COLORREF PsSignColour(double value, COLORREF above, COLORREF below, COLORREF zero)
{
    return value > 0 ? above : value < 0 ? below : zero;
}
