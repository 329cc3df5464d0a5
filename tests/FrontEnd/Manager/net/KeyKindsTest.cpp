// The key-kind counts of both registration tables stay exact under every
// path that adds or removes a key: after each step, a table holds a kind
// exactly when one of its keys ends in that character.
#include "FrontEnd/Manager/net/KeyKinds.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/QuoteMsgPool.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace nettest;

namespace {

// Holds endings that no step below adds, such as '*' and 'S', so a kind wrongly reported as held
// shows up too. The final 0 stands for the empty key, so this is a list of characters and not a C
// string.
const char Kinds[] = {'N', '*', '&', 't', '2', 'O', '1', 'S', '-', 0};

// Works out the expected kinds from the table's contents instead of its counts, so the two can be
// compared. An empty key yields 0.
std::set<char> LastCharsOf(const CRegistration& table)
{
    CRegistrationTable filled;
    table.FillTable(filled);
    std::set<char> last;
    for (const auto& object : filled)
        last.insert(object.Object.IsEmpty() ? 0 : object.Object[object.Object.GetLength() - 1]);
    return last;
}

// The same for the window table, whose keys are wide; the cast keeps the low byte of the last
// character.
std::set<char> LastCharsOf(const CRegTable& table)
{
    std::set<char> last;
    for (const CRegEntry* entry : table.KeyChains())
        last.insert(entry->Key.IsEmpty() ? 0 : static_cast<char>(entry->Key[entry->Key.GetLength() - 1]));
    return last;
}

// The character type is named by the caller, as it cannot be deduced from the table. The
// comparison works both ways: a kind left behind fails like a kind that is missing.
template <class Table, class Char> void ExpectKindsMatch(const Table& table)
{
    const std::set<char> last = LastCharsOf(table);
    for (char kind : Kinds) {
        SCOPED_TRACE(std::string("kind ") + (kind ? std::string(1, kind) : std::string("(empty key)")));
        EXPECT_EQ(table.HoldsKind(static_cast<Char>(kind)), last.count(kind) != 0);
    }
}

// Both registration tables wired to each other, with two sockets that record what is written to
// them.
struct Hub {
    COldRegistration clients;
    CRegTable windows;
    RecordingSocket a, b;
    int handed = 0;
    Hub()
    {
        clients.SetWindowTable(&windows);
        windows.SetSatelliteTable(&clients);
        clients.SetQuoteReleaseHandler([this](CQuoteRqstMsg*) { ++handed; });
    }
    // Members are destroyed in reverse order, so the sockets go before `clients`. Removing them
    // here keeps the table from holding pointers to dead sockets.
    ~Hub()
    {
        clients.RemoveSocket(&a, false);
        clients.RemoveSocket(&b, false);
    }
};

} // namespace

TEST(KeyKinds, KindIsTheLastCharactersLowByte)
{
    EXPECT_EQ(CKeyKinds::KindOf(std::string_view("MSFT@&")), static_cast<unsigned>('&'));
    EXPECT_EQ(CKeyKinds::KindOf(std::wstring_view(L"MSFT@&")), static_cast<unsigned>('&'));
    EXPECT_EQ(CKeyKinds::KindOf(std::string_view("")), 0u);
    // Were the char sign-extended, \xE9 would become 0xFFFFFFE9 and not 0xE9, or 233.
    EXPECT_EQ(CKeyKinds::KindOf(std::string_view("\xE9")), 0xE9u) << "a high byte is not sign-extended";
    CKeyKinds kinds;
    kinds.Added('t');
    // Two keys of a kind count as 2: the first removal leaves 1, so the kind is still held, and
    // the second leaves 0.
    kinds.Added('t');
    kinds.Removed('t');
    EXPECT_TRUE(kinds.Any('t'));
    kinds.Removed('t');
    EXPECT_FALSE(kinds.Any('t'));
}

