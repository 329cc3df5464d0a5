/*
 * Checks how account allocation messages are written to text fields and read back, with the focus
 * on where one item ends and the next begins. Four message types are registered with the shared
 * codec tests, and the maintenance request brings its own filling and comparing because its
 * children are not table fields. The tests below then pin down exact field text, encoding through
 * QelEncode and reading frames back through Receive. In a list reply field 333 opens an item,
 * while in a maintenance request field 334 does and 333 applies to the children after it.
 */
#include "FrontEnd/Messages/AcctAllocMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// Returns a raw pointer that each caller passes straight to Items.Add.
CAcctAllocItem* Alloc(const char* parent, const char* child, double rate)
{
    auto* item = new CAcctAllocItem;
    item->Parent = parent;
    item->Child = child;
    item->Rate = rate;
    return item;
}

// Items are compared pair by pair, so the same items in another order count as different. The
// counts are checked first, which keeps the index within both lists, and diff may be null.
bool SameItems(const CItemList<CAcctAllocItem>& a, const CItemList<CAcctAllocItem>& b, std::string* diff)
{
    if (a.GetCount() != b.GetCount()) {
        if (diff)
            *diff = "item counts differ";
        return false;
    }
    for (int i = 0; i < a.GetCount(); ++i)
        if (!FieldsEqual(CAcctAllocItem::Fields(), *a.At(i), *b.At(i), diff))
            return false;
    return true;
}

// The children of a maintenance request travel in custom rows.
CMsgCodecEntry MaintCodec()
{
    using M = CAcctAllocMaintRqstMsg;
    CMsgCodecEntry e = TableCodec<M>("CAcctAllocMaintRqstMsg", true);
    e.fill = [](CBaseMsg& b) {
        auto& m = static_cast<M&>(b);
        FillFields(m);
        // FillFields must run first, since the children copy the parent it sets. The text carries
        // the parent once for the whole message, so children with another parent would come back
        // changed and fail the comparison.
        m.Items.Add(Alloc(m.Parent, "C1", 0.5));
        m.Items.Add(Alloc(m.Parent, "C2", 0.25));
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const M&>(a);
        const auto& y = static_cast<const M&>(b);
        return FieldsEqual(M::Fields(), x, y, diff) && SameItems(x.Items, y.Items, diff);
    };
    return e;
}

// Registration happens while the program's static objects are set up, before any test runs. The
// chain stops at the first entry that is refused, and the first test below asserts the result.
const bool registered = RegisterMsgCodec(TableCodec<CAcctAllocListRqstMsg>("CAcctAllocListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CAcctAllocListRplyMsg>("CAcctAllocListRplyMsg", true)) &&
                        RegisterMsgCodec(MaintCodec()) &&
                        RegisterMsgCodec(TableCodec<CAcctAllocMaintRplyMsg>("CAcctAllocMaintRplyMsg"));

std::string Body(const CStringA& frame)
{
    // Drops the first 16 characters of the frame, so the tests compare only the fields after them.
    return frame.Mid(16).Std();
}

} // namespace

TEST(AcctAllocListRplyMsg, ItemsFollowEachOtherWithoutMarkers)
{
    ASSERT_TRUE(registered);
    CAcctAllocListRplyMsg m;
    m.Items.Add(Alloc("P1", "C1", 0.5));
    m.Items.Add(Alloc("P1", "C2", 0.25));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "690=1~12=1~333=P1~334=C1~165=0.5~333=P1~334=C2~165=0.25~");

    auto back = Receive<CAcctAllocListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Items.GetCount(), 2);
    EXPECT_EQ(back->Items.At(1)->Child, "C2");
    EXPECT_DOUBLE_EQ(back->Items.At(1)->Rate, 0.25);
}

TEST(AcctAllocListRplyMsg, AnItemWithoutParentMergesIntoThePreviousOne)
{
    CAcctAllocListRplyMsg m;
    m.Items.Add(Alloc("P1", "C1", 0.5));
    // An empty parent and a rate of 0 are left out of the text, so nothing opens a second item. On
    // reading, C2 overwrites C1 in the first item, whose rate stays 0.5.
    m.Items.Add(Alloc("", "C2", 0)); // no 333 and no 165
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "690=1~12=1~333=P1~334=C1~165=0.5~334=C2~");
    auto back = Receive<CAcctAllocListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Items.GetCount(), 1);
    EXPECT_EQ(back->Items.At(0)->Child, "C2");
    EXPECT_DOUBLE_EQ(back->Items.At(0)->Rate, 0.5);

    // Child and Rate before any parent belong to nobody.
    auto early = Receive<CAcctAllocListRplyMsg>(TextFrame(MsgTypes::AcctAllocListRplyMsg, "690=1~12=1~165=0.7~334=X~333=P~"));
    ASSERT_TRUE(early);
    ASSERT_EQ(early->Items.GetCount(), 1);
    EXPECT_TRUE(early->Items.At(0)->Child.IsEmpty());
    EXPECT_DOUBLE_EQ(early->Items.At(0)->Rate, 0);
}

