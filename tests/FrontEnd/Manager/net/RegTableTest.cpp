/*
 * Tests the table that records which window wants which pair of key and message type, and what it
 * tells the upstream side when a window goes away. Upstream stands in for the real connections and
 * turns each request into a line of text, so a test can compare content and order at once. The
 * tests follow a pair from its first window to its last, dispatch updates to handlers that close
 * windows during the call, and close windows whose pairs others may still hold. A pair is released
 * upstream when its last holder leaves, whether that holder is a window or a client in the
 * satellite table.
 */
#include "FrontEnd/Manager/net/RegTable.h"

#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace nettest;

namespace {

// Keeps, as text, what a closing window sends upstream, in order.
struct Upstream : CRegTableUpstream {
    std::vector<std::string> sent;
    // Answer of HasServerSocket; a test sets it to false to see that the connect-server
    // registration is then left out.
    bool serverSocket = true;

    // The line holds the sender's label, the sign, the types and then the objects: "alerts - 90
    // 167 -ALERT-" removes two types for one object.
    static std::string Registration(const char* what, const CRegisterMsg& msg)
    {
        std::string s = std::string(what) + (msg.Registering ? " +" : " -");
        for (MsgTypes t : msg.MsgTypeList)
            s += " " + std::to_string(static_cast<int>(t));
        for (const CStringA& o : msg.ObjectList)
            s += " " + o.Std();
        return s;
    }
    // A removal for AAPL on ARCA reads "book AAPL ARCA -BOOK-ARCA 0"; " snap" is added when
    // SnapQuote is set.
    static std::string Book(const char* what, const CBookRqstMsg& r)
    {
        return std::string(what) + " " + r.Sym.Std() + " " + r.Origin.Std() + " " + r.Object.Std() + " " +
               std::to_string(r.Registering) + (r.SnapQuote ? " snap" : "");
    }
    void RequestQuotes(CQuoteRqstMsg* r, RegWindowId window) override
    {
        std::string s = "quotes " + std::to_string(window) + (r->Registering ? " +" : " -");
        // An empty symbol ends the walk. All symbols of one request land on one line, so a test
        // also sees how they were batched.
        for (CStringA sym = r->GetFirstSym(); !sym.IsEmpty(); sym = r->GetNextSym())
            s += " " + sym.Std();
        sent.push_back(s);
    }
    void RegisterBook(CBookRqstMsg* r) override { sent.push_back(Book("book", *r)); }
    void RegisterBookSnapshot(CBookRqstMsg* r) override { sent.push_back(Book("snapshot", *r)); }
    CStringA BookObject(const CStringA& origin) override { return "-BOOK-" + origin; }
    void SendToQuoteServer(CBaseMsg* msg, const char* service) override
    {
        // The message class decides the format; a message of neither class leaves no line.
        if (auto* reg = dynamic_cast<CRegisterMsg*>(msg)) {
            sent.push_back(Registration(service, *reg));
        } else if (auto* scan = dynamic_cast<CScannerRqstMsg*>(msg)) {
            sent.push_back(std::string(service) + " " + scan->Object.Std() + " " + std::to_string(scan->Registering) +
                           " " + std::to_string(scan->SourceThreadId));
        }
    }
    void SendRegistrationToAlertServers(CRegisterMsg* msg) override { sent.push_back(Registration("alerts", *msg)); }
    bool HasServerSocket() override { return serverSocket; }
    void SendToServer(CBaseMsg* msg) override
    {
        // Expects a CRegisterMsg, since the result of the cast is used without a test.
        sent.push_back(Registration("server", *dynamic_cast<CRegisterMsg*>(msg)));
    }
};

struct Windows {
    CRegTable table;
    Upstream up;
    // The table keeps the address of the member, so a Windows object has to stay where it was
    // built; a copy would still report to the first one's recorder.
    Windows() { table.SetUpstream(&up); }
};

} // namespace

