// The row rules of the staged algo order window: the broker table on its
// own, then rows of the open window after the demo login, whose algo
// destinations (ALGOFB at FBCO, ALGOBA at BOFA, ALGOLH at LHMS, ALGOML at
// BAML) come from the peers.
#include "AoeFixture.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeRowRules.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

enum : int { Dest = 3, Strategy = 4, Qty = 5, Slice = 9, Price = 12, Display = 14, Start = 15, Duration = 17,
             LocateBroker = 47, RiskFactor = 49, PriceType = 52 };

} // namespace

TEST(AoeRowRules, BrokersOfferTheirStrategiesAndRulesOpenTheirCells)
{
    EXPECT_TRUE(aoe::StrategiesOfBroker(L"").empty());
    EXPECT_TRUE(aoe::StrategiesOfBroker(L"NSDQ").empty());
    EXPECT_TRUE(aoe::StrategiesOfBroker(L"fbco").empty()) << "exact comparison";
    EXPECT_EQ(aoe::StrategiesOfBroker(L"BOFA").size(), 6u);
    EXPECT_EQ(aoe::StrategiesOfBroker(L"ML").size(), 6u);
    EXPECT_EQ(aoe::StrategiesOfBroker(L"MLEU").back(), L"LIMIT") << "the ML family outside ML also has LIMIT";
    EXPECT_EQ(aoe::StrategiesOfBroker(L"BAML").front(), L"INSTINCT");

    struct Case {
        const wchar_t* strategy;
        const wchar_t* broker;
        bool found;
        int risk;
        bool displayShown;
    };
    const Case cases[] = {
        {L"VWAP", L"FBCO", true, 0, false},     {L"VWAP", L"MLCAN", true, 3, false},
        {L"OPL", L"ML", true, 4, false},        {L"PATHFINDER", L"FBCO", true, 0, true},
        {L"STRIKE", L"FBCO", true, 0, false},   {L"LIMIT", L"ANYONE", true, 0, false},
        {L"vwap", L"FBCO", false, 0, false},    {L"PATHFINDER", L"BOFA", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.strategy) + " at " + CStringA(c.broker));
        const aoe::RowRule* rule = aoe::FindRowRule(c.strategy, c.broker);
        ASSERT_EQ(rule != nullptr, c.found);
        if (rule != nullptr) {
            EXPECT_EQ(rule->RiskChoices, c.risk);
            EXPECT_EQ(rule->DisplayShown, c.displayShown);
        }
    }
    const aoe::RowRule* getDone = aoe::FindRowRule(L"GETDONE", L"BAML");
    ASSERT_NE(getDone, nullptr);
    EXPECT_TRUE(getDone->ForceHigh);
    EXPECT_EQ(aoe::ParameterColumns().size(), 44u);
}

