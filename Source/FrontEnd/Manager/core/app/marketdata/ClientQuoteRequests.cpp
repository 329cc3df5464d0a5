// A satellite program asks the hub for quotes as it would ask a quote
// server. What the cache holds is answered at once (request id -999), the
// hub's subscriber table stays current, cached quotes nobody needs any more
// are forgotten, and the rest goes upstream split by the service object of
// each kind (equities, currency pairs, futures, options and futures with an
// exchange suffix), in batches of at most 100 symbols.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <map>

namespace {
constexpr int ServeFromCache = -999;

// The service object with `part` before its closing character: "-MDQUOTES-"
// and ".FUT" give "-MDQUOTES.FUT-".
CStringA InsertBeforeLast(const CStringA& object, const CStringA& part)
{
    return object.Left(object.GetLength() - 1) + part + object.Right(1);
}

CStringA ObjectWith(const CStringA& object, const char* part, const char* whenEmpty)
{
    if (object.IsEmpty())
        return whenEmpty;
    return InsertBeforeLast(object, part);
}
} // namespace

CString CMsgHandler::QuoteCacheKey(const CStringA& entry) const
{
    return qel::symbols::QuoteEntryKey(entry);
}

bool CMsgHandler::DropCachedQuote(const CStringA& entry)
{
    return m_global.Services.RetireCachedQuote(entry);
}

void CMsgHandler::HandleClientQuoteRqst(CQuoteRqstMsg* request, CDataSocket* origin)
{
    if (request == nullptr || origin == nullptr || !m_global.OldRegistration)
        return;
    // Replies find the client by the thread id it proved, whatever the
    // request claims.
    request->SourceThreadId = static_cast<int>(origin->ThreadId);
    COldRegistration& clients = *m_global.OldRegistration;
    std::vector<CStringA> kept;
    if (!request->Registering && !request->SnapQuote) {
        for (const CStringA& entry : request->Syms) {
            if (entry.IsEmpty() || entry.Find('@') < 0)
                continue;
            const CString key(entry);
            // What another client or a window still holds stays subscribed.
            if (!clients.RemoveSubscriber(key, MsgTypes::QuoteMsg, origin)
                || (m_global.RegTable && m_global.RegTable->HasKey(key)))
                continue;
            kept.push_back(entry);
        }
        request->RemoveAllSyms();
        request->Syms = std::move(kept);
        ReleaseClientQuotes(*request);
        return;
    }
    if (request->Registering && !m_global.AllowClientKeys(origin, request->Syms.size()))
        return;
    m_global.ApplySymbolLimit(*request, nullptr);
    if (request->Registering) {
        for (const CStringA& entry : request->Syms)
            clients.AddSubscriber(CString(entry), MsgTypes::QuoteMsg, origin);
    }
    if (request->RqstId == ServeFromCache) {
        request->RqstId = 0;
        CQuoteRplyMsg reply;
        for (const CStringA& entry : request->Syms) {
            CQuoteInfo* record = nullptr;
            if (m_global.Cache.m_mapQuoteInfo.Lookup(QuoteCacheKey(entry), record) && !record->Sym.IsEmpty()
                && record->QuoteUsable && record->Instrument != 'F') {
                auto* item = new CQuoteItem(static_cast<const CQuoteItem&>(*record));
                item->Valid1 |= 0x0F;
                reply.AddQuoteItem(item);
                clients.AddSubscriber(CString(entry), MsgTypes::QuoteMsg, origin);
            } else {
                kept.push_back(entry);
            }
        }
        request->RemoveAllSyms();
        request->Syms = std::move(kept);
        if (reply.GetQuoteItemCount() > 0) {
            reply.DestThreadId = static_cast<int>(origin->ThreadId);
            reply.Level = request->Level;
            reply.Registering = request->Registering;
            origin->Send(&reply, false);
        }
    }
    if (request->Syms.empty())
        return;
    SendQuoteRequestUpstream(*request);
}

void CMsgHandler::ReleaseClientQuotes(CQuoteRqstMsg& request)
{
    const bool levelOne = request.Level == 1 && request.TimeSalesType != 'T' && request.TimeSalesType != 'Q';
    bool dropped = false;
    if (levelOne) {
        // A spread still values itself from its legs' quotes: they stay
        // subscribed, and so do their records, whoever leaves.
        std::vector<CStringA> kept;
        for (const CStringA& entry : request.Syms) {
            if (entry.Find("@2") < 0 && m_global.Services.IsSpreadLeg(entry))
                continue;
            kept.push_back(entry);
            if (entry.Find("@2") < 0)
                dropped = DropCachedQuote(entry) || dropped;
        }
        request.RemoveAllSyms();
        request.Syms = std::move(kept);
    }
    // The windows hear that cached quotes went.
    if (dropped && !m_global.SuppressQuoteRequestEvents)
        m_global.Services.BroadcastQuoteRequestEvent();
    if (!request.Syms.empty())
        SendQuoteRequestUpstream(request);
}