// The steps share one table, so their order is part of the test. AddDest answers true for the
// first window of a pair, RemoveDest for the last one. Removing an unknown key also answers true,
// while a known key with another type or another window answers false.
TEST(RegTable, AnswersFirstAndLastWindowOfAPair)
{
    Windows w;
    struct Step { const char* what; bool add; const wchar_t* key; int type; RegWindowId window; bool want; };
    const Step steps[] = {
        {"first window of a pair", true, L"IBM@N", 13, 1, true},
        {"second window", true, L"IBM@N", 13, 2, false},
        {"same window again", true, L"IBM@N", 13, 1, false},
        {"orders are never asked upstream", true, L"ACCT1", MsgTypes::OrderMsg, 1, false},
        {"nor basket orders", true, L"ACCT1", MsgTypes::BasketOrderMsg, 1, false},
        {"unknown key", false, L"MSFT@Q", 13, 1, true},
        {"type not registered", false, L"IBM@N", 45, 1, false},
        {"window not registered", false, L"IBM@N", 13, 3, false},
        {"second leaving, first remains", false, L"IBM@N", 13, 2, false},
        {"last leaving", false, L"IBM@N", 13, 1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const bool got = s.add ? w.table.AddDest(s.key, s.type, s.window) : w.table.RemoveDest(s.key, s.type, s.window);
        EXPECT_EQ(got, s.want);
    }
    EXPECT_FALSE(w.table.HasKey(L"IBM@N"));
    // The key left is ACCT1: order pairs answer false when added but are stored all the same.
    EXPECT_EQ(w.table.GetKeyCount(), 1);
    EXPECT_EQ(w.table.RegistrationsOf(2).size(), 0u);
}

// The entries of one key form a linked chain, here 13, 45, 184. Head, tail and last entry are
// removed in turn, and each removal answers true because the answer concerns the pair, not the
// key.
TEST(RegTable, RemovingTheHeadEntryKeepsTheKeyMappedToTheNext)
{
    Windows w;
    w.table.AddDest(L"IBM@N", 13, 1);
    w.table.AddDest(L"IBM@N", 45, 1);
    w.table.AddDest(L"IBM@N", 184, 1);
    EXPECT_TRUE(w.table.RemoveDest(L"IBM@N", 13, 1));
    ASSERT_TRUE(w.table.HasKey(L"IBM@N"));
    // This pointer is used across the removals that follow, so taking out a neighbour must leave
    // the entry in place and merely relink it.
    const CRegEntry* book = w.table.Lookup(L"IBM@N", 45);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Prev, nullptr);
    EXPECT_EQ(w.table.Lookup(L"IBM@N", 184), book->Next);
    EXPECT_TRUE(w.table.RemoveDest(L"IBM@N", 184, 1)) << "the chain's tail";
    EXPECT_EQ(book->Next, nullptr);
    EXPECT_TRUE(w.table.RemoveDest(L"IBM@N", 45, 1));
    // The key goes away together with its last entry.
    EXPECT_EQ(w.table.GetKeyCount(), 0);
}

TEST(RegTable, DispatchReachesTheWindowsOfKeyAndTypeInOrder)
{
    Windows w;
    std::vector<RegWindowId> got;
    w.table.SetUpdateHandler([&](RegWindowId window, CBaseMsg*, LPARAM argument) {
        got.push_back(window);
        EXPECT_EQ(argument, 5);
        // Removes the destination that Dispatch is just visiting, so the walk must not depend on
        // it after the handler returns.
        w.table.UnregisterFrame(window); // a window that closes on its update
    });
    w.table.AddDest(L"IBM@N", 13, 3);
    w.table.AddDest(L"IBM@N", 13, 1);
    w.table.AddDest(L"IBM@N", 45, 2);
    CQuoteMsg quote;
    // The result counts the windows reached. Window 3 comes before 1 because it was added first,
    // and window 2 is skipped since it registered another type.
    EXPECT_EQ(w.table.Dispatch(&quote, L"IBM@N", 5), 2);
    EXPECT_EQ(got, (std::vector<RegWindowId>{3, 1}));
    // Both windows closed themselves during the first call, so nobody is left for this type.
    EXPECT_EQ(w.table.Dispatch(&quote, L"IBM@N", 5), 0);
    EXPECT_EQ(w.table.Dispatch(&quote, L"MSFT@Q", 5), 0);
    w.table.UnregisterFrame(2);
}

