// The defaults kept per listing exchange and instrument (the
// listing-exchange file), and the currency of an order record.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/orders/StarDefault.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"

namespace {

// Either record can be null when the map has no entry for it. A null quote gives an empty
// exchange, so for instrument 'E' the first key looked up is "_E".
template <class Get>
CString ListExchDefault(const CGlobal& global, const CQuoteItem* quote, TCHAR instrument, Get get)
{
    return StarDefault(global.FindListExchInfo(global.GetRecordExchange(quote, false), instrument),
                       global.FindListExchInfo(_T("*"), instrument), get);
}

} // namespace

// Exchange "N" with instrument 'E' is looked up as "N_E". The pointer returned is the one the
// cache's map holds, so callers must not delete it; null means no such entry.
const CListExchInfo* CGlobal::FindListExchInfo(const CString& exchange, TCHAR instrument) const
{
    CString key;
    key.Format(_T("%s_%c"), exchange.GetString(), instrument);
    CListExchInfo* record = nullptr;
    return Cache.m_mapListExchInfo.Lookup(key, record) ? record : nullptr;
}

CString CGlobal::GetListingExchangeText(const CString& exchange, TCHAR instrument) const
{
    constexpr UINT IdsNsdq = 2947;
    // This one text is its own answer and needs no record. For other exchanges a missing record
    // gives an empty string, without trying the "*" record as ListExchDefault does.
    if (exchange == LoadResString(IdsNsdq))
        return exchange;
    const CListExchInfo* record = FindListExchInfo(exchange, instrument);
    return record != nullptr ? record->Dest : CString();
}

CString CGlobal::GetRecordExchange(const CQuoteItem* quote, bool second) const
{
    if (quote == nullptr)
        return CString();
    // The exchange text wins over the one-character codes unless it is empty or "*"; only then
    // does the second flag matter.
    if (!quote->ListingExchText.IsEmpty() && quote->ListingExchText != "*")
        return CString(quote->ListingExchText);
    const char code = second ? quote->ListingExch : quote->Exchange;
    // Going through unsigned char keeps a code above 127 from being sign-extended: 0xC4 would
    // otherwise become 0xFFC4 in a wide character.
    return code != 0 ? CString(static_cast<TCHAR>(static_cast<unsigned char>(code))) : CString();
}

CString CGlobal::GetListExchField3(const CQuoteItem* quote, TCHAR instrument) const
{
    return ListExchDefault(*this, quote, instrument, [](const CListExchInfo& r) { return r.Dest; });
}

CString CGlobal::GetListExchField4(const CQuoteItem* quote, TCHAR instrument) const
{
    return ListExchDefault(*this, quote, instrument, [](const CListExchInfo& r) { return r.CoverDest; });
}

CString CGlobal::GetRecordCurrency(const CString& dest, TCHAR instrument, const COrderUpdateFields* order) const
{
    // The order's own currency comes first; the destination's is used when there is no order or
    // its currency is empty.
    if (order != nullptr && !order->Currency.IsEmpty())
        return CString(order->Currency);
    return GetDestCurrency(dest, instrument);
}
