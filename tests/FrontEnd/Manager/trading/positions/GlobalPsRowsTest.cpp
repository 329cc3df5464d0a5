// The global position summary's rows: account rows from the cache's risk
// items, expansion, the subtotal rows of the currency and instrument
// groupings, the sort and the totals.
#include "GlobalPsFixture.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"

#include <algorithm>

namespace {

using pstest::GlobalPsTest;
using Rows = std::vector<std::wstring>;

TEST_F(GlobalPsTest, ListsAnAccountRowPerRiskItemWithPositionsAndAnAccountRecord)
{
    Account("A2");
    Account("A3");
    Account("A1"); // no risk item
    Position("A2", "IBM", 100);
    Position("A3", "MSFT", -50);
    Position("NOREC", "AAPL", 10); // a risk item without an account record
    CItemInfo* empty = new CItemInfo; // a risk item without positions
    Global.Cache.m_mapItemInfo.SetAt(_T("A1"), empty);
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    EXPECT_EQ(view.AccountRowCount(), 2u);
    EXPECT_EQ(Listed(view), (Rows{L"A2", L"A3"})); // sorted by "Acct" ascending
    // Expanding lists the account's positions under it; collapsing takes
    // them off again.
    view.ToggleAccount(0);
    EXPECT_EQ(Listed(view), (Rows{L"A2", L"  IBM", L"A3"}));
    EXPECT_TRUE(view.RowAt(0)->Expanded);
    view.ToggleAccount(0);
    EXPECT_EQ(Listed(view), (Rows{L"A2", L"A3"}));
    // The position row stays for the next expansion.
    EXPECT_NE(view.FindPositionRow(CPosRowKey::ForPosition(_T("IBM"), _T("A2"), 'E')), nullptr);
}

class GlobalPsCurrencyTest : public GlobalPsTest {
protected:
    void SetUp() override
    {
        GlobalPsTest::SetUp();
        TwoAccountsInUsdAndCad();
    }
};

TEST_F(GlobalPsCurrencyTest, SortingByCurrencyPutsGrandThenAccountSubtotalsInOrder)
{
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.ToggleAccount(0); // B1 expanded
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    EXPECT_EQ(Listed(view), (Rows{L"Total CAD", L"Total USD", L"B1", L" Total CAD", L" Total USD", L"  SHOP",
                                  L"  IBM", L"B2", L" Total USD"}));
    EXPECT_EQ(view.GrandSubtotalCount(), 2u);
    EXPECT_EQ(view.AccountSubtotalCount(), 3u);
    const CPosRow* grandUsd = view.FindGrandSubtotal(_T("USD"));
    ASSERT_NE(grandUsd, nullptr);
    EXPECT_EQ(grandUsd->Item->Position, 50); // 100 - 50
    // Descending turns both blocks around.
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    EXPECT_EQ(Listed(view), (Rows{L"Total USD", L"Total CAD", L"B1", L" Total USD", L" Total CAD", L"  IBM",
                                  L"  SHOP", L"B2", L" Total USD"}));
    // Another column removes every subtotal row; sorting back builds them.
    view.SortByColumn(1);
    // Equal rows go before each other: the cache's order reversed.
    EXPECT_EQ(Listed(view), (Rows{L"B1", L"  SHOP", L"  IBM", L"B2"}));
    EXPECT_EQ(view.AccountSubtotalCount(), 0u);
    EXPECT_EQ(view.GrandSubtotalCount(), 0u);
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    EXPECT_EQ(view.AccountSubtotalCount(), 3u);
}

TEST_F(GlobalPsCurrencyTest, ANewCurrencyGetsItsSubtotalRowsInTheirSortedPlace)
{
    Position("B1", "SAP", 5);
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    ASSERT_EQ(Listed(view), (Rows{L"Total CAD", L"Total EUR", L"Total USD", L"B1", L" Total CAD", L" Total EUR",
                                  L" Total USD", L"B2", L" Total USD"}));
    const std::vector<std::pair<const char*, std::wstring>> cases = {{"BHP", L"AUD"}, {"BP", L"GBP"}};
    for (const auto& [symbol, currency] : cases)
        Push(view, "B1", symbol, 7);
    EXPECT_EQ(Listed(view), (Rows{L"Total AUD", L"Total CAD", L"Total EUR", L"Total GBP", L"Total USD", L"B1",
                                  L" Total AUD", L" Total CAD", L" Total EUR", L" Total GBP", L" Total USD", L"B2",
                                  L" Total USD"}));
    EXPECT_EQ(view.FindAccountSubtotal(_T("B1"), _T("GBP"))->Item->Position, 7);
    // A position of a currency already held creates nothing and sums in.
    Push(view, "B2", "SHOP", 3);
    EXPECT_EQ(view.FindGrandSubtotal(_T("CAD"))->Item->Position, 23);
    EXPECT_EQ(view.GrandSubtotalCount(), 5u);
}

TEST_F(GlobalPsCurrencyTest, AnAccountHoldingADashKeepsItsOwnSubtotals)
{
    Account("X-1");
    Account("X");
    Position("X-1", "IBM", 1);
    Position("X", "SHOP", 2);
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    ASSERT_NE(view.FindAccountSubtotal(_T("X-1"), _T("USD")), nullptr);
    EXPECT_EQ(view.FindAccountSubtotal(_T("X"), _T("1-USD")), nullptr);
    EXPECT_EQ(view.FindAccountSubtotal(_T("X-1"), _T("USD"))->Item->Position, 1);
    EXPECT_EQ(view.FindGrandSubtotal(_T("USD"))->Item->Position, 51); // 100 - 50 + 1
}

TEST_F(GlobalPsTest, SortingByInstLabelsTheGroupsWithTheirInstrumentTexts)
{
    Account("C1");
    Position("C1", "IBM", 100);
    Position("C1", "SPY240119C470", 2, 'O');
    Position("C1", "ZZZ", 1, 'Q'); // an unknown code
    Position("C1", "VWAP1", 5, 'A'); // an instrument without a short code
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.SortByColumn(CGlobalPsView::InstPosition);
    const Rows rows = Listed(view);
    for (const wchar_t* label : {L"Total Equity", L"Total Options", L"Total ", L"Total Algorithmic"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), label), rows.end()) << label;
    // "Inst" and "Inst Code" of the subtotal rows: an unknown code shows
    // nothing, a known one its texts.
    struct Case {
        const wchar_t* group;
        const wchar_t* inst;
        const wchar_t* code;
    };
    for (const Case& c : {Case{L"E", L"Equity", L"EQ"}, Case{L"A", L"Algorithmic", L"???"}, Case{L"Q", L"", L""}}) {
        for (const CPosRow* sub : {view.FindAccountSubtotal(_T("C1"), c.group), view.FindGrandSubtotal(c.group)}) {
            ASSERT_NE(sub, nullptr) << c.group;
            EXPECT_EQ(view.GetCellText(sub, 3), CString(c.inst)) << c.group;
            EXPECT_EQ(view.GetCellText(sub, 4), CString(c.code)) << c.group;
        }
    }
}