void CMsgHandler::SendQuoteRequestUpstream(CQuoteRqstMsg& request)
{
    m_global.PrepareOutgoingMsg(&request);
    std::vector<CStringA> entries = std::move(request.Syms);
    request.RemoveAllSyms();
    const CStringA object = request.Object;
    CQuoteRqstMsg forex(request);
    forex.Object = "-MDQUOTES.FOR-";
    CQuoteRqstMsg futures(request);
    if (object.Find("-BMFBFL") < 0 && object.Find("-CMEFL") < 0)
        futures.Object = ObjectWith(object, ".FUT", "-MDQUOTES.FUT-");
    CQuoteRqstMsg options(request);
    options.Object = ObjectWith(object, ".OPT", "-MDQUOTES.OPT-");
    const CStringA futuresObject = futures.Object;
    const CStringA optionsObject = options.Object;
    const CStringA optionSource(m_global.OptionQuoteSource);

    // `next` is the entry still to come (null after the last): the
    // application's batching sends a request at 100 symbols or at the end,
    // in the quote servers' form of its object.
    CAppServices& services = m_global.Services;
    auto sendAll = [&](const char* next, bool withForex) {
        services.SendQuoteRequest(&request, next);
        if (withForex)
            services.SendQuoteRequest(&forex, next);
        services.SendQuoteRequest(&futures, next);
        services.SendQuoteRequest(&options, next);
    };
    auto split = [this](const CStringA& entry, CString& base, CString& exchange) {
        CString dotted(entry);
        dotted.Replace(L'@', L'.');
        if (!m_global.SplitSymbolExchange(dotted, base, exchange)) {
            const int at = entry.Find('@');
            base = CString(at >= 0 ? entry.Left(at) : entry);
            exchange.Empty();
        }
    };
    // Options by their exchange code or the request's instrument, then
    // currency pairs (not inside a futures group), futures and equities.
    auto place = [&](const CString& base, const CString& exchange, bool forexToo) {
        const CStringA baseA(base);
        const CStringA exchangeA(exchange);
        if (exchange == L"O")
            options.AddSym(baseA, optionSource);
        else if (request.Instrument == 'O')
            options.AddSym(baseA, exchangeA);
        else if (forexToo && m_global.IsForexPairSymbol(base, false))
            forex.AddSym(baseA, exchangeA);
        else if (m_global.ParseFuturesSymbol(base, false))
            futures.AddSym(baseA, exchangeA);
        else
            request.AddSym(baseA, exchangeA);
    };
    // Futures with an exchange suffix, grouped by the suffix with its dot.
    std::map<CStringA, CStringA> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CString base;
        CString exchange;
        split(entries[i], base, exchange);
        if (m_global.IsFuturesSymbol(base, false)) {
            const CStringA baseA(base);
            const CStringA key = baseA.GetLength() < 4 ? baseA : baseA.Right(3);
            groups[key] += CStringA(m_global.JoinSymbolExchange(base, exchange.IsEmpty() ? 0 : exchange[0])) + ",";
        } else {
            place(base, exchange, true);
        }
        sendAll(i + 1 < entries.size() ? entries[i + 1].GetString() : nullptr, true);
    }
    for (const auto& [key, texts] : groups) {
        request.Object = object.IsEmpty() ? "-MDQUOTES" + key + "-" : InsertBeforeLast(object, key);
        futures.Object = InsertBeforeLast(futuresObject, key);
        options.Object = InsertBeforeLast(optionsObject, key);
        std::vector<CStringA> members;
        for (int start = 0; start < texts.GetLength();) {
            const int comma = texts.Find(',', start);
            members.push_back(texts.Mid(start, comma - start));
            start = comma + 1;
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            CString base;
            CString exchange;
            const CString member(members[i]);
            if (!m_global.SplitSymbolExchange(member, base, exchange)) {
                base = member;
                exchange.Empty(); // a group member without an exchange code goes as it is
            }
            place(base, exchange, false);
            sendAll(i + 1 < members.size() ? members[i + 1].GetString() : nullptr, false);
        }
    }
}