TEST(AcctAllocMaintRqstMsg, ChildrenTakeTheParentOfTheMessage)
{
    CAcctAllocMaintRqstMsg m;
    m.Action = 'A';
    m.Station = "S1";
    m.Parent = "P1";
    // The parent of a child is not written; the message's own P1 stands in front of the children.
    // C2 has no 165 field because its rate is 0.
    m.Items.Add(Alloc("ignored", "C1", 0.5));
    m.Items.Add(Alloc("ignored", "C2", 0));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "3=P1~690=1~12=1~146=A~34=S1~333=P1~334=C1~165=0.5~334=C2~");

    struct Case {
        const char* what;
        const char* fields;
        int count;
        const char* lastParent;
        double lastRate;
    };
    // Each 334 opens a child that takes the parent known at that point. In the last case C2
    // follows 333=P2 and so gets P2, and the rate after it goes to C2 as the latest child.
    const Case cases[] = {
        {"two children of P1", "333=P1~334=C1~165=0.5~334=C2~", 2, "P1", 0},
        {"a rate before any child is dropped", "165=0.9~333=P1~334=C1~", 1, "P1", 0},
        {"the parent as read so far", "334=C1~333=P2~334=C2~165=0.1~", 2, "P2", 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto back = Receive<CAcctAllocMaintRqstMsg>(
            TextFrame(MsgTypes::AcctAllocMaintRqstMsg, std::string("690=1~12=1~146=D~") + c.fields));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Action, 'D');
        ASSERT_EQ(back->Items.GetCount(), c.count);
        const CAcctAllocItem* last = back->Items.At(c.count - 1);
        EXPECT_EQ(last->Parent, c.lastParent);
        EXPECT_DOUBLE_EQ(last->Rate, c.lastRate);
    }
}

TEST(AcctAllocMaintRqstMsg, RefusesMoreChildrenThanItsLimitAndClears)
{
    std::string many = "690=1~12=1~333=P~";
    // The comparison with <= writes one child more than the limit. Decoding then fails but keeps
    // the children read so far, so a caller has to check the result and not the list.
    for (int i = 0; i <= CAcctAllocMaintRqstMsg::MaxItems; ++i)
        many += "334=C~";
    auto received = ReceiveFrame(TextFrame(MsgTypes::AcctAllocMaintRqstMsg, many));
    ASSERT_TRUE(received);
    CAcctAllocMaintRqstMsg m(received.get());
    EXPECT_FALSE(m.QelDecode());
    EXPECT_EQ(m.Items.GetCount(), CAcctAllocMaintRqstMsg::MaxItems);
    m.Clear();
    EXPECT_EQ(m.Items.GetCount(), 0);
    EXPECT_TRUE(m.Parent.IsEmpty());
}

TEST(AcctAllocItem, ReadsToTheEndOfTheText)
{
    CAcctAllocItem item;
    const char text[] = "333=P~26=1~334=C~999=x~165=0.5~";
    // The result is the number of characters read, here all 31 without the closing null. The
    // unknown fields 26 and 999 are passed over.
    EXPECT_EQ(item.QelDecode(text), static_cast<int>(sizeof text - 1));
    EXPECT_EQ(item.Parent, "P");
    EXPECT_EQ(item.Child, "C");
    EXPECT_DOUBLE_EQ(item.Rate, 0.5);
    // A piece without an equals sign makes the decoding fail with -1. The item still holds P, C
    // and 0.5 afterwards, which is why the encoding below writes 20 characters.
    EXPECT_EQ(item.QelDecode("333=P~bad~"), -1);
    CStringA out;
    EXPECT_EQ(item.QelEncode(out), static_cast<int>(sizeof "333=P~334=C~165=0.5~" - 1));
}

TEST(AcctAllocMsgs, RequestAndReplyOfTheTable)
{
    CAcctAllocListRqstMsg rqst;
    rqst.Station = "S1";
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    // Field 3 is made from the station with -S added, while field 34 carries the station
    // unchanged.
    EXPECT_EQ(Body(frame), "3=S1-S~690=1~12=1~34=S1~");

    auto reply = Receive<CAcctAllocMaintRplyMsg>(TextFrame(MsgTypes::AcctAllocMaintRplyMsg, "690=1~12=1~94=ok~243=2~"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, 2);
    EXPECT_EQ(reply->Text, "ok");
}
