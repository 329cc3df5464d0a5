// The cache's quote records and level 2 books: quote replies, book replies
// and updates, level 1 quotes into books, and the venue, book code and book
// object names.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/MainQuoteRequest.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Time.h"

namespace {
// The string table's venue names and book codes, with their English texts.
enum BookText : UINT {
    // The first run has no gaps, from Nsdq (2947) to Exb (2964), because EnglishText turns an id
    // into an array index by subtracting Nsdq. Eab stands outside the run and needs its own test
    // there.
    Nsdq = 2947, Isb, Arca, ArcaEq, Arb, Edga, Atb, Edgx, Nob, Nyse, Nyb, Brut, Brb, Bats, Bab, Trac, Trb, Exb,
    Eab = 3452,
};

// The built-in text for an id, used when the string table gives none. The array must keep the
// enum's order: Edga is 2952, so index 5, "EDGA". An id outside the run, other than Eab, gives an
// empty text.
const wchar_t* EnglishText(UINT id)
{
    static const wchar_t* const texts[] = {L"NSDQ", L"ISB",  L"ARCA", L"ARCA=", L"ARB",  L"EDGA",
                                           L"ATB",  L"EDGX", L"NOB",  L"NYSE",  L"NYB",  L"BRUT",
                                           L"BRB",  L"BATS", L"BAB",  L"TRAC",  L"TRB",  L"EXB"};
    if (id == Eab)
        return L"EAB";
    return id >= Nsdq && id <= Exb ? texts[id - Nsdq] : L"";
}

template <class Map, class Value> Value* FindIn(const Map& map, const CString& key)
{
    Value* value = nullptr;
    return map.Lookup(key, value) ? value : nullptr;
}
} // namespace

// Only an option whose symbol does not yet contain ".O" is changed; every other symbol is its own
// key.
CString CBaseCache::MakeSymbolKey(const CString& symbol, char instrument)
{
    if (instrument != 'O' || symbol.Find(L".O") >= 0)
        return symbol;
    return qel::symbols::JoinSymbolExchange(symbol, L'O');
}

// Rewrites the key's two parts in the "base@exchange" form for the callback; nothing happens when
// no callback is set.
void CBaseCache::RegisterQuoteKeyForMain(const CString& symbolKey)
{
    CString base;
    CString exchange;
    qel::symbols::SplitSymbolExchange(symbolKey, base, exchange);
    if (RegisterMainQuote)
        RegisterMainQuote(base + L"@" + exchange);
}

// Finds the record or creates it, so the returned reference is always valid; the map holds the
// pointer. `made` may be null.
CQuoteInfo& CBaseCache::QuoteRecord(const CString& key, bool* made)
{
    CQuoteInfo* record = FindIn<CStringMap<CQuoteInfo>, CQuoteInfo>(m_mapQuoteInfo, key);
    // Must be read before the record is created below, or it would always report false.
    if (made != nullptr)
        *made = record == nullptr;
    if (record == nullptr) {
        record = new CQuoteInfo;
        m_mapQuoteInfo.SetAt(key, record);
    }
    record->Context = &m_quoteContext;
    return *record;
}

// Records are keyed by symbol and quote source together, while the subscription, pending and
// exchange maps go by the symbol alone, so one symbol quoted by two sources has two records but
// one subscription entry.
void CBaseCache::StoreQuoteReply(const CQuoteRplyMsg& reply, void* source)
{
    // Without a server clock the local one stands in; the date text is derived from the same
    // moment, so the two agree.
    m_tLastQuoteReply = ServerNow ? ServerNow() : _time64(nullptr);
    m_strLastQuoteDate = CString(CTime(m_tLastQuoteReply).Format(L"%Y%m%d"));
    // A stored list (an option chain's listing, SpecialInst 0x02) opens no
    // live subscription: its symbols are neither subscribed nor answered.
    const bool chainList = (reply.SpecialInst & 0x2) != 0;
    std::vector<CString> underlyings; // of the option items, in reply order
    bool newRecord = false;
    // An item with an empty symbol ends the list, even if others follow it.
    for (const CQuoteItem* item = reply.GetFirstQuoteItem(); item != nullptr && !item->Sym.IsEmpty();
         item = reply.GetNextQuoteItem()) {
        const CString sym(item->Sym);
        const CStringA& underlying = qel::quote::Underlying(*item);
        if (item->Instrument == 'O' && !underlying.IsEmpty())
            underlyings.emplace_back(underlying);
        const CString key = qel::symbols::JoinSymbolExchange(sym, static_cast<wchar_t>(item->QuoteSource));
        bool made = false;
        CQuoteInfo* const record = &QuoteRecord(key, &made);
        newRecord = newRecord || made;
        if (!chainList) {
            m_mapQuoteSubscribed.SetAt(sym, L"");
            m_mapQuoteRqstPending.RemoveKey(sym);
        }
        // An option chain's listing carries its series' level 1 but no live
        // registration: a record a live reply made usable stays usable (and
        // keeps the link it streams on) when a listing names it again.
        const bool live = chainList && record->QuoteUsable;
        // Taken before InitFromReply, which receives this reply's own source; for a live record
        // both values are put back afterwards.
        void* const liveSource = record->Source;
        record->InitFromReply(*item, reply, source);
        if (live) {
            record->QuoteUsable = true;
            record->Source = liveSource;
        }
        // An item without an exchange leaves the one remembered earlier in place.
        if (item->Exchange != 0)
            m_mapQuoteExchange.SetAt(sym, CString(wchar_t(item->Exchange), 1));
    }
    // Raised once after the loop, however many records were new.
    if (newRecord && NoQuote && QuoteRecordsAdded)
        QuoteRecordsAdded();
    // The underlyings' quotes value the options: the main window holds them.
    CMainQuoteRequest work{*this, {}, {}};
    // The underlyings are asked for only after all items are stored, and sent as one piece of
    // work. With 'E' MakeSymbolKey returns the symbol unchanged.
    for (const CString& underlying : underlyings)
        work.Handle(MakeSymbolKey(underlying, 'E'), false, false);
    work.Send();
}

