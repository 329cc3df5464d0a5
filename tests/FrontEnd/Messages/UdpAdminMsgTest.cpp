/*
 * Checks that the admin message writes its command and its lists of addressees, and reads them
 * back equal.
 */
#include "FrontEnd/Messages/UdpAdminMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CUdpAdminMsg>("CUdpAdminMsg"));

} // namespace

TEST(UdpAdminMsg, CommandAndAddressees)
{
    ASSERT_TRUE(registered);
    CUdpAdminMsg empty;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    // The command is sent even when it is 0, while empty lists write nothing.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~22=0~");

    CUdpAdminMsg m;
    m.UdpAdminCmd = UdpAdminCmds::Shutdown;
    m.ProcessTypeList = {static_cast<ProcessTypes>(11), static_cast<ProcessTypes>(14)};
    m.PidList = {"QS1"};
    ASSERT_TRUE(m.QelEncode(frame));
    // A list has no count or brackets: its tag is repeated for each element, in list order.
    const std::string body = "22=2~15=11~15=14~13=QS1~";
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~" + body);

    auto back = Receive<CUdpAdminMsg>(TextFrame(MsgTypes::UdpAdminMsg, "12=1~" + body));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UdpAdminCmd, UdpAdminCmds::Shutdown);
    EXPECT_EQ(back->ProcessTypeList, m.ProcessTypeList);
    EXPECT_EQ(back->PidList, m.PidList);
}