class AoeRowRulesEndToEnd : public CAoeWindowTest {
protected:
    AoeRowRulesEndToEnd() = default;
    using CAoeWindowTest::CAoeWindowTest;
    CAoeStagedView* OpenStage()
    {
        if (!LogIn())
            return nullptr;
        CGlobal& global = *H.Global;
        if (!H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E'); }))
            return nullptr;
        CAoeFrame* frame = Open();
        return frame != nullptr ? frame->Staged() : nullptr;
    }
    static int Row(CAoeStagedView& stage, const wchar_t* dest, const wchar_t* strategy, const wchar_t* side = L"BUY")
    {
        CStagedOrder order;
        order.Side = side;
        order.Symbol = L"IBM";
        order.Qty = 100;
        order.Dest = dest;
        order.Strategy = strategy;
        order.Price = L"MKT";
        order.Account = L"DEMO-A1";
        return stage.AddRowFromStagedOrder(order);
    }
    static bool Editable(CAoeStagedView& stage, int row, int id)
    {
        return stage.Grid().IsCellEditable(row, stage.GetColumnIndex(id)) != FALSE;
    }
    static CString Text(CAoeStagedView& stage, int row, int id) { return stage.Grid().GetItemText(row, stage.GetColumnIndex(id)); }
    static void Edit(CAoeStagedView& stage, int row, int id, const wchar_t* text)
    {
        stage.Grid().SetItemText(row, stage.GetColumnIndex(id), text);
        stage.OnEndLabelEdit(row, stage.GetColumnIndex(id));
    }
};

TEST_F(AoeRowRulesEndToEnd, StrategiesAndCellsFollowTheRowsBroker)
{
    CAoeStagedView* stage = OpenStage();
    ASSERT_NE(stage, nullptr) << H.LogText();
    CAoeStagedView& s = *stage;

    // A destination that is no algo destination: no strategy, only Price,
    // Strategy and Qty (and the order's own cells) open.
    const int plain = Row(s, L"NSDQ", L"VWAP");
    EXPECT_EQ(Text(s, plain, Strategy), L"") << "NSDQ offers no strategy";
    for (int id : {Price, Strategy, Qty})
        EXPECT_TRUE(Editable(s, plain, id)) << id;
    for (int id : aoe::ParameterColumns())
        EXPECT_FALSE(Editable(s, plain, id)) << id;
    EXPECT_EQ(s.Grid().GetItemFgColour(plain, s.GetColumnIndex(Start)), RGB(96, 96, 96));

    // VWAP at FBCO opens Start, End and Max%Vol; BOFA keeps VWAP and adds Duration.
    const int vwap = Row(s, L"ALGOFB", L"VWAP");
    EXPECT_EQ(Text(s, vwap, Strategy), L"VWAP");
    EXPECT_TRUE(Editable(s, vwap, Start));
    EXPECT_FALSE(Editable(s, vwap, Duration));
    EXPECT_EQ(s.Grid().GetItemFgColour(vwap, s.GetColumnIndex(Start)), RGB(230, 230, 230));
    auto* strategies = dynamic_cast<CGridCellCombo*>(s.Grid().GetCell(vwap, s.GetColumnIndex(Strategy)));
    ASSERT_NE(strategies, nullptr);
    EXPECT_EQ(strategies->GetOptions().GetSize(), 13) << "FBCO's thirteen";
    Edit(s, vwap, Dest, L"ALGOBA");
    EXPECT_EQ(Text(s, vwap, Strategy), L"VWAP") << "both brokers offer it";
    EXPECT_TRUE(Editable(s, vwap, Duration));
    const int path = Row(s, L"ALGOFB", L"PATHFINDER");
    EXPECT_EQ(Text(s, path, Strategy), L"PATHFINDER");
    EXPECT_EQ(s.Grid().GetItemFgColour(path, s.GetColumnIndex(Display)), RGB(230, 230, 230)) << "shown as editable";
    Edit(s, path, Dest, L"ALGOBA");
    EXPECT_EQ(Text(s, path, Strategy), L"") << "BOFA has no PATHFINDER";
    EXPECT_EQ(Text(s, Row(s, L"ALGOFB", L"vwap"), Strategy), L"") << "a lower-case strategy matches nothing";

    // Display opens on a staged row of VWAP at LHMS.
    const int lhms = Row(s, L"ALGOLH", L"VWAP");
    EXPECT_TRUE(Editable(s, lhms, Display));

    // The price type by the price.
    EXPECT_EQ(Text(s, lhms, PriceType), L"");
    EXPECT_FALSE(Editable(s, lhms, PriceType)) << "MKT";
    Edit(s, lhms, Price, L"10.50");
    EXPECT_TRUE(Editable(s, lhms, PriceType));
    Edit(s, lhms, Price, L"MKT");
    EXPECT_FALSE(Editable(s, lhms, PriceType));

    // %/Slice against Duration (BOFA opens Duration, no rule opens %/Slice).
    const int timed = Row(s, L"ALGOBA", L"RAZR");
    Edit(s, timed, Duration, L"30");
    EXPECT_TRUE(Editable(s, timed, Duration)) << "%/Slice is 0";
    s.Grid().SetItemEnable(timed, s.GetColumnIndex(Slice), TRUE); // both open, as a rule could leave them
    Edit(s, timed, Slice, L"5");
    EXPECT_FALSE(Editable(s, timed, Duration));
    EXPECT_FALSE(Editable(s, timed, Slice)) << "two non-zero editable values close both";

    // GETDONE at BAML: "High" after the rules, also over a chosen "Low".
    const int getDone = Row(s, L"ALGOML", L"GETDONE");
    EXPECT_EQ(Text(s, getDone, RiskFactor), L"High");
    EXPECT_TRUE(Editable(s, getDone, RiskFactor));
    CStagedOrder chosen;
    chosen.Side = L"BUY";
    chosen.Symbol = L"IBM";
    chosen.Qty = 10;
    chosen.Dest = L"ALGOML";
    chosen.Strategy = L"GETDONE";
    chosen.RiskFactor = L"Low";
    EXPECT_EQ(Text(s, s.AddRowFromStagedOrder(chosen), RiskFactor), L"High");

    // A short sale: Locate Brkr only with the locate right, which the demo
    // trader has not.
    EXPECT_FALSE(Editable(s, Row(s, L"ALGOFB", L"VWAP", L"SSHRT"), LocateBroker));
}

// A trader who may enter locates (Features2 bit 6).
class AoeLocateRowRules : public AoeRowRulesEndToEnd {
protected:
    AoeLocateRowRules() : AoeRowRulesEndToEnd({{1, 0x40u}}) {}
};

TEST_F(AoeLocateRowRules, LocateBrokerOpensForAShortSaleOfATraderWithTheLocateRight)
{
    CAoeStagedView* stage = OpenStage();
    ASSERT_NE(stage, nullptr) << H.LogText();
    EXPECT_TRUE(Editable(*stage, Row(*stage, L"ALGOFB", L"VWAP", L"SSHRT"), LocateBroker));
    EXPECT_FALSE(Editable(*stage, Row(*stage, L"ALGOFB", L"VWAP", L"BUY"), LocateBroker));
}
