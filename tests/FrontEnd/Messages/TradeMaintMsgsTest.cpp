/*
 * Tests the trade maintenance request and its reply, mostly for what happens to values that are
 * absent, default or unusual. Flags do not share one reading rule, and the masks have one default
 * in a new message and another in a received one, so encoding and decoding are checked separately.
 * Bodies are written by hand wherever the encoder could not produce the input.
 */
#include "FrontEnd/Messages/TradeMaintMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CTradeMaintRqstMsg>("CTradeMaintRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CTradeMaintRplyMsg>("CTradeMaintRplyMsg"));

std::unique_ptr<CTradeMaintRqstMsg> ReceiveRqst(const std::string& body)
{
    return Receive<CTradeMaintRqstMsg>(TextFrame(MsgTypes::TradeMaintRqstMsg, "3=A1~690=1~12=1~" + body));
}

} // namespace

TEST(TradeMaintRqstMsg, NewRequestAndTheDefaultTrueFlags)
{
    ASSERT_TRUE(registered);
    CTradeMaintRqstMsg m;
    m.Action = 'A';
    m.Acct = "A1";
    EXPECT_TRUE(m.ClearFlag);
    EXPECT_TRUE(m.EcnFee);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Flags that default to true are left out while true and written as 0 once cleared, as the
    // next frame shows with 206 and 228. Both masks are written even at their defaults.
    EXPECT_EQ(frame.Mid(16), "3=A1~690=1~12=1~146=A~54=A1~302=8388607~296=32767~");

    m.ClearFlag = false;
    m.EcnFee = false;
    m.RecordId = 5;
    m.TankIndexRecNo = 6;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=A1~690=1~12=1~146=A~54=A1~70=5~206=0~228=0~126=6~302=8388607~296=32767~");

    auto back = Receive<CTradeMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->ClearFlag);
    EXPECT_FALSE(back->EcnFee);
    EXPECT_EQ(back->TankIndexRecNo, 6);
}

TEST(TradeMaintRqstMsg, FlagReads)
{
    struct Case {
        const char* what;
        const char* body;
        bool marketable, possDupe, clear, ecnFee, coverPos;
    };
    // Four of the flags are true for exactly 1, so 11 and Y read as false and override even a
    // default of true. CoverPos differs: the presence of 289 sets it, whatever the value, so 289=0
    // still gives true.
    const Case cases[] = {
        {"absent: defaults", "146=A~", false, false, true, true, false},
        {"exactly 1", "175=1~97=1~206=1~228=1~289=1~", true, true, true, true, true},
        {"0", "175=0~97=0~206=0~228=0~289=0~", false, false, false, false, true},
        {"other text", "175=Y~97=11~206=Y~228=2~289=N~", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = ReceiveRqst(c.body);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Marketable, c.marketable);
        EXPECT_EQ(m->PossDupe, c.possDupe);
        EXPECT_EQ(m->ClearFlag, c.clear);
        EXPECT_EQ(m->EcnFee, c.ecnFee);
        EXPECT_EQ(m->CoverPos, c.coverPos);
    }
}

TEST(TradeMaintRqstMsg, Masks)
{
    auto none = ReceiveRqst("146=C~");
    ASSERT_TRUE(none);
    // A mask missing from the frame reads as 0, not as the default of a new message. The sender
    // therefore has to write its default masks for the receiver to get them.
    EXPECT_EQ(none->FlagsMask, 0);
    EXPECT_EQ(none->FieldMask, 0);

    CTradeMaintRqstMsg m;
    m.Acct = "A1";
    m.Flags2Mask = 5;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_NE(frame.Find("~442=5~"), -1);
    auto back = Receive<CTradeMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Flags2Mask, 5);
    EXPECT_EQ(back->FlagsMask, CTradeMaintRqstMsg::DefaultFlagsMask);
    EXPECT_EQ(back->FieldMask, CTradeMaintRqstMsg::DefaultFieldMask);

    // A mask set to 0 still travels, and reads back as 0.
    m.FlagsMask = 0;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_NE(frame.Find("~302=0~"), -1);
}

TEST(TradeMaintRplyMsg, Body)
{
    CTradeMaintRplyMsg m;
    m.Action = 'C';
    m.Date = "20240105";
    m.RecordId = 12;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~146=C~106=20240105~70=12~");

    auto back = Receive<CTradeMaintRplyMsg>(
        TextFrame(MsgTypes::TradeMaintRplyMsg, "690=1~12=1~28=3~146=D~54=A1~55=8~106=20240105~70=12~126=4~"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsReject());
    EXPECT_EQ(back->Action, 'D');
    EXPECT_EQ(back->SeqNo, 8);
    EXPECT_EQ(back->TankIndexRecNo, 4);
}
