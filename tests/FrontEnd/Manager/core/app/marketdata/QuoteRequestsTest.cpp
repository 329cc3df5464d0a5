#include "../ReceivedFrames.h"
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/TopTenMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinCtrl.h"

#include <unistd.h>

#include <filesystem>

namespace {

class QuoteRequests : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        AddQuoteServer("na", {L"-QUOTES-", L"-QUOTES.FOR-", L"-QUOTES.FUT-", L"-NEWS-", L"-RNF-"});
        AddQuoteServer("asia", {L"-QUOTES.AX-", L"-QUOTES.HK-"});
        AddQuoteServer("opt", {L"-QUOTES.OPT-"});
    }
    // A live quote record of the cache.
    CQuoteInfo* Cache(const char* symbol, char instrument = 'E')
    {
        auto* record = new CQuoteInfo;
        record->Sym = symbol;
        record->Instrument = instrument;
        record->QuoteUsable = true;
        Global.Cache.m_mapQuoteInfo.SetAt(CString(symbol), record);
        return record;
    }
    static CQuoteRqstMsg Request(std::initializer_list<const char*> symbols, bool subscribe = true)
    {
        CQuoteRqstMsg request;
        request.Registering = subscribe;
        request.SnapQuote = subscribe;
        for (const char* symbol : symbols)
            request.Syms.push_back(symbol);
        return request;
    }
    // The quote server's reply to a window's subscription, through the
    // dispatcher: the cache takes the records, the window its registration.
    // The station's symbol limit enforced at `limit`, on a clock the test moves.
    void LimitSymbolsTo(int limit, __time64_t& clock)
    {
        CStationConfigMsg config;
        config.Features = 0x8000000;
        config.SymbolLimit = limit;
        Global.StationCfg.LoadFromConfigMsg(config);
        Global.NowFn = [&clock] { return clock; };
    }
    void ServerReply(int destination, std::initializer_list<const char*> symbols, char source = '*')
    {
        CQuoteRplyMsg reply;
        reply.Registering = true;
        reply.DestThreadId = destination;
        for (const char* symbol : symbols) {
            auto* item = new CQuoteItem;
            item->Sym = symbol;
            item->QuoteSource = source;
            reply.AddQuoteItem(item);
        }
        auto frame = Receive(reply);
        ASSERT_NE(frame, nullptr);
        Global.MsgHandler->HandleQuoteMsg(frame.get(), Workers[0].first);
    }
    // The spread "PAIR" of the two legs, as the definitions file holds it,
    // asked for by the window.
    void RequestDefinedSpread(const wchar_t* leg1, const wchar_t* leg2, TestFrame& window)
    {
        char pattern[] = "/tmp/qel-spread-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const CString previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(pattern));
        CSpreadRow pair;
        pair.Name = L"PAIR";
        pair.Symbol1 = leg1;
        pair.Symbol2 = leg2;
        const bool written = CSpreadRow::WriteDefinitions({pair});
        if (written)
            Global.Services.RequestSpreadQuote(true, L"PAIR", &window);
        qel::SetWorkingFolder(previous);
        std::filesystem::remove_all(pattern);
        ASSERT_TRUE(written);
    }
    bool Registered(const wchar_t* key, const TestFrame& frame) const
    {
        const CRegEntry* entry = Global.RegTable->Lookup(key, MsgTypes::QuoteMsg);
        for (const CRegDest* d = entry != nullptr ? entry->FirstDest : nullptr; d != nullptr; d = d->Next) {
            if (d->Window == frame.GetFrameId())
                return true;
        }
        return false;
    }
};