// Harder than the case with two windows: the handler removes the last destination, and with it the
// entry and the key, while Dispatch is still working on them. The call must still count the one
// window it reached.
TEST(RegTable, TheOnlyWindowOfAKeyMayCloseOnItsUpdate)
{
    Windows w;
    int calls = 0;
    w.table.SetUpdateHandler([&](RegWindowId window, CBaseMsg*, LPARAM) {
        ++calls;
        w.table.UnregisterFrame(window);
    });
    w.table.AddDest(L"IBM@N", 13, 4);
    CQuoteMsg quote;
    EXPECT_EQ(w.table.Dispatch(&quote, L"IBM@N", 0), 1);
    EXPECT_EQ(w.table.Dispatch(&quote, L"IBM@N", 0), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.table.GetKeyCount(), 0);
}

TEST(RegTable, ClosingWindowReleasesWhatNobodyElseHolds)
{
    Windows w;
    COldRegistration clients;
    RecordingSocket client;
    w.table.SetSatelliteTable(&clients);
    // The negative id shows up in the expected lines: in "quotes -12345 - IBM@N QQQ@Q" the first
    // minus belongs to the id and the second one means removal.
    const RegWindowId window = -12345;
    const struct { const wchar_t* key; int type; } held[] = {
        {L"IBM@N", 13}, {L"-NEWS-", 76}, {L"MSFT@Q", 13}, {L"AAPL@ARCA-2", 45}, {L"GE@NSDQ-1", 184},
        {L"", 186}, {L"-ALERT-", 90}, {L"-ALERT-", 167}, {L"ACCT1", 21}, {L"XYZ@N", 21},
        {L"SPY@A", 13}, {L"QQQ@Q", 13},
    };
    for (const auto& h : held)
        w.table.AddDest(h.key, h.type, window);
    w.table.AddDest(L"MSFT@Q", 13, 99);               // another window still shows it
    clients.AddSubscriber(L"SPY@A", 13, &client);     // a satellite program holds it
    // Both other holders have to be in place before this call, as the table decides during the
    // close what to release.
    w.table.UnregisterFrame(window);

    // Lines come grouped by kind rather than in the order the pairs were added: IBM@N and QQQ@Q
    // share one request, and the news line follows the books although it was added second. MSFT@Q
    // and SPY@A are absent because they are still held elsewhere, and of the two keys with type 21
    // just ACCT1 is sent.
    const std::vector<std::string> want = {
        "quotes -12345 - IBM@N QQQ@Q",
        "book AAPL ARCA -BOOK-ARCA 0",
        "snapshot GE NSDQ -BOOK-NSDQ 0",
        "-SCANNER- -SCANNER- 0 -12345",
        "-NEWS- - 76 -NEWS-",
        "alerts - 90 167 -ALERT-",
        "server - 21 ACCT1",
    };
    EXPECT_EQ(w.up.sent, want);
    EXPECT_TRUE(w.table.RegistrationsOf(window).empty());
    EXPECT_EQ(w.table.GetKeyCount(), 1); // MSFT@Q of window 99
    // Declared last, the socket is destroyed first, so it is taken out of the client table while
    // it still exists.
    clients.RemoveSocket(&client, false);
}

