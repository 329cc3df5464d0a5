/*
 * Checks the routing messages and the quantity and give-up pairs they carry, all in tag=value
 * text. A table is a flat run of fields in which each quantity opens a pair and the give-up behind
 * it joins that pair. A message therefore writes a quantity of 0 that an item encoded on its own
 * leaves out.
 */
#include "FrontEnd/Messages/BulletRoutingMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Set before the tests run; a registration that returns false skips those after it and fails the
// assert in the first test.
const bool registered =
    RegisterMsgCodec(TableCodec<CBulletRoutingListRqstMsg>("CBulletRoutingListRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CBulletRoutingListRplyMsg>("CBulletRoutingListRplyMsg", true)) &&
    RegisterMsgCodec(TableCodec<CBulletRoutingMaintRqstMsg>("CBulletRoutingMaintRqstMsg", true)) &&
    RegisterMsgCodec(TableCodec<CBulletRoutingMaintRplyMsg>("CBulletRoutingMaintRplyMsg")) &&
    RegisterMsgCodec(TableCodec<CBulletMaintRqstMsg>("CBulletMaintRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CBulletMaintRplyMsg>("CBulletMaintRplyMsg"));

// Drops the first 16 characters, so the result starts at the Object field, "3=".
std::string Body(const CStringA& frame)
{
    return frame.Mid(16).Std();
}

CBulletRoutingItem* Pair(int qty, const char* giveup)
{
    auto* item = new CBulletRoutingItem;
    item->Qty = qty;
    item->Giveup = giveup;
    return item;
}

// The list reply and the maintenance request carry the table the same way.
template <class M> void ExpectTableBody()
{
    M m;
    m.Object = "T";
    m.BulletRoutingItems.Add(Pair(100, "GS1"));
    // Without its "60=0~", GS2 would follow GS1 directly and no longer have a pair of its own. An
    // empty give-up can be left out, as "60=5~" alone still opens a pair.
    m.BulletRoutingItems.Add(Pair(0, "GS2"));
    m.BulletRoutingItems.Add(Pair(5, ""));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "3=T~690=1~12=1~60=100~69=GS1~60=0~69=GS2~60=5~");

    auto back = Receive<M>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->BulletRoutingItems.GetCount(), 3);
    EXPECT_EQ(back->BulletRoutingItems.At(1)->Qty, 0);
    EXPECT_EQ(back->BulletRoutingItems.At(1)->Giveup, "GS2");
    EXPECT_TRUE(back->BulletRoutingItems.At(2)->Giveup.IsEmpty());

    // A give-up before any quantity belongs to no pair.
    auto peer = Receive<M>(TextFrame(m.MsgType, "690=1~12=1~69=LOST~60=7~69=G~"));
    ASSERT_TRUE(peer);
    ASSERT_EQ(peer->BulletRoutingItems.GetCount(), 1);
    EXPECT_EQ(peer->BulletRoutingItems.At(0)->Giveup, "G");
}

} // namespace

TEST(BulletRoutingMsgs, TableBodyHasAQuantityFieldPerPair)
{
    ASSERT_TRUE(registered);
    {
        // Both calls run the same template lines, so the trace is what tells which message failed.
        SCOPED_TRACE("list reply");
        ExpectTableBody<CBulletRoutingListRplyMsg>();
    }
    {
        SCOPED_TRACE("maintenance request");
        ExpectTableBody<CBulletRoutingMaintRqstMsg>();
    }
}

TEST(BulletRoutingItem, OnItsOwnLeavesOutQuantitiesOfZeroOrLess)
{
    struct Case {
        int qty;
        const char* giveup;
        const char* want;
    };
    const Case cases[] = {{5, "", "60=5~"}, {0, "G", "69=G~"}, {-3, "", ""}, {2, "G", "60=2~69=G~"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        CBulletRoutingItem item;
        item.Qty = c.qty;
        item.Giveup = c.giveup;
        // The item appends: the "x" stays in front, and the return value counts only the
        // characters added.
        CStringA out = "x";
        EXPECT_EQ(item.QelEncode(out), static_cast<int>(std::strlen(c.want)));
        EXPECT_EQ(out.Mid(1), c.want);
    }
    CBulletRoutingItem bad;
    // "~" ends a field, so this text would read back as a second quantity. The item is refused
    // with -1 and adds nothing.
    bad.Giveup = "G~60=1";
    CStringA out;
    EXPECT_EQ(bad.QelEncode(out), -1);
    EXPECT_TRUE(out.IsEmpty());

    // No end marker: it reads to the end of the text, 26 included.
    CBulletRoutingItem item;
    const char* text = "60=5~26=0~69=G~";
    // 15 is the whole text, three fields of five characters.
    EXPECT_EQ(item.QelDecode(text), 15);
    EXPECT_EQ(item.Qty, 5);
    EXPECT_EQ(item.Giveup, "G");
    // A field with an empty value fails.
    EXPECT_EQ(item.QelDecode("60=5~69=~"), -1);
}

TEST(BulletRoutingMsgs, RequestsFillTheirObject)
{
    CBulletRoutingListRqstMsg list;
    CStringA frame;
    ASSERT_TRUE(list.QelEncode(frame));
    EXPECT_EQ(Body(frame), "3=-BULLETDB-~690=1~12=1~");
    // A station in a received request is accepted and dropped.
    EXPECT_TRUE(Receive<CBulletRoutingListRqstMsg>(TextFrame(MsgTypes::BulletRoutingListRqstMsg, "690=1~12=1~34=ST1~")));

    CBulletRoutingMaintRqstMsg table;
    ASSERT_TRUE(table.QelEncode(frame));
    EXPECT_EQ(table.Object, "-BULLETDB-");

    CBulletMaintRqstMsg m;
    m.Acct = "A1";
    m.Sym = "IBM";
    m.Locate = 500;
    m.LocateBroker = "GS";
    m.OriginPid = "trader1";
    // A message replaces what frame held, unlike an item, so the same string serves all three
    // requests.
    ASSERT_TRUE(m.QelEncode(frame));
    // Object takes the account, which is why A1 appears under both 3 and 54.
    EXPECT_EQ(Body(frame), "3=A1~690=1~12=1~54=A1~29=IBM~578=500~444=GS~85=trader1~");
    CBulletMaintRqstMsg copy(m);
    copy.Clear();
    EXPECT_TRUE(copy.Acct.IsEmpty());
    EXPECT_EQ(copy.Locate, 0);

    auto reply = Receive<CBulletMaintRplyMsg>(TextFrame(MsgTypes::BulletMaintRplyMsg, "690=1~12=1~94=Locate stored~"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Text, "Locate stored");
}