TEST_F(QuoteRequests, TheCacheAnswersLiveQuotesAndTheRestGoesUpstream)
{
    Cache("IBM");
    Cache("MSFT");
    Cache("ESZ5", 'F');
    struct Case {
        const char* what;
        std::vector<const char*> symbols;
        bool useCache;
        char timeSales;
        int records;
        int answered;                       // records in the one reply, 0: no reply
        std::vector<std::string> upstream;  // symbols sent
    };
    const Case cases[] = {
        {"live records are answered and nothing goes upstream", {"IBM@*", "MSFT@*"}, true, 'N', 0, 2, {}},
        {"without the flag everything goes upstream", {"IBM@*", "MSFT@*"}, false, 'N', 0, 0, {"IBM@*", "MSFT@*"}},
        {"futures are never answered from the cache", {"ESZ5@*"}, true, 'N', 0, 0, {"ESZ5@*"}},
        {"time-and-sales history is never answered", {"IBM@*"}, true, 'T', 50, 0, {"IBM@*"}},
        {"one time-and-sales record may be", {"IBM@*"}, true, 'T', 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent.clear();
        TestFrame& window = AddFrame(101);
        CQuoteRqstMsg request;
        request.Registering = request.SnapQuote = true;
        request.TimeSalesType = c.timeSales;
        request.RecordCnt = c.records;
        for (const char* symbol : c.symbols)
            request.Syms.push_back(symbol);
        Global.Services.RequestQuotes(&request, &window, c.useCache);
        EXPECT_EQ(window.Replies.size(), c.answered > 0 ? 1u : 0u);
        EXPECT_EQ(window.QuoteItems, c.answered);
        if (c.answered > 0) {
            // The follow-up comes right after the reply.
            EXPECT_EQ(window.FollowUps, std::vector<int>{1});
            EXPECT_TRUE(Registered(CString(c.symbols[0]), window));
        }
        std::vector<std::string> upstream;
        for (const SentMsg& m : Sent)
            upstream.insert(upstream.end(), m.syms.begin(), m.syms.end());
        EXPECT_EQ(upstream, c.upstream);
        // The records stay the cache's.
        EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 3);
    }
}

TEST_F(QuoteRequests, AWindowClosingInsideItsReplyGetsNoFollowUp)
{
    Cache("IBM");
    TestFrame& window = AddFrame(101);
    window.OnReply = [&] { CloseFrame(window); };
    CQuoteRqstMsg request = Request({"IBM@*"});
    Global.Services.RequestQuotes(&request, &window, true);
    EXPECT_EQ(Global.Frames.GetCount(), 0);
}

TEST_F(QuoteRequests, TheMainWindowKeepsTheQuotesACalculationNeeds)
{
    Cache("MSFT");
    Cache("ESZ5", 'F');
    struct Case {
        const wchar_t* symbol;
        std::vector<std::string> upstream;
        const wchar_t* registered; // the entry the main window holds at once, or null
    };
    const Case cases[] = {
        {L"  MSFT ", {}, L"MSFT@*"},   // trimmed, live in the cache
        {L"ESZ5", {"ESZ5@*"}, nullptr}, // futures always asked
        {L" IBM.N", {"IBM@N"}, nullptr},
        {L"   ", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.symbol).GetString());
        Sent.clear();
        Global.EnsureQuoteSubscription(c.symbol);
        std::vector<std::string> upstream;
        for (const SentMsg& m : Sent) {
            upstream.insert(upstream.end(), m.syms.begin(), m.syms.end());
            EXPECT_EQ(m.source, CGlobal::FrameIdOf(Global.MainFrame));
        }
        EXPECT_EQ(upstream, c.upstream);
        if (c.registered != nullptr) {
            EXPECT_NE(Global.RegTable->Lookup(c.registered, MsgTypes::QuoteMsg), nullptr);
        }
    }
}

