#include "FrontEnd/Manager/core/base/QuoteEntitlements.h"

#include <gtest/gtest.h>

TEST(QuoteEntitlements, BitOfTheFeedNumberOrTheOpenFeed)
{
    CQuoteEntitlements set;
    set.Words[0] = 0x200;      // feed 9
    set.Words[1] = 0x1;        // feed 32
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

// Each feed alone in the set: its own bit entitles it, and the same bit of
// the other three words names another feed, which stays closed.
TEST(QuoteEntitlements, EachFeedIsItsOwnBitOfItsOwnWord)
{
    for (int feed = 0; feed < CQuoteEntitlements::OpenFeed; ++feed) {
        SCOPED_TRACE(feed);
        CQuoteEntitlements set;
        set.Words[feed / 32] = 1u << (feed % 32);
        EXPECT_TRUE(set.IsEntitled(feed));
        for (int word = 0; word < 4; ++word) {
            const int other = word * 32 + feed % 32;
            if (other != feed && other != CQuoteEntitlements::OpenFeed) {
                EXPECT_FALSE(set.IsEntitled(other)) << "feed " << other;
            }
        }
    }
}
