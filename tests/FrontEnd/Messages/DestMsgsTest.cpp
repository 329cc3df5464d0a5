/*
 * Checks the messages that list destinations, routing entries and proprietary destinations, and
 * the item types inside them. Encoded class fields are compared as text behind the routing part,
 * and hand-written frames show what a receiver accepts. The list replies differ in one rule: a
 * routing reply starts an entry at a list of another kind too, while the proprietary list skips a
 * kind that is not its own. Several values are left out or replaced on the way, so what arrives
 * can differ from what was set.
 */
#include "FrontEnd/Messages/DestMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered =
    RegisterMsgCodec(TableCodec<CDestListRqstMsg>("CDestListRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CDestListRplyMsg>("CDestListRplyMsg")) &&
    RegisterMsgCodec(TableCodec<CRoutingRqstMsg>("CRoutingRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CRoutingRplyMsg>("CRoutingRplyMsg")) &&
    RegisterMsgCodec(TableCodec<CPropDestListRqstMsg>("CPropDestListRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CPropDestListRplyMsg>("CPropDestListRplyMsg", true)) &&
    RegisterMsgCodec(TableCodec<CPropDestListMaintRqstMsg>("CPropDestListMaintRqstMsg", true));

// Zero is a valid result, because a default entry writes nothing; a negative one is a failure.
std::string Encoded(const CRoutingItem& item)
{
    CStringA out;
    EXPECT_GE(item.QelEncode(out), 0);
    return out.Std();
}

} // namespace

TEST(RoutingItem, Encoding)
{
    ASSERT_TRUE(registered);
    CRoutingItem options("D1", nullptr, 'O');
    options.RoutingFlags = 4;
    CRoutingItem noInstrument("D1", "B1", 0);
    struct Case {
        const char* what;
        // A reference member may be bound to a temporary here because brace initialization of an
        // aggregate extends the temporary's life to that of the array. Giving Case a constructor
        // would end that and leave the references dangling.
        const CRoutingItem& item;
        const char* want;
    };
    // Instrument E is the default and is not sent, and neither is 0. An entry read without tag 308
    // has E, so a 0 does not survive the trip. The null second argument of options is taken as an
    // empty name and writes no 69.
    const Case cases[] = {
        {"a default entry writes nothing", CRoutingItem(), ""},
        {"instrument O and flags", options, "68=D1~308=O~785=4~"},
        {"a zero instrument is not sent", noInstrument, "68=D1~69=B1~"},
        {"equities are not sent", CRoutingItem("D2", "B2"), "68=D2~69=B2~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Encoded(c.item), c.want);
    }
}

TEST(RoutingItem, DecodeStopsAtItsEndMarker)
{
    const char text[] = "68=D1~69=B1~26=23~68=D2~";
    CRoutingItem item;
    // Three fields of six characters each: the end marker is counted as used, and D2 behind it is
    // not read.
    EXPECT_EQ(item.QelDecode(text), 18);
    EXPECT_EQ(item.Dest, "D1");
    EXPECT_EQ(item.BulletDest, "B1");
    EXPECT_EQ(item.Instrument, 'E');
    CRoutingItem bad;
    EXPECT_EQ(bad.QelDecode("68=D1~69~"), -1);
}

TEST(RoutingItem, CopiesByReferenceAndPointer)
{
    CRoutingItem a("D1", "B1", 'F');
    a.RoutingFlags = 9;
    const CRoutingItem b(&a);
    CRoutingItem c;
    c = &b;
    EXPECT_EQ(c.Dest, "D1");
    EXPECT_EQ(c.BulletDest, "B1");
    EXPECT_EQ(c.Instrument, 'F');
    EXPECT_EQ(c.RoutingFlags, 9);
    // A null pointer gives a default entry, so the instrument is E.
    const CRoutingItem fromNull(static_cast<const CRoutingItem*>(nullptr));
    EXPECT_EQ(fromNull.Instrument, 'E');
}

TEST(DestListRply, NamesAndTheirCursor)
{
    CDestListRplyMsg m;
    EXPECT_EQ(m.GetFirstDest(), "");
    EXPECT_TRUE(m.AddDest("D1"));
    // Adding a name twice reports success but stores it once, so the count below is 2 and not 3.
    EXPECT_TRUE(m.AddDest("D1"));
    EXPECT_TRUE(m.AddDest("d1")); // names are case-sensitive
    EXPECT_EQ(m.GetDestCount(), 2);
    EXPECT_EQ(m.GetFirstDest(), "D1");
    EXPECT_EQ(m.GetNextDest(), "d1");
    // Past the end the cursor keeps returning an empty name until GetFirstDest starts it again.
    EXPECT_EQ(m.GetNextDest(), "");
    EXPECT_EQ(m.GetNextDest(), "");
    EXPECT_EQ(m.GetFirstDest(), "D1");

    m.Station = "T1";
    m.BulletDests.push_back("BD");
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame), "34=T1~68=D1~68=d1~312=BD~");

    // The receiver keeps duplicates as they came.
    auto r = Receive<CDestListRplyMsg>(TextFrame(MsgTypes::DestListRplyMsg, "12=1~68=D1~68=D1~312=B~"));
    ASSERT_TRUE(r);
    // Decoding does not apply the duplicate check of AddDest, so the count follows the frame.
    EXPECT_EQ(r->GetDestCount(), 2);
    ASSERT_EQ(r->BulletDests.size(), 1u);
}

// Station and Acct are set after construction, so Object has to be worked out while encoding:
// Station plus "-S" for the list request, the plain account for routing.
TEST(DestMsgs, ObjectAtSendTime)
{
    CDestListRqstMsg dest;
    dest.Station = "T1";
    CRoutingRqstMsg routing;
    routing.Acct = "A1";
    CPropDestListRqstMsg prop;
    prop.Station = "T1";
    CStringA frame;
    ASSERT_TRUE(dest.QelEncode(frame));
    EXPECT_EQ(dest.Object, "T1-S");
    EXPECT_EQ(ClassFields(frame), "34=T1~");
    ASSERT_TRUE(routing.QelEncode(frame));
    EXPECT_EQ(routing.Object, "A1");
    EXPECT_EQ(ClassFields(frame), "54=A1~");
    ASSERT_TRUE(prop.QelEncode(frame));
    // Here Object stays empty even though Station is set.
    EXPECT_EQ(prop.Object, "");
}

// Kind 99 opens and closes an entry just as 23 does, so both are counted.
TEST(RoutingRply, AnyListKindStartsAnEntry)
{
    auto m = Receive<CRoutingRplyMsg>(
        TextFrame(MsgTypes::RoutingRplyMsg, "12=1~54=A1~25=99~68=D1~308=O~26=99~25=23~68=D2~26=23~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Acct, "A1");
    ASSERT_EQ(m->GetRoutingCount(), 2);
    CRoutingItem* first = m->GetFirstRouting();
    EXPECT_EQ(first->Dest, "D1");
    EXPECT_EQ(first->Instrument, 'O');
    EXPECT_EQ(m->GetNextRouting()->Dest, "D2");
    EXPECT_EQ(m->GetNextRouting(), nullptr);
    // A malformed field inside an entry fails the reply.
    EXPECT_FALSE(Receive<CRoutingRplyMsg>(TextFrame(MsgTypes::RoutingRplyMsg, "12=1~25=23~68~26=23~")));
}

TEST(PropDestList, FramingAndOtherListKinds)
{
    CPropDestListRplyMsg m;
    auto* item = new CPropDestItem;
    item->Dest = "P1";
    item->Type = 'X';
    item->Region = 2;
    // The item is handed over to the list; the test never deletes it.
    m.PropDestItems.Add(item);
    m.Station = "T1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame), "34=T1~25=33~68=P1~300=X~597=2~26=33~");

    // "25=5~" starts no item: the fields behind it are the reply's.
    auto r = Receive<CPropDestListRplyMsg>(TextFrame(MsgTypes::PropDestListRplyMsg, "12=1~25=5~34=T2~26=5~"));
    ASSERT_TRUE(r);
    // Field 34 stood between "25=5~" and "26=5~" and still reached the reply itself. Had an item
    // been started there, T2 would not have become the station.
    EXPECT_EQ(r->Station, "T2");
    EXPECT_EQ(r->PropDestItems.GetCount(), 0);

    // Clear drops the items only.
    m.Clear();
    EXPECT_EQ(m.PropDestItems.GetCount(), 0);
    EXPECT_EQ(m.Station, "T1");
}

// The sender's default is 63 and the receiver's fallback is 3. A mask of 0 is written as "302=0~",
// but the receiver turns it into 3 just like a missing field, so 0 cannot be passed on.
TEST(PropDestListMaint, FlagsMask)
{
    CPropDestListMaintRqstMsg m;
    EXPECT_EQ(m.MsgVersion, 502);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The first seven characters are compared, which leaves the fields behind the mask open.
    EXPECT_EQ(ClassFields(frame).substr(0, 7), "302=63~");
    m.FlagsMask = 0;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame).substr(0, 6), "302=0~");

    struct Case {
        const char* what;
        const char* body;
        int want;
    };
    const Case cases[] = {
        {"no 302", "12=1~25=33~68=P1~26=33~", 3},
        {"302 of zero", "12=1~302=0~", 3},
        {"302 read", "12=1~302=12~", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Receive<CPropDestListMaintRqstMsg>(TextFrame(MsgTypes::PropDestListMaintRqstMsg, c.body));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->FlagsMask, c.want);
    }

    // A failed item fails the decode at once: no mask stands in for the
    // one the frame never reached. A malformed field of the message itself
    // ends the fields, and a mask still zero stands for 3.
    const Case failures[] = {
        {"failed item", "12=1~25=33~68~26=33~302=12~", 0},
        {"malformed field", "12=1~302~25=33~68=P1~26=33~", 3},
    };
    // Receive would drop the failed message, so it is decoded by hand to read the mask it was left
    // with.
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        const std::string broken = TextFrame(MsgTypes::PropDestListMaintRqstMsg, c.body);
        auto received = ReceiveFrame(broken.data(), static_cast<int>(broken.size()));
        ASSERT_TRUE(received);
        CPropDestListMaintRqstMsg failed(received.get());
        EXPECT_FALSE(failed.QelDecode());
        EXPECT_EQ(failed.FlagsMask, c.want);
    }
}
