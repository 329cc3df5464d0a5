/*
 * Checks the texts shown for orders, urgencies, algo parameters, stations and futures months, and
 * the parsers that turn such texts back into codes. Most texts come from string resources, so the
 * fixture selects the core strings first and puts the previous resource handle back afterwards.
 * One test switches to a translated module and shows that formatting and parsing change language
 * together, while the brokers' algo words do not. The version test at the end needs no fixture.
 */
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/protocol/Version.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class DisplayTextsTest : public ::testing::Test {
protected:
    void SetUp() override { UseCoreStrings(); }
    void TearDown() override { AfxSetResourceHandle(m_saved); }
    // Initialised when the fixture is built, so it holds the handle from before SetUp; TearDown
    // depends on that order.
    HINSTANCE m_saved = AfxGetResourceHandle();
};

TEST_F(DisplayTextsTest, PriceTypesOfUpdateItemsAndOrders)
{
    struct Case {
        const char* what;
        int priceType;
        int flags;
        const wchar_t* price;
        double second;
        const wchar_t* type;
    };
    // Flags change the text only for some types. 0x20000 turns type 1 from MKT into a trailing
    // stop with amount 0.25 and increment 0.05, and 0x4 adds the "S-" prefix to types 7 and 8.
    // Type 3 with both flags still gives no text.
    const Case cases[] = {
        {"trailing stop", 1, 0x20000, L"0.25", 0.05, L"T-STP"},
        {"market", 1, 0, L"MKT", 0, L""},
        {"market on close", 2, 0, L"MKT CLO", 0, L""},
        {"limit", 5, 0, L"10.5", 0, L""},
        {"limit on close", 6, 0, L"10.5", 0, L"CLO"},
        {"stop", 7, 0, L"9.75", 0, L"STP"},
        {"S- stop", 7, 0x4, L"9.75", 0, L"S-STP"},
        {"stop limit", 8, 0, L"9.75", 10.5, L"STP LMT"},
        {"S- stop limit", 8, 0x4, L"9.75", 10.5, L"S-STP LMT"},
        {"on close", 13, 0, L"CLO", 0, L""},
        {"pegged", 14, 0, L"PEG", 0, L""},
        {"market to limit", 15, 0, L"MTL", 0, L""},
        {"funari", 28, 0, L"10.5", 0, L"FUNARI"},
        {"no text", 3, 0x20004, L"", 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem item;
        COrderMsg order;
        // The update item and the order get the same values, so one row serves both overloads.
        item.PriceType = order.PriceType = c.priceType;
        item.OrderFlags = order.OrderFlags = c.flags;
        item.LmtPrice = order.LmtPrice = 10.5;
        item.StpPrice = order.StpPrice = 9.75;
        item.TrailAmt = order.TrailAmt = 0.25;
        item.TrailInc = order.TrailInc = 0.05;
        // Stale values go in, so a row that expects empty texts and 0 proves that the outputs are
        // really overwritten.
        CString price = L"x", type = L"x";
        double second = 7;
        GetPriceTypeText(item, price, second, type);
        EXPECT_EQ(price.Std(), c.price);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(type.Std(), c.type);
        GetPriceTypeText(order, price, second, type);
        EXPECT_EQ(price.Std(), c.price);
        EXPECT_EQ(type.Std(), c.type);
    }
}

TEST_F(DisplayTextsTest, OpenOrderStatesAreTheSetOf0x3ECD4)
{
    // The table spells out the mask in the test's name. Bit n stands for status n: 0x3ECD4 has
    // bits 2, 4, 6, 7, 10, 11 and 13 to 17 set.
    const bool open[19] = {false, false, true, false, true, false, true, true, false, false,
                           true,  true,  false, true, true, true, true, true, false};
    for (int status = 0; status <= 18; ++status) {
        SCOPED_TRACE(status);
        EXPECT_EQ(IsOpenOrderStatus(status), open[status]);
    }
    // Values outside the table count as not open. A mask lookup must test the range first, since
    // shifting by a negative count or by the full width or more is undefined in C++.
    EXPECT_FALSE(IsOpenOrderStatus(-1));
    EXPECT_FALSE(IsOpenOrderStatus(40));
}

TEST_F(DisplayTextsTest, UrgencyBothWays)
{
    EXPECT_EQ(GetUrgencyText(1).Std(), L"Passive (1)");
    EXPECT_EQ(GetUrgencyText(5).Std(), L"Neutral (5)");
    EXPECT_EQ(GetUrgencyText(7).Std(), L"Aggressive (7)");
    EXPECT_EQ(GetUrgencyText(10).Std(), L"Aggressive (10)");
    EXPECT_TRUE(GetUrgencyText(0).IsEmpty());
    EXPECT_TRUE(GetUrgencyText(11).IsEmpty());
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(ParseUrgencyText(GetUrgencyText(level)), level);
    // The number is required and has to suit the word: 4 is accepted as Neutral, 3 is not.
    EXPECT_EQ(ParseUrgencyText(L"Neutral"), 0);
    EXPECT_EQ(ParseUrgencyText(L"Neutral (4)"), 4);
    EXPECT_EQ(ParseUrgencyText(L"Neutral (3)"), 0);

    EXPECT_EQ(ParseAlgoLevelText(L"Low"), 1);
    EXPECT_EQ(ParseAlgoLevelText(L"Medium"), 5);
    EXPECT_EQ(ParseAlgoLevelText(L"High"), 10);
    // High and Extreme both read as 10, so a level cannot be turned back into one definite word.
    EXPECT_EQ(ParseAlgoLevelText(L"Extreme"), 10);
    EXPECT_EQ(ParseAlgoLevelText(L"high"), 0);
}

TEST_F(DisplayTextsTest, AlgoParametersOneCasePerRule)
{
    // The strategy is looked at before the destination: code L under QMOC means "Start Earlier"
    // even when the destination is ITG.
    struct Case {
        const char* what;
        const wchar_t* strategy;
        const wchar_t* dest;
        const wchar_t* code;
        const wchar_t* text;
    };
    // Each row holds both ways: the code shows as the text, the text is sent
    // as the code.
    const Case both[] = {
        {"QMOC before the broker", L"QMOC", L"ITG", L"L", L"Start Earlier"},
        {"ITG", L"VWAP", L"ITG", L"15", L"Extreme"},
        {"DASH", L"VWAP", L"DASH", L"3", L"High"},
        {"other broker", L"VWAP", L"ABC", L"I", L"Extreme"},
        {"other broker, number", L"VWAP", L"ABC", L"5", L"Super Aggressive"},
        {"verbatim both ways", L"VWAP", L"CANTOR", L"L", L"L"},
    };
    for (const Case& c : both) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetAlgoParamText(c.code, c.strategy, c.dest).Std(), c.text);
        EXPECT_EQ(GetAlgoParamCode(c.text, c.strategy, c.dest).Std(), c.code);
    }
    // LIME shows codes as they stand but sends the words' codes.
    EXPECT_EQ(GetAlgoParamText(L"L", L"VWAP", L"LIME").Std(), L"L");
    // Showing and sending are separate rules here, so a value typed as "Low" is sent as L but
    // later displayed as L.
    EXPECT_EQ(GetAlgoParamCode(L"Low", L"VWAP", L"LIME").Std(), L"L");
    EXPECT_EQ(GetAlgoParamText(L"L", L"VWAP", L"WEDBUSH").Std(), L"L");
    // "High" depends on the strategy; both codes show "High".
    EXPECT_EQ(GetAlgoParamCode(L"High", L"GETDONE", L"ABC").Std(), L"G");
    // Reading needs no strategy to tell G from H, but sending does: GETDONE gets G and VWAP gets H
    // for the same word.
    EXPECT_EQ(GetAlgoParamCode(L"High", L"VWAP", L"ABC").Std(), L"H");
    EXPECT_EQ(GetAlgoParamText(L"G", L"GETDONE", L"ABC").Std(), L"High");
    EXPECT_EQ(GetAlgoParamText(L"H", L"VWAP", L"ABC").Std(), L"High");
    EXPECT_EQ(GetAlgoParamText(L"S", L"VWAP", L"ABC").Std(), L"Medium");
    // Codes and texts without a row pass unchanged; comparisons are exact.
    EXPECT_EQ(GetAlgoParamText(L"Z", L"VWAP", L"ITG").Std(), L"Z");
    EXPECT_EQ(GetAlgoParamCode(L"low", L"VWAP", L"ABC").Std(), L"low");
    // QMOC has its own words and "High" is not among them, so the text goes out unchanged instead
    // of taking the broker's code.
    EXPECT_EQ(GetAlgoParamCode(L"High", L"QMOC", L"ABC").Std(), L"High");
}