TEST(KeyKinds, ClientTableCountsStayExactOnEveryPath)
{
    Hub h;
    using Step = std::pair<const char*, std::function<void()>>;
    // Each step builds on the ones before, so their order matters. 'N', for example, is held by
    // MSFT@N and IBM@N; when IBM@N leaves, MSFT@N still has socket a, so the kind must stay until
    // that socket goes.
    const std::vector<Step> steps = {
        {"a new key", [&] { h.clients.AddSubscriber(L"MSFT@N", 13, &h.a); }},
        {"a second type of the key", [&] { h.clients.AddSubscriber(L"MSFT@N", 45, &h.a); }},
        {"a second socket of a pair", [&] { h.clients.AddSubscriber(L"MSFT@N", 13, &h.b); }},
        {"the same kind under another key", [&] { h.clients.AddSubscriber(L"IBM@N", 13, &h.b); }},
        {"a trade stream", [&] { h.clients.AddSubscriber(L"MSFT@&", 13, &h.a); }},
        {"a narrow key", [&] { h.clients.AddSubscriber("MSFT@t", MsgTypes::QuoteMsg, &h.b); }},
        {"an empty key", [&] { h.clients.AddSubscriber(L"", 13, &h.a); }},
        {"a socket leaving a pair others hold", [&] { h.clients.RemoveSubscriber(L"MSFT@N", 13, &h.b); }},
        {"one type of a key leaving", [&] { h.clients.RemoveSubscriber(L"MSFT@N", 45, &h.a); }},
        {"removing what was never there", [&] { h.clients.RemoveSubscriber(L"MSFT@&", 45, &h.b); }},
        {"an unknown key", [&] { h.clients.RemoveSubscriber(L"XYZ@&", 13, &h.b); }},
        {"the last of one key of a shared kind", [&] { h.clients.RemoveSubscriber(L"IBM@N", 13, &h.b); }},
        {"a closing socket", [&] { h.clients.RemoveSocket(&h.b); }},
        {"a serving table's socket removal with notices",
         [&] {
             // The messages recorded during this removal carry a message object in wParam, which
             // the test has to delete.
             MessageRecorder recorder;
             static_cast<CRegistration&>(h.clients).RemoveSocket(&h.a, true);
             for (const WindowMsg& m : recorder.Take())
                 delete reinterpret_cast<CBaseMsg*>(m.wParam);
         }},
        {"keys again after the table emptied", [&] { h.clients.AddSubscriber(L"MSFT@t", 13, &h.a); }},
    };
    // The empty table is checked first: no kind may be held before a key is added.
    ExpectKindsMatch<CRegistration, char>(h.clients);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        s.second();
        ExpectKindsMatch<CRegistration, char>(h.clients);
    }
    // MSFT@& left with socket a, while MSFT@t was added once more after the table had emptied.
    EXPECT_FALSE(h.clients.HoldsKind('&'));
    EXPECT_TRUE(h.clients.HoldsKind('t'));
}

TEST(KeyKinds, WindowTableCountsStayExactOnEveryPath)
{
    CRegTable table;
    using Step = std::pair<const char*, std::function<void()>>;
    // The steps share one table and depend on their order. MSFT@N starts with types 13 and 45 for
    // window 1 and type 13 for window 2, so taking away window 1's type 13 must not drop the key,
    // nor the kind 'N'.
    const std::vector<Step> steps = {
        {"a new key", [&] { table.AddDest(L"MSFT@N", 13, 1); }},
        {"a second type (the chain grows)", [&] { table.AddDest(L"MSFT@N", 45, 1); }},
        {"a second window of a pair", [&] { table.AddDest(L"MSFT@N", 13, 2); }},
        {"the same kind under another key", [&] { table.AddDest(L"IBM@N", 13, 2); }},
        {"a trade stream", [&] { table.AddDest(L"MSFT@&", 13, 1); }},
        {"a time-and-sales stream", [&] { table.AddDest(L"MSFT@t", 13, 2); }},
        {"a book key", [&] { table.AddDest(L"MSFT@P01-1", 45, 3); }},
        {"a null key", [&] { table.AddDest(nullptr, 13, 3); }},
        {"the chain's head leaving, the key stays", [&] { table.RemoveDest(L"MSFT@N", 13, 1); }},
        {"a window not registered", [&] { table.RemoveDest(L"MSFT@&", 13, 9); }},
        {"an unknown key", [&] { table.RemoveDest(L"XYZ@&", 13, 1); }},
        {"a window dropping its quotes", [&] { table.DropFrameQuotes(1); }},
        {"the last of one key of a shared kind", [&] { table.RemoveDest(L"IBM@N", 13, 2); }},
        {"a closing window", [&] { table.UnregisterFrame(2); }},
        {"the last window closing", [&] { table.UnregisterFrame(3); }},
        {"the rest", [&] { table.RemoveDest(L"MSFT@N", 45, 1); }},
    };
    ExpectKindsMatch<CRegTable, wchar_t>(table);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        s.second();
        ExpectKindsMatch<CRegTable, wchar_t>(table);
    }
    // The last step removes the remaining registration, so leftover keys would show here even if
    // their kinds matched.
    EXPECT_EQ(table.GetKeyCount(), 0);
}