TEST_F(QuoteRequests, UpstreamRequestsSplitByKindRegionAndHundreds)
{
    CQuoteRqstMsg mixed = Request({"IBM@*", "EUR/USD@*", "ESZ5@*", "BHP.AX@*"});
    Global.Services.RequestQuotes(&mixed, nullptr, false);
    ASSERT_EQ(Sent.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"-QUOTES-", "IBM@*"}, {"-QUOTES.FOR-", "EUR/USD@*"}, {"-QUOTES.FUT-", "ESZ5@*"}, {"-QUOTES.AX-", "BHP.AX@*"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].second);
        EXPECT_EQ(Sent[i].object, want[i].first);
        EXPECT_EQ(Sent[i].syms, std::vector<std::string>{want[i].second});
        EXPECT_EQ(Sent[i].worker, i == 3 ? "asia" : "na");
        EXPECT_EQ(Sent[i].type, MsgTypes::QuoteRqstMsg);
    }

    // A pair of currencies the cache does not know is no forex pair.
    Sent.clear();
    CQuoteRqstMsg unknownPair = Request({"AUD/NZD@*"});
    Global.Services.RequestQuotes(&unknownPair, nullptr, false);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].object, "-QUOTES-");

    Sent.clear();
    CQuoteRqstMsg many;
    many.Registering = true;
    for (int i = 0; i < 250; ++i) {
        CStringA symbol;
        symbol.Format("S%03d@*", i);
        many.Syms.push_back(symbol);
    }
    Global.Services.RequestQuotes(&many, nullptr, false);
    std::vector<std::size_t> sizes;
    for (const SentMsg& m : Sent)
        sizes.push_back(m.syms.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));
    EXPECT_EQ(Sent.back().syms.back(), "S249@*");
}

TEST_F(QuoteRequests, DropsGoUpstreamOnlyForTheLastHolder)
{
    Cache("IBM");
    Cache("MSFT");
    TestFrame& a = AddFrame();
    TestFrame& b = AddFrame();
    Global.RegTable->AddDest(L"IBM@*", MsgTypes::QuoteMsg, a.GetFrameId());
    Global.RegTable->AddDest(L"IBM@*", MsgTypes::QuoteMsg, b.GetFrameId());
    Global.RegTable->AddDest(L"MSFT@2", MsgTypes::QuoteMsg, a.GetFrameId());

    CQuoteRqstMsg drop = Request({"IBM@*"}, false);
    Global.Services.RequestQuotes(&drop, &a, false);
    EXPECT_TRUE(Sent.empty());
    EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 2);

    // A book entry's drop goes upstream and keeps the level 1 record.
    drop = Request({"MSFT@2"}, false);
    Global.Services.RequestQuotes(&drop, &a, false);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"MSFT@2"});
    EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 2);

    // The last window out retires the record and tells the windows.
    Sent.clear();
    drop = Request({"IBM@*", "", "NOAT"}, false);
    Global.Services.RequestQuotes(&drop, &b, false);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"IBM@*"});
    CQuoteInfo* record = nullptr;
    EXPECT_FALSE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM", record));
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "quoteevent"), 2);

    // Nothing left to send sends nothing.
    Sent.clear();
    drop = Request({"IBM@*"}, false);
    CDataSocket* satellite = AddSatellite(162);
    Global.OldRegistration->AddSubscriber(L"IBM@*", MsgTypes::QuoteMsg, satellite);
    Global.Services.RequestQuotes(&drop, &a, false);
    EXPECT_TRUE(Sent.empty());
}

// Under the station's symbol limit a symbol the last window dropped no
// longer counts, and a snapshot is held to the limit as a subscription is.
TEST_F(QuoteRequests, TheSymbolLimitCountsWhatIsWatchedForSnapshotsToo)
{
    __time64_t clock = _time64(nullptr);
    LimitSymbolsTo(1, clock);
    qel::gui::TakeMessageBoxRecords();
    TestFrame& window = AddFrame(101);
    CQuoteRqstMsg subscribe = Request({"IBM@*"});
    Global.Services.RequestQuotes(&subscribe, &window, false);
    ASSERT_EQ(Sent.size(), 1u);
    ServerReply(window.GetFrameId(), {"IBM"});
    ASSERT_TRUE(Registered(L"IBM@*", window));

    CQuoteRqstMsg drop = Request({"IBM@*"}, false);
    Global.Services.RequestQuotes(&drop, &window, false);
    // Past the seconds an asked-for symbol counts by its request alone.
    clock += 10;
    Sent.clear();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CQuoteRqstMsg next = Request({"MSFT@*"});
    Global.Services.RequestQuotes(&next, &window, false);
    ASSERT_EQ(Sent.size(), 1u) << "the dropped symbol left room for another";
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"MSFT@*"});
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    qel::gui::ClearMessageBoxAnswers();

    // The limit is full with MSFT: a snapshot of another symbol is refused.
    Sent.clear();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CQuoteRqstMsg snapshot = Request({"AAPL@*"});
    snapshot.Registering = false;
    Global.Services.RequestQuotes(&snapshot, &window, false);
    EXPECT_TRUE(Sent.empty());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Symbol Limit");
    qel::gui::ClearMessageBoxAnswers();
    Global.NowFn = nullptr;
}