// The first listing of an underlying wins: while a list is stored, later replies are ignored. The
// items are copied, so the list does not depend on the reply's lifetime; AnswerFromChainQuoteItems
// later lends out pointers to these copies.
void CBaseCache::StoreChainQuoteItems(const CQuoteRplyMsg& reply)
{
    const CString underlying(reply.Underlying);
    CPtrList<CQuoteItem>* list = nullptr;
    if (m_mapQuoteItemLists.Lookup(underlying, list) && list != nullptr)
        return;
    list = new CPtrList<CQuoteItem>;
    m_mapQuoteItemLists.SetAt(underlying, list);
    for (const auto& item : reply.Items)
        list->AddTail(new CQuoteItem(*item));
}

// Updates an existing book only; a quote never opens one, that is left to StoreBookReply. A quote
// without an instrument counts as 'E', and instruments other than 'E' and 'O' change nothing.
void CBaseCache::UpdateBookFromQuote(const CQuoteMsg& quote)
{
    const char instrument = quote.Instrument != 0 ? quote.Instrument : 'E';
    CLevelTwoInfo* book = FindIn<CStringMap<CLevelTwoInfo>, CLevelTwoInfo>(
        m_mapLevelTwo, MakeSymbolKey(CString(quote.Sym), instrument));
    if (book == nullptr)
        return;
    // A zero code gives an empty name, which makes the callers below skip the update instead of
    // filing it under a nameless participant.
    auto name = [this](char code, char kind) {
        if (code == 0)
            return CString();
        return ExchangeName ? ExchangeName(code, kind) : CString(wchar_t(code), 1);
    };
    CL2QuoteMsg level(quote);
    if (instrument == 'E') {
        // A market maker's quote names it in the first text; an exchange's
        // quote is its source.
        level.ParticipantId = !quote.Text1.IsEmpty() ? CString(quote.Text1) : name(quote.QuoteSource, 'E');
        if (!level.ParticipantId.IsEmpty()) {
            book->UpdateBidFromParticipantQuote(level);
            book->UpdateAskFromParticipantQuote(level);
        }
    } else if (instrument == 'O') {
        // The two sides of an option quote may come from different markets, so the participant is
        // set anew before each side. With BidMarket 0 and an AskMarket given, only the ask is
        // updated.
        level.ParticipantId = name(quote.BidMarket, 'O');
        if (!level.ParticipantId.IsEmpty())
            book->UpdateBidFromParticipantQuote(level);
        level.ParticipantId = name(quote.AskMarket, 'O');
        if (!level.ParticipantId.IsEmpty())
            book->UpdateAskFromParticipantQuote(level);
    }
}

CString CBaseCache::NormalizeParticipant(const CString& id) const
{
    return CString(NormalizedParticipant(id.Std()));
}

// Folds two book codes into their partners, by the English texts "ATB" into "EAB" and "NOB" into
// "EXB"; any other id comes back as it is. The view points into m_bookCodes or into the caller's
// own text, so that text must outlive it.
std::wstring_view CBaseCache::NormalizedParticipant(std::wstring_view id) const
{
    // Loaded once per cache object: LoadText has to be set before the first call, or the English
    // texts stay. The order of the ids matters, as entries 0 and 2 are replaced by 1 and 3.
    std::call_once(m_bookCodesLoaded, [this] {
        const UINT ids[] = {Atb, Eab, Nob, Exb};
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            CString loaded = LoadText ? LoadText(ids[i]) : CString();
            m_bookCodes[i] = loaded.IsEmpty() ? CString(EnglishText(ids[i])) : loaded;
        }
    });
    if (id == m_bookCodes[0].Std())
        return m_bookCodes[1].Std();
    if (id == m_bookCodes[2].Std())
        return m_bookCodes[3].Std();
    return id;
}

