// Per-symbol answers from the cache's reference data: the broker behind a
// participant code, the quote record's second lot size and the tick size
// of the symbol's market at its previous close.
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

CString CGlobal::LookupBrokerName(const CString& symbol, const CString& brokerCode) const
{
    const CString wire = ApplyDefaultSuffix(symbol);
    const int dot = wire.ReverseFind(_T('.'));
    if (dot < 0 || dot == wire.GetLength() - 1)
        return CString();
    CString key;
    key.Format(_T("%s_%s"), wire.Mid(dot + 1).GetString(), brokerCode.GetString());
    CString name;
    Cache.m_mapBrokerCodes.Lookup(key, name);
    return name;
}

int CGlobal::GetSymbolLotSizeAlt(const CString& symbol) const
{
    CQuoteInfo* quote = nullptr;
    if (!Cache.m_mapQuoteInfo.Lookup(symbol, quote) || !quote)
        return 0;
    const int size = qel::quote::LotSize2(*quote);
    return size > 0 ? size : 0;
}

double CGlobal::GetTickSize(const CString& symbol, double defaultTick) const
{
    CQuoteInfo* quote = nullptr;
    if (!Cache.m_mapQuoteInfo.Lookup(symbol, quote) || !quote)
        return defaultTick;
    const CString wire = ApplyDefaultSuffix(symbol);
    const CString market = IsFuturesSymbol(wire, false) ? wire.Right(2) : CString(_T("US"));
    double tick = defaultTick;
    return Cache.FindTickSize(market, quote->ClosePrice, tick) ? tick : defaultTick;
}

wchar_t CGlobal::InstrumentCodeFromText(const CString& text)
{
    return ParseInstrumentText(text);
}
