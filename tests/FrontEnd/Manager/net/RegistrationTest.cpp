/*
 * Exercises a CRegistration table, which maps pairs of object and message type to the sockets
 * subscribed to them, with recording sockets in place of real connections. Adding and removing
 * must keep two sides in step: the Subscribers of an entry and the Registrations of each socket,
 * which point back at the entries. The forwarding tests then look at what reached each socket's
 * writes, and the removal tests at the window messages posted when an entry loses its last holder.
 * A table and its sockets must be unlinked before either is destroyed, which the shared fixture
 * does in its destructor.
 */
#include "FrontEnd/Manager/net/Registration.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace nettest;

namespace {

struct Table {
    CRegistration reg;
    RecordingSocket a, b, c;
    // Members are destroyed in reverse order, so the sockets go before the table. Unlinking them
    // here first leaves no entry pointing at a destroyed socket. Passing false keeps the cleanup
    // from posting unsubscribe messages.
    ~Table()
    {
        reg.RemoveSocket(&a, false);
        reg.RemoveSocket(&b, false);
        reg.RemoveSocket(&c, false);
    }
};

// Runs a full scan and collects its keys; an empty key marks the end. The position of the scan
// lives in the table, so a call here restarts any scan in progress.
std::set<std::string> QuoteKeys(CRegistration& reg)
{
    std::set<std::string> keys;
    for (CStringA k = reg.GetFirstQuoteKey(); !k.IsEmpty(); k = reg.GetNextQuoteKey())
        EXPECT_TRUE(keys.insert(k.Std()).second) << "key returned twice: " << k.Std();
    return keys;
}

} // namespace

TEST(Registration, AddAnswersTrueForANewObjectAndType)
{
    Table t;
    struct Step { const char* what; const char* object; MsgTypes type; CDataSocket* socket; bool want; };
    // The rows build on one another: each expected answer depends on the subscriptions that the
    // rows above it left behind.
    const Step steps[] = {
        {"first subscriber of a new object", "-NEWS-", MsgTypes::NewsHeadlineMsg, &t.a, true},
        {"same socket again", "-NEWS-", MsgTypes::NewsHeadlineMsg, &t.a, false},
        {"second socket, same pair", "-NEWS-", MsgTypes::NewsHeadlineMsg, &t.b, false},
        {"new type of the object", "-NEWS-", MsgTypes::AlertMsg, &t.a, true},
        {"keys are case-sensitive", "-news-", MsgTypes::NewsHeadlineMsg, &t.a, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(t.reg.AddSubscriber(s.object, s.type, s.socket), s.want);
    }
    const CMsgType* news = t.reg.Lookup("-NEWS-", MsgTypes::NewsHeadlineMsg);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->Subscribers, (std::vector<CDataSocket*>{&t.a, &t.b}));
    EXPECT_EQ(news->Object, "-NEWS-");
    // The three are -NEWS- with headlines, -NEWS- with alerts, and -news- with headlines.
    EXPECT_EQ(t.a.Registrations.size(), 3u); // one per entry, the repeat not counted
    // The socket holds the address of the very entry that Lookup finds. The cast is needed because
    // Lookup answers a pointer to const.
    EXPECT_EQ(t.b.Registrations, std::vector<CMsgType*>{const_cast<CMsgType*>(news)});
}