// Opens the book on the first reply for a symbol and adds to it on later ones. Participants are
// normalized here as in StoreBookUpdate, so that both name the same participant alike.
void CBaseCache::StoreBookReply(const CBookRplyMsg& reply, bool perPriceLevel)
{
    const CString key(reply.Sym);
    CLevelTwoInfo* book = FindIn<CStringMap<CLevelTwoInfo>, CLevelTwoInfo>(m_mapLevelTwo, key);
    if (book == nullptr) {
        book = new CLevelTwoInfo;
        m_mapLevelTwo.SetAt(key, book);
    }
    const CString origin(reply.Origin);
    book->Sources.SetAt(origin, L"");
    for (const CBookItem* item = reply.GetFirstBookItem(); item != nullptr; item = reply.GetNextBookItem()) {
        // An item without an origin of its own belongs to the reply's origin.
        const CString participant = NormalizeParticipant(item->Origin.IsEmpty() ? origin : CString(item->Origin));
        if (item->Side == 'S')
            book->UpdateAskItem(*item, participant, perPriceLevel);
        else
            book->UpdateBidItem(*item, participant, perPriceLevel);
    }
}

// An update for a symbol without a book is dropped.
void CBaseCache::StoreBookUpdate(const CBookUpdateMsg& update)
{
    // Most symbols and participant ids are short ASCII: widened on the stack.
    CLevelTwoInfo* book = nullptr;
    if (!m_mapLevelTwo.Lookup(qel::cache::CWideKey(update.Sym), book) || book == nullptr)
        return;
    // Kept as a named local because the participant passed below may be a view into it.
    const qel::cache::CWideKey origin(update.Origin);
    book->UpdateFromBookEntry(update.Side != 'S', NormalizedParticipant(origin.View()), ToL2Price(update.Price),
                              update.Size);
}

namespace {
// Holds ids, not texts, so that a table can be static while its texts are loaded at each call.
struct NamePair {
    UINT from;
    UINT to;
};

// The first pair whose `from` text equals `text` decides; without a match the text is returned
// unchanged.
CString MapByTable(const CString& text, const NamePair* pairs, std::size_t count,
                   const std::function<CString(UINT)>& load)
{
    auto loaded = [&load](UINT id) {
        CString value = load ? load(id) : CString();
        return value.IsEmpty() ? CString(EnglishText(id)) : value;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (text == loaded(pairs[i].from))
            return loaded(pairs[i].to);
    }
    return text;
}
} // namespace

// ARCA and ARCA= share one book code, so the way back is not exact: "ARCA=" becomes "ARB", which
// BookCodeToVenue turns into "ARCA".
CString CBaseCache::VenueToBookCode(const CString& venue) const
{
    static const NamePair pairs[] = {{Nsdq, Isb}, {Arca, Arb}, {ArcaEq, Arb}, {Edga, Atb}, {Edgx, Nob},
                                     {Nyse, Nyb}, {Brut, Brb}, {Bats, Bab},   {Trac, Trb}};
    return MapByTable(venue, pairs, std::size(pairs), LoadText);
}

// Accepts both codes of a folded pair, so a participant already normalized still finds its venue:
// "ATB" and "EAB" both give "EDGA".
CString CBaseCache::BookCodeToVenue(const CString& code) const
{
    static const NamePair pairs[] = {{Isb, Nsdq}, {Arb, Arca}, {Eab, Edga}, {Atb, Edga}, {Exb, Edgx},
                                     {Nob, Edgx}, {Nyb, Nyse}, {Brb, Brut}, {Bab, Bats}, {Trb, Trac}};
    return MapByTable(code, pairs, std::size(pairs), LoadText);
}

// Compares with fixed texts, not with the string table's; a code without a row is returned as its
// own object name.
CString CBaseCache::BookObjectForCode(const CString& code)
{
    static const wchar_t* const objects[][2] = {
        {L"ISB", L"-BOOKISLD-"},       {L"ARB", L"-BOOKARCA-"},       {L"EAB", L"-BOOKATTN-"},
        {L"ATB", L"-BOOKATTN-"},       {L"EXB", L"-BOOKNOCI-"},       {L"NOB", L"-BOOKNOCI-"},
        {L"NYB", L"-BOOKNYSE-"},       {L"AXB", L"-BOOKAMEX-"},       {L"BRB", L"-BOOKBRUT-"},
        {L"NYLQ", L"-BOOKNYLQ-"},      {L"BAB", L"-BOOKBATS-"},       {L"TRB", L"-BOOKTRAC-"},
        {L"CHIX", L"-BOOKCHIX-"},      {L"BMFB", L"-BOOKBMFB-"},      {L"NSDQ", L"-TOTALVIEW-"},
        {L"BMFBF", L"-BOOKBMFB.FUT-"}, {L"BMFBO", L"-BOOKBMFB.OPT-"},
    };
    for (const auto& row : objects) {
        if (code == row[0])
            return row[1];
    }
    return code;
}
