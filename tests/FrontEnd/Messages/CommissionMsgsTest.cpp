/*
 * Checks the commission list and maintenance messages by comparing encoded bodies with exact text
 * and by decoding hand-written frames. Schedules travel as items between tags 25 and 26 inside a
 * list reply, while a maintenance message carries the fields of one schedule directly. The two
 * forms read the same tag 170 differently, and the masks of a request have other defaults when it
 * is built for sending than when it is received.
 */
#include "FrontEnd/Messages/CommissionMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CCommListRqstMsg>("CCommListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CCommListRplyMsg>("CCommListRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CCommMaintRqstMsg>("CCommMaintRqstMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CCommMaintRplyMsg>("CCommMaintRplyMsg", true));

std::string Body(const CStringA& frame)
{
    return frame.Mid(16).Std();
}

std::string Frame(int type, const std::string& fields)
{
    return TextFrame(type, "690=1~12=1~" + fields);
}

} // namespace

TEST(CommListRplyMsg, FramesEachScheduleIn25And26)
{
    ASSERT_TRUE(registered);
    CCommListRplyMsg m;
    EXPECT_TRUE(m.Compressed); // the default constructor asks for compression
    m.Compressed = false;
    m.Station = "ST1";
    auto* item = new CCommItem;
    item->CommName = "C1";
    item->Rate = 0.005;
    item->Unit = 'S';
    m.CommItems.Add(item);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "690=1~12=1~34=ST1~25=30~339=C1~165=0.005~166=S~26=30~");

    m.Compressed = true;
    ASSERT_TRUE(m.QelEncode(frame));
    // The name can no longer be found as text, which shows that the body really was compressed.
    EXPECT_EQ(frame.Find("339=C1"), -1);
    auto back = Receive<CCommListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->CommItems.GetCount(), 1);
    EXPECT_EQ(back->CommItems.At(0)->Rate, 0.005);
    EXPECT_EQ(back->Station, "ST1");

    // A schedule opened with another list kind is still a schedule.
    auto peer = Receive<CCommListRplyMsg>(Frame(MsgTypes::CommListRplyMsg, "25=7~339=C2~26=7~"));
    ASSERT_TRUE(peer);
    ASSERT_EQ(peer->CommItems.GetCount(), 1);
    EXPECT_EQ(peer->CommItems.At(0)->CommName, "C2");
}

TEST(CommItem, EndsOnlyAt26AndTakesPassThruOnlyFrom1)
{
    CCommItem item;
    const char* text = "339=C1~657=40~340=G~170=0~26=30~339=C2~";
    // 32 is the length up to and including "26=30~" (7 + 7 + 6 + 6 + 6), so the C2 behind the end
    // marker is left for the caller. Tag 657 in the middle does not end the item.
    EXPECT_EQ(item.QelDecode(text), 32);
    EXPECT_EQ(item.CommName, "C1");
    EXPECT_EQ(item.CommGroupId, "G");
    EXPECT_FALSE(item.PassThru);
    // Text that runs out without a 26 is accepted as well.
    ASSERT_GT(item.QelDecode("170=1~"), 0);
    EXPECT_TRUE(item.PassThru);
}

TEST(CommMaintRqstMsg, AlwaysSendsBothMasks)
{
    CCommMaintRqstMsg m;
    m.Action = 'A';
    m.CommName = "C1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "-ALLCOMMS-");
    EXPECT_EQ(Body(frame), "3=-ALLCOMMS-~690=1~12=1~146=A~339=C1~296=1~302=3~");

    m.FieldMask = 0;
    // Masks are written as signed numbers, so all 32 bits set goes out as -1. A mask of 0 is sent
    // too and not left out.
    m.FlagsMask = 0xFFFFFFFFu;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_NE(Body(frame).find("296=0~302=-1~"), std::string::npos);

    CCommMaintRqstMsg copy(m);
    // The copy starts with masks 0 and 0xFFFFFFFF, so this shows that Clear restores the sending
    // defaults 1 and 3 and does not zero them.
    copy.Clear();
    EXPECT_EQ(copy.FieldMask, 1u);
    EXPECT_EQ(copy.FlagsMask, 3u);
    EXPECT_TRUE(copy.CommName.IsEmpty());
}

TEST(CommMaintMsgs, ReadWhatAReceivedFrameCarries)
{
    // Only the masks a frame carries are set.
    auto none = Receive<CCommMaintRqstMsg>(Frame(MsgTypes::CommMaintRqstMsg, "146=C~170=0~"));
    ASSERT_TRUE(none);
    // A request built for sending starts at 1 and 3. Keeping those here would make a missing mask
    // look like one the sender chose.
    EXPECT_EQ(none->FieldMask, 0u);
    EXPECT_EQ(none->FlagsMask, 0u);
    EXPECT_TRUE(none->PassThru); // present is true here, unlike in a CCommItem

    auto one = Receive<CCommMaintRqstMsg>(Frame(MsgTypes::CommMaintRqstMsg, "302=4294967295~"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->FieldMask, 0u);
    EXPECT_EQ(one->FlagsMask, 0xFFFFFFFFu);

    auto reply = Receive<CCommMaintRplyMsg>(
        Frame(MsgTypes::CommMaintRplyMsg, "243=1~146=D~339=C1~170=0~299=6~94=Schedule deleted~"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, 1);
    EXPECT_EQ(reply->Action, 'D');
    EXPECT_TRUE(reply->PassThru);
    EXPECT_EQ(reply->Flags, 6);
    EXPECT_EQ(reply->Text, "Schedule deleted");

    CCommListRqstMsg rqst;
    rqst.Station = "ST1";
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    // The object "ST1-S" comes from Station; the test never sets it.
    EXPECT_EQ(Body(frame), "3=ST1-S~690=1~12=1~34=ST1~"); // never compressed, no compression fields
}
