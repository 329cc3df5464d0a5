// RequestQuotes: the one door through which every window subscribes to,
// takes a snapshot of, or drops level 1 quotes. What the data cache already
// quotes live is answered on the spot; the rest goes upstream split by kind
// of instrument and market region, at most 100 symbols a message.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <map>
#include <vector>

namespace {
// SpecialInst bits of a quote request.
constexpr int StoredListBit = 0x02;
constexpr int HistoryBit = 0x08;

// "IBM@N" gives "IBM"; an entry without '@' comes back whole.
CStringA UpToAt(const CStringA& entry)
{
    const int at = entry.Find('@');
    return at >= 0 ? entry.Left(at) : entry;
}

// Such a request wants several records of one symbol, so RequestQuotes sends it on without looking
// into the cache.
bool IsHistoryRequest(const CQuoteRqstMsg& request)
{
    return request.TimeSalesType == 'T' && (request.SpecialInst & HistoryBit) == 0 && request.GetSymCount() == 1
           && request.RecordCnt > 1;
}

// Makes a local answer look like the server's reply to this request. Registering and SnapQuote
// matter most: AnswersQuoteRelease takes a reply with neither of them for the answer to a release.
void CopyReplyHeader(CQuoteRplyMsg& reply, const CQuoteRqstMsg& request)
{
    reply.RqstId = request.RqstId;
    reply.Market = request.Market;
    reply.Level = request.Level;
    reply.Registering = request.Registering;
    reply.SnapQuote = request.SnapQuote;
    reply.TimeSalesType = request.TimeSalesType;
    reply.RecordCnt = request.RecordCnt;
    reply.Time = request.Time;
    reply.RqstType = request.RqstType;
    reply.RqstFields = request.RqstFields;
    reply.SpecialInst = request.SpecialInst;
    reply.Registration = request.Registration;
}
} // namespace

CString CAppServices::QuoteCacheKey(const CStringA& entry, CString* base) const
{
    return qel::symbols::QuoteEntryKey(entry, base);
}

// A request with Registering or SnapQuote set asks for quotes; one with neither releases them.
// Either way the caller's symbol list is cut down to what still has to go upstream, so it must not
// be read afterwards as the list that was asked for. A null window is allowed: the cached symbols
// are then dropped from the request with no reply delivered.
void CAppServices::RequestQuotes(CQuoteRqstMsg* request, CBaseFrame* window, bool useCache)
{
    if (request == nullptr)
        return;
    // Taken before any callback runs, so that the window can be looked up again by its id after
    // its reply.
    const int token = CGlobal::FrameIdOf(window);
    CRegTable* table = m_global.RegTable.get();
    CBaseCache& cache = m_global.Cache;

    if (request->Registering || request->SnapQuote) {
        // The station's symbol limit first, for a snapshot as for a
        // subscription: symbols over it leave the request.
        m_global.ApplySymbolLimit(*request, window);
        CQuoteRplyMsg reply;
        if (!IsHistoryRequest(*request)) {
            if ((request->SpecialInst & StoredListBit) != 0) {
                reply.SpecialInst = request->SpecialInst;
                // The stored quotes are taken in as a reply from no server.
                if (cache.AnswerFromChainQuoteItems(reply, *request))
                    cache.StoreQuoteReply(reply, nullptr);
            } else if (useCache) {
                std::vector<CStringA> keep;
                for (const CStringA& entry : request->Syms) {
                    CQuoteInfo* record = nullptr;
                    // Futures quote records are never answered locally, nor a
                    // record filled from a stored list rather than live.
                    if (cache.m_mapQuoteInfo.Lookup(QuoteCacheKey(entry), record) && record != nullptr
                        && !record->Sym.IsEmpty() && record->QuoteUsable && record->Instrument != 'F') {
                        reply.AddQuoteItem(record);
                        // This symbol leaves the request, so the window is entered here as a
                        // receiver of its later quotes. Symbols kept for upstream are not entered
                        // at this point.
                        if (window != nullptr && table != nullptr)
                            table->AddDest(CString(entry), MsgTypes::QuoteMsg, token);
                    } else {
                        keep.push_back(entry);
                    }
                }
                request->Syms = std::move(keep);
            }
        }
        if (reply.GetQuoteItemCount() > 0) {
            CopyReplyHeader(reply, *request);
            if (window != nullptr) {
                // The windows pass replies on to satellites as the bytes
                // received: the reply carries its own encoding.
                static thread_local CStringA encoded;
                // The buffer lives on between calls and still holds the reply before.
                encoded.Empty();
                if (reply.QelEncode(encoded))
                    reply.RawMsg.Assign(encoded.GetString(), encoded.GetLength());
                window->OnReplyMsg(&reply);
                // The window may have closed inside its reply.
                if (m_global.FindFrameById(token) == window)
                    window->FollowUpQuoteReply(&reply);
            }
        }
        // The records stay the cache's.
        reply.Items.ReleaseAll();
    } else {
        std::vector<CStringA> keep;
        bool retired = false;
        for (const CStringA& entry : request->Syms) {
            const CString key(entry);
            // An entry without '@' is skipped before the table is touched: "IBM" changes nothing,
            // while "IBM@N" is released.
            if (entry.IsEmpty() || entry.Find('@') < 0)
                continue;
            // The window is taken out of the table before the tests below. When one of them holds
            // the release back, the subscription stays upstream but this window no longer receives
            // it.
            if (table != nullptr && !table->RemoveDest(key, MsgTypes::QuoteMsg, token))
                continue;
            if (m_global.OldRegistration && m_global.OldRegistration->HasKey(key))
                continue;
            // Entries with "@2" and requests of type 'T' or 'Q' are not level 1. Their release
            // goes upstream even for a spread's leg, and the cached record stays.
            const bool levelOne = request->Level == 1 && entry.Find("@2") < 0 && request->TimeSalesType != 'T'
                                  && request->TimeSalesType != 'Q';
            // A spread still values itself from the symbol's quotes: the
            // subscription stays for it, and so does its record.
            if (levelOne && IsSpreadLeg(entry))
                continue;
            keep.push_back(entry);
            // The call stands left of the ||, so it runs for each level 1 entry; the other way
            // round, the first success would leave the later records in the cache.
            if (levelOne)
                retired = RetireCachedQuote(entry) || retired;
        }
        request->Syms = std::move(keep);
        // Sent once after the loop, however many records went, and only when one did.
        if (retired)
            BroadcastQuoteRequestEvent();
    }
    // Nothing goes out when the cache answered all symbols or the release was held back for each
    // of them.
    if (request->GetSymCount() > 0)
        ForwardQuoteRequest(request);
}

