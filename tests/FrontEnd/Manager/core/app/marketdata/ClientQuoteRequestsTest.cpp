/*
 * Plays a client and a quote server against the message handler and checks which symbols a
 * client's request sends upstream. Requests enter through HandleClientQuoteRqst, where they are
 * served from the cache or split by service object and sent on; the send hook turns what goes out
 * into text lines. Server messages enter through HandleQuoteMsg on the worker connection. The
 * tests also follow what a client's leaving releases: its registration, the cached quote and the
 * symbol's place under the limit. SetUp must register the server's objects before any request.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "../ReceivedFrames.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ClientThread = 555;

// A proved client of the hub and one quote server; what goes upstream is
// written down as "object: sym sym ...".
class ClientQuoteRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Client = new CDataSocket(HWND{});
        Client->State = LinkStates::Ok;
        Client->ThreadId = ClientThread;
        Global.ClientSockets.AddTail(Client);
        Worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(Worker);
        Global.OptionQuoteSource = L"O";
        // The hook sees each kind of message, so the type is checked before the cast, which is
        // valid for quote requests alone.
        Global.QuoteSendHook = [this](const CSocketThread*, const CBaseMsg& msg) {
            if (msg.MsgType != MsgTypes::QuoteRqstMsg)
                return; // the cache's alert registrations go out too
            const auto& request = static_cast<const CQuoteRqstMsg&>(msg);
            std::string line = request.Object.GetString();
            line += ":";
            for (const CStringA& sym : request.Syms)
                line += " " + std::string(sym.GetString());
            Upstream.push_back(line);
        };
        // Forgets boxes recorded by earlier tests, so that tests counting boxes start from zero.
        qel::gui::TakeMessageBoxRecords();
        // The quote server registers the objects it serves, as it does
        // behind its identify reply.
        CRegisterMsg serves;
        serves.Registering = true;
        for (const char* object : {"-QUOTES-", "-QUOTES.FOR-", "-QUOTES.FUT-", "-QUOTES.OPT-", "-QUOTES.FUT.XX-"})
            serves.AddObject(object);
        auto frame = Receive(serves);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleQuoteMsg(frame.get(), Worker);
        // Without the registered objects the requests would have no server to go to, so the
        // fixture stops here rather than let each test fail in its own way.
        ASSERT_EQ(Global.QuoteSockets.count(L"-QUOTES.FOR-"), 1u);
    }
    // The hook writes into Upstream, which is declared after Global and so destroyed before it.
    // Clearing the hook keeps a send during Global's destruction from reaching a dead vector.
    void TearDown() override { Global.QuoteSendHook = nullptr; }

    // Builds a subscription, or an unsubscription when subscribe is false. Symbols are taken as
    // given, so a test can pass an empty one or one without an exchange.
    CQuoteRqstMsg Request(std::initializer_list<const char*> syms, bool subscribe = true)
    {
        CQuoteRqstMsg request;
        request.Object = "-MDQUOTES-";
        request.Registering = subscribe;
        for (const char* sym : syms)
            request.Syms.emplace_back(sym);
        return request;
    }
    // Files a usable quote under the given key. Sym gets the part before the first dot: key
    // "IBM.N" gives "IBM", and a key without a dot is taken whole.
    CQuoteInfo* Cached(const wchar_t* key, char instrument = 'E')
    {
        auto* record = new CQuoteInfo;
        record->Sym = CStringA(key).Left(CStringA(key).Find('.') >= 0 ? CStringA(key).Find('.') : 99);
        record->Instrument = instrument;
        record->QuoteUsable = true;
        Global.Cache.m_mapQuoteInfo.SetAt(key, record);
        return record;
    }

    // The quote server's level 1 reply to a subscription of `sym`, as it
    // comes off the quote connection.
    void QuoteServerReplies(const char* sym, char source = '*')
    {
        CQuoteRplyMsg reply;
        reply.Level = 1;
        reply.TimeSalesType = 'N';
        auto* item = new CQuoteItem;
        item->Sym = sym;
        item->QuoteSource = source;
        item->ExchangeId = 127;
        reply.AddQuoteItem(item);
        auto frame = Receive(reply);
        // An ASSERT that fails here leaves this helper only; the calling test runs on and is
        // marked as failed.
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleQuoteMsg(frame.get(), Worker);
    }

    CGlobal Global;
    CDataSocket* Client = nullptr;
    CSocketThread* Worker = nullptr;
    std::vector<std::string> Upstream;
};

// IBM is answered from the cache and does not go upstream, yet the client must still be registered
// for it, or its later unsubscribe would find nothing to release. The handler also sets RqstId to
// 0 in the caller's own request.
TEST_F(ClientQuoteRequests, ServesWhatTheCacheHoldsAndRecordsTheClient)
{
    Cached(L"IBM");
    Cached(L"ESZ5", 'F'); // futures are never served from the cache
    CQuoteRqstMsg request = Request({"IBM@*", "MSFT@*", "ESZ5@*"});
    request.RqstId = -999;
    Global.MsgHandler->HandleClientQuoteRqst(&request, Client);
    EXPECT_EQ(Upstream, (std::vector<std::string>{"-QUOTES-: MSFT@*", "-QUOTES.FUT-: ESZ5@*"}));
    EXPECT_TRUE(Global.OldRegistration->HasKey(L"IBM@*"));
    EXPECT_EQ(request.RqstId, 0);
}

TEST_F(ClientQuoteRequests, AnUnsubscribeKeepsWhatAWindowHoldsAndDropsTheLastLevelOneQuote)
{
    CQuoteRqstMsg subscribe = Request({"IBM@N"});
    Global.MsgHandler->HandleClientQuoteRqst(&subscribe, Client);
    Upstream.clear();
    // On a single exchange, the request form "IBM@N" matches the cache key "IBM.N", while the
    // subscribed map is keyed by the bare symbol.
    Cached(L"IBM.N");
    Global.Cache.m_mapQuoteSubscribed.SetAt(L"IBM", L"");
    Global.RegTable->AddDest(L"IBM@N", MsgTypes::QuoteMsg, 77);

    // The empty symbol and the one without "@" must be passed over without a message going
    // upstream.
    CQuoteRqstMsg leave = Request({"IBM@N", "", "NOAT"}, false);
    Global.MsgHandler->HandleClientQuoteRqst(&leave, Client);
    EXPECT_TRUE(Upstream.empty());
    CQuoteInfo* record = nullptr;
    EXPECT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM.N", record));

    // Without the window the last client's leaving goes upstream and the
    // cached quote is forgotten.
    Global.RegTable->RemoveDest(L"IBM@N", MsgTypes::QuoteMsg, 77);
    // The first unsubscribe already ended the client's registration, so it subscribes again to be
    // the last holder when it leaves.
    Global.MsgHandler->HandleClientQuoteRqst(&subscribe, Client);
    Upstream.clear();
    CQuoteRqstMsg again = Request({"IBM@N"}, false);
    Global.MsgHandler->HandleClientQuoteRqst(&again, Client);
    EXPECT_EQ(Upstream, (std::vector<std::string>{"-QUOTES-: IBM@N"}));
    EXPECT_FALSE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM.N", record));
    CString unused;
    EXPECT_FALSE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"IBM", unused));
}

// A quote that a spread uses as a leg counts as held, whether the client unsubscribes or its
// connection goes away. MSFT has no spread and shows in both halves that an ordinary quote is
// still released.
TEST_F(ClientQuoteRequests, AnUnsubscribeKeepsTheQuoteOfASpreadsLeg)
{
    CQuoteRqstMsg subscribe = Request({"IBM@N", "MSFT@N"});
    Global.MsgHandler->HandleClientQuoteRqst(&subscribe, Client);
    Upstream.clear();
    CSpreadInfo spread;
    // The record stores a pointer to the spread on this test's stack, so the list has to be
    // emptied before the test ends.
    Cached(L"IBM.N")->Spreads.AddTail(&spread);
    Cached(L"MSFT.N");

    CQuoteRqstMsg leave = Request({"IBM@N", "MSFT@N"}, false);
    Global.MsgHandler->HandleClientQuoteRqst(&leave, Client);
    EXPECT_EQ(Upstream, (std::vector<std::string>{"-QUOTES-: MSFT@N"})) << "the leg stays subscribed";
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM.N", record));

    // A satellite that goes away leaves the leg subscribed too.
    CQuoteRqstMsg again = Request({"IBM@N", "MSFT@N"});
    Global.MsgHandler->HandleClientQuoteRqst(&again, Client);
    // The first unsubscribe dropped this record, so it is filed again for the second round.
    Cached(L"MSFT.N");
    Upstream.clear();
    // The release takes both calls: RemoveSocket takes out the client, and FinishReleases
    // completes what that leaves to be dropped.
    Global.OldRegistration->RemoveSocket(Client);
    Global.OldRegistration->FinishReleases();
    EXPECT_EQ(Upstream, (std::vector<std::string>{"-QUOTES-: MSFT@N"})) << "the leg stays subscribed";
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM.N", record));
    record->Spreads.RemoveAll();
}

// A window that counts the quote-request events.
class QuoteEventFrame : public CBaseFrame {
public:
    void OnQuoteRequestEvent() override { ++Events; }
    int Events = 0;
};

// The event comes only when a level 1 unsubscribe really removes a cached quote and events are not
// suppressed. Each case changes one of these conditions against the first.
TEST_F(ClientQuoteRequests, TheWindowsHearWhenTheLastClientsLeavingDropsACachedQuote)
{
    struct Case {
        const char* what;
        bool cached;
        int level;
        bool suppressed;
        int events;
    };
    const Case cases[] = {
        {"a cached level 1 quote dropped", true, 1, false, 1},
        {"while the events are suppressed", true, 1, true, 0},
        {"nothing cached to drop", false, 1, false, 0},
        {"a level 2 unsubscribe keeps the quote", true, 2, false, 0},
    };
    QuoteEventFrame window;
    // The window lives on the stack, so it is taken out of Global's list again before the test
    // returns.
    Global.Frames.AddTail(&window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.Events = 0;
        Global.SuppressQuoteRequestEvents = c.suppressed;
        CQuoteRqstMsg subscribe = Request({"IBM@N"});
        Global.MsgHandler->HandleClientQuoteRqst(&subscribe, Client);
        // The quote is cached after the subscription, as if the server had answered it, so the
        // unsubscribe has something to drop.
        if (c.cached)
            Cached(L"IBM.N");
        CQuoteRqstMsg leave = Request({"IBM@N"}, false);
        leave.Level = c.level;
        Global.MsgHandler->HandleClientQuoteRqst(&leave, Client);
        EXPECT_EQ(window.Events, c.events);
        CQuoteInfo* record = nullptr;
        // A case that keeps its quote leaves the record behind. It is removed and deleted here, or
        // a later case with nothing cached would find it.
        if (Global.Cache.m_mapQuoteInfo.Lookup(L"IBM.N", record)) {
            Global.Cache.m_mapQuoteInfo.RemoveKey(L"IBM.N");
            delete record;
        }
    }
    Global.SuppressQuoteRequestEvents = false;
    Global.Frames.RemoveAll();
}

// One request with five kinds of symbol goes out as five, each under the object registered for its
// kind.
TEST_F(ClientQuoteRequests, SplitsTheRequestByServiceObject)
{
    // Both halves of the pair are entered as currencies, so that "EUR/USD" can be recognised and
    // sent to the -QUOTES.FOR- object.
    Global.Cache.m_mapCurrencies.SetAt(L"EUR", L"");
    Global.Cache.m_mapCurrencies.SetAt(L"USD", L"");
    // The last symbol's suffix picks the object -QUOTES.FUT.XX-, and there the symbol goes out
    // without its "@*".
    CQuoteRqstMsg request = Request({"IBM@*", "EUR/USD@*", "ESZ5@*", "IBM  250117C00150000@O", "BHPZ25.XX@*"});
    Global.MsgHandler->HandleClientQuoteRqst(&request, Client);
    // The request's "-MD" objects go out in the quote servers' form.
    EXPECT_EQ(Upstream, (std::vector<std::string>{"-QUOTES-: IBM@*", "-QUOTES.FOR-: EUR/USD@*",
                                                  "-QUOTES.FUT-: ESZ5@*", "-QUOTES.OPT-: IBM  250117C00150000@O",
                                                  "-QUOTES.FUT.XX-: BHPZ25.XX"}));
}

TEST_F(ClientQuoteRequests, SendsAtMostOneHundredSymbolsARequest)
{
    CQuoteRqstMsg request = Request({});
    for (int i = 0; i < 250; ++i) {
        CStringA sym;
        // The number keeps the 250 symbols distinct, so none can be merged with another and the
        // split is exact.
        sym.Format("S%03d@*", i);
        request.Syms.push_back(sym);
    }
    Global.MsgHandler->HandleClientQuoteRqst(&request, Client);
    ASSERT_EQ(Upstream.size(), 3u);
    std::vector<int> counts;
    // Each symbol has one "@" and the object name has none, so counting that character counts the
    // symbols: 100 + 100 + 50.
    for (const std::string& line : Upstream)
        counts.push_back(static_cast<int>(std::count(line.begin(), line.end(), '@')));
    EXPECT_EQ(counts, (std::vector<int>{100, 100, 50}));
}

// X and Y fill two of three places. X in the request is already subscribed and costs nothing, so
// one place is left for A, B and C: A is admitted in request order, and the message reads 1 of 3.
TEST_F(ClientQuoteRequests, TheSymbolLimitAdmitsWhatFitsAndSaysHowMany)
{
    Global.StationCfg.Features = 0x8000000; // the limit is enforced
    Global.StationCfg.SymbolLimit = 3;
    Global.Cache.m_mapQuoteSubscribed.SetAt(L"X", L"");
    Global.Cache.m_mapQuoteSubscribed.SetAt(L"Y", L"");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CQuoteRqstMsg request = Request({"X@*", "A@*", "B@*", "C@*"});
    Global.ApplySymbolLimit(request, nullptr);
    EXPECT_EQ(request.Syms, (std::vector<CStringA>{"X@*", "A@*"}));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              L"You are authorized to watch 1 of the 3 new symbol(s) for which you have requested quotes.");
    EXPECT_EQ(boxes[0].caption, L"Symbol Limit");

    // A recently admitted symbol asked for again is kept; a new one is not.
    CQuoteRqstMsg again = Request({"A@*"});
    // No quote has arrived for A, so it is not in the subscribed map; it is its recent admission
    // that lets it through.
    Global.ApplySymbolLimit(again, nullptr);
    EXPECT_EQ(again.Syms.size(), 1u);
    // True means the symbol is over the limit. X, Y and A hold the three places, so D is refused
    // while A, already counted, passes.
    EXPECT_TRUE(Global.CheckSymbolLimit(L"D"));
    EXPECT_FALSE(Global.CheckSymbolLimit(L"A"));

    // Not enforced: untouched, no box.
    Global.StationCfg.Features = 0;
    // SymbolLimit is still 3, and these two would exceed it, so passing them shows that the
    // feature flag alone turns the check on.
    CQuoteRqstMsg free = Request({"P@*", "Q@*"});
    Global.ApplySymbolLimit(free, nullptr);
    EXPECT_EQ(free.Syms.size(), 2u);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

// With room for one symbol, a client that watched AAA, got its quote and let
// it go may watch BBB at once: the quote's arrival ended AAA's admission.
TEST_F(ClientQuoteRequests, ASymbolWhoseQuoteCameAndWentLeavesItsPlaceUnderTheLimit)
{
    Global.StationCfg.Features = 0x8000000;
    // With a single place, anything still held for AAA, be it a subscription or an admission,
    // would make the request for BBB fail.
    Global.StationCfg.SymbolLimit = 1;
    CQuoteRqstMsg watch = Request({"AAA@*"});
    Global.MsgHandler->HandleClientQuoteRqst(&watch, Client);
    QuoteServerReplies("AAA");
    CString unused;
    // The reply moves AAA from admitted to subscribed, and the unsubscribe then ends the
    // subscription.
    ASSERT_TRUE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"AAA", unused));
    CQuoteRqstMsg leave = Request({"AAA@*"}, false);
    Global.MsgHandler->HandleClientQuoteRqst(&leave, Client);
    ASSERT_FALSE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"AAA", unused));
    Upstream.clear();

    qel::gui::QueueMessageBoxAnswer(IDOK); // answers the refusal, should one come
    CQuoteRqstMsg next = Request({"BBB@*"});
    Global.MsgHandler->HandleClientQuoteRqst(&next, Client);
    EXPECT_EQ(Upstream, (std::vector<std::string>{"-QUOTES-: BBB@*"}));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // No box came up, so the queued answer was not used; left in place, it could answer a later
    // box.
    qel::gui::ClearMessageBoxAnswers();

    // The limit still holds: a second new symbol while BBB waits is refused.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // BBB has no reply yet, but its admission already takes the only place.
    CQuoteRqstMsg third = Request({"CCC@*"});
    Global.MsgHandler->HandleClientQuoteRqst(&third, Client);
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    qel::gui::ClearMessageBoxAnswers();
}

// A symbol with a region suffix on one exchange: the record its reply files
// is the one a client is served from and the one its leaving drops, so the
// symbol's place under the limit is free again.
TEST_F(ClientQuoteRequests, ARegionSymbolOnAnExchangeIsServedAndDroppedUnderOneKey)
{
    Global.StationCfg.Features = 0x8000000;
    Global.StationCfg.SymbolLimit = 1;
    CQuoteRqstMsg watch = Request({"VOD.LN@L"});
    Global.MsgHandler->HandleClientQuoteRqst(&watch, Client);
    QuoteServerReplies("VOD.LN", 'L');
    CQuoteInfo* record = nullptr;
    // The key comes from the same join the program offers, so the record must be filed under
    // symbol and exchange together, with the region suffix handled by the join.
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(Global.JoinSymbolExchange(L"VOD.LN", L'L'), record));

    // Served from the cache: nothing goes upstream.
    Upstream.clear();
    CQuoteRqstMsg served = Request({"VOD.LN@L"});
    served.RqstId = -999;
    Global.MsgHandler->HandleClientQuoteRqst(&served, Client);
    EXPECT_TRUE(Upstream.empty());

    CQuoteRqstMsg leave = Request({"VOD.LN@L"}, false);
    Global.MsgHandler->HandleClientQuoteRqst(&leave, Client);
    EXPECT_FALSE(Global.Cache.m_mapQuoteInfo.Lookup(L"VOD.L.LN", record));
    // An empty cache also rules out a record left under some other spelling of the key, which the
    // lookup of one key would miss.
    EXPECT_EQ(Global.Cache.m_mapQuoteInfo.GetCount(), 0);
    CString unused;
    // The subscribed map keeps the region suffix but leaves out the exchange, so "VOD.LN@L" is
    // found there as "VOD.LN".
    EXPECT_FALSE(Global.Cache.m_mapQuoteSubscribed.Lookup(L"VOD.LN", unused));

    qel::gui::QueueMessageBoxAnswer(IDOK); // answers the refusal, should one come
    CQuoteRqstMsg next = Request({"BBB@*"});
    Global.MsgHandler->HandleClientQuoteRqst(&next, Client);
    // The limit is 1, so BBB can go upstream only if both the subscription and the admission of
    // "VOD.LN" have ended.
    EXPECT_EQ(Upstream.size(), 1u);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    qel::gui::ClearMessageBoxAnswers();
}

} // namespace
