// A strategy page's values into the broker algo order, per broker, without
// a window.
#include "FrontEnd/Manager/algo/orderwindow/AlgoParamTables.h"

#include "FrontEnd/Manager/core/cache/OrderFix.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>

namespace {

// A page whose listed controls are all enabled.
struct Page {
    // The broker tables see only these maps and the Enabled set, so a control a case never names
    // is neither enabled nor given a value.
    AlgoPageValues values;
    // Returns the page itself, so calls chain on a temporary; Case copies the result into its own
    // page before that temporary dies.
    Page& Text(int id, const wchar_t* text)
    {
        values.Texts[id] = text;
        values.Enabled.insert(id);
        return *this;
    }
    Page& Number(int id, double number)
    {
        values.Numbers[id] = number;
        values.Enabled.insert(id);
        return *this;
    }
    Page& Check(int id, int state)
    {
        values.Checks[id] = state;
        values.Enabled.insert(id);
        return *this;
    }
    // Drops only the enabled mark and leaves the value in its map. Call it after the setter for
    // the same id, because each setter enables the id again.
    Page& Disable(int id)
    {
        values.Enabled.erase(id);
        return *this;
    }
};

// The order must have its strategy and quantity before the tables run, since they reach
// ApplyAlgoParams only through it: the same text 1023 gives different results for VWAP and SMART,
// and CANTOR's "Order Qty" becomes the 500 set here. The default now of 0 suits cases that check
// no times.
void Apply(COrderMsg& order, const wchar_t* dest, const char* strategy, int qty, const Page& page,
           __time64_t now = 0)
{
    order.Dest = CStringA(dest);
    order.Strategy = strategy;
    order.Qty = qty;
    ApplyAlgoParams(AlgoBrokerOf(dest), page.values, order, now);
}

// Joins both halves before decoding, because the split between Fix1 and Fix2 goes by length and
// can cut a tag in two.
COrderFix FixOf(const COrderMsg& order)
{
    COrderFix fix;
    fix.Decode(order.Fix1 + order.Fix2);
    return fix;
}

std::string S(const CStringA& text) { return text.GetString(); }

struct Case {
    const char* name;
    // Matched with its case: L"BAML" finds a table, L"baml" finds none.
    const wchar_t* dest;
    const char* strategy;
    int qty;
    Page page;
    // Holds the case's own assertions, run on the order after the tables have filled it.
    std::function<void(const COrderMsg&)> expect;
};

TEST(AlgoParamTables, EachBrokersRulesAsTheBrokerExpects)
{
    const Case cases[] = {
        {"CITADEL keeps eight characters of the trimmed custom text", L"CITADEL", "VWAP", 100,
         Page().Text(1023, L"  abcdefghijk  "), [](const COrderMsg& o) { EXPECT_EQ(S(o.User), "abcdefgh"); }},
        {"CITADEL SMART upper-cases the whole text", L"CITADEL", "SMART", 100, Page().Text(1023, L" nyse arca "),
         [](const COrderMsg& o) { EXPECT_EQ(S(o.User), "NYSE ARCA"); }},
        {"CITADEL knows no Close Included", L"CITADEL", "VWAP", 100, Page().Text(1460, L"Close Included"),
         [](const COrderMsg& o) { EXPECT_FALSE(o.Moc); }},
        {"CLEARPOOL Y sets Moo", L"CLEARPOOL", "POV", 100, Page().Text(1703, L"Y"),
         [](const COrderMsg& o) {
             // Y is carried by Moo alone; the flag word must stay untouched, unlike with the third
             // value in the next case.
             EXPECT_TRUE(o.Moo);
             EXPECT_EQ(o.OrderFlags2, 0);
         }},
        {"CLEARPOOL a third value sets 0x4000 and leaves Moo", L"CLEARPOOL", "POV", 100,
         Page().Text(1703, L"Optimal").Text(1245, L"N"),
         [](const COrderMsg& o) {
             EXPECT_FALSE(o.Moo);
             EXPECT_FALSE(o.Moc);
             EXPECT_EQ(o.OrderFlags2, 0x4000);
         }},
        {"CLEARPOOL lower and upper volume truncated", L"CLEARPOOL", "AP", 100,
         Page().Number(1183, 12.9).Number(1181, -3.7),
         [](const COrderMsg& o) {
             // The fraction is cut towards zero: 12.9 gives 12 and -3.7 gives -3, where rounding
             // would give 13 and -4.
             EXPECT_EQ(o.SizeLow, 12);
             EXPECT_EQ(o.SizeMax, -3);
         }},
        {"ITG 1729 after 1703", L"ITG", "OPEN", 100, Page().Text(1703, L"Optimal").Text(1729, L"25"),
         [](const COrderMsg& o) { EXPECT_EQ(o.SizeLow, 25); }},
        {"ITG T + 3 must finish by", L"ITG", "VWAP", 100, Page().Text(1169, L"T + 3"),
         [](const COrderMsg& o) { EXPECT_EQ(S(FixOf(o).MustFinishBy), "4"); }},
        {"ITG an IAL offset of 0 is still a tag", L"ITG", "ACTIVE", 100, Page().Number(1211, 0),
         [](const COrderMsg& o) { EXPECT_NE(S(o.Fix1).find("6028=0"), std::string::npos) << S(o.Fix1); }},
        {"ITG DYNAMIC IS sends residuals 0 without a control", L"ITG", "DYNAMIC IS", 100, Page(),
         [](const COrderMsg& o) { EXPECT_EQ(S(FixOf(o).ResidualsRisk), "0"); }},
        {"ITG posit and peg words", L"ITG", "POSIT MKTPLACE", 100,
         Page().Text(1462, L"All Residuals").Text(1459, L"Peg Mid").Check(1041, 1),
         [](const COrderMsg& o) {
             // Compares the whole word, 0x280000, so a stray extra bit fails as well as a missing
             // one.
             EXPECT_EQ(o.OrderFlags2, 0x80000 | 0x200000);
             EXPECT_EQ(o.CrossLmtPrice, 'M');
         }},
        {"LIME the last tracking text is 24", L"LIME", "VWAP", 100, Page().Text(1169, L"RefPx-Trend-High"),
         [](const COrderMsg& o) { EXPECT_EQ(S(FixOf(o).Tracking), "24"); }},
        {"WEDBUSH shares LIME's table; an unknown cleanup sends nothing", L"WEDBUSH", "SORT", 100,
         Page().Text(1169, L"AP-Revert-Low").Text(1055, L"SOMETHING"),
         [](const COrderMsg& o) {
             EXPECT_EQ(S(FixOf(o).Tracking), "1");
             // Searches the raw text, because a decoded empty field could not tell a tag that is
             // absent from one sent empty.
             EXPECT_EQ(S(o.Fix1).find("9312"), std::string::npos);
         }},
        {"DASH Most Aggressive is 5; an unknown posting exchange goes as typed", L"DASH", "SENSOR", 100,
         Page().Text(1174, L"Most Aggressive").Text(1176, L"XYZ"),
         [](const COrderMsg& o) {
             const COrderFix fix = FixOf(o);
             EXPECT_EQ(S(fix.Aggression), "5");
             EXPECT_EQ(S(fix.PostingExch), "XYZ");
         }},
        {"CANTOR Order Qty shows the order's quantity", L"CANTOR", "POV", 500, Page().Text(1880, L"Order Qty"),
         [](const COrderMsg& o) { EXPECT_EQ(o.Display, 500); }},
        {"BAML words to codes", L"BAML", "BLOCKSEEKER", 100,
         Page().Text(1418, L"Block").Text(1461, L"T+3").Text(1459, L"OFFER").Text(1460, L"MOC Only").Check(1027, 1),
         [](const COrderMsg& o) {
             EXPECT_EQ(o.Mode, 'B');
             // T+3 becomes "4" as it does for ITG, but here it lands in a field of the order
             // itself and not in a tag.
             EXPECT_EQ(S(o.SettlementDate), "4");
             EXPECT_EQ(o.CrossLmtPrice, 'O');
             EXPECT_EQ(o.OrderFlags2, 0x400 | 0x100);
             EXPECT_TRUE(S(o.Fix1).empty()); // BAML has no tag record
         }},
        {"a disabled control keeps its field", L"BAML", "POV", 100,
         Page().Number(1209, 12.5).Disable(1209).Text(1461, L"Cash").Disable(1461),
         [](const COrderMsg& o) {
             // The page still holds 12.5 for 1209 after Disable, so a table that looked only for a
             // value would write it here.
             EXPECT_EQ(o.TargetPctVolume, -1);
             EXPECT_TRUE(S(o.SettlementDate).empty());
         }},
        {"a destination without a table adds nothing", L"baml", "VWAP", 100, Page().Number(1276, 30),
         [](const COrderMsg& o) { EXPECT_EQ(o.MaxPctVolume, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new order for each case, so no field set by one case can satisfy or spoil the next.
        COrderMsg order;
        Apply(order, c.dest, c.strategy, c.qty, c.page);
        c.expect(order);
    }
}

TEST(AlgoParamTables, TimesTakeTodaysDateAndMidnightSendsNoTime)
{
    struct tm day = {};
    // struct tm counts years from 1900 and months from 0, so 126, 11 and 30 mean 30 December 2026.
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 30;
    // Only the date of now reaches the expected text. Noon keeps that date the same even if the
    // local clock is shifted by an hour.
    day.tm_hour = 12;
    const __time64_t now = mktime(&day);
    COrderMsg order;
    // The time controls hold HHMMSS as a number: 93000 is padded to 093000 and put after the date
    // 20261230. Midnight is 0, which counts as no time, so EndTime stays empty.
    Apply(order, L"BAML", "VWAP", 100, Page().Number(1266, 93000).Number(1267, 0), now);
    EXPECT_EQ(S(order.StartTime), "20261230093000");
    EXPECT_TRUE(S(order.EndTime).empty());
}

TEST(AlgoParamTables, ALongTagTextSplitsAt250AndUnsafeTextsAreNotWritten)
{
    // The parentheses matter: braces would build a two-character string. The 295 characters and
    // "9090=" make 300, more than the 250 that Fix1 takes, so the order must spill into Fix2.
    const std::wstring long300(300 - 5, L'x'); // "9090=" and the text: 300 with its "|"
    Page page;
    // The bar ends a tag, so "A|B" written as it stands would break the record after the A.
    page.Text(1169, long300.c_str()).Text(1704, L"A|B");
    COrderMsg order;
    Apply(order, L"DASH", "VWAP", 100, page);
    const std::string all = S(order.Fix1) + S(order.Fix2);
    // Exactly 250 shows that Fix1 is filled to its last character and not ended early at a tag's
    // border.
    EXPECT_EQ(order.Fix1.GetLength(), 250);
    EXPECT_FALSE(order.Fix2.IsEmpty());
    // Looking for the closing bar too proves that the text came through whole, with nothing lost
    // or added at the split.
    EXPECT_NE(all.find("9090=" + std::string(long300.size(), 'x') + "|"), std::string::npos);
    EXPECT_EQ(all.find("A|B"), std::string::npos);
    // The check boxes' tags go on every DASH order.
    EXPECT_NE(all.find("9032="), std::string::npos);
}

} // namespace
