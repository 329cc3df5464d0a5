/*
 * Checks order maintenance requests and replies, above all the five masks of a request. A new
 * request starts with preset masks and writes all of them, while a decode first sets them to zero,
 * so a received request holds only the bits its frame named. The other tests cover price and flag
 * forms, malformed fields and the reply's own body.
 */
#include "FrontEnd/Messages/OrderMaintMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<COrderMaintRqstMsg>("COrderMaintRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<COrderMaintRplyMsg>("COrderMaintRplyMsg"));

std::string Body(const COrderMaintRqstMsg& m)
{
    // Encoding fills in Object, so it needs a message it may change; the copy leaves the caller's
    // request as it was.
    COrderMaintRqstMsg copy(m);
    CStringA frame;
    EXPECT_TRUE(copy.QelEncode(frame));
    return frame.Mid(16).Std();
}

} // namespace

TEST(OrderMaintRqstMsg, NewRequestCarriesEveryMaskPreset)
{
    ASSERT_TRUE(registered);
    COrderMaintRqstMsg m;
    m.Action = 'C';
    m.Acct = "A1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // 537=0 is written although it is zero: each mask goes out whatever its value.
    EXPECT_EQ(frame.Mid(16), "3=A1~690=1~12=1~146=C~54=A1~302=2147483647~442=2147483647~535=3~537=0~296=511~");
    EXPECT_EQ(m.Object, "A1"); // kept after the encode

    // Clear brings the presets back, as a new request has them.
    m.FlagsMask = m.Flags4Mask = 1;
    m.FieldMask = 0;
    m.Clear();
    EXPECT_EQ(m.FlagsMask, COrderMaintRqstMsg::DefaultFlagsMask);
    EXPECT_EQ(m.Flags4Mask, 0);
    EXPECT_EQ(m.FieldMask, 511);
    EXPECT_EQ(m.Acct, "");
}

TEST(OrderMaintRqstMsg, ReceivedMasksComeOnlyFromTheFrame)
{
    struct Case {
        const char* what;
        const char* body;
        int flags, flags2, flags3, flags4, field;
    };
    // If the presets survived a decode, the frame with only 296=7 would leave FlagsMask at
    // 2147483647 instead of 0.
    const Case cases[] = {
        {"no mask fields: no bits", "146=C~54=A1~", 0, 0, 0, 0, 0},
        {"only FieldMask", "296=7~", 0, 0, 0, 0, 7},
        {"all five", "302=1~442=2~535=3~537=4~296=5~", 1, 2, 3, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Receive<COrderMaintRqstMsg>(TextFrame(MsgTypes::OrderMaintRqstMsg, std::string("3=A1~690=1~12=1~") + c.body));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->FlagsMask, c.flags);
        EXPECT_EQ(m->Flags2Mask, c.flags2);
        EXPECT_EQ(m->Flags3Mask, c.flags3);
        EXPECT_EQ(m->Flags4Mask, c.flags4);
        EXPECT_EQ(m->FieldMask, c.field);
    }

    // Decoding a second time resets the masks again.
    auto m = Receive<COrderMaintRqstMsg>(TextFrame(MsgTypes::OrderMaintRqstMsg, "12=1~296=7~"));
    ASSERT_TRUE(m);
    // A stale value that the frame does not mention; the second decode must wipe it, not just
    // overwrite the fields it finds.
    m->FlagsMask = 99;
    ASSERT_TRUE(m->QelDecode());
    EXPECT_EQ(m->FlagsMask, 0);
    EXPECT_EQ(m->FieldMask, 7);
}

TEST(OrderMaintRqstMsg, OpenAndPriceForms)
{
    COrderMaintRqstMsg m;
    m.Acct = "A1";
    m.Open = true;
    m.AvgExecPrice = 0.1;
    m.LmtPrice = 0.1;
    const std::string body = Body(m);
    EXPECT_NE(body.find("~197=1~"), std::string::npos);
    // Both prices were set to 0.1, but only AvgExecPrice is written with the small amount added.
    // The tildes on both sides make the search match a whole field.
    EXPECT_NE(body.find("~103=0.100000000000001~"), std::string::npos); // 15 digits show the 1e-15
    EXPECT_NE(body.find("~62=0.1~"), std::string::npos);

    // Open is true only for exactly "1"; "11" shows that the whole value counts, not its first
    // character. COrderQueryRqstMsg differs and takes any value as true. The first pair is spelled
    // out so that the list's type can be deduced.
    for (const auto& [value, open] : {std::pair{"1", true}, {"Y", false}, {"0", false}, {"11", false}}) {
        SCOPED_TRACE(value);
        auto back = Receive<COrderMaintRqstMsg>(TextFrame(MsgTypes::OrderMaintRqstMsg, std::string("12=1~197=") + value + "~"));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Open, open);
    }
}

TEST(OrderMaintRqstMsg, MalformedFieldFailsAndKeepsWhatCameBefore)
{
    auto received = ReceiveFrame(TextFrame(MsgTypes::OrderMaintRqstMsg, "12=1~146=D~55=12~x9~60=5~"));
    ASSERT_TRUE(received);
    COrderMaintRqstMsg m(received.get());
    EXPECT_FALSE(m.QelDecode());
    EXPECT_EQ(m.Action, 'D');
    EXPECT_EQ(m.SeqNo, 12);
    // "x9" has no equals sign and ends the decode, so the 60=5 behind it is never read.
    EXPECT_EQ(m.Qty, 0);
}

TEST(OrderMaintRplyMsg, BodyAndRejection)
{
    COrderMaintRplyMsg m;
    m.Action = 'D';
    m.RecordId = 9;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~146=D~70=9~");
    EXPECT_EQ(m.Object, ""); // the reply leaves Object alone

    auto back = Receive<COrderMaintRplyMsg>(
        TextFrame(MsgTypes::OrderMaintRplyMsg, "3=A1~690=1~12=1~28=1~146=Cx~54=A1~55=4~70=9~94=no such record~"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsReject());
    EXPECT_EQ(back->Action, 'C');
    EXPECT_EQ(back->Acct, "A1");
    EXPECT_EQ(back->SeqNo, 4);
    EXPECT_EQ(back->Text, "no such record");
}
