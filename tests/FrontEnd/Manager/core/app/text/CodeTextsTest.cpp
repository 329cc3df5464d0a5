/*
 * Checks the conversions between short codes and the texts shown for them. The fixture of the
 * first group selects the string module and restores the previous handle afterwards; the algo
 * vocabularies run without that setup. Unknown input is treated differently from function to
 * function: some return it unchanged or its first character, others return an empty text, and the
 * tests pin this down.
 */
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/orders/AlgoVocabularies.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class CodeTextsTest : public ::testing::Test {
protected:
    void SetUp() override { UseCoreStrings(); }
    void TearDown() override { AfxSetResourceHandle(m_saved); }
    // Initialised when the fixture is constructed, so it holds the handle from before SetUp
    // changes it.
    HINSTANCE m_saved = AfxGetResourceHandle();
};

TEST_F(CodeTextsTest, HolderTypesComeFromTheLanguageModule)
{
    EXPECT_EQ(AcctHolderTypeCodeToString('A'), L"Institutional Customer");
    EXPECT_EQ(AcctHolderTypeCodeToString('U'), L"Unknown");
    EXPECT_EQ(AcctHolderTypeCodeToString('X'), L"Error Account");
    EXPECT_TRUE(AcctHolderTypeCodeToString('B').IsEmpty());
    DWORD error = 0;
    // Switching the module changes the answer for the same code, so texts have to be looked up at
    // the call and not kept from the first one.
    ASSERT_TRUE(SelectResourceModule(1, error));
    EXPECT_EQ(AcctHolderTypeCodeToString('A'), L"Cliente Institucional");
}

