// What the form offers per broker and strategy, without a window.
#include "FrontEnd/Manager/algo/orderwindow/AlgoFormLists.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Calls the form's list and colour functions directly with literal brokers, strategies and station
// lists, so no login, cache or window is needed. The list tests compare whole vectors, which pins
// the order of the entries as well as their presence. Wide turns the CString results into
// std::wstring so that they compare with the W literals. The tests share no state and can run in
// any order.
std::vector<std::wstring> Wide(const std::vector<CString>& texts)
{
    std::vector<std::wstring> out;
    for (const CString& t : texts)
        out.emplace_back(t.GetString());
    return out;
}

using W = std::vector<std::wstring>;

TEST(AlgoFormLists, TheEightBrokersAndTheirStrategiesInTheFormsOrder)
{
    for (const wchar_t* broker : {L"BAML", L"CITADEL", L"CLEARPOOL", L"ITG", L"LIME", L"WEDBUSH", L"CANTOR", L"DASH"})
        EXPECT_TRUE(IsAlgoBroker(broker)) << CStringA(broker).GetString();
    // The match is exact: lower-case "baml" is refused although "BAML" is a broker, and so is an
    // empty name.
    for (const wchar_t* other : {L"NSDQ", L"baml", L"*", L""})
        EXPECT_FALSE(IsAlgoBroker(other)) << CStringA(other).GetString();

    EXPECT_EQ(Wide(AlgoStrategiesOf(L"CITADEL")), (W{L"VWAP", L"TWAP", L"POV", L"ARRIVAL", L"SMART"}));
    EXPECT_EQ(Wide(AlgoStrategiesOf(L"CANTOR")), (W{L"CLOSE", L"iSEEK", L"POV", L"SOR", L"TWAP", L"VWAP"}));
    EXPECT_EQ(AlgoStrategiesOf(L"WEDBUSH"), AlgoStrategiesOf(L"LIME"));
    // Only the count is pinned here, so a renamed BAML strategy would still pass.
    EXPECT_EQ(AlgoStrategiesOf(L"BAML").size(), 13u);
    EXPECT_EQ(AlgoStrategiesOf(L"ITG").front(), CString(L"POSIT MKTPLACE"));
    EXPECT_TRUE(AlgoStrategiesOf(L"NSDQ").empty());
}

TEST(AlgoFormLists, TimesInForceFollowTheStrategyAndTheStationsLists)
{
    const std::vector<CString> all = {L"DAY", L"IOC", L"OPG", L"GTX", L"GTC"};
    // GTC is missing here too, but no row below expects GTC even from the full list.
    const std::vector<CString> noGtx = {L"DAY", L"IOC", L"OPG"};
    const std::vector<CString> withClo = {L"LMT", L"CLO"};
    const std::vector<CString> noClo = {L"LMT"};
    // The two lists are held by reference, so the vectors above must outlive the rows.
    struct Case {
        const char* what;
        const wchar_t* dest;
        const wchar_t* strategy;
        bool dayOnly;
        const std::vector<CString>& tifs;
        const std::vector<CString>& types;
        W want;
    };
    // The expected order is the function's own, not the station's: DASH SENSOR gives DAY, OPG,
    // IOC, GTX from a list that has IOC before OPG. CLO comes from the order types, as no list of
    // times in force holds it. The last two rows pass noClo, which has no DAY, as the times in
    // force: a day-only station still gets DAY, any other gets an empty list.
    const Case cases[] = {
        {"DASH STRIKE", L"DASH", L"STRIKE", false, all, withClo, {L"DAY", L"IOC", L"GTX"}},
        {"DASH STRIKE without GTX", L"DASH", L"STRIKE", false, noGtx, withClo, {L"DAY", L"IOC"}},
        {"DASH SENSOR", L"DASH", L"SENSOR", false, all, withClo, {L"DAY", L"OPG", L"IOC", L"GTX", L"CLO"}},
        {"CLO needs the order type", L"DASH", L"SENSOR", false, all, noClo, {L"DAY", L"OPG", L"IOC", L"GTX"}},
        {"DASH SMA is DASH's other", L"DASH", L"SMA", false, all, withClo, {L"DAY"}},
        {"BAML SMA", L"BAML", L"SMA", false, all, withClo, {L"DAY", L"OPG", L"IOC", L"CLO"}},
        {"CLEARPOOL SOR", L"CLEARPOOL", L"SOR", false, all, withClo, {L"DAY", L"OPG", L"IOC", L"GTX", L"CLO"}},
        {"CANTOR SOR", L"CANTOR", L"SOR", false, all, withClo, {L"DAY", L"OPG", L"CLO"}},
        {"DARKAGG", L"CLEARPOOL", L"DARKAGG", false, all, withClo, {L"DAY", L"IOC"}},
        {"another strategy", L"BAML", L"VWAP", false, all, withClo, {L"DAY"}},
        {"a day-only station", L"DASH", L"SENSOR", true, noClo, noClo, {L"DAY"}},
        {"DAY missing from the list", L"BAML", L"VWAP", false, noClo, noClo, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Wide(AlgoTifChoices(c.dest, c.strategy, c.dayOnly, c.tifs, c.types)), c.want);
    }
}

TEST(AlgoFormLists, PriceWordsOfAStrategy)
{
    const std::vector<CString> prices = {L"MKT", L"MKT CLO", L"PEG"};
    // PEG is dropped although the station lists it.
    EXPECT_EQ(Wide(AlgoPriceChoices(L"SMA", prices)), (W{L"MKT", L"MKT CLO"}));
    EXPECT_EQ(Wide(AlgoPriceChoices(L"SOR", prices)), (W{L"MKT", L"MKT CLO"}));
    EXPECT_EQ(Wide(AlgoPriceChoices(L"VWAP", prices)), (W{L"MKT"}));
    // MKT is not added when the station's list lacks it.
    EXPECT_EQ(Wide(AlgoPriceChoices(L"SMA", {L"MKT CLO"})), (W{L"MKT CLO"}));
    EXPECT_TRUE(AlgoPriceChoices(L"SMA", {}).empty());
}

TEST(AlgoFormColours, TheSymbolByItsQuoteAndTheSideByItsText)
{
    struct Case {
        const wchar_t* side;
        bool colour;
        COLORREF back;
    };
    for (const Case& c : {Case{L"BUY", true, RGB(0, 0, 255)}, Case{L"SELL", true, RGB(255, 0, 0)},
                          Case{L"SSHRT", true, RGB(192, 0, 192)}, Case{L"BUY", false, RGB(24, 24, 24)},
                          Case{L"", true, RGB(24, 24, 24)}}) {
        const CAlgoView::Colours colours = CAlgoView::SideColours(c.side, c.colour);
        EXPECT_EQ(colours.Back, c.back) << CStringA(c.side).GetString() << c.colour;
        // The text colour follows from the back: light grey on the neutral dark back, white on a
        // coloured one.
        EXPECT_EQ(colours.Text, c.back == RGB(24, 24, 24) ? RGB(230, 230, 230) : RGB(255, 255, 255));
    }
    EXPECT_EQ(CAlgoView::SymbolColours(false).Back, RGB(0, 114, 198));
    EXPECT_EQ(CAlgoView::SymbolColours(true).Back, RGB(24, 24, 24));
}

} // namespace
