// Short texts compared as overlapping words (and strings' short texts as one
// word, or against one string kept for many compares): every length up to
// past the word sizes, the same and one byte apart at each place.
#include "Platform/Core/ShortText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShortText, EqualOnlyWhenEveryByteIs)
{
    // Past the 32 and 64 bytes compared in line, to the library's compare.
    for (std::size_t n = 0; n <= 72; ++n) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i)
            a += static_cast<char>('A' + i % 26);
        // Bytes behind the length differ, and are not looked at.
        const std::string b = a + "x", c = a + "y";
        EXPECT_TRUE(qel::SameBytes(b.data(), c.data(), n)) << n;
        EXPECT_TRUE(qel::SameText(a, std::string(a))) << n;
        EXPECT_TRUE(qel::SameStringBytes(b, c, n)) << n;
        // Strings cut back to the text keep other bytes past its end, in
        // the inline buffer and in a heap one.
        std::string inlineCut = a + "0123456", heapCut = a + std::string(40, 'z');
        inlineCut.resize(n);
        heapCut.resize(n);
        EXPECT_TRUE(qel::SameString(a, inlineCut)) << n;
        EXPECT_TRUE(qel::SameString(heapCut, inlineCut)) << n;
        EXPECT_FALSE(qel::SameString(a, b)) << n;
        // One string kept for many compares, the bytes past its text and
        // past the other's not looked at either way round.
        const qel::SameStringAs likeHeapCut(heapCut), likeInlineCut(inlineCut), likeA(a);
        EXPECT_TRUE(likeHeapCut(inlineCut)) << n;
        EXPECT_TRUE(likeInlineCut(heapCut)) << n;
        EXPECT_TRUE(likeA(a)) << n;
        EXPECT_FALSE(likeA(b)) << n;
        EXPECT_FALSE(qel::SameStringAs(b)(a)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::string d = a;
            d[at] = '\x80';
            EXPECT_FALSE(qel::SameBytes(a.data(), d.data(), n)) << n << " at " << at;
            EXPECT_FALSE(qel::SameText(a, d)) << n << " at " << at;
            EXPECT_FALSE(qel::SameStringBytes(b, d, n)) << n << " at " << at;
            EXPECT_FALSE(qel::SameString(heapCut, d)) << n << " at " << at;
            EXPECT_FALSE(likeHeapCut(d)) << n << " at " << at;
            EXPECT_FALSE(qel::SameStringAs(d)(inlineCut)) << n << " at " << at;
        }
    }
    EXPECT_FALSE(qel::SameText("IBM", "IBMX"));
    EXPECT_FALSE(qel::SameText("", "A"));
}

TEST(ShortText, AStringsBufferHoldsTheWordReadFromIt)
{
    // The bound ShortText.h asserts while compiling where the compiler can.
    EXPECT_GE(std::string().capacity(), 15u);
    const std::string empty;
    const char* object = reinterpret_cast<const char*>(&empty);
    EXPECT_TRUE(empty.data() >= object && empty.data() + 8 <= object + sizeof empty)
        << "an empty string's word lies inside the string";
}

} // namespace
