// The reset of the quote servers' busiest messages (a level 1 quote, a
// Quote2Msg, a book update), which the dispatcher runs on one message frame
// after frame: whatever a frame or a handler left in any member, Clear gives
// the members of a new message and keeps the strings' buffers.
#include "QuoteFieldMembers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using qel::test::FirstDifference;
using qel::test::Members;

// A value of the member's type: strings empty, short, the one non-empty
// default ("US") or longer than the short-string buffer.
template <class T> void Scribble(T& v, std::mt19937& random)
{
    if constexpr (std::is_same_v<T, CStringA>) {
        static const char* const texts[] = {"", "US", "N", "093105", "a text longer than the short string buffer"};
        v = texts[random() % 5];
    } else if constexpr (std::is_floating_point_v<T>) {
        v = static_cast<T>(static_cast<int>(random() % 200001) - 100000) / 100;
    } else {
        v = static_cast<T>(random());
    }
}

template <class Tuple> std::vector<std::size_t> Capacities(const Tuple& members)
{
    std::vector<std::size_t> capacities;
    std::apply(
        [&](const auto&... m) {
            (
                [&](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, CStringA>)
                        capacities.push_back(v.Std().capacity());
                }(m),
                ...);
        },
        members);
    return capacities;
}

template <class Msg, class Fields> void ExpectClearedAsNew()
{
    std::mt19937 random(185);
    Msg msg;
    Msg fresh;
    auto& cleared = static_cast<Fields&>(msg);
    auto& untouched = static_cast<Fields&>(fresh);
    for (int round = 0; round < 300; ++round) {
        // Some rounds leave members as they are, so a member that is already
        // at its default is reset too.
        std::apply([&](auto&... m) { ((random() % 4 != 0 ? Scribble(m, random) : void()), ...); }, Members(cleared));
        for (BYTE& b : cleared.Bitmap)
            b = static_cast<BYTE>(random());
        const std::vector<std::size_t> before = Capacities(Members(cleared));

        msg.Clear();
        const int member = FirstDifference(Members(cleared), Members(untouched));
        ASSERT_EQ(member, -1) << "member " << member << " in round " << round;
        EXPECT_EQ(std::memcmp(cleared.Bitmap, untouched.Bitmap, sizeof cleared.Bitmap), 0);
        EXPECT_EQ(Capacities(Members(cleared)), before) << "the strings keep their buffers";
    }
}

TEST(QuoteMsgReset, ClearGivesTheMembersOfANewMessage)
{
    {
        SCOPED_TRACE("level 1 quote");
        ExpectClearedAsNew<CQuoteMsg, CQuoteMsgFields>();
    }
    {
        SCOPED_TRACE("Quote2Msg");
        ExpectClearedAsNew<CQuote2Msg, CQuote2MsgFields>();
    }
    {
        SCOPED_TRACE("book update");
        ExpectClearedAsNew<CBookUpdateMsg, CBookUpdateFields>();
    }
}

} // namespace
