// The reset of the quote servers' busiest messages (a level 1 quote, a
// Quote2Msg, a book update), which the dispatcher runs on one message frame
// after frame: whatever a frame or a handler left in any member, Clear gives
// the members of a new message and keeps the strings' buffers.
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Every member but the last, the bitmap: a member added to a struct stops the
// build here until the binding names it.
auto Members(CQuoteMsgFields& f)
{
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
           m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39,
           m40, m41, m42, m43, m44, m45, m46, m47, m48, m49] = f;
    (void)m49;
    return std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18,
                    m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35,
                    m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48);
}

auto Members(CQuote2MsgFields& f)
{
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
           m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32] = f;
    (void)m32;
    return std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18,
                    m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31);
}

auto Members(CBookUpdateFields& f)
{
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = f;
    (void)m13;
    return std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12);
}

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

template <class Tuple, std::size_t... I>
int FirstDifference(const Tuple& a, const Tuple& b, std::index_sequence<I...>)
{
    int first = -1;
    ((first < 0 && !(std::get<I>(a) == std::get<I>(b)) ? first = static_cast<int>(I) : 0), ...);
    return first;
}

template <class Tuple> int FirstDifference(const Tuple& a, const Tuple& b)
{
    return FirstDifference(a, b, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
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
