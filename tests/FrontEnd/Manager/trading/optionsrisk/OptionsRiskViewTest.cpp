// The options risk view over the cache's risk items: rows, re-filtering
// after the recalculations, the sort and its tick, the totals and the
// status pane, Copy, the row commands and the frame's replies.
#include "OptionsRiskFixture.h"

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/trading/orders/PositionWindows.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "Platform/Gui/CommCtrl.h"

namespace {

using ortest::OptionsRiskTest;

// The filter's condition on Pos Delta (at least `number`), set as the
// settings dialog sets it: the rows are not re-filtered.
void SetDeltaAtLeast(COptionsRiskView& view, double number)
{
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = CFilterItem::KindNumber;
    condition->Operator = 6;
    condition->Number = number;
    view.Filter.SetCondition(2, std::move(condition));
}

TEST_F(OptionsRiskTest, RowsComeFromTheItemsAndANewItemAddsOne)
{
    Item("SPY", "A1", 10);
    Item("AAPL", "A2", -5);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_EQ(frame->SectionName, _T("OptionsRisk-0"));
    // Sorted by Acct, ascending.
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2")}));
    CItemInfo& added = Item("QQQ", "A0", 1);
    const CString key = _T("QQQ-A0");
    frame->OnItemInfo(reinterpret_cast<LPARAM>(&key), reinterpret_cast<LPARAM>(&added));
    EXPECT_EQ(view.RowCount(), 3u);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_EQ(view.FindRow(key)->ListIndex, 2) << "appended until the next sort";
}

TEST_F(OptionsRiskTest, RecalculationARefiltersOnlyChangedRowsAndBAll)
{
    Item("SPY", "A1", 10);
    Item("AAPL", "A1", 20);
    Quote("SPY", 470);
    Quote("AAPL", 185);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
        view.QuoteOf(*view.RowAt(i));
    // A condition on Pos Delta at least 15, set without a re-filter.
    SetDeltaAtLeast(view, 15);
    Global.Cache.FindQuoteInfo(_T("SPY"))->Updated = false;
    Global.Cache.FindQuoteInfo(_T("AAPL"))->Updated = false;
    frame->OnCacheRecalculated();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2) << "nothing marked changed";
    Global.Cache.FindQuoteInfo(_T("SPY"))->Updated = true;
    frame->OnCacheRecalculated();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A1")}));
    Item("AAPL", "A1", 5);
    frame->OnOptionValuesRecalculated();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 0);
}