// A symbol with a region suffix on one exchange ("VOD.LN@L"): the record
// its reply files is the one the next window is answered from and the one
// the last window's drop retires, so the symbol leaves the limit with it.
TEST_F(QuoteRequests, ARegionSymbolOnAnExchangeIsAnsweredAndRetiredUnderOneKey)
{
    AddQuoteServer("eu", {L"-QUOTES.LN-"});
    __time64_t clock = _time64(nullptr);
    LimitSymbolsTo(1, clock);
    qel::gui::TakeMessageBoxRecords();
    TestFrame& first = AddFrame(101);
    CQuoteRqstMsg subscribe = Request({"VOD.LN@L"});
    Global.Services.RequestQuotes(&subscribe, &first, true);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].object, "-QUOTES.LN-");
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"VOD.LN@L"});
    ServerReply(first.GetFrameId(), {"VOD.LN"}, 'L');
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(Global.JoinSymbolExchange(L"VOD.LN", L'L'), record));
    EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 1);

    // A second window is answered from the cache.
    Sent.clear();
    TestFrame& second = AddFrame(101);
    CQuoteRqstMsg again = Request({"VOD.LN@L"});
    Global.Services.RequestQuotes(&again, &second, true);
    EXPECT_TRUE(Sent.empty());
    EXPECT_EQ(second.QuoteItems, 1);

    // The last window out retires the record.
    for (TestFrame* window : {&first, &second}) {
        CQuoteRqstMsg drop = Request({"VOD.LN@L"}, false);
        Global.Services.RequestQuotes(&drop, window, false);
    }
    EXPECT_FALSE(Global.Cache.m_mapQuoteInfo.Lookup(L"VOD.L.LN", record));
    EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 0);
    CString unused;
    EXPECT_FALSE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"VOD.LN", unused));

    // Its place under the limit is free for another symbol.
    clock += 10;
    Sent.clear();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CQuoteRqstMsg next = Request({"BP.LN@L"});
    Global.Services.RequestQuotes(&next, &first, false);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"BP.LN@L"});
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    qel::gui::ClearMessageBoxAnswers();
    Global.NowFn = nullptr;
}

// A spread points to its legs' quote records: the last window dropping a
// leg's symbol leaves the record, and the subscription, to the spread.
TEST_F(QuoteRequests, ASpreadsLegRecordOutlivesTheDropOfItsSymbol)
{
    TestFrame& watch = AddFrame(105);
    TestFrame& level1 = AddFrame(101);
    RequestDefinedSpread(L"IBM", L"MSFT", watch);
    CSpreadInfo* spread = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapSpreadInfo.Lookup(L"PAIR", spread));
    // The legs' request names no window: so does its reply.
    ASSERT_EQ(Sent.size(), 1u);
    ServerReply(Sent[0].source, {"IBM", "MSFT"});
    CQuoteInfo* leg = spread->Leg1Quote;
    ASSERT_NE(leg, nullptr);

    CQuoteRqstMsg subscribe = Request({"IBM@*", "AAPL@*"});
    Global.Services.RequestQuotes(&subscribe, &level1, false);
    ServerReply(level1.GetFrameId(), {"IBM", "AAPL"});
    Sent.clear();
    CQuoteRqstMsg drop = Request({"IBM@*", "AAPL@*"}, false);
    Global.Services.RequestQuotes(&drop, &level1, false);
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM", record));
    EXPECT_EQ(record, leg);
    EXPECT_EQ(spread->Leg1Quote, record);
    // The spread's leg keeps streaming: only the other symbol is dropped.
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"AAPL@*"});
    Global.Services.RequestSpreadQuote(false, L"PAIR", &watch);
}

