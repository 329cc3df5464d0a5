/*
 * Checks both directions of the text form of COrderFix, a run of tag=value fields that each end in
 * '|'. Encoding leaves out fields still at their reset value but closes with the same five flags
 * each time; decoding changes the fields that occur and leaves the others alone. Encoded text
 * comes back in two parts, so a test either goes through a helper that expects the second to be
 * empty or joins both before decoding. Because decoding keeps old values, each case starts from a
 * new object.
 */
#include "FrontEnd/Manager/core/cache/OrderFix.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// For texts that fit in the first part. The check is an EXPECT because gtest's ASSERT macros can't
// be used in a function that returns a value.
CStringA Encoded(const COrderFix& fix)
{
    CStringA first;
    CStringA second;
    fix.Encode(first, second);
    EXPECT_TRUE(second.IsEmpty());
    return first;
}

} // namespace

TEST(OrderFix, EncodesTheFieldsInTheirOrderAndForms)
{
    const std::string flags = "9032=0|9255=0|9192=N|9193=N|9151=N|";
    struct Case {
        const char* what;
        std::function<void(COrderFix&)> fill;
        std::string want;
    };
    // The order of the output belongs to Encode, not to the assignments: the second row sets
    // ReferencePrice first, yet OpenQty is written ahead of it.
    const Case cases[] = {
        {"a reset record writes only the flags", [](COrderFix&) {}, flags},
        {"integers then four-decimal prices",
         [](COrderFix& f) {
             f.ReferencePrice = 20.125;
             f.OpenQty = 500;
         },
         "9310=500|9146=20.1250|" + flags},
        {"a negative integer", [](COrderFix& f) { f.MinQtyFirst = -3; }, "6019=-3|" + flags},
        {"would percentages: no decimals unless the value needs them",
         [](COrderFix& f) {
             f.CantorWouldPct = 7;
             f.ItgWouldPct = 12.5;
         },
         "6035=12.5|11003=7|" + flags},
        {"imbalance percentages: two decimals, more when needed",
         [](COrderFix& f) {
             f.MaxSellImbPct = 1.005;
             f.MaxBuyImbPct = 0.05;
         },
         "6040=0.05|6039=1.005|" + flags},
        {"the IAL offset is written when flagged, also at 0",
         [](COrderFix& f) { f.HasIalOffset = true; }, "6028=0.00|" + flags},
        {"the IAL offset is not written unless flagged", [](COrderFix& f) { f.IalOffset = 3; }, flags},
        {"the IAL offset comes after the other decimals",
         [](COrderFix& f) {
             f.HasIalOffset = true;
             f.IalOffset = 1.5;
             f.SlowPct = 2;
         },
         "9027=2.0000|6028=1.50|" + flags},
        {"texts as they are, after the numbers",
         [](COrderFix& f) {
             f.PostingExch = "ARCA";
             f.WouldValueUnit = "1";
             f.BlockLimit = 9;
         },
         "9117=9|6033=1|9154=ARCA|" + flags},
        {"flags: numbers as 0/1, the others as Y/N",
         [](COrderFix& f) {
             f.Rule10b18 = 1;
             f.IncludeAllVol = 1;
             f.AlphaSeek = 1;
         },
         "9032=1|9255=1|9192=N|9193=Y|9151=N|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderFix fix;
        c.fill(fix);
        EXPECT_EQ(std::string(Encoded(fix).GetString()), c.want);
    }
}

TEST(OrderFix, SplitsALongTextAfter250CharactersAndReadsItBackJoined)
{
    COrderFix fix;
    fix.ExtOrderType = CStringA('y', 60);
    fix.PostingExch = CStringA('x', 200);
    fix.OpenQty = 500;
    CStringA first;
    // Starts non-empty to show that a long text replaces the old content; the exact length sum
    // below would not hold if it were kept.
    CStringA second = "left from before";
    fix.Encode(first, second);
    EXPECT_EQ(first.GetLength(), COrderFix::FirstPartLength);
    // The lengths of the quantity, the two texts and the flags add up to 316. The first part takes
    // 250 and the second 66. The cut falls inside the run of x, which starts after 75 characters,
    // so the second part can't be read without the first.
    EXPECT_EQ(first.GetLength() + second.GetLength(), 9 + 66 + 206 + 35);
    EXPECT_EQ(std::string((first + second).GetString()),
              "9310=500|9152=" + std::string(60, 'y') + "|9154=" + std::string(200, 'x') +
                  "|9032=0|9255=0|9192=N|9193=N|9151=N|");

    COrderFix back;
    EXPECT_TRUE(back.Decode((first + second).GetString()));
    EXPECT_EQ(back.OpenQty, 500);
    EXPECT_EQ(back.ExtOrderType, fix.ExtOrderType);
    EXPECT_EQ(back.PostingExch, fix.PostingExch);

    // A text that fits leaves the second part as the caller passed it.
    CStringA shortFirst;
    CStringA untouched = "kept";
    COrderFix().Encode(shortFirst, untouched);
    EXPECT_EQ(untouched, "kept");
}

TEST(OrderFix, DecodesEachFieldByItsKind)
{
    COrderFix fix;
    fix.CloseQty = 200;
    fix.HasIalOffset = false;
    // The unknown tag 9999 is passed over without making the result false, and the fields behind
    // it are still read. For 9032 a 5 is stored as 1.
    EXPECT_TRUE(fix.Decode("9310=100|9032=5|9255=0|9192=Y|9193=y|9151=YES|6028=3.25|6040=0.05|11003=7|"
                           "9999=unknown|9312=2|9145=24|"));
    EXPECT_EQ(fix.OpenQty, 100);
    EXPECT_EQ(fix.CloseQty, 200) << "a field that does not occur keeps its value";
    EXPECT_EQ(fix.Rule10b18, 1);
    EXPECT_EQ(fix.IncludeAllVol, 0);
    EXPECT_EQ(fix.BlockReact, 1);
    EXPECT_EQ(fix.AlphaSeek, 0) << "only an exact Y is set";
    EXPECT_EQ(fix.HiddenFlag, 0);
    EXPECT_DOUBLE_EQ(fix.IalOffset, 3.25);
    EXPECT_FALSE(fix.HasIalOffset) << "reading the offset does not flag it";
    EXPECT_DOUBLE_EQ(fix.MaxBuyImbPct, 0.05);
    EXPECT_DOUBLE_EQ(fix.CantorWouldPct, 7);
    EXPECT_EQ(fix.CleanupType, "2");
    EXPECT_EQ(fix.Tracking, "24");
}

TEST(OrderFix, KeepsTheFieldsBeforeAMalformedOne)
{
    struct Case {
        const char* what;
        const char* text;
    };
    // Decoding stops at the bad field: what came before it is stored, and 9144 is not. In the last
    // row 9144 is itself the bad field, as its closing '|' is missing.
    const Case cases[] = {
        {"no equals sign", "9310=100|9311|9144=5|"},
        {"an empty value", "9310=100|9311=|9144=5|"},
        {"a tag of seven digits", "9310=100|1234567=1|9144=5|"},
        {"a last field not closed", "9310=100|9144=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderFix fix;
        EXPECT_FALSE(fix.Decode(c.text));
        EXPECT_EQ(fix.OpenQty, 100);
        EXPECT_EQ(fix.PostQty, 0);
    }
    COrderFix none;
    // Having nothing to read is no error, for a null pointer as for an empty text.
    EXPECT_TRUE(none.Decode(nullptr));
    EXPECT_TRUE(none.Decode(""));
}

TEST(OrderFix, WritesAndReadsDecimalsWithAPointInADecimalCommaLocale)
{
    // The C runtime's number functions follow the locale. With a decimal comma they would write
    // 12,5000 and stop reading "12.5" after the 12, so both directions are tried under it.
    cachetest::CommaLocaleScope comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale on this system";
    COrderFix fix;
    fix.ReferencePrice = 12.5;
    EXPECT_EQ(std::string(Encoded(fix).GetString()), "9146=12.5000|9032=0|9255=0|9192=N|9193=N|9151=N|");
    COrderFix back;
    back.Decode("9146=12.5|");
    EXPECT_DOUBLE_EQ(back.ReferencePrice, 12.5);
}
