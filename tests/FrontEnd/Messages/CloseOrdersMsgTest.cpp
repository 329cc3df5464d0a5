#include "FrontEnd/Messages/CloseOrdersMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CCloseOrdersMsg>("CCloseOrdersMsg"));

} // namespace

TEST(CloseOrdersMsg, GiveupsAndGtcFollowTheDestination)
{
    ASSERT_TRUE(registered);
    CCloseOrdersMsg m;
    m.Dest = "NYSE";
    m.AddGiveup("G1");
    m.AddGiveup("G2");
    m.Gtc = true;
    m.OriginPid = "P1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_TRUE(m.Object.IsEmpty());
    EXPECT_EQ(frame.Mid(16).Std(), "690=1~12=1~68=NYSE~69=G1~69=G2~581=1~85=P1~");

    auto back = Receive<CCloseOrdersMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetGiveupCount(), 2);
    EXPECT_EQ(back->GetFirstGiveup(), "G1");
    EXPECT_EQ(back->GetNextGiveup(), "G2");
    EXPECT_EQ(back->GetNextGiveup(), "");
    EXPECT_TRUE(back->Gtc);
}

TEST(CloseOrdersMsg, EdgesOfTheGiveupList)
{
    CCloseOrdersMsg m;
    EXPECT_EQ(m.GetGiveupCount(), 0);
    EXPECT_EQ(m.GetFirstGiveup(), "");
    EXPECT_EQ(m.GetNextGiveup(), "");

    // An empty giveup cannot travel ("69=~" is not a field a receiver reads):
    // it is left out, and the frame stays readable.
    m.AddGiveup("");
    m.AddGiveup("G3");
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16).Std(), "690=1~12=1~69=G3~");
    auto back = Receive<CCloseOrdersMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetGiveupCount(), 1);

    // Any Gtc value means set.
    auto gtc = Receive<CCloseOrdersMsg>(TextFrame(MsgTypes::CloseOrdersMsg, "690=1~12=1~581=0~"));
    ASSERT_TRUE(gtc);
    EXPECT_TRUE(gtc->Gtc);

    // A hostile count of giveups is refused.
    std::string many = "690=1~12=1~";
    for (int i = 0; i <= CCloseOrdersMsg::MaxGiveups; ++i)
        many += "69=G~";
    EXPECT_FALSE(Receive<CCloseOrdersMsg>(TextFrame(MsgTypes::CloseOrdersMsg, many)));
}