// Over more rows than the pass reads ahead: the marked rows at the start, in
// the middle and at the very end are re-filtered, a row whose list holds a
// null position before its marked one too, a row without positions never;
// the totals count every row still listed.
TEST_F(OptionsRiskTest, RecalculationAOverManyRowsRefiltersTheMarkedOnesWhereverTheyLie)
{
    constexpr int rows = 60;
    constexpr int withoutPositions = 57, nullFirst = 58;
    const struct {
        std::vector<int> marked;
    } cases[] = {{{}}, {{0}}, {{rows - 1}}, {{0, 31, nullFirst, rows - 1}}, {{withoutPositions, 30}}};
    for (const auto& c : cases) {
        Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
        std::vector<CItemInfo*> items;
        for (int i = 0; i < rows; ++i) {
            CString name;
            name.Format(_T("U%02d"), i);
            items.push_back(&Item(CStringA(name), "A1", i + 1));
            Quote(CStringA(name), 10 + i).Updated = false;
            for (POSITION at = items.back()->Positions.GetHeadPosition(); at != nullptr;)
                if (CPositionItemEx* position = items.back()->Positions.GetNext(at))
                    position->Calculated = false;
        }
        items[withoutPositions]->Positions.RemoveAll();
        if (items[nullFirst]->Positions.GetHead() != nullptr)
            items[nullFirst]->Positions.AddHead(static_cast<CPositionItemEx*>(nullptr));
        COptionsRiskFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        COptionsRiskView& view = *frame->View;
        ASSERT_EQ(view.GetListCtrl().GetItemCount(), rows);
        for (int i = 0; i < rows; ++i)
            view.QuoteOf(*view.RowAt(i));
        // No row passes the new condition, set without a re-filter.
        SetDeltaAtLeast(view, 1000);
        std::vector<bool> refiltered(rows, false);
        for (int i : c.marked) {
            for (POSITION at = items[i]->Positions.GetHeadPosition(); at != nullptr;)
                if (CPositionItemEx* position = items[i]->Positions.GetNext(at))
                    position->Calculated = true;
            refiltered[i] = i != withoutPositions;
        }
        frame->OnCacheRecalculated();
        std::vector<CString> expected;
        double delta = 0;
        for (int i = 0; i < rows; ++i)
            if (!refiltered[i]) {
                expected.push_back(CString(items[i]->Underlying) + _T("-A1"));
                delta += items[i]->PosDelta;
            }
        std::vector<CString> listed = Listed(view);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected) << c.marked.size();
        EXPECT_DOUBLE_EQ(view.m_totalsItem->PosDelta, delta) << c.marked.size();
        // B re-filters every row holding a position.
        frame->OnOptionValuesRecalculated();
        EXPECT_EQ(Listed(view), (std::vector<CString>{_T("U57-A1")}));
        EXPECT_DOUBLE_EQ(view.m_totalsItem->PosDelta, withoutPositions + 1);
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(OptionsRiskTest, TheHeaderMarkShowsOnlyWithPeriodicResortAndTheTickClassFollowsTheInterval)
{
    const struct {
        int interval;
        int mask;
    } cases[] = {{-1, 0}, {0, SortIntervalMask(0)}, {3, SortIntervalMask(3)}, {5, SortIntervalMask(5)}, {6, 0}};
    for (const auto& c : cases) {
        CString text;
        text.Format(_T("%d"), c.interval);
        Write(_T("OptionsRisk-0"), _T("SortInterval"), text);
        COptionsRiskFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->TickMask, c.mask) << c.interval;
        EXPECT_EQ(frame->View->m_header.GetSortCol(), c.interval >= 0 ? 1 : -1) << c.interval;
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
    EXPECT_NE(SortIntervalMask(0), SortIntervalMask(5));
}

TEST_F(OptionsRiskTest, TotalsCountOnlyTheListedColumnsUpToTheFirstNegativeEntry)
{
    Item("SPY", "A1", 10, 100, 2);
    Item("AAPL", "A2", 20, 50, 0);
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("1"));
    Write(_T("OptionsRisk-0"), _T("TotalCols"), _T("3 -1 2"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_TRUE(view.IsTotalsColumn(3));
    EXPECT_FALSE(view.IsTotalsColumn(2));
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, 3), _T("150.00"));
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, 2), _T(""));
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("2 Entries"));
    // A hidden flat row counts with IncHidden.
    Select(view, {1});
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 1u);
    EXPECT_EQ(view.GetListCtrl().GetNextItem(-1, LVNI_SELECTED), 1);
    view.HideRows();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1")}));
    EXPECT_DOUBLE_EQ(view.m_totalsItem->RealPl, 100);
    view.m_includeHidden = true;
    view.RecalcTotals(false);
    EXPECT_DOUBLE_EQ(view.m_totalsItem->RealPl, 150) << "the hidden flat row counts";
    // Without the totals row IncHidden changes nothing.
    view.m_totalRowPos = -1;
    view.RecalcTotals(false);
    EXPECT_DOUBLE_EQ(view.m_totalsItem->RealPl, 100);
}

TEST_F(OptionsRiskTest, TheTotalsBarSitsAtTheTopTheBottomOrNowhere)
{
    Item("SPY", "A1", 10);
    const struct {
        LPCTSTR pos;
        bool shown;
        DWORD align;
    } cases[] = {{_T("0"), true, CBRS_ALIGN_TOP}, {_T("1"), true, CBRS_ALIGN_BOTTOM}, {_T("-1"), false, 0}, {_T("2"), false, 0}};
    for (const auto& c : cases) {
        Write(_T("OptionsRisk-0"), _T("TotalRowPos"), c.pos);
        COptionsRiskFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        EXPECT_EQ(frame->TotalsBar.IsWindowVisible() != FALSE, c.shown) << CStringA(c.pos);
        if (c.shown) {
            EXPECT_EQ(frame->TotalsBar.GetBarStyle() & CBRS_ALIGN_ANY, c.align) << CStringA(c.pos);
        }
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(OptionsRiskTest, CopyTakesTheHeaderTheTotalsAndTheSelectedRowsInDisplayOrder)
{
    Item("SPY", "A1", 10, 100);
    Item("AAPL", "A2", 20, 50);
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
    Write(_T("OptionsRisk-0"), _T("TotalCols"), _T("3"));
    Write(_T("OptionsRisk-0"), _T("TraderCols"), _T("1 0"));
    Write(_T("OptionsRisk-0"), _T("TraderWidths"), _T("60 60 0 60 0"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    Select(view, {0, 1});
    EXPECT_EQ(view.CopyText(), _T("Acct\tSym\t$Real\r\n\t\t150.00\r\nA1\tSPY\t100.00\r\nA2\tAAPL\t50.00"));
}

TEST_F(OptionsRiskTest, RowsMoveBlankRowsComeAndGoAndHiddenRowsComeBackThroughTheFilter)
{
    Item("SPY", "A1");
    Item("AAPL", "A2");
    Item("QQQ", "A3");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    Select(view, {1});
    view.MoveRowUp();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), 0);
    view.MoveRowUp();
    EXPECT_EQ(view.RowAt(0)->Text, _T("AAPL-A2")) << "the first row stays";
    Select(view, {2});
    view.MoveRowDown();
    EXPECT_EQ(view.RowAt(2)->Text, _T("QQQ-A3")) << "the last row stays";
    // Insert Blank: the menu refuses on the first row, the key does not.
    Select(view, {0});
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdInsertBlank));
    view.SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T(""), _T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    // Delete Row takes only blank rows.
    Select(view, {1});
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdDeleteRow));
    view.DeleteBlankRow();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 4);
    Select(view, {0});
    view.DeleteBlankRow();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    // Hide two data rows and a blank row: the blank row goes for good.
    Select(view, {0});
    view.InsertBlankRow();
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T(""), _T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    Select(view, {0, 1, 2});
    view.HideRows();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("QQQ-A3")}));
    EXPECT_TRUE(view.IsCommandEnabled(COptionsRiskView::IdRestoreHidden));
    // With a filter on A1 only that row comes back.
    view.Filter.SetCondition(1, [] {
        auto c = std::make_unique<CFilterItem>();
        c->Kind = CFilterItem::KindList;
        c->AddListValue(_T("A1"));
        c->AddListValue(_T("A3"));
        return c;
    }());
    view.RestoreHiddenRows();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("QQQ-A3")}));
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdRestoreHidden));
    EXPECT_FALSE(view.FindRow(_T("AAPL-A2"))->Hidden);
}

