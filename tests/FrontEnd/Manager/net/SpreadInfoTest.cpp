/*
 * Checks how a spread definition is read from the comma-separated file and how its value is worked
 * out from two quote records. The loading tests write the file through the fixture, as wide lines
 * or raw bytes, and then ask LoadByName for one name. The computation tests need no file: they
 * point a CSpreadInfo at two Leg objects on the stack and pass a set of entitled feeds.
 * CalcCloseValue has to run before CalcValue where a real change matters, because the change is
 * the value less the stored close value.
 */
#include "FrontEnd/Manager/net/SpreadInfo.h"

#include "SpreadFileFixture.h"

#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Twelve valid fields, placed behind each bad line below. The last one, 1e2, also shows that
// exponents are read: Constant2 becomes 100.
const std::wstring kGood = L"GOOD,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1e2";

TEST_F(SpreadFileTest, LoadsTheTwelveFieldsOfAUnicodeFile)
{
    // The first line is valid but has another name, so the load must pass over it. The codes
    // 3,2,1,6,5,2 fill Operator1, Operator2, Operator, Data1, Data2 and ResultOperation in that
    // order.
    WriteFile({L"Other,A,B,1,1,1,1,1,1,1,1,1", L"Spread \u20ac,IBM,MSFT,3,2,1,6,5,2,0.5,-12.75,3"});
    ASSERT_EQ(FileBytes().substr(0, 2), "\xff\xfe");
    CSpreadInfo spread;
    ASSERT_TRUE(spread.LoadByName(L"Spread \u20ac"));
    EXPECT_EQ(spread.Name, CString(L"Spread \u20ac"));
    EXPECT_EQ(spread.Symbol1, CString(L"IBM"));
    EXPECT_EQ(spread.Symbol2, CString(L"MSFT"));
    EXPECT_EQ(spread.Operator1, 3);
    EXPECT_EQ(spread.Operator2, 2);
    EXPECT_EQ(spread.Operator, 1);
    EXPECT_EQ(spread.Data1, 6);
    EXPECT_EQ(spread.Data2, 5);
    EXPECT_EQ(spread.ResultOperation, 2);
    EXPECT_DOUBLE_EQ(spread.Constant, 0.5);
    EXPECT_DOUBLE_EQ(spread.Constant1, -12.75);
    EXPECT_DOUBLE_EQ(spread.Constant2, 3);
}

