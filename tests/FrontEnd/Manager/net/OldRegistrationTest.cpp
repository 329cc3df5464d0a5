#include "FrontEnd/Manager/net/OldRegistration.h"

#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace nettest;

namespace {

// The satellite table with the window table beside it and a record of the
// unsubscribe requests handed to the client quote-request handler.
struct Hub {
    COldRegistration clients;
    CRegTable windows;
    RecordingSocket a, b, c;
    struct Handed { std::set<std::string> syms; bool registering; bool snap; int threadId; };
    std::vector<Handed> handed;

    Hub()
    {
        clients.SetWindowTable(&windows);
        windows.SetSatelliteTable(&clients);
        clients.SetQuoteReleaseHandler([this](CQuoteRqstMsg* request) {
            Handed h{{}, request->Registering, request->SnapQuote, request->SourceThreadId};
            for (CStringA s = request->GetFirstSym(); !s.IsEmpty(); s = request->GetNextSym())
                h.syms.insert(s.Std());
            handed.push_back(h);
        });
    }
    ~Hub()
    {
        clients.RemoveSocket(&a, false);
        clients.RemoveSocket(&b, false);
        clients.RemoveSocket(&c, false);
    }
};

} // namespace

TEST(OldRegistration, AnswersFirstAndLastHolderOfAPair)
{
    Hub h;
    struct Step { const char* what; bool add; const wchar_t* key; int type; CDataSocket* socket; bool want; };
    const Step steps[] = {
        {"first client of a pair", true, L"IBM@N", 13, &h.a, true},
        {"second client of the pair", true, L"IBM@N", 13, &h.b, false},
        {"same client again", true, L"IBM@N", 13, &h.a, false},
        {"orders are never asked upstream", true, L"ACCT1", MsgTypes::OrderMsg, &h.a, false},
        {"nor basket orders", true, L"ACCT1", MsgTypes::BasketOrderMsg, &h.a, false},
        {"unknown key", false, L"MSFT@Q", 13, &h.a, true},
        {"type not registered", false, L"IBM@N", 45, &h.a, false},
        {"socket not registered", false, L"IBM@N", 13, &h.c, false},
        {"second leaving, first remains", false, L"IBM@N", 13, &h.b, false},
        {"last leaving", false, L"IBM@N", 13, &h.a, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const bool got = s.add ? h.clients.AddSubscriber(s.key, static_cast<unsigned>(s.type), s.socket)
                               : h.clients.RemoveSubscriber(s.key, s.type, s.socket);
        EXPECT_EQ(got, s.want);
    }
    EXPECT_FALSE(h.clients.HasKey(L"IBM@N"));
    EXPECT_TRUE(h.clients.HasKey(L"ACCT1"));
    EXPECT_TRUE(h.a.Registrations.size() == 2u); // the two order types
}

TEST(OldRegistration, ClosingClientReleasesItsOrphanedQuoteKeysInOneRequest)
{
    Hub h;
    for (const wchar_t* key : {L"IBM@N", L"MSFT@Q", L"GE@N"})
        h.clients.AddSubscriber(key, 13, &h.a);
    h.clients.AddSubscriber(L"IBM@N", 45, &h.a); // a second type of one key: named once
    h.clients.AddSubscriber(L"AAPL@Q", 13, &h.a); // another client holds it
    h.clients.AddSubscriber(L"AAPL@Q", 13, &h.b);
    h.clients.AddSubscriber(L"SPY@A", 13, &h.a);  // a window shows it
    h.windows.AddDest(L"SPY@A", 13, 7);
    h.clients.AddSubscriber(L"-NEWS-", 76, &h.a); // not a quote key
    h.a.ThreadId = 4711;

    h.clients.RemoveSocket(&h.a);

    ASSERT_EQ(h.handed.size(), 1u);
    EXPECT_EQ(h.handed[0].syms, (std::set<std::string>{"IBM@N", "MSFT@Q", "GE@N"}));
    EXPECT_FALSE(h.handed[0].registering);
    EXPECT_FALSE(h.handed[0].snap);
    EXPECT_EQ(h.handed[0].threadId, 4711) << "the client's thread id, no socket";
    EXPECT_TRUE(h.a.Registrations.empty());
    EXPECT_EQ(h.clients.GetObjectCount(), 1); // AAPL@Q, held by b
    EXPECT_TRUE(h.clients.HasKey(L"AAPL@Q"));

    // Nothing orphaned: no request at all.
    h.clients.RemoveSocket(&h.c);
    EXPECT_EQ(h.handed.size(), 1u);
    h.windows.UnregisterFrame(7);
}

TEST(OldRegistration, ForwardsTextAndTheBinaryMarketDataTypesOnly)
{
    Hub h;
    h.clients.AddSubscriber(L"IBM@N", 13, &h.a);
    h.clients.AddSubscriber(L"IBM@N", 13, &h.b);
    h.clients.AddSubscriber(L"IBM@N", 45, &h.a);
    h.clients.AddSubscriber(L"IBM@N", MsgTypes::QuoteRqstMsg, &h.a);
    h.b.State = 4; // dead

    CQuoteMsg quote;
    quote.Object = "IBM@N";
    EXPECT_EQ(h.clients.Forward(&quote), 2) << "a dead subscriber is counted";
    ASSERT_EQ(h.a.writes.size(), 1u);
    EXPECT_EQ(h.a.writes[0][0], '2') << "binary quotes stay binary";
    EXPECT_TRUE(h.b.writes.empty()) << "and skipped";

    CQuoteRqstMsg text; // a text message under a given key
    text.Object = "other";
    text.Binary = false;
    EXPECT_EQ(h.clients.Forward(&text, L"IBM@N"), 1);
    ASSERT_EQ(h.a.writes.size(), 2u);
    EXPECT_NE(h.a.writes[1][0], '2');

    CQuoteRqstMsg binaryOther; // a binary message of a type clients never get
    binaryOther.Object = "IBM@N";
    binaryOther.Binary = true;
    EXPECT_EQ(h.clients.Forward(&binaryOther), 0);
    EXPECT_EQ(h.clients.Forward(&quote, L"MSFT@Q"), 0);
    EXPECT_EQ(h.a.writes.size(), 2u);
}

TEST(OldRegistration, ForwardReachesEverySubscriberAndReadsTheKeyAsACString)
{
    // More subscribers than the send copy keeps on the stack.
    COldRegistration clients;
    std::vector<RecordingSocket> sockets(11);
    for (RecordingSocket& socket : sockets)
        clients.AddSubscriber(L"IBM@N", 13, &socket);
    CQuoteMsg quote;
    quote.Object = "IBM@N";
    EXPECT_EQ(clients.Forward(&quote), 11);
    for (const RecordingSocket& socket : sockets)
        EXPECT_EQ(socket.writes.size(), 1u);

    struct Case {
        const char* what;
        std::string object;
        int want;
    };
    const Case cases[] = {
        {"a key with a zero character goes by what is in front of it", std::string("IBM@N\0x", 7), 11},
        {"a key that starts with one names nothing", std::string("\0IBM@N", 6), 0},
        {"a key that only starts the same", "IBM@", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteMsg other;
        other.Object.Std() = c.object;
        other.Sym = "IBM";
        EXPECT_EQ(clients.Forward(&other), c.want);
    }
    for (RecordingSocket& socket : sockets)
        clients.RemoveSocket(&socket, false);
}

TEST(OldRegistration, RawBytesGoToAllOrToOneInTurn)
{
    Hub h;
    h.clients.AddSubscriber(L"-SCANNER-", 103, &h.a);
    h.clients.AddSubscriber(L"-SCANNER-", 103, &h.b);
    EXPECT_EQ(h.clients.ForwardRaw("x", 1, L"-SCANNER-", 103, false), 2);
    EXPECT_EQ(h.clients.ForwardRaw("y", 1, L"-SCANNER-", 103, true), 1);
    EXPECT_EQ(h.clients.ForwardRaw("z", 1, L"-SCANNER-", 103, true), 1);
    EXPECT_EQ(h.a.writes, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(h.b.writes, (std::vector<std::string>{"x", "z"}));
    struct Case { const char* what; const wchar_t* key; int type; };
    const Case none[] = {{"null key", nullptr, 103}, {"empty key", L"", 103}, {"unknown key", L"X", 103},
                         {"other type", L"-SCANNER-", 13}};
    for (const Case& c : none) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(h.clients.ForwardRaw("w", 1, c.key, c.type, false), 0);
    }
}

TEST(BothTables, AQuoteKeyIsReleasedOnlyWhenNeitherTableHoldsIt)
{
    struct Upstream : CRegTableUpstream {
        std::vector<std::set<std::string>> quotes;
        void RequestQuotes(CQuoteRqstMsg* r, RegWindowId) override
        {
            std::set<std::string> syms;
            for (CStringA s = r->GetFirstSym(); !s.IsEmpty(); s = r->GetNextSym())
                syms.insert(s.Std());
            quotes.push_back(syms);
        }
        void RegisterBook(CBookRqstMsg*) override {}
        void RegisterBookSnapshot(CBookRqstMsg*) override {}
        CStringA BookObject(const CStringA&) override { return CStringA(); }
        void SendToQuoteServer(CBaseMsg*, const char*) override {}
        void SendRegistrationToAlertServers(CRegisterMsg*) override {}
        bool HasServerSocket() override { return true; }
        void SendToServer(CBaseMsg*) override {}
    };
    struct Order { const char* what; bool clientFirst; };
    for (const Order& o : {Order{"client leaves first", true}, Order{"window closes first", false}}) {
        SCOPED_TRACE(o.what);
        Hub h;
        Upstream up;
        h.windows.SetUpstream(&up);
        EXPECT_TRUE(h.windows.AddDest(L"IBM@N", 13, 7));
        EXPECT_TRUE(h.clients.AddSubscriber(L"IBM@N", 13, &h.a)) << "each table answers for itself";
        if (o.clientFirst) {
            h.clients.RemoveSocket(&h.a);
            EXPECT_TRUE(h.handed.empty());
            h.windows.UnregisterFrame(7);
            EXPECT_EQ(up.quotes, (std::vector<std::set<std::string>>{{"IBM@N"}}));
        } else {
            h.windows.UnregisterFrame(7);
            EXPECT_TRUE(up.quotes.empty());
            h.clients.RemoveSocket(&h.a);
            ASSERT_EQ(h.handed.size(), 1u);
            EXPECT_EQ(h.handed[0].syms, (std::set<std::string>{"IBM@N"}));
        }
    }
}

namespace {

// Every key handed on, in the order handed, with the request each came in.
struct Released {
    std::vector<std::string> keys;
    std::vector<int> threadIds;     // one per request
    std::vector<std::size_t> sizes; // one per request
    void Attach(COldRegistration& table)
    {
        table.SetQuoteReleaseHandler([this](CQuoteRqstMsg* request) {
            EXPECT_FALSE(request->Registering);
            EXPECT_FALSE(request->SnapQuote);
            threadIds.push_back(request->SourceThreadId);
            sizes.push_back(request->Syms.size());
            for (const CStringA& key : request->Syms)
                keys.push_back(key.Std());
        });
    }
};

std::wstring Key(std::size_t i)
{
    return L"K" + std::to_wstring(i) + L"@N";
}

std::string Narrow(const std::wstring& key)
{
    return std::string(key.begin(), key.end());
}

// Turns of the thread's loop until the table has nothing left to release.
int PumpReleases(COldRegistration& table)
{
    int turns = 0;
    while (table.IsReleasing() && turns < 1000) {
        Loop().RunOnce(0);
        ++turns;
    }
    return turns;
}

} // namespace

// A client with more entries than a slice leaves: the socket is out of the
// table at once and may be deleted, the keys go over several turns, and what
// changed in between is looked up again: a key taken by another client or a
// window stays, a key subscribed and released again meanwhile is not named
// twice. The requests hold exactly the keys nobody holds, each once.
TEST(OldRegistration, ALargeClientIsReleasedInSlicesAndWhatChangedMeanwhileIsLookedUpAgain)
{
    Hub h;
    Released released;
    released.Attach(h.clients);
    constexpr std::size_t slice = COldRegistration::ReleaseSliceKeys;
    const std::size_t count = 3 * slice + 500;
    auto* leaving = new RecordingSocket;
    leaving->ThreadId = 4711;
    for (std::size_t i = 0; i < count; ++i)
        h.clients.AddSubscriber(Key(i).c_str(), 13, leaving);
    h.clients.AddSubscriber(Key(1).c_str(), 45, leaving);  // two types of one key: named once
    h.clients.AddSubscriber(Key(2).c_str(), 13, &h.b);     // held by another client throughout
    h.windows.AddDest(Key(3).c_str(), 13, 7);              // and by a window
    h.clients.AddSubscriber(L"-NEWS-", 76, leaving);       // not a quote key

    h.clients.RemoveSocket(leaving);
    EXPECT_TRUE(leaving->Registrations.empty());
    delete leaving; // nothing may touch it from here on
    EXPECT_TRUE(released.keys.empty()) << "a large client is released after the return";
    EXPECT_TRUE(h.clients.IsReleasing());

    // Meanwhile, near the end of the list: another client and a window take
    // keys, another client takes one and lets it go (its own release).
    const std::size_t last = count - 1;
    h.clients.AddSubscriber(Key(last).c_str(), 13, &h.c);
    h.windows.AddDest(Key(last - 1).c_str(), 13, 8);
    h.clients.AddSubscriber(Key(last - 2).c_str(), 13, &h.c);
    EXPECT_TRUE(h.clients.RemoveSubscriber(Key(last - 2).c_str(), 13, &h.c));
    // Data for a key still waiting reaches nobody.
    CQuoteMsg quote;
    quote.Object = CStringA(Narrow(Key(last - 3)).c_str());
    EXPECT_EQ(h.clients.Forward(&quote), 0);
    // A small client that leaves now waits its turn behind the large one.
    h.a.ThreadId = 12;
    h.clients.AddSubscriber(L"SMALL@Q", 13, &h.a);
    h.clients.RemoveSocket(&h.a);
    EXPECT_TRUE(released.keys.empty());

    const int turns = PumpReleases(h.clients);
    EXPECT_GE(turns, 4);
    EXPECT_FALSE(h.clients.IsReleasing());
    for (std::size_t size : released.sizes)
        EXPECT_LE(size, slice);

    std::set<std::string> expected;
    for (std::size_t i = 0; i < count; ++i)
        expected.insert(Narrow(Key(i)));
    for (std::size_t held : {std::size_t{2}, std::size_t{3}, last, last - 1, last - 2})
        expected.erase(Narrow(Key(held)));
    expected.insert("SMALL@Q");
    const std::set<std::string> got(released.keys.begin(), released.keys.end());
    EXPECT_EQ(got.size(), released.keys.size()) << "no key named twice";
    EXPECT_EQ(got, expected);
    ASSERT_FALSE(released.threadIds.empty());
    EXPECT_EQ(released.threadIds.back(), 12) << "the small client's keys come last, under its thread id";
    released.threadIds.pop_back();
    for (int id : released.threadIds)
        EXPECT_EQ(id, 4711);

    EXPECT_TRUE(h.clients.HasKey(Key(2).c_str()));
    EXPECT_TRUE(h.clients.HasKey(Key(last).c_str()));
    EXPECT_FALSE(h.clients.HasKey(Key(3).c_str())) << "the window's key left the clients' table";
    EXPECT_FALSE(h.clients.HasKey(L"-NEWS-"));
    EXPECT_EQ(h.clients.GetObjectCount(), 2);
    h.clients.RemoveSocket(&h.c);
    h.windows.UnregisterFrame(7);
    h.windows.UnregisterFrame(8);
}

// Releases still waiting end with the table (its timer stopped, nothing
// handed on) or are carried out at once when asked.
TEST(OldRegistration, WaitingReleasesEndWithTheTableOrAreFinishedAtOnce)
{
    const std::size_t timers = Loop().TimerCount();
    const std::size_t count = COldRegistration::ReleaseSliceKeys + 1;
    Released released;
    {
        COldRegistration clients;
        released.Attach(clients);
        RecordingSocket leaving;
        for (std::size_t i = 0; i < count; ++i)
            clients.AddSubscriber(Key(i).c_str(), 13, &leaving);
        clients.RemoveSocket(&leaving);
        EXPECT_TRUE(clients.IsReleasing());
        EXPECT_GT(Loop().TimerCount(), timers);
    }
    EXPECT_EQ(Loop().TimerCount(), timers);
    Loop().RunOnce(0);
    EXPECT_TRUE(released.keys.empty());

    COldRegistration clients;
    released.Attach(clients);
    RecordingSocket leaving;
    for (std::size_t i = 0; i < count; ++i)
        clients.AddSubscriber(Key(i).c_str(), 13, &leaving);
    clients.RemoveSocket(&leaving);
    clients.FinishReleases();
    EXPECT_FALSE(clients.IsReleasing());
    EXPECT_EQ(Loop().TimerCount(), timers);
    EXPECT_EQ(released.keys.size(), count);
    EXPECT_EQ(clients.GetObjectCount(), 0);
}