bool CAppServices::IsSpreadLeg(const CStringA& entry) const
{
    CQuoteInfo* record = nullptr;
    return m_global.Cache.m_mapQuoteInfo.Lookup(QuoteCacheKey(entry), record) && record != nullptr
           && !record->Spreads.IsEmpty();
}

// Drops the symbol's record and its mark as subscribed. True means that a cache entry was removed;
// an unknown symbol or a spread's leg gives false and changes nothing.
bool CAppServices::RetireCachedQuote(const CStringA& entry)
{
    CBaseCache& cache = m_global.Cache;
    CString base;
    const CString key = QuoteCacheKey(entry, &base);
    CQuoteInfo* record = nullptr;
    if (!cache.m_mapQuoteInfo.Lookup(key, record))
        return false;
    // A spread's leg stays: the spread points to its record.
    if (record != nullptr && !record->Spreads.IsEmpty())
        return false;
    // The key goes before the record is deleted, so the map never holds a pointer to freed memory.
    // Pointers to the record that were fetched earlier are invalid after this call.
    cache.m_mapQuoteInfo.RemoveKey(key);
    // The symbol no longer counts against the station's symbol limit.
    cache.m_mapQuoteSubscribed.RemoveKey(base);
    delete record;
    return true;
}

// Like the asking half of RequestQuotes, but a cached symbol only enters the main window in the
// table: no reply is built and no symbol limit applied. The rest goes upstream.
void CAppServices::RequestMainWindowQuotes(CQuoteRqstMsg* request)
{
    if (request == nullptr)
        return;
    const int token = CGlobal::FrameIdOf(m_global.MainFrame);
    CRegTable* table = m_global.RegTable.get();
    std::vector<CStringA> keep;
    for (const CStringA& entry : request->Syms) {
        CQuoteInfo* record = nullptr;
        if (m_global.Cache.m_mapQuoteInfo.Lookup(QuoteCacheKey(entry), record) && record != nullptr
            && record->QuoteUsable && record->Instrument != 'F') {
            if (table != nullptr)
                table->AddDest(CString(entry), MsgTypes::QuoteMsg, token);
        } else {
            keep.push_back(entry);
        }
    }
    request->Syms = std::move(keep);
    if (request->GetSymCount() == 0)
        return;
    // The reply finds the main window by its id.
    request->SourceThreadId = token;
    ForwardQuoteRequest(request);
}

