/*
 * Checks how the cache files level 2 books and quote records, and how messages change them.
 * Replies create books and records, while book updates and single quotes only change a book that
 * already exists. Participant names pass through normalisation before they are filed, and option
 * symbols through a key that carries their exchange, so that messages from different paths meet in
 * one entry. Callbacks such as LoadText, ExchangeName and RequestMainQuotes are replaced by
 * lambdas that supply texts or count calls. The later tests follow the subscription state, the
 * link a record belongs to, and the requests that option replies cause for their underlyings.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The framework builds a new fixture object for each test, so the books and records of one test
// are not seen by the next. Loops inside a test do share the cache and must clear it themselves
// where that matters.
class QuoteBooks : public cachetest::WorkingFolder {
protected:
    // Lookup leaves its output alone when the key is not found, so the null set beforehand is what
    // tells the caller there is no book.
    CLevelTwoInfo* Book(const wchar_t* key)
    {
        CLevelTwoInfo* book = nullptr;
        Cache.m_mapLevelTwo.Lookup(key, book);
        return book;
    }
    // Each level becomes "participant price size", with the price in ten-thousandths: 10.05 for
    // 200 at EXB reads "EXB 100500 200".
    static std::vector<std::string> Levels(const CLevelTwoInfo::Levels& side) { return cachetest::BookLevels(side); }

    CBaseCache Cache;
};

CBookItem* Entry(char side, const char* participant, double price, int size)
{
    auto* item = new CBookItem;
    item->Side = side;
    item->Origin = participant;
    item->Price = price;
    item->Size = size;
    return item;
}

// Best first means opposite orders on the two sides. The bid of 10.05 was added after 10.00 but
// leads, and the ask of 10.08 was added after 10.10 but leads as well.
TEST_F(QuoteBooks, ABookReplyFilesItsEntriesUnderNormalisedParticipantsBestFirst)
{
    CBookRplyMsg reply;
    reply.Sym = "IBM";
    reply.Origin = "ARCA";
    reply.AddBookItem(Entry('B', "", 10.00, 100));   // no id: the reply's source
    reply.AddBookItem(Entry('B', "NOB", 10.05, 200)); // filed as EXB
    reply.AddBookItem(Entry('S', "ATB", 10.10, 300)); // filed as EAB
    reply.AddBookItem(Entry('S', "NSDQ", 10.08, 400));
    Cache.StoreBookReply(reply, false);

    CLevelTwoInfo* book = Book(L"IBM");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Levels(book->Bids), (std::vector<std::string>{"EXB 100500 200", "ARCA 100000 100"}));
    EXPECT_EQ(Levels(book->Asks), (std::vector<std::string>{"NSDQ 100800 400", "EAB 101000 300"}));
    CString unused;
    EXPECT_TRUE(book->Sources.Lookup(L"ARCA", unused));
    EXPECT_DOUBLE_EQ(book->GetBestBid(), 10.05);
}

// A reply without entries still records its source in the new book. An update for a symbol that
// has no book is dropped, so updates alone cannot fill the map with partial books.
TEST_F(QuoteBooks, AReplyForANewSymbolMakesTheBookEvenWithoutEntriesAndUpdatesNeverDo)
{
    CBookRplyMsg reply;
    reply.Sym = "MSFT";
    reply.Origin = "NSDQ";
    Cache.StoreBookReply(reply, true);
    ASSERT_NE(Book(L"MSFT"), nullptr);
    CString unused;
    EXPECT_TRUE(Book(L"MSFT")->Sources.Lookup(L"NSDQ", unused));

    CBookUpdateMsg update;
    update.Sym = "AAPL";
    update.Side = 'B';
    update.Origin = "NOB";
    update.Price = 5;
    update.Size = 10;
    Cache.StoreBookUpdate(update);
    EXPECT_EQ(Book(L"AAPL"), nullptr);
}

// A price or size of -1 means the message does not carry it. ISB moves from 9.90 to 10.01 with its
// size of 100 kept, and so passes EXB; the NOB message then changes only the size of EXB, to 700
// at 10.00.
TEST_F(QuoteBooks, ParticipantUpdatesApplyWhatTheyCarryAndMoveTheLevelToItsPrice)
{
    CBookRplyMsg reply;
    reply.Sym = "IBM";
    reply.Origin = "ARCA";
    reply.AddBookItem(Entry('B', "EXB", 10.00, 100));
    reply.AddBookItem(Entry('B', "ISB", 9.90, 100));
    Cache.StoreBookReply(reply, false);

    CBookUpdateMsg update;
    update.Sym = "IBM";
    update.Side = 'B';
    update.Origin = "ISB";
    update.Price = 10.01;
    update.Size = -1; // absent: the size stays
    Cache.StoreBookUpdate(update);
    update.Origin = "NOB"; // the same participant as EXB
    update.Price = -1;
    update.Size = 700;
    Cache.StoreBookUpdate(update);
    update.Origin = "BRB"; // unknown: added
    update.Price = 9.5;
    update.Size = 5;
    Cache.StoreBookUpdate(update);
    EXPECT_EQ(Levels(Book(L"IBM")->Bids),
              (std::vector<std::string>{"ISB 100100 100", "EXB 100000 700", "BRB 95000 5"}));
}

// Two books get the same stream and must end equal, which guards the cache's way of finding a
// participant's level against mixing up similar names.
TEST_F(QuoteBooks, AnUpdateMovesTheBookAsItsParticipantMessageDoes)
{
    // The same updates through the cache and as participant messages on a
    // book of their own; participants that share their length, their first
    // or their last characters, book codes and a code-page character.
    const char* participants[] = {"P01", "P11", "Q01", "P011", "NOB", "ATB", "EXB", "A", "AB\xC9", "AB"};
    Cache.m_mapLevelTwo.SetAt(L"IBM", new CLevelTwoInfo);
    CLevelTwoInfo direct;
    // A fixed seed gives the same 400 updates on each run, so a failure can be repeated. The
    // arithmetic is unsigned, where overflow wraps by definition.
    unsigned seed = 7;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so eight of them are dropped
        // before the remainder is taken. The result lies between 0 and range - 1.
        return static_cast<int>((seed >> 8) % range);
    };
    for (int n = 0; n < 400; ++n) {
        CBookUpdateMsg update;
        update.Sym = "IBM";
        update.Side = next(2) == 0 ? 'S' : 'B';
        update.Origin = participants[next(static_cast<unsigned>(std::size(participants)))];
        // About a quarter of the updates carry no price and, drawn separately, about a quarter no
        // size. The other prices lie between 10.00 and 10.49, a narrow band that makes levels
        // share prices and change places often.
        update.Price = next(4) == 0 ? -1 : 10 + next(50) * 0.01;
        update.Size = next(4) == 0 ? -1 : next(1000);
        Cache.StoreBookUpdate(update);
        CL2BookMsg level(update);
        // The direct book must get the name as the cache files it. Otherwise NOB and EXB would be
        // two levels here and one level there.
        level.ParticipantId = Cache.NormalizeParticipant(level.ParticipantId);
        if (level.Side == 'S')
            direct.UpdateAskFromBookEntry(level);
        else
            direct.UpdateBidFromBookEntry(level);
    }
    EXPECT_EQ(Levels(Book(L"IBM")->Bids), Levels(direct.Bids));
    EXPECT_EQ(Levels(Book(L"IBM")->Asks), Levels(direct.Asks));
    // Two empty books would also compare equal. After normalisation the ten names are nine
    // participants, so at most 18 levels can exist on both sides together; at least 12 shows that
    // the stream really filled them.
    EXPECT_GE(direct.Bids.GetCount() + direct.Asks.GetCount(), 12);
}

// The codes to compare with, and the names to file under, both come from the loaded texts. An
// empty text falls back to the English code, which is why NOB-X is filed as plain EXB.
TEST_F(QuoteBooks, BookCodesComeFromTheStringTableOnceInItsLanguage)
{
    // A language module's book codes; the one it leaves empty stays English.
    int loads = 0;
    // Counts the loads. Four texts are needed, and the count must stay at four however many
    // entries and updates are normalised later.
    Cache.LoadText = [&loads](UINT id) {
        ++loads;
        switch (id) {
        case 2953: return CString(L"ATB-X"); // "ATB"
        case 3452: return CString(L"EAB-X"); // "EAB"
        case 2955: return CString(L"NOB-X"); // "NOB"
        default: return CString();           // "EXB": English
        }
    };
    CBookRplyMsg reply;
    reply.Sym = "IBM";
    reply.Origin = "ARCA";
    reply.AddBookItem(Entry('B', "ATB-X", 10.00, 100));
    reply.AddBookItem(Entry('B', "ATB", 9.90, 200)); // English "ATB" is another participant here
    Cache.StoreBookReply(reply, false);
    CBookUpdateMsg update;
    update.Sym = "IBM";
    update.Side = 'B';
    update.Price = 9.80;
    update.Size = 300;
    for (const char* origin : {"NOB-X", "NOB-X", "ATB-X"}) {
        update.Origin = origin;
        Cache.StoreBookUpdate(update);
    }
    // ATB-X is filed as EAB-X, so the last update moves the reply's level from 10.00 to 9.80 and
    // sets its size to 300. The two NOB-X updates share one EXB level, which reached 9.80 before
    // EAB-X and stands ahead of it.
    EXPECT_EQ(Levels(Book(L"IBM")->Bids), (std::vector<std::string>{"ATB 99000 200", "EXB 98000 300", "EAB-X 98000 300"}));
    EXPECT_EQ(loads, 4);
}

TEST_F(QuoteBooks, PricesAbove214748KeepTheirTenThousandths)
{
    // 32 bits of ten-thousandths end at 214,748.3647; such prices are in
    // the Japanese ladder.
    CBookRplyMsg reply;
    reply.Sym = "7203.JP";
    reply.Origin = "TSE";
    reply.AddBookItem(Entry('B', "A", 250000.5, 100));
    // The same participant bids twice. With the flag set to true in the call below both levels are
    // kept, since a level is then told apart by its price too.
    reply.AddBookItem(Entry('B', "A", 300000, 200));
    Cache.StoreBookReply(reply, true); // one level per participant and price
    CLevelTwoInfo* book = Book(L"7203.JP");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Levels(book->Bids), (std::vector<std::string>{"A 3000000000 200", "A 2500005000 100"}));
    // The lookup key joins participant and price in ten-thousandths: 250000.5 gives 2500005000,
    // above the signed 32-bit limit of 2147483647. Both the stored price and the number in the key
    // therefore need a wider type.
    EXPECT_NE(book->FindLevel(true, L"A-2500005000"), nullptr);
    EXPECT_DOUBLE_EQ(book->GetBestBid(), 300000.0);
    EXPECT_EQ(ToL2Price(0.29), 2900); // 0.28999... in binary
}

// Matching is exact: lower case, a trailing space or an added "=" makes another name, and a name
// without an entry comes back unchanged. Several codes can share one venue, as ATB and EAB share
// EDGA, so going from code to venue loses which code it was.
TEST_F(QuoteBooks, VenueNamesBookCodesAndServiceObjectsMapBothWaysExactly)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* code;   // VenueToBookCode
        const wchar_t* venue;  // BookCodeToVenue
        const wchar_t* object; // BookObjectForCode
    };
    const Case cases[] = {
        {L"ARCA", L"ARB", L"ARCA", L"ARCA"},
        {L"ARCA=", L"ARB", L"ARCA=", L"ARCA="},
        {L"ARB", L"ARB", L"ARCA", L"-BOOKARCA-"},
        {L"EAB", L"EAB", L"EDGA", L"-BOOKATTN-"},
        {L"ATB", L"ATB", L"EDGA", L"-BOOKATTN-"},
        {L"EXB", L"EXB", L"EDGX", L"-BOOKNOCI-"},
        {L"NOB", L"NOB", L"EDGX", L"-BOOKNOCI-"},
        {L"NSDQ", L"ISB", L"NSDQ", L"-TOTALVIEW-"},
        {L"nob", L"nob", L"nob", L"nob"},
        {L"NOB ", L"NOB ", L"NOB ", L"NOB "},
        {L"BMFBO", L"BMFBO", L"BMFBO", L"-BOOKBMFB.OPT-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        EXPECT_EQ(Cache.VenueToBookCode(c.text), c.code);
        EXPECT_EQ(Cache.BookCodeToVenue(c.text), c.venue);
        EXPECT_EQ(CBaseCache::BookObjectForCode(c.text), c.object);
    }
}

// An equity keeps its symbol as the key. An option gets ".O", but not a second time when the
// symbol already ends in it.
TEST_F(QuoteBooks, SymbolKeysJoinOptionsWithTheirExchange)
{
    EXPECT_EQ(CBaseCache::MakeSymbolKey(L"IBM", 'E'), L"IBM");
    EXPECT_EQ(CBaseCache::MakeSymbolKey(L"IBM  250117C00150000", 'O'), L"IBM  250117C00150000.O");
    EXPECT_EQ(CBaseCache::MakeSymbolKey(L"IBMAB.O", 'O'), L"IBMAB.O");
    // A region suffix stays last.
    EXPECT_EQ(CBaseCache::MakeSymbolKey(L"VOD 250117C00150000.LN", 'O'), L"VOD 250117C00150000.O.LN");
    EXPECT_EQ(CBaseCache::MakeSymbolKey(L"VOD.LN", 'E'), L"VOD.LN");
}

// A live reply moves the symbol from pending to subscribed. A stored list still delivers its
// prices but leaves the request pending, because the live answer is yet to come.
TEST_F(QuoteBooks, AQuoteReplyMarksItsSymbolsSubscribedUnlessItIsAStoredList)
{
    // 0x02: a stored list (an option chain's listing), no live subscription;
    // 0x04, the "@r" bit of a level 2 request, says nothing of it.
    for (const int specialInst : {0, 0x4, 0x2}) {
        const bool live = (specialInst & 0x2) == 0;
        SCOPED_TRACE(specialInst);
        // The three passes share one cache, so records and subscriptions of the previous pass are
        // removed first; otherwise the lookup for the stored list would find the live pass's
        // entry.
        Cache.ClearQuoteInfo();
        Cache.m_mapQuoteSubscribed.RemoveAll();
        Cache.m_mapQuoteRqstPending.SetAt(L"IBM", 1);
        CQuoteRplyMsg reply;
        reply.SpecialInst = specialInst;
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->QuoteSource = '*';
        item->LastPrice = 101.5;
        item->Valid1 = CQuoteItem::LastValid;
        reply.AddQuoteItem(item);
        Cache.StoreQuoteReply(reply, nullptr);
        CQuoteInfo* record = nullptr;
        ASSERT_TRUE(Cache.m_mapQuoteInfo.Lookup(L"IBM", record));
        EXPECT_DOUBLE_EQ(record->LastPrice, 101.5);
        CString unused;
        __int64 pending = 0;
        EXPECT_EQ(Cache.m_mapQuoteSubscribed.Lookup(L"IBM", unused), live);
        EXPECT_EQ(Cache.m_mapQuoteRqstPending.Lookup(L"IBM", pending), !live);
    }
}

TEST_F(QuoteBooks, AnOptionChainListingLeavesALiveSeriesUsable)
{
    Cache.ClearQuoteInfo();
    // Only the addresses matter: they are two distinct values for the links that the replies came
    // in on.
    int live = 0, listing = 0;
    const auto store = [&](int specialInst, void* source, double last) {
        CQuoteRplyMsg reply;
        reply.SpecialInst = specialInst;
        reply.Instrument = 'O';
        for (const char* sym : {"AAPL270219C185", "AAPL270219P185"}) {
            // Index 10 is the character after the four-letter root and the six-digit date: 'C' for
            // the call, 'P' for the put.
            if (specialInst == 0 && sym[10] == 'P')
                continue; // the live reply names the call only
            auto* item = new CQuoteItem;
            item->Sym = sym;
            item->QuoteSource = 'O';
            item->Instrument = 'O';
            item->LastPrice = last;
            item->Valid1 = CQuoteItem::LastValid;
            reply.AddQuoteItem(item);
        }
        Cache.StoreQuoteReply(reply, source);
    };
    store(0, &live, 4.5);
    store(0x2, &listing, 4.75);
    CQuoteInfo* call = nullptr;
    CQuoteInfo* put = nullptr;
    ASSERT_TRUE(Cache.m_mapQuoteInfo.Lookup(L"AAPL270219C185.O", call));
    ASSERT_TRUE(Cache.m_mapQuoteInfo.Lookup(L"AAPL270219P185.O", put));
    // The listing's prices are taken; the live series stays usable on its
    // own link, the one the listing alone names is not.
    EXPECT_DOUBLE_EQ(call->LastPrice, 4.75);
    EXPECT_TRUE(call->QuoteUsable);
    EXPECT_EQ(call->Source, &live);
    EXPECT_FALSE(put->QuoteUsable);
    EXPECT_EQ(put->Source, &listing);
    // Clearing works by link. The call goes stale here because its Source is still the live link;
    // had the listing taken the record over, this call would have missed it.
    Cache.ClearQuoteSocketData(&live);
    EXPECT_FALSE(call->QuoteUsable);
}

// The quote's source code is turned into an exchange name, which becomes the participant: 'N'
// gives the level NYSE. The reply brought no entries, so the levels expected below come from the
// quote alone.
TEST_F(QuoteBooks, AnEquityQuoteUpdatesItsExchangesLevelInACachedBookOnly)
{
    CBookRplyMsg reply;
    reply.Sym = "IBM";
    reply.Origin = "NSDQ";
    Cache.StoreBookReply(reply, false);
    Cache.ExchangeName = [](char code, char) { return code == 'N' ? CString(L"NYSE") : CString(); };
    CQuoteMsg quote;
    quote.Sym = "IBM";
    quote.QuoteSource = 'N';
    quote.BidPrice = 10.01;
    quote.BidSize = 3;
    quote.AskPrice = 10.02;
    quote.AskSize = 4;
    Cache.UpdateBookFromQuote(quote);
    quote.Sym = "MSFT"; // no book: nothing
    Cache.UpdateBookFromQuote(quote);
    EXPECT_EQ(Levels(Book(L"IBM")->Bids), (std::vector<std::string>{"NYSE 100100 3"}));
    EXPECT_EQ(Levels(Book(L"IBM")->Asks), (std::vector<std::string>{"NYSE 100200 4"}));
    EXPECT_EQ(Book(L"MSFT"), nullptr);
}

// An option of a region-suffixed series: its level 2 reply and its quotes
// meet in one book, filed under the key the windows make (the exchange
// before the suffix), and so does its quote record.
TEST_F(QuoteBooks, ARegionOptionsBookAndRecordAreFiledUnderTheWindowsKey)
{
    // Two different names keep the reply's market and the later quote's market apart, so they show
    // up as two levels in one book.
    Cache.ExchangeName = [](char code, char) { return CString(code == 'C' ? L"CBOE" : L"PHLX"); };
    const char* sym = "VOD 250117C00150000.LN";
    const wchar_t* key = L"VOD 250117C00150000.O.LN";
    CQuoteRplyMsg reply;
    reply.Level = 2;
    reply.Instrument = 'O';
    auto* item = new CQuoteItem;
    item->Instrument = 'O';
    item->Sym = sym;
    item->QuoteSource = 'O';
    item->BidMarket = 'C';
    item->AskMarket = 'C';
    item->BidPrice = 2.5;
    item->AskPrice = 2.6;
    item->BidSize = item->AskSize = 10;
    reply.AddQuoteItem(item);
    Cache.StoreQuoteReplyBook(reply);
    CQuoteMsg quote;
    quote.Sym = sym;
    quote.Instrument = 'O';
    quote.BidMarket = 'X';
    quote.AskMarket = 'X';
    quote.BidPrice = 2.4;
    quote.AskPrice = 2.7;
    Cache.UpdateBookFromQuote(quote);
    ASSERT_NE(Book(key), nullptr);
    // A count of one proves that the quote did not open a second book under another spelling of
    // the key.
    EXPECT_EQ(Cache.m_mapLevelTwo.GetCount(), 1);
    // The quote sets no sizes, so PHLX is listed with size 0 and is not left out.
    EXPECT_EQ(Levels(Book(key)->Bids), (std::vector<std::string>{"CBOE 25000 10", "PHLX 24000 0"}));

    // The reply still holds its item after the book was stored, so it can be sent again as level 1
    // to check that the record uses the same key.
    reply.Level = 1;
    Cache.StoreQuoteReply(reply, nullptr);
    EXPECT_NE(Cache.FindQuoteInfo(key), nullptr);
}

CQuoteItem* OptionItem(const char* sym, const char* underlying)
{
    auto* item = new CQuoteItem;
    item->Instrument = 'O';
    item->Sym = sym;
    // The accessor returns something assignable, so the underlying is written through it rather
    // than through a named field.
    qel::quote::Underlying(*item) = underlying;
    return item;
}

// An underlying with a usable record is only registered with the main window; one without a
// record, or with a stale one, is requested. MSFT is named by two options but asked for once, and
// both symbols to request share a single message.
TEST_F(QuoteBooks, OptionRepliesGiveTheMainWindowTheirUnderlyingsOnceEach)
{
    std::vector<std::string> registered, requested;
    int requests = 0;
    Cache.RegisterMainQuote = [&](const CString& key) { registered.push_back(CStringA(key).GetString()); };
    Cache.RequestMainQuotes = [&](CQuoteRqstMsg& request) {
        ++requests;
        EXPECT_EQ(request.Level, 1);
        EXPECT_TRUE(request.Registering && request.SnapQuote);
        EXPECT_EQ(request.FundamentalData, 1);
        for (const CStringA& sym : request.Syms)
            requested.push_back(sym.GetString());
    };
    // The usable flag decides between the two paths, not the presence of a record: IBM and AAPL
    // are both cached, yet only IBM avoids the request.
    auto* live = new CQuoteInfo;
    live->QuoteUsable = true;
    Cache.m_mapQuoteInfo.SetAt(L"IBM", live);
    auto* stale = new CQuoteInfo; // cached but not usable: asked for again
    Cache.m_mapQuoteInfo.SetAt(L"AAPL", stale);

    CQuoteRplyMsg reply;
    reply.AddQuoteItem(OptionItem("IBM 250117C100", "IBM"));
    reply.AddQuoteItem(OptionItem("MSFT 250117C300", "MSFT"));
    reply.AddQuoteItem(OptionItem("MSFT 250117P300", "MSFT"));
    reply.AddQuoteItem(OptionItem("AAPL 250117C200", "AAPL"));
    reply.AddQuoteItem(OptionItem("XYZ 250117C5", "")); // none named: nothing
    auto* equity = new CQuoteItem;
    equity->Sym = "GE";
    qel::quote::Underlying(*equity) = "GE"; // only options bring underlyings
    reply.AddQuoteItem(equity);
    Cache.StoreQuoteReply(reply, nullptr);

    EXPECT_EQ(registered, std::vector<std::string>{"IBM@*"});
    EXPECT_EQ(requested, (std::vector<std::string>{"MSFT@*", "AAPL@*"}));
    EXPECT_EQ(requests, 1);

    // All underlyings live: registrations only, no request.
    live = new CQuoteInfo;
    // With a usable record MSFT moves from the request path to the registration path, so the
    // request count stays at 1.
    live->QuoteUsable = true;
    Cache.m_mapQuoteInfo.SetAt(L"MSFT", live);
    registered.clear();
    CQuoteRplyMsg second;
    second.AddQuoteItem(OptionItem("MSFT 250117C310", "MSFT"));
    Cache.StoreQuoteReply(second, nullptr);
    EXPECT_EQ(registered, std::vector<std::string>{"MSFT@*"});
    EXPECT_EQ(requests, 1);
}

// Each snapshot of a record doubles the "&" of a name it brings, once; the
// snapshots that bring none keep the name and its description as they were.
TEST_F(QuoteBooks, RepeatedSnapshotsDoubleANamesAmpersandOnce)
{
    Cache.ClearQuoteInfo();
    // Each call is one snapshot with its own reply for the same symbol. It returns the cached
    // record, or null if none was filed, which the assertion below catches before the record is
    // read.
    const auto store = [this](const char* name) {
        CQuoteRplyMsg reply;
        auto* item = new CQuoteItem;
        item->Sym = "T";
        item->QuoteSource = '*';
        qel::quote::CompanyName(*item) = name;
        reply.AddQuoteItem(item);
        Cache.StoreQuoteReply(reply, nullptr);
        CQuoteInfo* record = nullptr;
        return Cache.m_mapQuoteInfo.Lookup(L"T", record) ? record : nullptr;
    };
    struct Step {
        const char* name;
        const char* kept;
    };
    // "AT&AMP;T" is first read as "AT&T" and then doubled to "AT&&T". Were the kept name doubled
    // again by the empty snapshots, it would grow to "AT&&&&T". A later name replaces the old one
    // and has each of its ampersands doubled.
    for (const Step& step : {Step{"AT&AMP;T", "AT&&T"}, Step{"", "AT&&T"}, Step{"", "AT&&T"},
                             Step{"AT&T & CO", "AT&&T && CO"}, Step{"", "AT&&T && CO"}}) {
        SCOPED_TRACE(step.name);
        const CQuoteInfo* record = store(step.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(qel::quote::CompanyName(*record), step.kept);
        EXPECT_STREQ(CStringA(record->Description).GetString(), step.kept);
    }
}

// The event needs two conditions at once: NoQuote is set and the reply created a record. The first
// IBM reply fails the first, the second IBM reply fails the second, and only MSFT meets both.
TEST_F(QuoteBooks, WithQuotesSwitchedOffTheFramesHearOfNewRecordsOnly)
{
    int told = 0;
    Cache.QuoteRecordsAdded = [&] { ++told; };
    auto store = [this](const char* sym) {
        CQuoteRplyMsg reply;
        auto* item = new CQuoteItem;
        item->Sym = sym;
        reply.AddQuoteItem(item);
        Cache.StoreQuoteReply(reply, nullptr);
    };
    store("IBM");
    EXPECT_EQ(told, 0); // quotes on: no event
    Cache.NoQuote = true;
    store("IBM"); // the record exists
    EXPECT_EQ(told, 0);
    store("MSFT");
    EXPECT_EQ(told, 1);
}

} // namespace