// A spread opened before any window quoted its legs: the legs' records are
// made for the spread, and their replies still reach the cache's context, so
// the spread follows them and its window hears of it.
TEST_F(QuoteRequests, ALegQuotedAfterItsSpreadMovesTheSpread)
{
    TestFrame& watch = AddFrame(105);
    RequestDefinedSpread(L"IBM", L"MSFT", watch);
    CSpreadInfo* spread = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapSpreadInfo.Lookup(L"PAIR", spread));
    ASSERT_EQ(Sent.size(), 1u);
    ServerReply(Sent[0].source, {"IBM", "MSFT"});
    for (CQuoteInfo* leg : {spread->Leg1Quote, spread->Leg2Quote}) {
        ASSERT_NE(leg, nullptr);
        EXPECT_EQ(leg->Context, &Global.Cache.QuoteContext()) << leg->Sym.GetString();
    }
    EXPECT_EQ(watch.SpreadsChanged, 2) << "one notice per leg's snapshot";
    Global.Services.RequestSpreadQuote(false, L"PAIR", &watch);
}

// A chain asked for again is answered from the quotes stored under its
// underlying, and the cache takes them in again as quote records.
TEST_F(QuoteRequests, AStoredChainAnswersTheNextWindowAndFillsTheCacheAgain)
{
    auto chainRequest = [] {
        CQuoteRqstMsg request;
        request.Registering = request.SnapQuote = true;
        request.SpecialInst = 0x02;
        request.Instrument = 'O';
        request.Syms.push_back("IBM@*");
        return request;
    };
    TestFrame& first = AddFrame(144);
    CQuoteRqstMsg ask = chainRequest();
    Global.Services.RequestQuotes(&ask, &first, false);
    ASSERT_EQ(Sent.size(), 1u);
    CQuoteRplyMsg reply;
    reply.Registering = true;
    reply.SpecialInst = 0x02;
    reply.Underlying = "IBM";
    reply.DestThreadId = first.GetFrameId();
    auto* option = new CQuoteItem;
    option->Sym = "IBMAO";
    option->Instrument = 'O';
    option->QuoteSource = 'O';
    reply.AddQuoteItem(option);
    auto frame = Receive(reply);
    ASSERT_NE(frame, nullptr);
    Global.MsgHandler->HandleQuoteMsg(frame.get(), Workers[0].first);
    ASSERT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 1);

    // The window's drop retires the record.
    CQuoteRqstMsg drop = Request({"IBMAO@O"}, false);
    Global.Services.RequestQuotes(&drop, &first, false);
    ASSERT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 0);

    Sent.clear();
    TestFrame& second = AddFrame(144);
    ask = chainRequest();
    Global.Services.RequestQuotes(&ask, &second, false);
    EXPECT_TRUE(Sent.empty());
    EXPECT_EQ(second.QuoteItems, 1);
    EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 1);
}

