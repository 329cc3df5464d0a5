/*
 * Checks that a feed number picks one bit out of 32-bit words, with feed / 32 as the word and feed
 * % 32 as the bit, while 127 passes without a bit and -1 and 128 fail.
 */
#include "FrontEnd/Manager/core/QuoteEntitlements.h"

#include <gtest/gtest.h>

TEST(QuoteEntitlements, BitOfTheFeedNumberOrTheOpenFeed)
{
    CQuoteEntitlements set;
    set.Words[0] = 0x200;      // feed 9
    set.Words[1] = 0x1;        // feed 32
    // 126 = 3 * 32 + 30, and bit 30 is 0x40000000.
    set.Words[3] = 0x40000000; // feed 126
    struct Case { const char* what; int feed; bool want; };
    const Case cases[] = {
        {"bit set in word 0", 9, true},
        {"bit clear in word 0", 8, false},
        {"first bit of word 1", 32, true},
        {"bit 30 of word 3", 126, true},
        {"127 is open to all", 127, true},
        {"below the set", -1, false},
        {"above the set", 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(set.IsEntitled(c.feed), c.want);
    }
}
