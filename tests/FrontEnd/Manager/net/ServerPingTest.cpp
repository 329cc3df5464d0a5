#include "FrontEnd/Manager/net/ServerPing.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerPing, AnswersOneTimePerAddressAndSaysWhyWhenNothingCanBePinged)
{
    CIcmpServerPing ping;
    CStringA error;
    const std::vector<int> times = ping.Ping({"127.0.0.1", "not an address", "300.1.2.3"}, 1000, error);
    ASSERT_EQ(times.size(), 3u);
    // What does not parse is never pinged.
    EXPECT_EQ(times[1], -1);
    EXPECT_EQ(times[2], -1);
    if (error.IsEmpty()) {
        EXPECT_GE(times[0], 0) << "the loopback answers where the system allows the sockets";
    } else {
        // The system forbids unprivileged ICMP sockets (ping_group_range).
        EXPECT_EQ(times[0], -1);
    }
    EXPECT_TRUE(ping.Ping({}, 1000, error).empty());
}

} // namespace