TEST_F(DisplayTextsTest, StationTextsAndMonths)
{
    EXPECT_EQ(GetStationTypeText(L'M').Std(), L"Manager");
    EXPECT_EQ(GetStationTypeText(L'S').Std(), L"Super Manager");
    EXPECT_EQ(GetStationTypeText(L'T').Std(), L"Trader");
    EXPECT_TRUE(GetStationTypeText(L'X').IsEmpty());
    EXPECT_EQ(ParseStationTypeText(L"Super Manager"), L'S');
    EXPECT_EQ(ParseStationTypeText(L"Trader"), L'T');
    EXPECT_EQ(ParseStationTypeText(L"Boss"), 0);
    EXPECT_EQ(StationBackingCodeToString(L'B').Std(), L"Backed");
    EXPECT_EQ(StationBackingCodeToString(L'P').Std(), L"Proprietary");
    // Backing codes are case-sensitive, unlike the futures month codes below, where lower-case q
    // and z are accepted.
    EXPECT_TRUE(StationBackingCodeToString(L'b').IsEmpty());
    EXPECT_EQ(ParseStationBackingText(L"Proprietary"), L'P');
    EXPECT_EQ(ParseStationBackingText(L""), 0);

    EXPECT_EQ(FuturesMonthCodeToString(L'F').Std(), L"Jan");
    EXPECT_EQ(FuturesMonthCodeToString(L'q').Std(), L"Aug");
    EXPECT_EQ(FuturesMonthCodeToString(L'z').Std(), L"Dec");
    EXPECT_EQ(FuturesMonthCodeToString(L'A').Std(), L"???");
}

