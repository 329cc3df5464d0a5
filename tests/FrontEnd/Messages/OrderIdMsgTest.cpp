/*
 * Checks the complete text of an order id frame, header included, and then what a received frame
 * with odd values decodes to.
 */
#include "FrontEnd/Messages/OrderIdMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<COrderIdMsg>("COrderIdMsg"));

} // namespace

TEST(OrderIdMsg, FrameAndFields)
{
    ASSERT_TRUE(registered);
    COrderIdMsg m;
    m.Acct = "ACC1";
    m.ClOrdId = "C1";
    m.ExchOrderId = "X9";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // RecordId 0 and no MsgConfirm write nothing.
    EXPECT_EQ(frame, "1=000039~2=0063~3=ACC1~690=1~12=1~54=ACC1~56=C1~172=X9~");

    auto back = Receive<COrderIdMsg>(TextFrame(MsgTypes::OrderIdMsg, "239=4~12=1~230=YES~70=-12~573=E2~562=P~"));
    ASSERT_TRUE(back);
    // Only the first character of YES is kept.
    EXPECT_EQ(back->MsgConfirm, 'Y');
    EXPECT_EQ(back->RecordId, -12);
    EXPECT_EQ(back->ExchOrderId2, "E2");
    EXPECT_EQ(back->SenderPid, "P");
    EXPECT_EQ(back->DbsNo, 4); // not a field of this class: the base keeps it
    COrderIdMsg copy(*back);
    EXPECT_EQ(copy.MsgConfirm, 'Y');
}