TEST_F(CodeTextsTest, SettlementRoundTrips)
{
    struct Case {
        TCHAR code;
        const wchar_t* text;
    };
    // The codes do not run in step with the days: 5 is T+4 and 9 is T+5, while 6 is no code at
    // all.
    const Case cases[] = {{'0', L"Regular"}, {'1', L"Cash"}, {'2', L"T+1"}, {'3', L"T+2"},
                          {'4', L"T+3"},     {'5', L"T+4"},  {'9', L"T+5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        EXPECT_EQ(SettlementCodeToText(c.code), c.text);
        EXPECT_EQ(SettlementTextToCode(c.text), c.code);
    }
    EXPECT_EQ(SettlementCodeToText('6'), L"6") << "an unknown code shows as itself";
    EXPECT_EQ(SettlementTextToCode(L"t+1"), 't') << "case-sensitive: the first character";
    EXPECT_EQ(SettlementTextToCode(L""), 0);
}

TEST_F(CodeTextsTest, SettlementOfAnOrder)
{
    COrderUpdateItem order;
    // The field holds either a one-character code or a yyyymmdd date, which is shown as month, day
    // and two-digit year.
    order.SettlementDate = "2";
    EXPECT_EQ(GetSettlementText(order), L"T+1");
    order.SettlementDate = "20261218";
    EXPECT_EQ(GetSettlementText(order), L"12/18/26");
    order.SettlementDate = "";
    EXPECT_TRUE(GetSettlementText(order).IsEmpty());
    order.OrderFlags2 = 0x40;
    EXPECT_EQ(GetSettlementText(order), L"T+1") << "next-day flag without a field";
}

TEST_F(CodeTextsTest, AlgoStylesAndReferencePrices)
{
    for (TCHAR code : {'B', 'T', 'P'})
        EXPECT_EQ(AlgoStyleTextToCode(GetAlgoStyleText(code)), code);
    EXPECT_EQ(GetAlgoStyleText('X'), L"X");
    EXPECT_EQ(AlgoStyleTextToCode(L"block"), 'b');
    EXPECT_EQ(AlgoStyleTextToCode(L""), 0);
    // Unlike GetAlgoStyleText, which hands back an unknown code, this function returns an empty
    // text for it.
    EXPECT_EQ(AlgoStyleCodeToString('R'), L"Reversion");
    EXPECT_TRUE(AlgoStyleCodeToString('X').IsEmpty());
    EXPECT_EQ(AlgoRefPriceCodeToString('O'), L"OFFER");
    EXPECT_TRUE(AlgoRefPriceCodeToString('X').IsEmpty());
}

TEST_F(CodeTextsTest, HeldFlagsAndModes)
{
    struct Case {
        const wchar_t* text;
        unsigned flags;
    };
    // Held is bit 1 and NotHeld bit 2. The list is split at commas and words must match exactly,
    // so "Not Held" with a blank and lower-case "held" set nothing, and empty or unknown entries
    // are skipped.
    const Case cases[] = {
        {L"NotHeld,Held", 3}, {L"Held", 1},     {L"NotHeld", 2},          {L"Not Held", 0},
        {L"held", 0},         {L",Held,,x", 1}, {L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        unsigned flags = 0;
        ParseHeldFlags(c.text, flags);
        EXPECT_EQ(flags, c.flags);
    }
    // Parsing adds to the flags passed in, so a caller that wants a fresh result must start from
    // 0.
    unsigned kept = 2;
    ParseHeldFlags(L"Held", kept);
    EXPECT_EQ(kept, 3u) << "no bit is cleared";
    EXPECT_EQ(FormatHeldFlags(3), L"Held,NotHeld");
    EXPECT_EQ(FormatHeldFlags(2), L"NotHeld");
    EXPECT_TRUE(FormatHeldFlags(0).IsEmpty());
    EXPECT_EQ(DestFlagsToText(0x30), L"Held");
    // With 0x20 set, 0x10 decides between the two texts. This one has a blank, so ParseHeldFlags
    // would not recognise it.
    EXPECT_EQ(DestFlagsToText(0x20), L"Not Held");
    EXPECT_EQ(GetStationOptModeText(0x400000, 1), L"Prompt");
    EXPECT_TRUE(GetStationOptModeText(0x400000, 3).IsEmpty());
    EXPECT_TRUE(GetStationOptModeText(0, 1).IsEmpty());
}

TEST_F(CodeTextsTest, RegionTexts)
{
    EXPECT_EQ(DestRegionToString(0), L"US");
    EXPECT_EQ(DestRegionToString(5), L"Australia");
    EXPECT_EQ(DestRegionToString(8), L"Russia");
    EXPECT_TRUE(DestRegionToString(9).IsEmpty());
    EXPECT_TRUE(DestRegionToString(-1).IsEmpty());
}

TEST(AlgoVocabularies, EachTableRoundTripsAndLeavesOthersAlone)
{
    // Function pointers let one loop put the same four checks to each table: code to text, text to
    // code, and an unknown value left as it is in both directions.
    struct Pair {
        const char* what;
        CString (*toText)(const CString&);
        CString (*toCode)(const CString&);
        const wchar_t* code;
        const wchar_t* text;
    };
    const Pair pairs[] = {
        {"urgency", AlgoUrgencyCodeToString, AlgoUrgencyStringToCode, L"4", L"Auction Only"},
        {"benchmark", AlgoBenchmarkCodeToString, AlgoBenchmarkStringToCode, L"PctAdv", L"% of full day ADV"},
        {"opening", AlgoOpeningCodeToString, AlgoOpeningStringToCode, L"Q", L"Queue - market open"},
        {"price", AlgoPriceCodeToString, AlgoPriceStringToCode, L"2", L"Full spread"},
        {"auction", AlgoAuctionCodeToString, AlgoAuctionStringToCode, L"L", L"LOO2LMT"},
        {"short venues", AlgoVenueCodeToString, AlgoVenueStringToCode, L"IEXG", L"IEX"},
        {"full venues", AlgoVenueListCodeToString, AlgoVenueListStringToCode, L"XPSX", L"NASDAQ PSX"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.toText(p.code), p.text);
        EXPECT_EQ(p.toCode(p.text), p.code);
        EXPECT_EQ(p.toText(L"zz"), L"zz");
        EXPECT_EQ(p.toCode(L"zz"), L"zz");
    }
    EXPECT_EQ(AlgoUrgencyCodeToString(L"5"), L"5");
    EXPECT_EQ(AlgoUrgencyStringToCode(L"low"), L"low");
    EXPECT_EQ(AlgoVenueStringToCode(L"NASDAQ PSX"), L"NASDAQ PSX") << "not in the short list";
}

TEST(AlgoVocabularies, SensorDarkAggressionHasItsOwnWords)
{
    EXPECT_EQ(AlgoAggressionCodeToString(L"2", L"SENSORDARK"), L"Medium");
    // The algo name chooses the wording for the same code: 2 is Medium for SENSORDARK and Mid for
    // VWAP.
    EXPECT_EQ(AlgoAggressionCodeToString(L"2", L"VWAP"), L"Mid");
    EXPECT_EQ(AlgoAggressionCodeToString(L"5", L"SENSORDARK"), L"Ultra");
    EXPECT_EQ(AlgoAggressionCodeToString(L"5", L"VWAP"), L"Most Aggressive");
    EXPECT_EQ(AlgoAggressionStringToCode(L"Medium"), L"2");
    EXPECT_EQ(AlgoAggressionStringToCode(L"Mid"), L"2");
    // Custom and Normal share code 3, as Medium and Mid share 2, so a text turned into a code need
    // not come back as the same text.
    EXPECT_EQ(AlgoAggressionStringToCode(L"Custom"), L"3");
    EXPECT_EQ(AlgoAggressionStringToCode(L"Normal"), L"3");
    EXPECT_EQ(AlgoAggressionStringToCode(L"mid"), L"mid");
}

} // namespace