TEST_F(QuoteRequests, CountingAcrossWindowsAndSatellites)
{
    TestFrame& a = AddFrame();
    TestFrame& b = AddFrame();
    CDataSocket* satellite = AddSatellite(162);
    auto book = [](int registering, bool snap, const char* sym = "IBM") {
        CBookRqstMsg request;
        request.Object = "-QUOTES-";
        request.Sym = sym;
        request.Origin = "ARCA";
        request.Registering = registering;
        request.SnapQuote = snap;
        return request;
    };
    auto sentTypes = [&] {
        std::vector<int> types;
        for (const SentMsg& m : Sent)
            types.push_back(m.type);
        Sent.clear();
        return types;
    };
    using V = std::vector<int>;

    CBookRqstMsg r = book(1, false);
    Global.Services.RegisterBook(&r, &a);
    EXPECT_EQ(sentTypes(), V{MsgTypes::BookRqstMsg}) << "the first window asks";
    r = book(1, false);
    Global.Services.RegisterBook(&r, &b);
    EXPECT_EQ(sentTypes(), V{}) << "a second window does not";
    Global.OldRegistration->AddSubscriber(L"IBM@ARCA-0", MsgTypes::BookUpdateMsg, satellite);
    r = book(0, false);
    Global.Services.RegisterBook(&r, &a);
    r = book(0, false);
    Global.Services.RegisterBook(&r, &b);
    EXPECT_EQ(sentTypes(), V{}) << "a satellite still holds the book";

    // Snapshots always go, as type 182; the last window's release goes
    // too, whatever a satellite holds under the key (its book above).
    for (int i = 0; i < 2; ++i) {
        r = book(1, true);
        Global.Services.RegisterBookSnapshot(&r, &a);
    }
    EXPECT_EQ(sentTypes(), (V{MsgTypes::BookSnapRqstMsg, MsgTypes::BookSnapRqstMsg}));
    r = book(0, false);
    Global.Services.RegisterBookSnapshot(&r, &a);
    EXPECT_EQ(sentTypes(), V{MsgTypes::BookSnapRqstMsg});

    // A region suffix goes into the object.
    r = book(1, false, "BHP.AX");
    Global.Services.RegisterBook(&r, &a);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].object, "-QUOTES.AX-");
    Sent.clear();

    // Top ten: the first window asks, the second does not.
    for (TestFrame* f : {&a, &b}) {
        CTopTenRqstMsg top;
        top.Sym = "NYSE";
        top.Registering = 1;
        Global.Services.RegisterTopTen(&top, f);
    }
    EXPECT_EQ(sentTypes(), V{MsgTypes::TopTenRqstMsg});

    // Risers and fallers go upstream for every window, each registered.
    for (TestFrame* f : {&a, &b}) {
        CRnfRqstMsg rnf;
        rnf.Sym = "NYSE";
        Global.Services.RegisterRnf(&rnf, f);
    }
    EXPECT_EQ(sentTypes(), (V{MsgTypes::RnfRqstMsg, MsgTypes::RnfRqstMsg}));
    EXPECT_NE(Global.RegTable->Lookup(L"NYSE", MsgTypes::RnfRqstMsg), nullptr);

    // News registrations go upstream for every window.
    for (TestFrame* f : {&a, &b}) {
        CRegisterMsg news;
        news.Registering = true;
        news.AddObject("-NEWS-");
        news.AddMsgType(MsgTypes::NewsHeadlineMsg);
        Global.Services.SendRegistration(&news, f, false);
    }
    EXPECT_EQ(sentTypes(), (V{MsgTypes::RegisterMsg, MsgTypes::RegisterMsg}));

    // Batches: 99 symbols with more to come wait, the 100th goes.
    CQuoteRqstMsg batch;
    for (int i = 0; i < 99; ++i)
        batch.Syms.push_back("X@*");
    Global.Services.SendQuoteRequest(&batch, "NEXT@*");
    EXPECT_TRUE(Sent.empty());
    batch.Syms.push_back("X@*");
    Global.Services.SendQuoteRequest(&batch, "NEXT@*");
    EXPECT_EQ(sentTypes(), V{MsgTypes::QuoteRqstMsg});
    EXPECT_EQ(batch.GetSymCount(), 0);
}

