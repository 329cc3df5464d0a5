#include "FrontEnd/Manager/net/ServerPing.h"

#include "FrontEnd/Manager/net/IcmpSocket.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <map>
#include <string>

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

// The program's tick count, moved by the echo socket below only.
DWORD g_ticks = 0;
DWORD Ticks()
{
    return g_ticks;
}

// An echo socket whose servers answer after the delays a test gives (in
// milliseconds of the tick count); a server without a delay never answers.
// Waiting moves the tick count to the next answer, or by the whole wait.
class TimedEchoes : public CIcmpSocket {
public:
    explicit TimedEchoes(std::map<std::string, DWORD> delays) : m_delays(std::move(delays)) {}
    bool Open(CStringA&) override { return true; }
    bool SendEcho(const char* address, std::uint16_t sequence) override
    {
        const auto delay = m_delays.find(address);
        if (delay != m_delays.end())
            m_answers.emplace(g_ticks + delay->second, Answer{sequence, ::inet_addr(address)});
        return true;
    }
    bool WaitReadable(int timeoutMs) override
    {
        ++Waits;
        if (!m_answers.empty() && m_answers.begin()->first <= g_ticks + static_cast<DWORD>(timeoutMs)) {
            g_ticks = std::max(g_ticks, m_answers.begin()->first);
            return true;
        }
        g_ticks += static_cast<DWORD>(timeoutMs);
        return false;
    }
    bool ReceiveReply(std::uint16_t& sequence, std::uint32_t& from) override
    {
        if (m_answers.empty() || m_answers.begin()->first > g_ticks)
            return false;
        sequence = m_answers.begin()->second.sequence;
        from = m_answers.begin()->second.from;
        m_answers.erase(m_answers.begin());
        return true;
    }
    int Waits = 0;

private:
    struct Answer {
        std::uint16_t sequence;
        std::uint32_t from;
    };
    std::map<std::string, DWORD> m_delays;
    std::multimap<DWORD, Answer> m_answers;
};

TEST(ServerPing, EachRequestTimesOutAfterTwoSecondsWithinTheWholeDeadline)
{
    struct Case {
        const char* what;
        int deadlineMs;
        std::map<std::string, DWORD> delays;
        std::vector<int> times; // for 10.0.0.1 to 10.0.0.4
        DWORD lasted;           // on the tick count
    };
    const Case cases[] = {
        {"an answer after its request timed out counts as none",
         3000,
         {{"10.0.0.1", 15}, {"10.0.0.2", 2500}, {"10.0.0.4", 2000}},
         {15, -1, -1, 2000},
         2000},
        {"every server answers: no wait beyond the last answer", 3000,
         {{"10.0.0.1", 5}, {"10.0.0.2", 40}, {"10.0.0.3", 7}, {"10.0.0.4", 1200}}, {5, 40, 7, 1200}, 1200},
        {"the whole deadline ends the wait first", 1000, {{"10.0.0.1", 900}, {"10.0.0.2", 1500}}, {900, -1, -1, -1},
         1000},
    };
    SetTickCountHook(&Ticks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_ticks = 0xFFFFF000u; // the tick count wraps during the ping
        const DWORD start = g_ticks;
        auto socket = std::make_unique<TimedEchoes>(c.delays);
        CIcmpServerPing ping(std::move(socket));
        CStringA error;
        EXPECT_EQ(ping.Ping({"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"}, c.deadlineMs, error), c.times);
        EXPECT_TRUE(error.IsEmpty());
        EXPECT_EQ(static_cast<DWORD>(g_ticks - start), c.lasted);
    }
    SetTickCountHook(nullptr);
}

} // namespace