// Starts with keys ending in 'N' only, so a quote for MSFT@t has no kind to match and must miss in
// both tables. Once that key is added, the same quote must be found, which fails if the earlier
// miss is remembered.
TEST(KeyKinds, AKeyOfAKindNobodyHoldsIsAbsentAndFoundOnceHeld)
{
    Hub h;
    h.clients.AddSubscriber(L"MSFT@N", 13, &h.a);
    h.windows.AddDest(L"MSFT@N", 13, 1);
    CQuoteMsg quote;
    quote.Object = "MSFT@t";
    EXPECT_EQ(h.clients.Forward(&quote), 0);
    EXPECT_EQ(h.windows.Dispatch(&quote, L"MSFT@t", 0), 0);
    EXPECT_EQ(h.clients.Lookup("MSFT@t", MsgTypes::QuoteMsg), nullptr);
    h.clients.AddSubscriber(L"MSFT@t", 13, &h.a);
    h.windows.AddDest(L"MSFT@t", 13, 1);
    EXPECT_EQ(h.clients.Forward(&quote), 1);
    EXPECT_EQ(h.windows.Dispatch(&quote, L"MSFT@t", 0), 1);
    // One write in all: the first Forward, which found nobody, wrote nothing.
    EXPECT_EQ(h.a.writes.size(), 1u);
}

// A forward encodes a message of exactly its class and one of a derived
// class (the in-place quotes of the receive pool) to the same bytes.
TEST(OldRegistration, ForwardEncodesDerivedQuoteClassesAsTheirBase)
{
    Hub h;
    h.clients.AddSubscriber(L"IBM@N", MsgTypes::QuoteMsg, &h.a);
    h.clients.AddSubscriber(L"IBM@2", MsgTypes::Quote2Msg, &h.a);
    // Takes the base class by reference, so both objects get the same fields and only their class
    // differs.
    auto fill = [](CQuoteMsg& q) {
        q.Object = "IBM@N";
        q.Sym = "IBM";
        q.LastPrice = 181.25;
        q.Valid1 = CQuoteMsg::LastValid;
    };
    CQuoteMsg exact;
    CInPlaceQuoteMsg derived;
    fill(exact);
    fill(derived);
    EXPECT_EQ(h.clients.Forward(&exact), 1);
    EXPECT_EQ(h.clients.Forward(&derived), 1);
    CQuote2Msg exact2;
    CInPlaceQuote2Msg derived2;
    // The casts give both pointers one type, which the braced list needs. The first is the exact
    // class, the second the derived one.
    for (CQuote2Msg* q : {static_cast<CQuote2Msg*>(&exact2), static_cast<CQuote2Msg*>(&derived2)}) {
        q->Object = "IBM@2";
        q->Sym = "IBM";
        q->LastPrice = 181.25;
        EXPECT_EQ(h.clients.Forward(q), 1);
    }
    // Writes 0 and 1 come from the CQuoteMsg pair, 2 and 3 from the CQuote2Msg pair. The checks
    // for empty writes keep two empty results from passing as equal.
    ASSERT_EQ(h.a.writes.size(), 4u);
    EXPECT_FALSE(h.a.writes[0].empty());
    EXPECT_EQ(h.a.writes[0], h.a.writes[1]);
    EXPECT_FALSE(h.a.writes[2].empty());
    EXPECT_EQ(h.a.writes[2], h.a.writes[3]);
}