TEST_F(QuoteRequests, ASpreadOfEqualLegsAsksForOneSymbolAndGoesWithItsLastWindow)
{
    auto* spread = new CSpreadInfo;
    spread->Name = L"SAME";
    spread->Symbol1 = spread->Symbol2 = L"IBM";
    Global.Cache.m_mapSpreadInfo.SetAt(L"SAME", spread);
    TestFrame& a = AddFrame();
    TestFrame& b = AddFrame();
    Global.Services.RequestSpreadQuote(true, L"SAME", &a);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, std::vector<std::string>{"IBM@*"});
    Global.Services.RequestSpreadQuote(true, L"SAME", &b);
    EXPECT_EQ(spread->Windows.size(), 2u);
    CloseFrame(a);
    EXPECT_EQ(spread->Windows, std::vector<CBaseFrame*>{&b});
    CloseFrame(b);
    CSpreadInfo* left = nullptr;
    EXPECT_FALSE(Global.Cache.m_mapSpreadInfo.Lookup(L"SAME", left));
}

// A spread's first window links its legs: each leg's base symbol (the text
// before its first dot) counts as watched, as the symbol limit reads it.
TEST_F(QuoteRequests, ANewSpreadsLegsCountAsWatchedSymbols)
{
    TestFrame& window = AddFrame();
    // A leg admitted a while ago and still waiting for its reply.
    Global.Cache.m_mapQuoteRqstPending.SetAt(L"MSFT", 1);
    RequestDefinedSpread(L"IBM.N", L"MSFT", window);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, (std::vector<std::string>{"IBM@N", "MSFT@*"}));
    CString unused;
    EXPECT_TRUE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"IBM", unused));
    EXPECT_TRUE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"MSFT", unused));
    EXPECT_FALSE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"IBM.N", unused));
    __int64 admitted = 0;
    EXPECT_FALSE(Global.Cache.m_mapQuoteRqstPending.Lookup(L"MSFT", admitted) && admitted == 1)
        << "no longer waiting";
}

// Under the station's symbol limit a window's request keeps what fits; the
// warning is the window's own, and a symbol it was given counts while its
// reply is on the way.
TEST_F(QuoteRequests, AWindowOverTheSymbolLimitIsToldInItsOwnBox)
{
    Global.StationCfg.Features = 0x8000000;
    Global.StationCfg.SymbolLimit = 2;
    TestFrame& window = AddFrame(104, true);
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CQuoteRqstMsg request = Request({"AAA@*", "BBB@*", "CCC@*"});
    Global.Services.RequestQuotes(&request, &window, true);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, (std::vector<std::string>{"AAA@*", "BBB@*"}));
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"You are authorized to watch 2 of the 3 new symbol(s) for which you have requested quotes.");
    EXPECT_EQ(boxes[0].caption, L"Symbol Limit");
    EXPECT_EQ(boxes[0].owner, window.GetSafeHwnd());

    // Asking again for an admitted symbol passes; a new one does not.
    Sent.clear();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CQuoteRqstMsg again = Request({"BBB@*", "DDD@*"});
    Global.Services.RequestQuotes(&again, &window, true);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].syms, (std::vector<std::string>{"BBB@*"}));
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"You are authorized to watch 0 of the 1 new symbol(s) for which you have requested quotes.");
    qel::gui::ClearMessageBoxAnswers();
}

TEST_F(QuoteRequests, TodaysTradesLoadedAreAnsweredAtOnce)
{
    TestFrame& monitor = AddFrame(156);
    CTradeListRqstMsg request;
    request.Date = CStringA(CTime(Global.Now()).Format(_T("%Y%m%d")));
    request.Instrument = 'F';
    Global.Services.RequestTradeList(&request, &monitor);
    EXPECT_TRUE(Calls.empty()) << "not loaded yet: nothing";
    Global.Cache.m_cTradeListState[1 * 2 + 1] = true; // 'F' done
    Global.Services.RequestTradeList(&request, &monitor);
    EXPECT_EQ(Calls, std::vector<std::string>{"tradelistend F"});
    // Another day without a connect server sends nothing and tells no one.
    Calls.clear();
    request.Date = "20200102";
    Global.Services.RequestTradeList(&request, &monitor);
    EXPECT_TRUE(Calls.empty());
}

} // namespace
