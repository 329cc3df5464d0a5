/*
 * Checks how CGlobal::FillAlgoOrderParams turns the saved parameters of a destination and strategy
 * into order fields and FIX text. Each test gets its parameters from Strat, which also names the
 * destination and strategy on the order, changes them, calls the fill and reads the order. A table
 * covers the rules that differ by broker. The remaining tests cover FIX text too long for one
 * field, repeated calls on the same order and leftovers from an earlier fill.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class AlgoOrderFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // A fixed clock keeps the results independent of the day the test runs.
        global.NowFn = [] { return __time64_t{1797638400}; }; // 2026-12-19 00:00 UTC
    }
    // The saved parameters of (dest, strategy), reset.
    CAlgoStrat& Strat(const char* dest, const char* strategy)
    {
        // This refers to the cache's own object, so what a test changes through it is what the
        // next fill reads. Reset is needed because several cases share a pair such as LIME and
        // VWAP and would otherwise inherit each other's values.
        CAlgoStrat& s = *global.Cache.GetAlgoStrategy(CString(dest), CString(strategy));
        s.Reset();
        order.Dest = dest;
        order.Strategy = strategy;
        return s;
    }
    CGlobal global;
    COrderMsg order;
};

TEST_F(AlgoOrderFields, BrokerRules)
{
    struct Case {
        const char* what;
        const char* dest;
        const char* strategy;
        // Plain function pointers: the lambdas in the table can capture nothing and work only on
        // what they are passed.
        void (*set)(CAlgoStrat&);
        void (*check)(const COrderMsg&);
    };
    // Percentages lose their fraction (12.9 gives 12), and "Optimal" as the closing part gives -1.
    // For CITADEL the spaces go before the cut: " trader01x " becomes nine characters and then
    // "trader01"; cut first, the leading space would use up one of the eight. SMART keeps all
    // nine.
    const Case cases[] = {
        {"ITG pegs mid as M", "ITG", "VWAP", [](CAlgoStrat& s) { s.PegTo = L"Peg Mid"; },
         [](const COrderMsg& o) { EXPECT_EQ(o.CrossLmtPrice, 'M'); }},
        {"ITG leaves an unknown peg", "ITG", "VWAP", [](CAlgoStrat& s) { s.PegTo = L"Other"; },
         [](const COrderMsg& o) { EXPECT_EQ(o.CrossLmtPrice, 0); }},
        {"LIME takes the first letter", "LIME", "VWAP", [](CAlgoStrat& s) { s.PegTo = L"Peg Mid"; },
         [](const COrderMsg& o) { EXPECT_EQ(o.CrossLmtPrice, 'P'); }},
        {"ITG VOL PARTICIPATION keeps SizeLow", "ITG", "VOL PARTICIPATION",
         [](CAlgoStrat& s) { s.LowerPctVol = 12.9; s.OpenPart = L"25"; },
         [](const COrderMsg& o) { EXPECT_EQ(o.SizeLow, 12); }},
        {"ITG other strategies take the open part", "ITG", "VWAP",
         [](CAlgoStrat& s) { s.LowerPctVol = 12.9; s.OpenPart = L"25"; s.ClosePart = L"Optimal"; },
         [](const COrderMsg& o) { EXPECT_EQ(o.SizeLow, 25); EXPECT_EQ(o.SizeMax, -1); }},
        {"CLEARPOOL Optimal open sets 0x4000 and leaves Moo", "CLEARPOOL", "VWAP",
         [](CAlgoStrat& s) { s.OpenPart = L"Optimal"; s.ClosePart = L"Y"; },
         [](const COrderMsg& o) {
             // The mask takes in two bits, so this also demands that 0x8000 is clear.
             EXPECT_EQ(o.OrderFlags2 & 0xC000, 0x4000);
             EXPECT_FALSE(o.Moo);
             EXPECT_TRUE(o.Moc);
         }},
        {"DASH reads only Y", "DASH", "VWAP", [](CAlgoStrat& s) { s.OpenPart = L"y"; s.ClosePart = L"Y"; },
         [](const COrderMsg& o) { EXPECT_FALSE(o.Moo); EXPECT_TRUE(o.Moc); }},
        {"others read the auction part", "OTHER", "VWAP", [](CAlgoStrat& s) { s.AuctionPart = L"MOC Only"; },
         [](const COrderMsg& o) { EXPECT_EQ(o.OrderFlags2 & 0x400, 0x400); EXPECT_FALSE(o.Moc); }},
        {"CITADEL trims and cuts to 8", "CITADEL", "VWAP", [](CAlgoStrat& s) { s.CustomText = L" trader01x "; },
         [](const COrderMsg& o) { EXPECT_EQ(o.User, "trader01"); }},
        {"CITADEL SMART upper-cases", "CITADEL", "SMART", [](CAlgoStrat& s) { s.CustomText = L" trader01x "; },
         [](const COrderMsg& o) { EXPECT_EQ(o.User, "TRADER01X"); }},
        {"midnight end stays empty", "LIME", "VWAP", [](CAlgoStrat& s) { s.StartTime = 93000; s.EndTime = 0; },
         [](const COrderMsg& o) {
             // 93000 is padded to six digits, with eight more in front of it. An end time of 0
             // counts as not set, so midnight cannot be given as an end.
             EXPECT_EQ(o.StartTime.Right(6), "093000");
             EXPECT_EQ(o.StartTime.GetLength(), 14);
             EXPECT_TRUE(o.EndTime.IsEmpty());
         }},
        {"P8 -1 copies the quantity", "LIME", "VWAP", [](CAlgoStrat& s) { s.DisplayQty = -1; },
         [](const COrderMsg& o) { EXPECT_EQ(o.Display, 500); }},
        {"ACTIVE takes the duration", "LIME", "ACTIVE", [](CAlgoStrat& s) { s.MustFinish = 1; },
         [](const COrderMsg& o) { EXPECT_EQ(o.Duration, 1); }},
        {"settlement and style codes", "LIME", "VWAP",
         [](CAlgoStrat& s) { s.SettlementType = L"T+5"; s.Mode = L"Targeted"; s.Scaling = L"Linear"; },
         [](const COrderMsg& o) {
             EXPECT_EQ(o.SettlementDate, "9");
             EXPECT_EQ(o.Mode, 'T');
             EXPECT_EQ(o.Scaling, 'L');
         }},
        {"FIX codes", "LIME", "VWAP",
         [](CAlgoStrat& s) {
             s.Tracking = L"S&P-Revert-Low";
             s.MustFinishBy = L"T + 10";
             s.CleanupType = L"other";
             s.Aggression = L"Mid";
             s.WouldValueUnit = L"x";
         },
         [](const COrderMsg& o) {
             // The closing bar is part of the search, so a longer value that merely starts with 7
             // does not match.
             EXPECT_NE(o.Fix1.Find("9145=7|"), -1) << o.Fix1.GetString();
             EXPECT_NE(o.Fix1.Find("6021=11|"), -1);
             EXPECT_NE(o.Fix1.Find("9150=2|"), -1);
             EXPECT_NE(o.Fix1.Find("6033=4|"), -1);
             EXPECT_EQ(o.Fix1.Find("9312="), -1) << "an unknown cleanup type is not set";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All the cases share one order, so what the fill only sets and may leave alone is cleared
        // first. Without this the Moc of one case would still be there in the next, and an unknown
        // peg could not be told from an old one.
        order.OrderFlags2 = 0;
        order.Moo = order.Moc = false;
        order.CrossLmtPrice = 0;
        // The case with a display quantity of -1 expects this number back.
        order.Qty = 500;
        c.set(Strat(c.dest, c.strategy));
        ASSERT_TRUE(global.FillAlgoOrderParams(&order));
        c.check(order);
    }
}

TEST_F(AlgoOrderFields, LongFixTextsSplitAndASecondCallChangesNothing)
{
    CAlgoStrat& s = Strat("CLEARPOOL", "VWAP");
    // Two hundred and one hundred characters together exceed the 250 that Fix1 takes, so the rest
    // must go on in Fix2.
    s.FeeSensitivity = CString(L'F', 200);
    s.MustComplete = CString(L'M', 100);
    s.Tracking = L"RefPx-Trend-High";
    s.PreOpenIncluded = 1;
    s.OpenPart = L"Optimal";
    order.Qty = 100;
    ASSERT_TRUE(global.FillAlgoOrderParams(&order));
    EXPECT_EQ(order.Fix1.GetLength(), 250);
    EXPECT_FALSE(order.Fix2.IsEmpty());
    // The cut goes by length and may fall inside an entry, so the two parts are joined before
    // searching.
    EXPECT_NE((order.Fix1 + order.Fix2).Find("9145=24|"), -1);

    // Taken before the second call, which must rebuild the texts and not append to them.
    const CStringA fix1 = order.Fix1, fix2 = order.Fix2;
    const int flags = order.OrderFlags2;
    EXPECT_EQ(flags, 0x80 | 0x4000 | 0x8000);
    ASSERT_TRUE(global.FillAlgoOrderParams(&order));
    EXPECT_EQ(order.Fix1, fix1);
    EXPECT_EQ(order.Fix2, fix2);
    EXPECT_EQ(order.OrderFlags2, flags);
}

TEST_F(AlgoOrderFields, TheSavedOffsetGoesOutWithTheOtherNumbers)
{
    CAlgoStrat& s = Strat("LIME", "VWAP");
    s.Tracking = L"AP-Revert-Low";
    s.IalOffset = 0.25;
    ASSERT_TRUE(global.FillAlgoOrderParams(&order));
    EXPECT_NE((order.Fix1 + order.Fix2).Find("6028=0.25"), -1) << (order.Fix1 + order.Fix2).GetString();
    // The same order is filled again, so the entry sent a moment ago has to disappear from it.
    s.IalOffset = 0;
    ASSERT_TRUE(global.FillAlgoOrderParams(&order));
    EXPECT_EQ((order.Fix1 + order.Fix2).Find("6028="), -1) << "none saved: none sent";
}

TEST_F(AlgoOrderFields, AShortTextLeavesNoStaleSecondPart)
{
    Strat("LIME", "VWAP").Tracking = L"AP-Revert-Low";
    // Text left from an earlier fill. The new text has 42 characters and fits in Fix1, so nothing
    // would overwrite this unless the fill empties it.
    order.Fix2 = "9999=old|";
    ASSERT_TRUE(global.FillAlgoOrderParams(&order));
    // Only the tracking is saved, yet five more entries go out with 0 or N. The whole text is
    // compared, so a change in the order of the entries fails here too.
    EXPECT_EQ(order.Fix1, "9145=1|9032=0|9255=0|9192=N|9193=N|9151=N|");
    EXPECT_TRUE(order.Fix2.IsEmpty());
}

} // namespace