TEST_F(SpreadFileTest, OddLinesAreSkippedAndNeverMatched)
{
    const std::wstring longName(52, L'N');
    struct Case {
        const char* what;
        std::wstring line;
        std::wstring name; // the name the line might be taken for
    };
    // Apart from the blank lines, a case breaks one rule in an otherwise readable line. In the
    // last one 32 characters and 480 blanks make 512; trailing blanks alone do no harm, so the
    // length rejects it.
    const Case cases[] = {
        {"blank", L"", L""},
        {"only blanks", L"   ", L"   "},
        {"eleven fields", L"ODD,IBM,MSFT,0,1,2,3,4,1,2.5,1", L"ODD"},
        {"empty symbol", L"ODD,,MSFT,0,1,2,3,4,1,2.5,1,1", L"ODD"},
        {"letters for a code", L"ODD,IBM,MSFT,0,x,2,3,4,1,2.5,1,1", L"ODD"},
        {"letters for a constant", L"ODD,IBM,MSFT,0,1,2,3,4,1,abc,1,1", L"ODD"},
        {"blank before the comma", L"ODD,IBM,MSFT,0 ,1,2,3,4,1,2.5,1,1", L"ODD"},
        {"code beyond 32 bits", L"ODD,IBM,MSFT,0,1,2,3,4,99999999999,2.5,1,1", L"ODD"},
        {"constant beyond a double", L"ODD,IBM,MSFT,0,1,2,3,4,1,1e999,1,1", L"ODD"},
        {"constant not a number", L"ODD,IBM,MSFT,0,1,2,3,4,1,nan,1,1", L"ODD"},
        {"name of 52 characters", longName + L",IBM,MSFT,0,1,2,3,4,1,2.5,1,1", longName},
        {"name of 52 read as its first 51", longName + L",IBM,MSFT,0,1,2,3,4,1,2.5,1,1", longName.substr(0, 51)},
        {"line of 512 characters", L"ODD,IBM,MSFT,0,1,2,3,4,1,2.5,1,1" + std::wstring(480, L' '), L"ODD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile({c.line, kGood});
        CSpreadInfo spread;
        // Old contents show that a failed load still resets the object, even Value, which is not a
        // field of the file.
        spread.Name = L"stale";
        spread.Value = 5;
        EXPECT_FALSE(spread.LoadByName(c.name.c_str()));
        EXPECT_TRUE(spread.Name.IsEmpty());
        EXPECT_EQ(spread.Value, 0);
        EXPECT_TRUE(spread.LoadByName(L"GOOD")); // the line behind it still reads
        EXPECT_EQ(spread.Constant2, 100);
    }
}

TEST_F(SpreadFileTest, LimitsAreInclusiveAndBlanksBeforeNumbersAreAllowed)
{
    const std::wstring name(51, L'N');
    std::wstring line = name + L",IBM,MSFT, 0,+1,2,3,4,1, .5,-1,1";
    // Pads to exactly MaxLineLength. The subtraction is unsigned, so a longer text before the
    // padding would wrap to a huge count.
    line += std::wstring(CSpreadInfo::MaxLineLength - line.size(), L' '); // trailing text is ignored
    WriteFile({line});
    CSpreadInfo spread;
    ASSERT_TRUE(spread.LoadByName(name.c_str()));
    EXPECT_EQ(spread.Operator2, 1);
    EXPECT_DOUBLE_EQ(spread.Constant, 0.5);
}

TEST_F(SpreadFileTest, NamesMatchExactlyAndTheFirstReadableLineWins)
{
    // Only the third line may win: the first differs in case, the second has too few fields, and
    // the fourth repeats a name already found.
    WriteFile({L"spread,A,B,0,0,0,0,0,0,1,1,1", L"SPREAD,IBM,MSFT,0,1,2,3,4,1,2.5", L"SPREAD,C,D,0,0,0,0,0,0,1,1,1",
               L"SPREAD,E,F,0,0,0,0,0,0,1,1,1"});
    CSpreadInfo spread;
    ASSERT_TRUE(spread.LoadByName(L"SPREAD"));
    EXPECT_EQ(spread.Symbol1, CString(L"C")); // behind the line with eleven fields
    EXPECT_FALSE(spread.LoadByName(L"Spread"));
}

TEST_F(SpreadFileTest, MissingEmptyAndForeignFilesLoadNothing)
{
    CSpreadInfo spread;
    EXPECT_FALSE(spread.LoadByName(L"GOOD")); // no file
    WriteBytes("");
    EXPECT_FALSE(spread.LoadByName(L"GOOD"));
    WriteBytes("\xff\xfe");
    EXPECT_FALSE(spread.LoadByName(L"GOOD"));
    // The length 6 is needed because the text holds zero bytes and would otherwise end at the
    // first. After the mark come D800, a high surrogate, and a plain G.
    WriteBytes(std::string("\xff\xfe\x00\xd8G\x00", 6)); // a lone surrogate, no line end
    EXPECT_FALSE(spread.LoadByName(L"GOOD"));
    std::string zeros(3000, '\0');
    WriteBytes(zeros);
    EXPECT_FALSE(spread.LoadByName(L"GOOD"));
    EXPECT_FALSE(spread.LoadByName(nullptr));
    // Without a mark the file is UTF-16LE, as the other data files (and as
    // the cache's list of names reads it): 8-bit text is not read as text.
    WriteBytes("GOOD,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1e2\r\n");
    EXPECT_FALSE(spread.LoadByName(L"GOOD"));
    std::string wide;
    // The braces build two characters, the letter and a zero byte, which is UTF-16LE for ASCII.
    // With parentheses the letter would be a repeat count.
    for (char c : std::string("GOOD,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1e2\r\n"))
        wide += std::string{c, '\0'};
    WriteBytes(wide);
    EXPECT_TRUE(spread.LoadByName(L"GOOD"));
}

// --- Computation ------------------------------------------------------------

// A leg's quote record; its ExchangeId is the feed that entitles it.
struct Leg : CQuoteInfo {
    Leg(double last, double close, int entitlement = 5) { Fill(*this, last, close, entitlement); }
    static void Fill(CQuoteInfo& q, double last, double close, int entitlement);
};

// Spreads the prices around last, so that a wrong price code shows in the result: last 4 gives bid
// 3.99, ask 4.01, high 5, low 3 and open 4.5.
void Leg::Fill(CQuoteInfo& q, double last, double close, int entitlement)
{
    q.LastPrice = last;
    q.BidPrice = last - 0.01;
    q.AskPrice = last + 0.01;
    q.HighPrice = last + 1;
    q.LowPrice = last - 1;
    q.OpenPrice = last + 0.5;
    q.ClosePrice = close;
    q.ExchangeId = entitlement;
}

// Sets one feed's bit in an array of 32-bit words: feed 5 is bit 5 of word 0, feed 40 would be bit
// 8 of word 1. The feed must not be negative.
CQuoteEntitlements Entitled(int feed)
{
    CQuoteEntitlements set;
    set.Words[feed / 32] |= 1u << (feed % 32);
    return set;
}

// Each leg's price is adjusted by its own operator and constant, then the legs are combined, then
// the result operation applies Constant. Codes 1, 2, 3 with constants 2 and 0.5 give 10+2=12,
// 4*0.5=2, 12/2=6. An unknown operator between the legs gives 0 before the last step, so adding 1
// leaves 1.
TEST(SpreadValue, ComputesByTheCodes)
{
    struct Case {
        const char* what;
        int op1, op2, op, data1, data2, result;
        double c, c1, c2;
        double want;
    };
    // Leg 1: last 10, leg 2: last 4.
    const Case cases[] = {
        {"last minus last, times 1", 0, 0, 0, 0, 0, 0, 1, 0, 0, 6},
        {"legs adjusted: (10+2) / (4*0.5)", 1, 2, 3, 0, 0, 0, 1, 2, 0.5, 6},
        {"leg 1 minus its constant", 0, 1, 1, 0, 0, 0, 1, 3, 0, 11},
        {"divided by a zero constant leaves the price", 3, 0, 0, 0, 0, 0, 1, 0, 0, 6},
        {"division by a zero leg leaves leg 1", 0, 0, 3, 0, 0, 0, 1, 0, 4, 10},
        {"bid times ask", 0, 0, 2, 1, 2, 0, 1, 0, 0, 9.99 * 4.01},
        {"high plus low", 0, 0, 1, 3, 4, 0, 1, 0, 0, 14},
        {"open minus close", 0, 0, 0, 5, 6, 0, 1, 0, 0, 10.5 - 3.5},
        {"price code outside the list gives 0", 0, 0, 0, 7, 0, 0, 1, 0, 0, -4},
        {"reciprocal times the constant", 0, 0, 0, 0, 0, 1, 3, 0, 0, 0.5},
        {"reciprocal of zero stays 0", 0, 0, 0, 0, 0, 1, 3, 0, -6, 0},
        {"add the constant", 0, 0, 0, 0, 0, 2, 1.5, 0, 0, 7.5},
        {"subtract the constant", 0, 0, 0, 0, 0, 3, 1.5, 0, 0, 4.5},
        {"result code outside the list gives 0", 0, 0, 0, 0, 0, 4, 1, 0, 0, 0},
        {"unknown combination gives 0", 0, 0, 9, 0, 0, 2, 1, 0, 0, 1},
    };
    Leg leg1(10, 9);
    Leg leg2(4, 3.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpreadInfo s;
        s.Operator1 = c.op1;
        s.Operator2 = c.op2;
        s.Operator = c.op;
        s.Data1 = c.data1;
        s.Data2 = c.data2;
        s.ResultOperation = c.result;
        s.Constant = c.c;
        s.Constant1 = c.c1;
        s.Constant2 = c.c2;
        s.Leg1Quote = &leg1;
        s.Leg2Quote = &leg2;
        s.CalcValue(Entitled(5));
        EXPECT_DOUBLE_EQ(s.Value, c.want);
        // No close value was computed, so it is still 0 and the change equals the value.
        EXPECT_DOUBLE_EQ(s.Change, c.want);
    }
}

TEST(SpreadValue, CloseValueUsesTheClosesAndSetsTheChange)
{
    Leg leg1(10, 9);
    Leg leg2(4, 3.5);
    CSpreadInfo s;
    s.Data1 = CSpreadInfo::Bid; // ignored for the close
    s.Constant = 1;
    s.Leg1Quote = &leg1;
    s.Leg2Quote = &leg2;
    // The closes give 9 - 3.5 = 5.5. The value then uses the bid, 9.99 - 4 = 5.99, and the change
    // of 0.49 turns the tick up.
    s.CalcCloseValue(Entitled(5));
    EXPECT_DOUBLE_EQ(s.CloseValue, 5.5);
    s.CalcValue(Entitled(5));
    EXPECT_DOUBLE_EQ(s.Value, 9.99 - 4);
    EXPECT_DOUBLE_EQ(s.Change, 9.99 - 4 - 5.5);
    EXPECT_EQ(s.Tick, 'U');
}

TEST(SpreadValue, MissingOrUnentitledLegsLeaveZeroAndTheTick)
{
    Leg leg1(10, 9);
    Leg leg2(4, 3.5, 40);
    Leg open(4, 3.5, CQuoteEntitlements::OpenFeed);
    Leg unknown(4, 3.5, -1);
    struct Case {
        const char* what;
        CQuoteInfo* second;
        bool computed;
    };
    const Case cases[] = {
        {"no second leg", nullptr, false},
        {"second leg's feed not entitled", &leg2, false},
        {"feed 127 always counts", &open, true},
        {"feed not yet known", &unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpreadInfo s;
        s.Constant = 1;
        s.Leg1Quote = &leg1;
        s.Leg2Quote = c.second;
        // Usable legs give 6 against a close of 5.5, so the tick becomes U. Without them the
        // numbers drop from 7 to 0 while the tick stays D.
        s.Tick = 'D';
        s.Value = s.CloseValue = s.Change = 7;
        s.CalcCloseValue(Entitled(5));
        s.CalcValue(Entitled(5));
        if (c.computed) {
            EXPECT_DOUBLE_EQ(s.Value, 6);
            EXPECT_DOUBLE_EQ(s.CloseValue, 5.5);
            EXPECT_EQ(s.Tick, 'U');
        } else {
            EXPECT_EQ(s.Value, 0);
            EXPECT_EQ(s.CloseValue, 0);
            EXPECT_EQ(s.Change, 0);
            EXPECT_EQ(s.Tick, 'D');
        }
    }
}

TEST(SpreadValue, TickShowsNoDirectionWithinTheBand)
{
    struct Case {
        const char* what;
        double change;
        char want;
    };
    const Case cases[] = {
        {"1.1e-10 is up", 1.1e-10, 'U'},
        {"one up", 1, 'U'},
        {"unchanged", 0, '?'},
        {"at the band", 1e-10, '?'},
        {"at the band below", -1e-10, '?'},
        {"just below the band", -1.1e-10, 'D'},
        {"one down", -1, 'D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Value = leg 1 + constant; the close value is 0 + constant.
        Leg leg1(c.change, 0);
        Leg leg2(0, 0);
        // Setting Constant to 1 would upset the edge cases: 1 + 1e-10 - 1 rounds to slightly more
        // than 1e-10, which counts as up, while exactly 1e-10 shows no direction.
        CSpreadInfo s;
        s.Operator = CSpreadInfo::Plus;
        s.ResultOperation = CSpreadInfo::Add;
        s.Leg1Quote = &leg1;
        s.Leg2Quote = &leg2;
        s.CalcCloseValue(Entitled(5));
        s.CalcValue(Entitled(5));
        EXPECT_EQ(s.Tick, c.want);
    }
}

} // namespace