TEST(Registration, RemoveAnswersTrueWhenTheLastSubscriberLeaves)
{
    Table t;
    t.reg.AddSubscriber("IBM@N", MsgTypes::QuoteMsg, &t.a);
    t.reg.AddSubscriber("IBM@N", MsgTypes::QuoteMsg, &t.b);
    // A second type under the same object, so that the object outlives its QuoteMsg entry.
    t.reg.AddSubscriber("IBM@N", MsgTypes::BookUpdateMsg, &t.a);

    struct Step { const char* what; const char* object; MsgTypes type; CDataSocket* socket; bool want; };
    const Step steps[] = {
        {"unknown object", "MSFT@Q", MsgTypes::QuoteMsg, &t.a, false},
        {"socket not subscribed", "IBM@N", MsgTypes::BookUpdateMsg, &t.b, false},
        {"others remain", "IBM@N", MsgTypes::QuoteMsg, &t.a, false},
        {"last of the type, the object stays", "IBM@N", MsgTypes::QuoteMsg, &t.b, true},
        {"already gone", "IBM@N", MsgTypes::QuoteMsg, &t.b, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(t.reg.RemoveSubscriber(s.object, s.type, s.socket), s.want);
    }
    EXPECT_FALSE(t.reg.HasSubscription("IBM@N", MsgTypes::QuoteMsg));
    EXPECT_TRUE(t.reg.HasSubscription("IBM@N", MsgTypes::BookUpdateMsg));
    // The scan goes by the object's key and not by type: IBM@N is still returned though only its
    // BookUpdateMsg entry is left.
    EXPECT_EQ(QuoteKeys(t.reg), (std::set<std::string>{"IBM@N"}));
    EXPECT_TRUE(t.b.Registrations.empty());

    // This was the object's last entry, so the object itself must leave the table and the count
    // drops to 0.
    EXPECT_TRUE(t.reg.RemoveSubscriber("IBM@N", MsgTypes::BookUpdateMsg, &t.a));
    EXPECT_EQ(t.reg.GetObjectCount(), 0);
    EXPECT_TRUE(QuoteKeys(t.reg).empty());
    EXPECT_TRUE(t.a.Registrations.empty());
    EXPECT_FALSE(t.reg.HasSubscription("", MsgTypes::QuoteMsg));
}

TEST(Registration, RemovedSocketReleasesWhatOnlyItHeld)
{
    MessageRecorder recorder;
    Table t;
    // Socket a is the sole holder of two entries and shares -ALERT- with b, so its removal frees
    // two entries and must leave the third.
    t.reg.AddSubscriber("IBM@N", MsgTypes::QuoteMsg, &t.a);
    t.reg.AddSubscriber("-NEWS-", MsgTypes::NewsHeadlineMsg, &t.a);
    t.reg.AddSubscriber("-ALERT-", MsgTypes::AlertMsg, &t.a);
    t.reg.AddSubscriber("-ALERT-", MsgTypes::AlertMsg, &t.b);

    EXPECT_TRUE(t.reg.RemoveSocket(&t.a, true));
    EXPECT_TRUE(t.a.Registrations.empty());
    EXPECT_TRUE(t.reg.HasSubscription("-ALERT-", MsgTypes::AlertMsg));
    EXPECT_FALSE(t.reg.HasSubscription("-NEWS-", MsgTypes::NewsHeadlineMsg));
    EXPECT_FALSE(t.reg.HasSubscription("IBM@N", MsgTypes::QuoteMsg));
    EXPECT_EQ(t.reg.Lookup("-ALERT-", MsgTypes::AlertMsg)->Subscribers, std::vector<CDataSocket*>{&t.b});

    const std::vector<WindowMsg> posted = recorder.Take();
    // ASSERT rather than EXPECT, because the code below indexes both elements.
    ASSERT_EQ(posted.size(), 2u);
    for (const WindowMsg& m : posted) {
        EXPECT_EQ(m.message, WM_SOCKET_UNREGISTER);
        EXPECT_EQ(m.hwnd, TestWindow());
    }
    // The wParam carries a heap message that now belongs to the receiver; the unique_ptr deletes
    // it at the end of the test.
    std::unique_ptr<CBaseMsg> first(reinterpret_cast<CBaseMsg*>(posted[0].wParam));
    std::unique_ptr<CBaseMsg> second(reinterpret_cast<CBaseMsg*>(posted[1].wParam));
    // Ordinary objects are released by a CRegisterMsg with Registering false, and it is posted
    // ahead of the one for the quotes.
    auto* unregister = dynamic_cast<CRegisterMsg*>(first.get());
    ASSERT_NE(unregister, nullptr);
    EXPECT_FALSE(unregister->Registering);
    EXPECT_EQ(unregister->ObjectList, std::vector<CStringA>{"-NEWS-"});
    EXPECT_EQ(unregister->MsgTypeList, std::vector<MsgTypes>{MsgTypes::NewsHeadlineMsg});
    // Quote keys travel separately, as the symbols of a CQuoteRqstMsg. Neither message may mention
    // -ALERT-, which b still holds.
    auto* quotes = dynamic_cast<CQuoteRqstMsg*>(second.get());
    ASSERT_NE(quotes, nullptr);
    EXPECT_FALSE(quotes->Registering);
    EXPECT_EQ(quotes->Syms, std::vector<CStringA>{"IBM@N"});

    // Without notify the table shrinks the same way and nothing is posted.
    t.reg.AddSubscriber("-NEWS-", MsgTypes::NewsHeadlineMsg, &t.c);
    // The answer is false although -NEWS- was released, so without notify it does not tell whether
    // the table changed.
    EXPECT_FALSE(t.reg.RemoveSocket(&t.c, false));
    EXPECT_FALSE(t.reg.HasSubscription("-NEWS-", MsgTypes::NewsHeadlineMsg));
    EXPECT_TRUE(recorder.Take().empty());
    // b is now the last holder of -ALERT-: one unsubscribe.
    EXPECT_TRUE(t.reg.RemoveSocket(&t.b, true));
    EXPECT_EQ(recorder.Count(WM_SOCKET_UNREGISTER), 1);
    EXPECT_EQ(t.reg.GetObjectCount(), 0);
}

TEST(Registration, RemoveSocketLeavesOtherTablesEntries)
{
    Table t;
    // One socket can be in several tables, and its Registrations list then mixes their entries.
    // Removal from one table must take out that table's entries alone, or the other would keep a
    // subscriber that no longer knows of it.
    CRegistration other;
    t.reg.AddSubscriber("-NEWS-", MsgTypes::NewsHeadlineMsg, &t.a);
    other.AddSubscriber("-ALERT-", MsgTypes::AlertMsg, &t.a);
    t.reg.RemoveSocket(&t.a, false);
    ASSERT_EQ(t.a.Registrations.size(), 1u);
    EXPECT_EQ(t.a.Registrations[0], other.Lookup("-ALERT-", MsgTypes::AlertMsg));
    // The fixture unlinks a from its own table only, so this one has to be left by hand before it
    // is destroyed.
    other.RemoveSocket(&t.a, false);
    EXPECT_TRUE(t.a.Registrations.empty());
}

TEST(Registration, ForwardsToTheSubscribersOfObjectAndType)
{
    Table t;
    for (RecordingSocket* s : {&t.a, &t.b, &t.c})
        t.reg.AddSubscriber("IBM", MsgTypes::GeneralMsg, s);
    t.reg.AddSubscriber("IBM", MsgTypes::GeneralMsg, nullptr); // stands in the list, never sent to
    // The group and the plain type get different sockets, so that the group forwards below show
    // which of the two was chosen.
    t.reg.AddSubscriber("ACCT1", MsgTypes::AcctServiceGroupMsg, &t.a);
    t.reg.AddSubscriber("ACCT1", MsgTypes::OrderMsg, &t.b);

    CGeneralMsg general;
    general.Object = "IBM";
    general.Action = 21;
    CStringA frame;
    // Encoding the message here gives the bytes that each socket is expected to receive.
    ASSERT_TRUE(general.QelEncode(frame));
    const std::string raw = frame.Std();

    struct Case { const char* what; int got; int want; };
    // The forwards run while this array is initialised, from top to bottom, so all the writes have
    // happened before the loop compares the counts.
    const Case counts[] = {
        {"message to all, key from its Object", t.reg.ForwardMsg(&general), 3},
        {"data to all", t.reg.ForwardData(raw.data(), static_cast<int>(raw.size()), "IBM", MsgTypes::GeneralMsg), 3},
        {"empty object", t.reg.ForwardData(raw.data(), static_cast<int>(raw.size()), "", MsgTypes::GeneralMsg), 0},
        {"other type", t.reg.ForwardData(raw.data(), static_cast<int>(raw.size()), "IBM", MsgTypes::QuoteMsg), 0},
        {"given object wins", t.reg.ForwardMsg(&general, "MSFT"), 0},
    };
    for (const Case& c : counts) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
    // Two of the five calls deliver, and both with the same bytes; the three that answer 0 must
    // leave no trace.
    for (RecordingSocket* s : {&t.a, &t.b, &t.c})
        EXPECT_EQ(s->writes, (std::vector<std::string>{raw, raw}));

    COrderMsg order;
    order.Object = "ACCT1";
    // OrderMsg belongs to AcctServiceGroupMsg, so the order goes to a, which held 2 writes and now
    // has 3, while b stays at 2.
    EXPECT_EQ(t.reg.ForwardMsgToGroup(&order), 1);
    EXPECT_EQ(t.a.writes.size(), 3u) << "the group's subscriber";
    EXPECT_EQ(t.b.writes.size(), 2u) << "not the subscriber of the type itself";
    EXPECT_EQ(t.reg.ForwardDataToGroup("x", 1, "ACCT1", MsgTypes::OrderMsg), 1);
    EXPECT_EQ(t.a.writes.size(), 4u);
}

TEST(Registration, AMessageWithoutObjectGoesToItsServiceDefault)
{
    Table t;
    t.reg.AddSubscriber("-ALERT-", MsgTypes::Alert2Msg, &t.a);
    t.reg.AddSubscriber("-ALERT-", MsgTypes::Alert2Msg, &t.b);

    CAlert2Msg alert; // no Object: the encoder addresses it to "-ALERT-"
    // The subscribers can only be found under the object that encoding fills in, so the key has to
    // be taken after the encoder has run.
    EXPECT_EQ(t.reg.ForwardMsg(&alert), 2);
    EXPECT_EQ(alert.Object, "-ALERT-");
    ASSERT_EQ(t.a.writes.size(), 1u);
    EXPECT_EQ(t.a.writes, t.b.writes);
    EXPECT_NE(t.a.writes[0].find("3=-ALERT-~"), std::string::npos);
}

TEST(Registration, OneOnlyGoesRoundTheSubscribers)
{
    Table t;
    for (RecordingSocket* s : {&t.a, &t.b, &t.c})
        t.reg.AddSubscriber("-SCANNER-", MsgTypes::ScannerRqstMsg, s);
    std::vector<CDataSocket*> order;
    // Four sends to three subscribers: the fourth shows the turn coming back to a. Each frame has
    // its own text, so the last write of a socket tells whether it got this one.
    for (int i = 0; i < 4; ++i) {
        const std::string data = "frame" + std::to_string(i);
        EXPECT_EQ(t.reg.ForwardData(data.data(), static_cast<int>(data.size()), "-SCANNER-",
                                    MsgTypes::ScannerRqstMsg, true), 1);
        for (RecordingSocket* s : {&t.a, &t.b, &t.c})
            if (!s->writes.empty() && s->writes.back() == data)
                order.push_back(s);
    }
    EXPECT_EQ(order, (std::vector<CDataSocket*>{&t.a, &t.b, &t.c, &t.a}));

    // A null subscriber at the head is dropped and nobody gets that one.
    CRegistration reg;
    reg.AddSubscriber("-SCANNER-", MsgTypes::ScannerRqstMsg, nullptr);
    reg.AddSubscriber("-SCANNER-", MsgTypes::ScannerRqstMsg, &t.a);
    EXPECT_EQ(reg.ForwardData("x", 1, "-SCANNER-", MsgTypes::ScannerRqstMsg, true), 0);
    EXPECT_EQ(reg.ForwardData("y", 1, "-SCANNER-", MsgTypes::ScannerRqstMsg, true), 1);
    EXPECT_EQ(t.a.writes.back(), "y");
    // This table is destroyed before the fixture, whose destructor does not know it, so a is
    // unlinked here.
    reg.RemoveSocket(&t.a, false);
}

TEST(Registration, QuoteKeyScanReturnsEachQuoteKeyOnce)
{
    Table t;
    // Every key is subscribed with QuoteMsg, yet only the three containing '@' come back: the form
    // of the key makes it a quote key.
    for (const char* key : {"IBM@N", "-NEWS-", "MSFT@Q", "AAPL@*", "ACCT1"})
        t.reg.AddSubscriber(key, MsgTypes::QuoteMsg, &t.a);
    EXPECT_EQ(QuoteKeys(t.reg), (std::set<std::string>{"IBM@N", "MSFT@Q", "AAPL@*"}));
    EXPECT_TRUE(t.reg.GetNextQuoteKey().IsEmpty()) << "the scan stays at its end";

    // Removing the key just returned ends the scan safely.
    const CStringA first = t.reg.GetFirstQuoteKey();
    // The scan now stands on a key that no longer exists. It ends instead of going on, and a fresh
    // scan finds the other two keys.
    t.reg.RemoveSubscriber(first, MsgTypes::QuoteMsg, &t.a);
    EXPECT_TRUE(t.reg.GetNextQuoteKey().IsEmpty());
    EXPECT_EQ(QuoteKeys(t.reg).size(), 2u);

    CRegistration empty;
    EXPECT_TRUE(empty.GetFirstQuoteKey().IsEmpty());
    // Asking for the next key without a first one must also answer empty.
    EXPECT_TRUE(empty.GetNextQuoteKey().IsEmpty());
}

TEST(Registration, FillsTheTableThatTheRegistrationTableMessageCarries)
{
    Table t;
    t.reg.AddSubscriber("IBM@N", MsgTypes::QuoteMsg, &t.a);
    t.reg.AddSubscriber("IBM@N", MsgTypes::QuoteRplyMsg, &t.a);
    t.reg.AddSubscriber("-NEWS-", MsgTypes::NewsHeadlineMsg, &t.b);
    CRegistrationTable table;
    t.reg.FillTable(table);
    ASSERT_NE(table.Lookup("IBM@N"), nullptr);
    // The types of an object come out in the order in which they were subscribed.
    EXPECT_EQ(*table.Lookup("IBM@N"), (std::vector<MsgTypes>{MsgTypes::QuoteMsg, MsgTypes::QuoteRplyMsg}));

    CRegistrationTableMsg msg;
    CStringA frame;
    ASSERT_TRUE(msg.QelEncode(frame, table));
    const std::string body = "23=5~25=6~3=-NEWS-~26=6~23=3~25=4~2=76~26=4~24=3~24=5~";
    // Only the tail of the frame is compared, so what the encoder puts before the table does not
    // matter here.
    EXPECT_EQ(frame.Std().substr(frame.GetLength() - body.size()), body);
}

TEST(Registration, ServiceGroups)
{
    struct Case { MsgTypes type; MsgTypes group; };
    // The last two rows map to themselves: a type that is in no group, and a type that is itself a
    // group.
    const Case cases[] = {
        {MsgTypes::OrderMsg, MsgTypes::AcctServiceGroupMsg},
        {MsgTypes::AutoLiquidationMsg, MsgTypes::AcctServiceGroupMsg},
        {MsgTypes::LoginMsg, MsgTypes::StationServiceGroupMsg},
        {MsgTypes::MarginTierRqstMsg, MsgTypes::StationServiceGroupMsg},
        {MsgTypes::OrderUpdateMsg, MsgTypes::AcctEventGroupMsg},
        {MsgTypes::PdtCountMsg, MsgTypes::AcctEventGroupMsg},
        {MsgTypes::QuoteMsg, MsgTypes::QuoteMsg},
        {MsgTypes::StationEventGroupMsg, MsgTypes::StationEventGroupMsg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToServiceGroupType(c.type), c.group) << c.type;
}
