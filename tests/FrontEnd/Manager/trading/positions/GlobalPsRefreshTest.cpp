// The global position summary's periodic refresh keeps what it found
// between refreshes (the accounts' positions and groups, their subtotal
// rows, the currencies as numbers): it must follow every change of the
// cache's risk items, of the subtotal rows and of the accounts' currencies.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "GlobalPsFixture.h"

#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Gui/CommonDialogs.h"

#include <cmath>

namespace {

using pstest::GlobalPsTest;

class GlobalPsRefresh : public GlobalPsTest {
protected:
    void SetUp() override
    {
        GlobalPsTest::SetUp();
        TwoAccountsInUsdAndCad();
        RiskItem("B1").Positions.GetHead()->MarketValue = 1000;
        RiskItem("B1").Positions.GetTail()->MarketValue = 200;
        RiskItem("B2").Positions.GetHead()->MarketValue = -500;
    }
    CItemInfo& RiskItem(const char* account)
    {
        CItemInfo* info = nullptr;
        Global.Cache.m_mapItemInfo.Lookup(CString(account), info);
        return *info;
    }
    // Takes a record off its account's list (the cache frees it).
    void Drop(const char* account, const char* sym)
    {
        CItemInfo& info = RiskItem(account);
        for (POSITION p = info.Positions.GetHeadPosition(); p != nullptr;) {
            const POSITION here = p;
            CPositionItemEx* position = info.Positions.GetNext(p);
            if (position->Sym == sym) {
                info.Positions.RemoveAt(here);
                delete position;
                return;
            }
        }
    }
    static int SubtotalPosition(CGlobalPsView& view, LPCTSTR account, LPCTSTR group)
    {
        const CPosRow* row = view.FindAccountSubtotal(account, group);
        return row != nullptr ? row->Item->Position : -999999;
    }
    static int GrandPosition(CGlobalPsView& view, LPCTSTR group)
    {
        const CPosRow* row = view.FindGrandSubtotal(group);
        return row != nullptr ? row->Item->Position : -999999;
    }
};

TEST_F(GlobalPsRefresh, SubtotalsFollowTheRiskItemsFromRefreshToRefresh)
{
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    ASSERT_EQ(SubtotalPosition(view, _T("B1"), _T("CAD")), 20);
    struct Step {
        const char* what;
        std::function<void()> change;
        int b1Usd, b1Cad, b2Cad, grandUsd, grandCad;
    };
    CPositionItemEx* ibm = RiskItem("B1").Positions.GetHead();
    const Step steps[] = {
        {"a record's quantity changes", [&] { ibm->Position = 150; }, 150, 20, -999999, 100, 20},
        {"a record joins the list without a message", [&] { Position("B1", "RY", 5); }, 150, 25, -999999, 100, 25},
        {"the list loses every CAD record", [&] { Drop("B1", "SHOP"); Drop("B1", "RY"); }, 150, 0, -999999, 100, 0},
        {"a pushed position makes a new subtotal row",
         [&] { Push(view, "B2", "SHOP", 3); }, 150, 0, 3, 100, 3},
        {"the new row's record changes", [&] { RiskItem("B2").Positions.GetTail()->Position = 4; }, 150, 0, 4, 100,
         4},
    };
    for (const Step& step : steps) {
        step.change();
        view.RefreshAfterRecalc();
        EXPECT_EQ(SubtotalPosition(view, _T("B1"), _T("USD")), step.b1Usd) << step.what;
        EXPECT_EQ(SubtotalPosition(view, _T("B1"), _T("CAD")), step.b1Cad) << step.what;
        EXPECT_EQ(SubtotalPosition(view, _T("B2"), _T("CAD")), step.b2Cad) << step.what;
        EXPECT_EQ(GrandPosition(view, _T("USD")), step.grandUsd) << step.what;
        EXPECT_EQ(GrandPosition(view, _T("CAD")), step.grandCad) << step.what;
    }
    // A sort by another column and back builds the rows again; the refresh
    // finds the new ones.
    view.SortByColumn(1);
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    ibm->Position = 160;
    view.RefreshAfterRecalc();
    EXPECT_EQ(SubtotalPosition(view, _T("B1"), _T("USD")), 160);
    EXPECT_EQ(GrandPosition(view, _T("USD")), 110);
}

TEST_F(GlobalPsRefresh, LocalSumsOverTwoCurrenciesStayEmptyOverOneTheyShow)
{
    RiskItem("B1").Positions.GetHead()->ValueNc = 1000;
    RiskItem("B1").Positions.GetTail()->ValueNc = 250;
    RiskItem("B2").Positions.GetHead()->ValueNc = 500;
    CGlobalPsView& view = GViewOf(OpenGlobal());
    // By instrument B1's equities mix USD and CAD: no local sum.
    view.SortByColumn(CGlobalPsView::InstPosition);
    view.RefreshAfterRecalc();
    const CPosRow* b1 = view.FindAccountSubtotal(_T("B1"), _T("E"));
    const CPosRow* b2 = view.FindAccountSubtotal(_T("B2"), _T("E"));
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_TRUE(std::isnan(b1->Item->ValueNc));
    EXPECT_TRUE(view.GetCellText(b1, 11).IsEmpty());
    EXPECT_EQ(view.GetCellText(b2, 11), _T("500.00"));
    EXPECT_TRUE(view.GetCellText(view.FindGrandSubtotal(_T("E")), 11).IsEmpty());
    // By currency every group has one.
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    view.RefreshAfterRecalc();
    EXPECT_EQ(view.GetCellText(view.FindAccountSubtotal(_T("B1"), _T("CAD")), 11), _T("250.00"));
    EXPECT_EQ(view.GetCellText(view.FindGrandSubtotal(_T("USD")), 11), _T("1,500.00"));
}

TEST_F(GlobalPsRefresh, AnAccountsNewCurrencyConvertsItsSubtotalsAtTheNextRefresh)
{
    Account("B1").BaseCurrency = "CAD";
    Write(_T("GlobalPosSum-0"), _T("BaseCurrency"), _T("EUR"));
    for (const auto& [pair, mid] : {std::pair{"CAD/EUR", 0.5}, std::pair{"USD/EUR", 0.8}}) {
        CQuoteInfo& quote = Quote(pair);
        quote.QuoteUsable = true;
        quote.Mid = mid;
    }
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    view.RefreshAfterRecalc();
    const CPosRow* usd = view.FindAccountSubtotal(_T("B1"), _T("USD"));
    ASSERT_NE(usd, nullptr);
    EXPECT_DOUBLE_EQ(usd->BaseCurValue, 500); // 1000 at B1's CAD rate
    // The account's record turns to USD.
    CAcctItem& b1 = Account("B1");
    b1.BaseCurrency = "USD";
    view.OnAcctUpdateMsg(nullptr, &b1);
    view.RefreshAfterRecalc();
    EXPECT_DOUBLE_EQ(usd->BaseCurValue, 800);
    EXPECT_DOUBLE_EQ(view.FindAccountRow(_T("B1"))->BaseCurValue, 0.8 * view.FindAccountRow(_T("B1"))->Item->MarketValue);
    // The grand row sums the converted account subtotals.
    EXPECT_DOUBLE_EQ(view.FindGrandSubtotal(_T("USD"))->BaseCurValue, 800 + 0.8 * 500);
}

TEST_F(GlobalPsRefresh, AnAccountTheFilterTakesOffAndListsAgainTakesItsSubtotalRowsWithIt)
{
    using Rows = std::vector<std::wstring>;
    CGlobalPsView& view = GViewOf(OpenGlobal());
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    // A filter file of the window's own: accounts with a position of 0 or more.
    WriteUtf16File(m_folder / "long.ftr", "~7,1,6,0,0, , , \r\n");
    qel::gui::QueueFileDialogAnswer({true, {CString((m_folder / "long.ftr").c_str())}});
    view.SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    qel::gui::ClearFileDialogAnswers();
    ASSERT_NE(view.Filter.GetCondition(7), nullptr);
    const Rows both{L"Total CAD", L"Total USD", L"B1", L" Total CAD", L" Total USD", L"B2", L" Total USD"};
    ASSERT_EQ(Listed(view), both);
    ASSERT_EQ(GrandPosition(view, _T("USD")), 50);

    // B2's account sells 50 shares, its position falls below 0: the
    // cache's recalculation takes it off the list with its subtotal row,
    // and the grand rows count B1 alone; flat again, it comes back with it.
    struct Step {
        const char* what;
        int b2Sold;
        Rows rows;
        int grandUsd;
    };
    const Step steps[] = {
        {"B2 goes short", 50, {L"Total CAD", L"Total USD", L"B1", L" Total CAD", L" Total USD"}, 100},
        {"B2 is flat again", 0, {L"Total CAD", L"Total USD", L"B1", L" Total CAD", L" Total USD", L"B2", L" Total USD"},
         50},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        RiskItem("B2").SharesSld = step.b2Sold;
        Global.Services.BroadcastCacheRecalcA();
        EXPECT_EQ(Listed(view), step.rows);
        EXPECT_EQ(GrandPosition(view, _T("USD")), step.grandUsd);
        EXPECT_EQ(GrandPosition(view, _T("CAD")), 20);
    }
    // An expanded account listed again has its subtotal rows before its
    // positions.
    view.ToggleAccount(view.FindAccountRow(_T("B2"))->ListIndex);
    RiskItem("B2").SharesSld = 50;
    Global.Services.BroadcastCacheRecalcA();
    RiskItem("B2").SharesSld = 0;
    Global.Services.BroadcastCacheRecalcA();
    EXPECT_EQ(Listed(view), (Rows{L"Total CAD", L"Total USD", L"B1", L" Total CAD", L" Total USD", L"B2",
                                  L" Total USD", L"  MSFT"}));
}

} // namespace
