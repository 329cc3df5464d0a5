/*
 * Checks the text encoding of risk and margin tier items and of the request and reply messages
 * that carry them. Codecs for the four messages are registered during static initialisation. The
 * tests below then compare exact field strings, byte counts and decoded members, going through
 * whole frames where routing, list brackets or compression matter.
 */
#include "FrontEnd/Messages/RiskMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// The && chain stops at the first registration that returns false, leaving the later ones undone;
// RiskItem.Encoding asserts the combined result.
const bool registered = RegisterMsgCodec(TableCodec<CRiskListRqstMsg>("CRiskListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CRiskListRplyMsg>("CRiskListRplyMsg")) &&
                        RegisterMsgCodec(TableCodec<CMarginTierRqstMsg>("CMarginTierRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CMarginTierRplyMsg>("CMarginTierRplyMsg", true));

template <class Item> std::string Encoded(const Item& item)
{
    CStringA out;
    EXPECT_GE(item.QelEncode(out), 0);
    return out.Std();
}

} // namespace

TEST(RiskItem, Encoding)
{
    ASSERT_TRUE(registered);
    // The default limit of -2 is sent, while 0 is left out, as the next item shows by setting 0
    // and losing its 576 field.
    EXPECT_EQ(Encoded(CRiskItem()), "576=-2~");
    CRiskItem r;
    r.Margin = 0.25;
    r.MarginAdj = 3;
    r.PositionCostLmt = 0;
    EXPECT_EQ(Encoded(r), "389=0.25~390=3~");
    CRiskItem copy(&r);
    EXPECT_EQ(Encoded(copy), "389=0.25~390=3~");

    CRiskItem d;
    // Decoding stops behind the closing 26 field: 7 + 9 + 6 = 22 characters. The 54 that follows
    // belongs to the caller, so Acct stays empty. Type keeps just the first character of "NX".
    EXPECT_EQ(d.QelDecode("300=NX~576=-1.5~26=31~54=NEXT~"), 22);
    EXPECT_EQ(d.Type, 'N');
    EXPECT_DOUBLE_EQ(d.PositionCostLmt, -1.5);
    EXPECT_EQ(d.Acct, "");
}

TEST(MarginTierItem, Encoding)
{
    CMarginTierItem t;
    t.Side = 'B';
    t.FloorPrice = 5;
    t.Type1 = 'P';
    t.Value1 = 0.5;
    EXPECT_EQ(Encoded(t), "58=B~555=5~556=P~557=0.5~");
    EXPECT_EQ(Encoded(CMarginTierItem()), "");
}

TEST(RiskMsgs, RequestObjectAndBody)
{
    struct Case {
        const char* what;
        const char* station;
        const char* acct;
        const char* object;
        const char* body;
    };
    // A station wins over the account and gets the suffix "-S"; without one the plain account
    // becomes the Object. Encoding sets Object as a side effect, so it is checked after QelEncode.
    const Case cases[] = {
        {"station and account", "T1", "A1", "T1-S", "34=T1~54=A1~"},
        {"account only", "", "A1", "A1", "54=A1~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRiskListRqstMsg risk;
        risk.Station = c.station;
        risk.Acct = c.acct;
        CMarginTierRqstMsg tier;
        tier.Station = c.station;
        tier.Acct = c.acct;
        CStringA frame;
        ASSERT_TRUE(risk.QelEncode(frame));
        EXPECT_EQ(risk.Object, c.object);
        EXPECT_EQ(ClassFields(frame), c.body);
        ASSERT_TRUE(tier.QelEncode(frame));
        EXPECT_EQ(tier.Object, c.object);
        EXPECT_EQ(ClassFields(frame), c.body);
    }
}

TEST(RiskMsgs, AnyListKindStartsAnItem)
{
    // The bracket kind 7 differs from the 38 that the tier encoder writes, yet it opens an item.
    // Field 54 before the bracket goes to the message, field 68 inside it to the item.
    auto risk = Receive<CRiskListRplyMsg>(TextFrame(MsgTypes::RiskListRplyMsg, "12=1~54=A1~25=7~68=D1~26=7~"));
    ASSERT_TRUE(risk);
    EXPECT_EQ(risk->Acct, "A1");
    ASSERT_EQ(risk->GetRiskItemCount(), 1);
    EXPECT_EQ(risk->GetFirstRiskItem()->Dest, "D1");
    EXPECT_EQ(risk->GetNextRiskItem(), nullptr);

    auto tier = Receive<CMarginTierRplyMsg>(TextFrame(MsgTypes::MarginTierRplyMsg, "12=1~34=T1~25=7~58=S~26=7~"));
    ASSERT_TRUE(tier);
    EXPECT_EQ(tier->Station, "T1");
    ASSERT_EQ(tier->MarginTierItems.GetCount(), 1);
    EXPECT_EQ(tier->MarginTierItems.At(0)->Side, 'S');

    // An empty value, "389=~", is malformed and fails the whole message, not just its item.
    EXPECT_FALSE(Receive<CRiskListRplyMsg>(TextFrame(MsgTypes::RiskListRplyMsg, "12=1~25=31~389=~26=31~")));
}

TEST(MarginTierRply, CompressedUnlessEmpty)
{
    CMarginTierRplyMsg empty;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    // Encoding switches Compressed off when there are no items, so the flag is meaningful only
    // after QelEncode.
    EXPECT_FALSE(empty.Compressed);
    EXPECT_EQ(ClassFields(frame), "");
    auto back = Receive<CMarginTierRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MarginTierItems.GetCount(), 0);

    CMarginTierRplyMsg m;
    m.Object = "A1";
    auto* t = new CMarginTierItem;
    t->Acct = "A1";
    t->Value2 = 1.75;
    m.MarginTierItems.Add(t);
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_TRUE(m.Compressed);
    // OrigBodyLen counts the class fields before compression, brackets included: 6 + 6 + 9 + 6 =
    // 27. The Object in the routing part is not counted.
    EXPECT_EQ(m.OrigBodyLen, static_cast<int>(std::string("25=38~54=A1~559=1.75~26=38~").size()));
    back = Receive<CMarginTierRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->MarginTierItems.GetCount(), 1);
    EXPECT_DOUBLE_EQ(back->MarginTierItems.At(0)->Value2, 1.75);
}
