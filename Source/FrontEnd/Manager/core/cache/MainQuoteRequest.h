// One request of the main window for the quotes the cache needs: a symbol
// whose record is live is only registered for, anything else is asked for,
// each key once, in one request sent at the end.
#pragma once

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <set>

struct CMainQuoteRequest {
    CBaseCache& cache;
    CQuoteRqstMsg request;
    std::set<CString> handled;

    // `pair` keys (currency pairs) are never split; `notFutures` asks again
    // for a live futures record.
    void Handle(const CString& key, bool pair, bool notFutures)
    {
        if (!handled.insert(key).second)
            return;
        CQuoteInfo* record = nullptr;
        const bool live = cache.m_mapQuoteInfo.Lookup(key, record) && record != nullptr && record->QuoteUsable
                          && (!notFutures || record->Instrument != 'F');
        if (live) {
            cache.RegisterQuoteKeyForMain(key);
            return;
        }
        // A key without an exchange is the composite quote, "*".
        CString base = key;
        CString exchange = L"*";
        if (!pair)
            qel::symbols::SplitSymbolExchange(key, base, exchange);
        request.AddSym(CStringA(base), CStringA(exchange));
    }
    void Send()
    {
        if (request.Syms.empty() || !cache.RequestMainQuotes)
            return;
        request.Level = 1;
        request.Registering = true;
        request.SnapQuote = true;
        request.RqstFields = -1;
        request.FundamentalData = 1;
        cache.RequestMainQuotes(request);
    }
};