TEST(RegTable, ClosingWindowReleasesOnlyThePairsItWasTheLastToHold)
{
    // The server reads each registration as every object with every type.
    struct Reader : Upstream {
        // A multiset keeps duplicates, so a pair released twice would fail the comparison.
        std::multiset<std::pair<std::string, int>> released;
        void SendToServer(CBaseMsg* msg) override
        {
            // Keeps the text line as well, because the test checks both the pairs and the way they
            // were split into messages.
            Upstream::SendToServer(msg);
            const auto& reg = *dynamic_cast<CRegisterMsg*>(msg);
            for (const CStringA& object : reg.ObjectList)
                for (MsgTypes type : reg.MsgTypeList)
                    released.insert({object.Std(), static_cast<int>(type)});
        }
    } up;
    CRegTable table;
    table.SetUpstream(&up);
    const int X = 21, Y = 22, Z = 23;
    table.AddDest(L"A", X, 1);
    table.AddDest(L"B", Y, 1);
    table.AddDest(L"A", Z, 1);
    table.AddDest(L"A", Y, 2); // another window still holds (A, Y)
    table.AddDest(L"-ALERT-", MsgTypes::Alert2Msg, 1);
    table.AddDest(L"C", MsgTypes::Alert2Msg, 1);
    // Window 1 is the last holder of (A, 21), (A, 23) and (B, 22). One message with both objects
    // and all three types would read as six pairs, among them (A, 22), which window 2 still needs.
    // Hence two messages: types 21 and 23 for A, type 22 for B.
    table.UnregisterFrame(1);

    const std::multiset<std::pair<std::string, int>> want = {{"A", X}, {"A", Z}, {"B", Y}};
    EXPECT_EQ(up.released, want) << "each released pair once, (A, Y) kept";
    // The alert pair of key C appears in no line; the alert servers are told of -ALERT- alone.
    EXPECT_EQ(up.sent, (std::vector<std::string>{"alerts - 90 -ALERT-", "server - 21 23 A", "server - 22 B"}));
    ASSERT_NE(table.Lookup(L"A", Y), nullptr);
    EXPECT_EQ(table.Lookup(L"A", Y)->FirstDest->Window, 2);
}

TEST(RegTable, ClosingTheLastHolderOfAQuoteAndNewsSendsOneOfEach)
{
    Windows w;
    w.up.serverSocket = false;
    w.table.AddDest(L"IBM@N", 13, 1);
    w.table.AddDest(L"-NEWS-", 76, 1);
    w.table.AddDest(L"-GENERAL-", 21, 1); // no connect-server socket: not sent
    w.table.UnregisterFrame(1);
    // In the news line the first word is the service the message goes to and the last one the
    // object; here they are the same text.
    EXPECT_EQ(w.up.sent, (std::vector<std::string>{"quotes 1 - IBM@N", "-NEWS- - 76 -NEWS-"}));
    w.up.sent.clear();
    w.table.UnregisterFrame(1);
    EXPECT_TRUE(w.up.sent.empty()) << "a second close releases nothing";
}

// Unlike UnregisterFrame, this removes the window's pairs of type 13 without a word upstream, even
// for IBM@N, where it was the last holder. Its pair of type 45 and the other window's MSFT@Q stay.
TEST(RegTable, DropFrameQuotesTellsNoOne)
{
    Windows w;
    w.table.AddDest(L"IBM@N", 13, 1);
    w.table.AddDest(L"IBM@N", 45, 1);
    w.table.AddDest(L"MSFT@Q", 13, 1);
    w.table.AddDest(L"MSFT@Q", 13, 2);
    EXPECT_FALSE(w.table.DropFrameQuotes(1));
    EXPECT_TRUE(w.up.sent.empty());
    EXPECT_EQ(w.table.Lookup(L"IBM@N", 13), nullptr);
    ASSERT_NE(w.table.Lookup(L"MSFT@Q", 13), nullptr);
    EXPECT_EQ(w.table.Lookup(L"MSFT@Q", 13)->FirstDest->Window, 2);
    const auto left = w.table.RegistrationsOf(1);
    // Aborts on a wrong count, so that the element access below stays within the vector.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Type, 45);
}