TEST_F(GlobalPsTest, FlatPositionsGoLastUnderPosInBothDirections)
{
    Account("D1");
    for (const auto& [sym, qty] : std::vector<std::pair<const char*, int>>{{"F1", 0}, {"A", 10}, {"B", -5}, {"C", 3}})
        Position("D1", sym, qty);
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.ToggleAccount(0);
    view.SortByColumn(CGlobalPsView::PosPosition);
    EXPECT_EQ(Listed(view), (Rows{L"D1", L"  B", L"  C", L"  A", L"  F1"}));
    view.SortByColumn(CGlobalPsView::PosPosition);
    EXPECT_EQ(Listed(view), (Rows{L"D1", L"  A", L"  C", L"  B", L"  F1"}));
}

TEST_F(GlobalPsTest, TotalsCountTheVisibleAccountRowsOnly)
{
    Account("E1");
    Account("E2");
    Position("E1", "IBM", 10);
    Position("E2", "MSFT", 20);
    CItemInfo* e1 = nullptr;
    CItemInfo* e2 = nullptr;
    Global.Cache.m_mapItemInfo.Lookup(_T("E1"), e1);
    Global.Cache.m_mapItemInfo.Lookup(_T("E2"), e2);
    e1->TotalExposure = 1000;
    e1->DailyPl = -5;
    e2->TotalExposure = 500;
    e2->SharesBot = 20;
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.ToggleAccount(0); // position rows never count
    view.ComputeTotals();
    EXPECT_DOUBLE_EQ(view.m_totalsRow.BaseCurValue, 1500);
    EXPECT_DOUBLE_EQ(view.m_totalsRow.BaseCurDailyPnl, -5);
    EXPECT_EQ(view.m_totalsRow.Item->Position, 20);
    view.FindAccountRow(_T("E2"))->Visible = false;
    view.ComputeTotals();
    EXPECT_DOUBLE_EQ(view.m_totalsRow.BaseCurValue, 1000);
    // A negative TotalRowPos computes nothing.
    view.m_totalRowPos = -1;
    view.m_totalsRow.BaseCurValue = 7;
    view.ComputeTotals();
    EXPECT_DOUBLE_EQ(view.m_totalsRow.BaseCurValue, 7);
}

