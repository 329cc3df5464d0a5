// Read-only answers from the cached quote records and destinations that
// many windows share: the symbol's texts, lot size and contract
// multiplier, the display quantity of an order's destination, and the
// prices of a position.
#include "FrontEnd/Manager/core/app/marketdata/QuoteLookups.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <algorithm>

namespace {

// A side the record has never had holds the wire's -1: no price, 0.
double SidePrice(double price)
{
    return price > 0 ? price : 0;
}

// The record stays the cache's, and the pointer is good only until the record is removed:
// RetireCachedQuote deletes it.
const CQuoteInfo* FindRecord(const CBaseCache& cache, const CString& key)
{
    CQuoteInfo* quote = nullptr;
    return cache.m_mapQuoteInfo.Lookup(key, quote) ? quote : nullptr;
}

} // namespace

// The record's own text comes first. When it is empty and SymCode is set, the part after the last
// space or dot is looked up as a code: for "VOD.LN" that is "LN". An unknown code gives an empty
// text.
CString CGlobal::GetQuoteInfoText(const CString& symbol) const
{
    const CQuoteInfo* quote = FindRecord(Cache, symbol);
    CString text = quote != nullptr ? quote->CoverDest : CString();
    if (!text.IsEmpty() || !CmdLine.SymCode)
        return text;
    const int cut = std::max(symbol.ReverseFind(_T(' ')), symbol.ReverseFind(_T('.')));
    const CString part = cut >= 0 ? symbol.Mid(cut + 1) : CString();
    if (part.IsEmpty())
        return text;
    CString code;
    Cache.m_mapSymCodes.Lookup(part, code);
    return code;
}

CString CGlobal::GetQuoteInfoText2(const CString& symbol) const
{
    const CQuoteInfo* quote = FindRecord(Cache, symbol);
    return quote != nullptr ? quote->InfoText2 : CString();
}

// 0 means that no record is cached, so a caller must not divide by the result unchecked.
int CGlobal::GetSymbolLotSize(const CString& symbol) const
{
    const CQuoteInfo* quote = FindRecord(Cache, symbol);
    return quote != nullptr ? quote->LotSize : 0;
}

double CGlobal::GetContractMultiplier(const CString& symbol, TCHAR instrument) const
{
    if (instrument != _T('F') && instrument != _T('O'))
        return 1.0;
    // Futures and options are looked up under a key made with their instrument letter, not under
    // the bare symbol. Without a record the multiplier is 1, which leaves a value unscaled.
    const CQuoteInfo* quote = FindRecord(Cache, CBaseCache::MakeSymbolKey(symbol, static_cast<char>(instrument)));
    return quote != nullptr ? quote->Multiplier : 1.0;
}

int CGlobal::GetDestDisplayQty(const COrderMsg& order) const
{
    const CPropDestItemEx* record = FindPropDest(CString(order.Dest), static_cast<TCHAR>(order.Instrument));
    // 0 is a valid quantity and is returned as it is; -1 stands for no record or a negative
    // quantity.
    return record != nullptr && record->DisplayQty >= 0 ? record->DisplayQty : -1;
}

double PositionExitPrice(const CQuoteInfo& quote, const CPositionItemEx& position, bool& fromClose)
{
    // Cleared first, so a value left from the caller's last use cannot survive a live price.
    fromClose = false;
    const double price = position.Position <= 0 ? quote.AskPrice : quote.BidPrice;
    if (price > 0)
        return price;
    // A long position with a bid of 0 and a close price of 12.5 gives 12.5 with fromClose set.
    if (position.ClosePrice > 0) {
        fromClose = true;
        return position.ClosePrice;
    }
    return 0;
}

double PositionMarkPrice(const CQuoteInfo& quote, const CPositionItemEx& position)
{
    if (quote.BidPrice > 0 && quote.AskPrice > 0)
        return quote.Mid;
    // The other side is not used as a substitute: a short position with a bid of 10 and no ask
    // gives 0, where QuoteMarkPrice gives 10.
    return SidePrice(position.Position <= 0 ? quote.AskPrice : quote.BidPrice);
}

double QuoteMarkPrice(const CQuoteInfo& quote)
{
    if (quote.BidPrice <= 0)
        return SidePrice(quote.AskPrice);
    if (quote.AskPrice <= 0)
        return quote.BidPrice;
    return quote.Mid;
}