TEST_F(OptionsRiskTest, SetLinkSymbolWithoutAQuoteRecordDoesNothing)
{
    Item("SPY", "A1");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    frame->LinkGroup = 2;
    Select(view, {0});
    EXPECT_TRUE(view.IsCommandEnabled(COptionsRiskView::IdSetLinkSymbol));
    view.RowAt(0)->QuoteRecord = nullptr;
    view.SetLinkSymbol(); // no record looked up: nothing is broadcast, nothing breaks
    EXPECT_EQ(view.RowAt(0)->QuoteRecord, nullptr);
}

TEST_F(OptionsRiskTest, ADividerDoubleClickOnAnEmptyColumnGivesTwelvePixels)
{
    Item("SPY", "A1");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_EQ(view.GetAutoColumnWidth(8), 12) << "AH shows no text";
    EXPECT_GT(view.GetAutoColumnWidth(0), 12);
}

TEST_F(OptionsRiskTest, AddReplaceFilterOnANumberCellKeepsTheRowWhileItsTextStays)
{
    Item("SPY", "A1", 10.004);
    Item("AAPL", "A2", 7);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    const CPosRow* spy = view.FindRow(_T("SPY-A1"));
    view.m_rightClickItem = spy->ListIndex;
    view.m_rightClickColumn = 2;
    view.AddReplaceFilter();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1")}));
    // The live value moves but still shows as 10.00.
    Item("SPY", "A1", 10.0041);
    frame->OnOptionValuesRecalculated();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1")}));
    // An empty cell adds nothing.
    view.m_rightClickColumn = 7;
    view.AddReplaceFilter();
    EXPECT_EQ(view.Filter.GetCondition(7), nullptr);
}

TEST_F(OptionsRiskTest, AnAdjustmentReplyWithReasonsButNoRejectReasonShowsTheSuccessText)
{
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COpeningPositionMaintRplyMsg reply;
    reply.AddReason(static_cast<MsgReasons>(1));
    frame->OnReplyMsg(&reply);
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), _T("Opening position adjusted successfully"));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    reply.AddRejectReason(static_cast<MsgRejectReasons>(1));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->OnReplyMsg(&reply);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(OptionsRiskTest, TheSharedOrderCommandsDoNothingAndEnableByTheirTests)
{
    Item("SPY", "A1", 0, 0, 5);
    Item("IBM", "A2", 0, 0, 0);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    const std::vector<CString> keys = Listed(view);
    const int spy = keys[0] == _T("SPY-A1") ? 0 : 1, ibm = 1 - spy;
    struct Case {
        std::vector<int> selected;
        bool listOe;
        const char* enabled; // 33188, 33191, 33121, 33196, 33126, 33173
    };
    const Case cases[] = {
        {{spy}, false, "111110"},
        {{ibm}, false, "100110"}, // a flat position: no cover
        {{spy, ibm}, false, "000110"},
        {{spy, ibm}, true, "100110"},
        {{}, false, "000000"},
    };
    for (const Case& c : cases) {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int i : c.selected)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        if (!c.selected.empty())
            list.SetSelectionMark(c.selected.front());
        Global.CmdLine.ListOe = c.listOe;
        std::string enabled;
        for (UINT id : {33188u, 33191u, 33121u, 33196u, 33126u, 33173u})
            enabled += view.IsQuietCommandEnabled(id) ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled) << c.selected.size() << " " << c.listOe;
    }
    Global.CmdLine.ListOe = false;
    // They reach the view and change nothing.
    view.SendMessage(WM_COMMAND, 33188, 0);
    EXPECT_EQ(Listed(view), keys);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

} // namespace