TEST_F(GlobalPsTest, TheCacheFreeingItsRecordsLeavesNoRowPointingIntoThem)
{
    Account("F1");
    Position("F1", "IBM", 10);
    CGlobalPsFrame* frame = OpenGlobal();
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    frame->OnCacheRecordsFreeing();
    const CPosRow* row = view.FindPositionRow(CPosRowKey::ForPosition(_T("IBM"), _T("F1"), 'E'));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Item, nullptr);
    EXPECT_EQ(view.FindAccountRow(_T("F1"))->ItemInfo, nullptr);
    EXPECT_TRUE(view.GetCellText(row, 6).IsEmpty());
}

// An account update as the message handler passes it on: both position
// windows' rows of that account take the record's new group texts, the
// other account's rows keep theirs, and the global window's account row
// keeps the texts it was loaded with.
TEST_F(GlobalPsTest, AnAccountUpdateFromTheHandlerReachesThePositionRowsOfBothWindows)
{
    Account("G1A");
    Account("G2A");
    Position("G1A", "IBM", 10);
    Position("G2A", "IBM", 20);
    CPositionSummaryFrame* summary = Open();
    ASSERT_NE(summary, nullptr);
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    view.ToggleAccount(2);

    CAcctMaintRqstMsg update; // as the server pushes it
    update.MsgType = static_cast<int>(MsgTypes::AcctUpdateMsg);
    update.Action = 'C';
    update.Acct = "G1A";
    update.GroupId = "G9";
    update.BoGroupId = "BO9";
    update.OriginPid = CStringA(Global.CmdLine.m_strPid);
    Global.MsgHandler->HandleAcctUpdate(&update, CMsgOrigin());

    const CPosRow* moved = view.FindPositionRow(CPosRowKey::ForPosition(_T("IBM"), _T("G1A"), 'E'));
    const CPosRow* kept = view.FindPositionRow(CPosRowKey::ForPosition(_T("IBM"), _T("G2A"), 'E'));
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(moved->AcctGroup, _T("G9"));
    EXPECT_EQ(moved->BoGroup, _T("BO9"));
    EXPECT_EQ(kept->AcctGroup, _T("G1"));
    EXPECT_EQ(view.FindAccountRow(_T("G1A"))->AcctGroup, _T("G1"));
    const CPosRow* row = ViewOf(summary).FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("G1A"), 'E'));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->AcctGroup, _T("G9"));
}

// Header clicks as the mouse makes them: every position but the filler
// sorts, the marker column too (every pair equal there); with an automatic
// re-sort the header marks the clicked column only.
TEST_F(GlobalPsTest, EveryHeaderButTheFillerTakesTheSort)
{
    Write(_T("GlobalPosSum-0"), _T("SortInterval"), _T("1"));
    Account("B1");
    Account("B2");
    Position("B2", "MSFT", -50);
    Position("B1", "IBM", 100);
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 900, 300);
    CGlobalPsView& view = GViewOf(frame);
    ASSERT_EQ(view.SortInterval(), 1);
    struct Case {
        const char* what;
        int position;
        int marked;   // the header's marked and sort position after the click
    };
    const Case cases[] = {
        {"Acct", 1, 1},
        {"the marker column", 0, 0},
        {"the filler", CGlobalPsView::FillerPosition, 0},
        {"Acct again", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pstest::ClickHeader(view, c.position);
        for (int position = 0; position < CGlobalPsView::FillerPosition; ++position)
            EXPECT_EQ(view.m_header.GetAutoSort(position), position == c.marked) << position;
        if (c.position == 0) {
            EXPECT_TRUE(pstest::Grab(*frame, "global-ps-marker-sorted.png"));
        }
    }
    EXPECT_EQ(Listed(view), (Rows{L"B1", L"B2"}));
}

} // namespace