TEST_F(DisplayTextsTest, TranslatedTextsReadBackThroughTheLanguageModule)
{
    DWORD error = 0;
    // Asserted rather than expected, because the checks below mean nothing if the module did not
    // load. TearDown returns to the earlier resource handle.
    ASSERT_TRUE(SelectResourceModule(1, error));
    EXPECT_EQ(GetStationTypeText(L'M').Std(), L"Gerente");
    EXPECT_EQ(ParseStationTypeText(L"Super Gerente"), L'S');
    // The parser compares with the current language's texts, so an English word stored earlier is
    // no longer recognised.
    EXPECT_EQ(ParseStationTypeText(L"Super Manager"), 0);
    EXPECT_EQ(ParseStationBackingText(L"Garantido"), L'B');
    EXPECT_EQ(GetUrgencyText(5).Std(), L"Neutro (5)");
    EXPECT_EQ(ParseUrgencyText(L"Agressivo (8)"), 8);
    EXPECT_EQ(ParseAlgoLevelText(L"Alta"), 10);
    EXPECT_EQ(ParseAlgoLevelText(L"High"), 0);
    EXPECT_EQ(FuturesMonthCodeToString(L'z').Std(), L"Dez");
    // The brokers' words stay English.
    EXPECT_EQ(GetAlgoParamText(L"8", L"VWAP", L"ITG").Std(), L"High");
}

TEST(AppVersion, OneTextForTheLogAndTheLogin)
{
    const CString text = GetAppVersionText();
    EXPECT_EQ(text.Std(), L"1.0.0.0 64-bit");
    // The " 64-bit" suffix must not change the number, so the displayed text can be passed to
    // VersionToNumber as it stands.
    EXPECT_EQ(VersionToNumber(CStringA(text)), VersionToNumber("1.0.0.0"));
}

} // namespace
