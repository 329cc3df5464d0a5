// The members of the quote servers' busiest messages, for tests that compare
// two messages member by member: Members() ties every member but the bitmap
// (compared apart), and FirstDifference() names the first that differs.
#pragma once

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace qel::test {

// A member added to a struct stops the build here until the binding names it.
inline auto Members(CQuoteMsgFields& f)
{
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
           m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39,
           m40, m41, m42, m43, m44, m45, m46, m47, m48, m49] = f;
    (void)m49;
    return std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18,
                    m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35,
                    m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48);
}

inline auto Members(CQuote2MsgFields& f)
{
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
           m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32] = f;
    (void)m32;
    return std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18,
                    m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31);
}

inline auto Members(CBookUpdateFields& f)
{
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = f;
    (void)m13;
    return std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12);
}

// The index of the first member that differs, -1 when none does.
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

} // namespace qel::test