// Deals the symbols out to four messages, for plain symbols, currency pairs, futures and options,
// and sends them as they fill. Symbols with a region suffix are set aside and sent in a second
// pass, region by region, because their messages need another Object.
void CAppServices::ForwardQuoteRequest(CQuoteRqstMsg* request)
{
    // Must come before the copies below, so that they carry what it sets in the message.
    m_global.PrepareOutgoingMsg(request);
    // The symbols move out before the request is copied, so all four messages start empty with the
    // same header.
    const std::vector<CStringA> work = std::move(request->Syms);
    request->RemoveAllSyms();

    CQuoteRqstMsg forex(*request);
    CQuoteRqstMsg futures(*request);
    CQuoteRqstMsg options(*request);
    forex.Object = "-MDQUOTES.FOR-";
    // An Object that already names one of these futures sources is left as it is.
    if (futures.Object.Find("-BMFBFL") < 0 && futures.Object.Find("-CMEFL") < 0)
        futures.Object = InsertMark(futures.Object, ".FUT", "-MDQUOTES-");
    options.Object = InsertMark(options.Object, ".OPT", "-MDQUOTES-");
    const CStringA optionSource(m_global.OptionQuoteSource);

    // Each message is offered after every symbol, not just the one that took it, because the
    // others may still hold symbols when the last entry comes. A null next marks that last entry.
    auto sendAll = [&](const char* next, bool withForex) {
        SendQuoteRequest(request, next);
        if (withForex)
            SendQuoteRequest(&forex, next);
        SendQuoteRequest(&futures, next);
        SendQuoteRequest(&options, next);
    };
    // Chooses the message for a symbol; the first match wins. The exchange "O" means an option and
    // is replaced in the caller's variable by the option source, so the caller must read the
    // exchange only after this call. A request for instrument 'O' sends all its symbols to
    // options, before currency pairs and futures are tried.
    auto targetOf = [&](const CString& base, CStringA& exchange, bool withForex) -> CQuoteRqstMsg* {
        if (exchange == "O") {
            exchange = optionSource;
            return &options;
        }
        if (request->Instrument == 'O')
            return &options;
        if (withForex && m_global.IsForexPairSymbol(base, false))
            return &forex;
        if (m_global.ParseFuturesSymbol(base, false))
            return &futures;
        return request;
    };

    std::map<CString, CStringA> regions;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const CStringA& entry = work[i];
        const char* next = i + 1 < work.size() ? work[i + 1].GetString() : nullptr;
        CString dotted(entry);
        // The split works on dots, so "IBM@N" is handed over as "IBM.N".
        dotted.Replace(_T('@'), _T('.'));
        CString base;
        CString exchange;
        if (!m_global.SplitSymbolExchange(dotted, base, exchange)) {
            // The split failed: the text before '@' is the symbol, and it goes out with no
            // exchange.
            base = CString(UpToAt(entry));
            exchange.Empty();
        }
        if (HasRegionSuffix(base)) {
            const CString joined = m_global.JoinSymbolExchange(base, exchange.IsEmpty() ? 0 : exchange[0]);
            // Gathers the symbols by suffix: "VOD.LN" and "BP.LN" both land under ".LN", each
            // followed by a comma.
            regions[base.Right(3)] += CStringA(joined) + ",";
        } else {
            CStringA exchangeText(exchange);
            CQuoteRqstMsg* target = targetOf(base, exchangeText, true);
            target->AddSym(CStringA(base).GetString(), exchangeText.GetString());
        }
        // Runs for a set-aside symbol too. If that one comes last, the four messages still get
        // their null next here.
        sendAll(next, true);
    }

    if (!regions.empty()) {
        // Each region's mark goes into these unmarked names. Built on the name before, the second
        // region's Object would carry the first one's mark as well.
        const CStringA plainObject = request->Object;
        const CStringA futuresObject = futures.Object;
        const CStringA optionsObject = options.Object;
        for (const auto& [suffix, text] : regions) {
            const CStringA mark(suffix);
            request->Object = InsertMark(plainObject, mark, "-MDQUOTES-");
            futures.Object = InsertMark(futuresObject, mark, "-MDQUOTES-");
            options.Object = InsertMark(optionsObject, mark, "-MDQUOTES-");
            std::vector<CStringA> symbols;
            // The comma after the last symbol adds no empty one: in "A.LN,B.LN," the second symbol
            // ends at 9, start becomes 10, the length, and the loop stops.
            for (int start = 0; start < text.GetLength();) {
                const int comma = text.Find(',', start);
                const int end = comma < 0 ? text.GetLength() : comma;
                if (end > start)
                    symbols.push_back(text.Mid(start, end - start));
                start = end + 1;
            }
            for (std::size_t i = 0; i < symbols.size(); ++i) {
                CString base;
                CString exchange;
                m_global.SplitSymbolExchange(CString(symbols[i]), base, exchange);
                CStringA exchangeText(exchange);
                // Currency pairs are not looked for among regional symbols, and the forex message,
                // whose Object gets no region mark, is left out of the sending too.
                CQuoteRqstMsg* target = targetOf(base, exchangeText, false);
                target->AddSym(CStringA(base).GetString(), exchangeText.GetString());
                // The null next comes at the end of each region, before the Objects change for the
                // following one.
                sendAll(i + 1 < symbols.size() ? symbols[i + 1].GetString() : nullptr, false);
            }
        }
    }
}
