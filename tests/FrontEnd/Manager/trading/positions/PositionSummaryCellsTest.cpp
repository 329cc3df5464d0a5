// The position summary's cells and totals: the texts of position, quote and
// option columns with their conditions, the totals row and the status-bar
// totals, the autosize of an empty column, and a picture of the window.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Convert.h"

#include <cmath>
#include <string>

namespace {

using pstest::PositionSummaryTest;

// The list position of a column id.
constexpr int At(int columnId) { return columnId + 1; }

class PositionCells : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        Account("A1");
    }
    CPosRow* RowOf(CPositionSummaryFrame* frame, const char* sym)
    {
        return ViewOf(frame).FindRow(CPosRowKey::ForPosition(CString(sym), _T("A1"), 'E'));
    }
};

TEST_F(PositionCells, PositionAndQuoteColumnsFormatTheirValues)
{
    CPositionItemEx& ibm = Position("A1", "IBM", -1200);
    ibm.Real = 1234.56;
    ibm.Leverage = 0;
    ibm.LocateBroker = "BRK";
    CQuoteInfo& quote = Quote("IBM");
    quote.QuoteUsable = true;
    quote.LastPrice = 101.5;
    quote.LastTick = 'U';
    quote.BidPrice = 101;
    quote.AskPrice = 102;
    quote.BidSize = 250;
    quote.AskSize = 300;
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    const CPosRow* row = RowOf(frame, "IBM");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->QuoteRecord, &quote);
    Global.Settings.Decimals = true;
    EXPECT_EQ(view.GetCellText(row, At(0)), _T("IBM"));
    EXPECT_EQ(view.GetCellText(row, At(4)), _T("(1,200)"));
    EXPECT_EQ(view.GetCellText(row, At(6)), _T("1,234.56"));
    EXPECT_EQ(view.GetCellText(row, At(33)), _T("N/A"));
    EXPECT_EQ(view.GetCellText(row, At(12)), _T("+ 101.50"));
    quote.LastTick = 'D';
    EXPECT_EQ(view.GetCellText(row, At(12)), _T("- 101.50"));
    Global.Settings.ShowLastTick = false;
    EXPECT_EQ(view.GetCellText(row, At(12)), _T("101.50"));
    EXPECT_EQ(view.GetCellText(row, At(43)), _T("250*"));
    EXPECT_EQ(view.GetCellText(row, At(44)), _T("3"));
    EXPECT_TRUE(view.GetCellText(row, At(42)).IsEmpty()); // the Size cell is painted
    EXPECT_TRUE(view.GetCellText(row, At(29)).IsEmpty());
    EXPECT_TRUE(view.GetCellText(row, 0).IsEmpty());
    EXPECT_TRUE(view.GetCellText(row, CPositionSummaryView::FillerPosition).IsEmpty());
    // Group, locate broker and BO group need rights bit 24.
    EXPECT_TRUE(view.GetCellText(row, At(14)).IsEmpty());
    EXPECT_TRUE(view.GetCellText(row, At(80)).IsEmpty());
    EXPECT_TRUE(view.GetCellText(row, At(89)).IsEmpty());
    Global.StationCfg.Features = 1u << 24;
    EXPECT_EQ(view.GetCellText(row, At(14)), _T("G1"));
    EXPECT_EQ(view.GetCellText(row, At(80)), _T("BRK"));
    EXPECT_EQ(view.GetCellText(row, At(89)), _T("BO1"));
    // Colours: short position, positive realised.
    EXPECT_EQ(view.GetCellColor(row, At(4)), view.m_shortColor);
    EXPECT_EQ(view.GetCellColor(row, At(6)), view.m_positiveColor);
    EXPECT_EQ(view.GetCellColor(row, At(2)), view.m_textColor);
    // Without Decimals money has no cents.
    Global.Settings.Decimals = false;
    EXPECT_EQ(view.GetCellText(row, At(6)), _T("1,235"));
}

TEST_F(PositionCells, OptionColumnsNeedAnOptionQuoteTheStationMaySee)
{
    Position("A1", "IBM C100", 1);
    CQuoteInfo& quote = Quote("IBM C100");
    quote.QuoteUsable = true;
    quote.Instrument = 'O';
    quote.ExchangeId = 127;
    qel::quote::ExpireDate(quote) = "20240119";
    qel::quote::Underlying(quote) = "IBM";
    qel::quote::StrikePrice(quote) = 100;
    qel::quote::PutCall(quote) = 'C';
    quote.Delta = 0.5;
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    const CPosRow* row = RowOf(frame, "IBM C100");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->QuoteRecord, &quote);
    EXPECT_EQ(view.GetCellText(row, At(57)), _T("Jan 19, 24"));
    EXPECT_EQ(view.GetCellText(row, At(58)), _T("IBM"));
    EXPECT_EQ(view.GetCellText(row, At(59)), _T("100"));
    EXPECT_EQ(view.GetCellText(row, At(60)), _T("C"));
    EXPECT_EQ(view.GetCellText(row, At(68)), _T("0.500"));
    // An equity quote: no strike, put/call or Greeks but delta.
    quote.Instrument = 'E';
    EXPECT_TRUE(view.GetCellText(row, At(59)).IsEmpty());
    EXPECT_TRUE(view.GetCellText(row, At(69)).IsEmpty());
    EXPECT_EQ(view.GetCellText(row, At(68)), _T("0.500"));
    // An exchange the station may not see: every option column empty.
    quote.Instrument = 'O';
    quote.ExchangeId = 5;
    for (int id : {57, 58, 59, 60, 68, 74, 75})
        EXPECT_TRUE(view.GetCellText(row, At(id)).IsEmpty()) << id;
    // An empty expiration leaves its cell empty.
    quote.ExchangeId = 127;
    qel::quote::ExpireDate(quote) = "";
    EXPECT_TRUE(view.GetCellText(row, At(57)).IsEmpty());
    // A column whose cells are all empty autosizes to 12.
    EXPECT_EQ(view.GetAutoColumnWidth(At(29)), 12);
    EXPECT_GT(view.GetAutoColumnWidth(At(0)), 12);
}

TEST_F(PositionCells, TotalsWeighTheirPnlPerShareAndFillTheStatusBar)
{
    CPositionItemEx& a = Position("A1", "IBM", 100);
    a.PlPerShare = 0.10;
    a.Real = 1000;
    a.TotalQty = 100;
    a.MarketValue = 1000;
    a.PositionValue = 1200;
    CPositionItemEx& b = Position("A1", "MSFT", -300);
    b.PlPerShare = 0.20;
    b.Real = 234.56;
    b.TotalQty = 1100;
    b.MarketValue = -400;
    b.PositionValue = -900;
    CPositionItemEx& flat = Position("A1", "DELL", 0);
    flat.Real = 50;
    flat.DeltaLeverage = 7;
    Write(_T("PositionSummary-0"), _T("TotalCols"), _T("4 6 33 34 56"));
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.m_totalStatus = true;
    Global.Settings.Decimals = true;
    view.ComputeTotals();
    const CPositionItemEx& t = *view.m_totalsRow.Item;
    EXPECT_NEAR(t.PlPerShare, 0.175, 1e-12);
    EXPECT_EQ(t.Position, -200);
    EXPECT_DOUBLE_EQ(t.Real, 1284.56);
    EXPECT_DOUBLE_EQ(t.DeltaLeverage, 7);
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("Pos:  (200)"));
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), _T("Total Qty:  1,200"));
    EXPECT_EQ(frame->StatusBar.GetPaneText(3), _T("$Real:  1,284.56"));
    // The totals row shows only its columns; a leverage of 0 reads N/A.
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, At(4)), _T("(200)"));
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, At(33)), _T("N/A"));
    EXPECT_TRUE(view.GetCellText(&view.m_totalsRow, At(2)).IsEmpty());
    // $Exp sums the exposures without their sign, $Value the signed values
    // at today's price, not the cost.
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, At(34)), _T("1,400.00"));
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, At(56)), _T("300.00"));
    EXPECT_EQ(view.GetCellText(RowOf(frame, "IBM"), At(56)), _T("1,200.00"));
    EXPECT_EQ(view.GetCellText(RowOf(frame, "IBM"), At(34)), _T("1,000.00"));

    // PosOnly and IncHidden: the hidden flat row adds its realised P/L but
    // not its delta leverage, and no weight.
    view.m_positionsOnly = true;
    view.m_includeHidden = true;
    view.RefilterChangedRows(true);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
    view.ComputeTotals();
    EXPECT_DOUBLE_EQ(t.Real, 1284.56); // 1234.56 listed and 50 hidden
    EXPECT_DOUBLE_EQ(t.DeltaLeverage, 0);
    EXPECT_NEAR(t.PlPerShare, 0.175, 1e-12);
    // With no totals anywhere nothing is summed.
    view.m_totalStatus = false;
    view.m_totalRowPos = -1;
    a.Real = 5;
    view.ComputeTotals();
    EXPECT_DOUBLE_EQ(t.Real, 1284.56);
}

TEST_F(PositionCells, TheWindowPaintsItsRowsAndTotals)
{
    for (const auto& [sym, pos, last] : std::vector<std::tuple<const char*, int, double>>{
             {"AAPL", 200, 190.25}, {"MSFT", -100, 410.5}, {"SPY", 50, 475.1}}) {
        CPositionItemEx& p = Position("A1", sym, pos);
        p.Real = pos * 0.5;
        p.Unreal = -pos * 0.25;
        p.TotalQty = std::abs(pos);
        CQuoteInfo& q = Quote(sym);
        q.QuoteUsable = true;
        q.LastPrice = last;
        q.BidPrice = last - 0.05;
        q.AskPrice = last + 0.05;
        q.BidSize = 300;
        q.AskSize = 250;
    }
    Write(_T("PositionSummary-0"), _T("TotalRowPos"), _T("0"));
    Write(_T("PositionSummary-0"), _T("TotalCols"), _T("4 5 6"));
    Write(_T("PositionSummary-0"), _T("TraderWidths"), _T("60 60 60 60 60 70 70 60 0 0 0 0 60 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 60 60 70"));
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(10, 10, 760, 220);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    ViewOf(frame).ComputeTotals();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "position-summary.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace

namespace {

using pstest::PositionSummaryTest;

class PositionListKeys : public PositionSummaryTest {
protected:
    // A shown window of three positions, a totals row at the bottom and
    // columns wider than the window.
    CPositionSummaryFrame* OpenShown()
    {
        Account("A1");
        Position("A1", "AAA", 100);
        Position("A1", "BBB", 200);
        Position("A1", "CCC", -300);
        Write(_T("PositionSummary-0"), _T("TotalRowPos"), _T("1"));
        Write(_T("PositionSummary-0"), _T("TotalCols"), _T("4"));
        Write(_T("PositionSummary-0"), _T("TraderWidths"), _T("150 150 150 150 150 150 150 150"));
        CPositionSummaryFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        frame->MoveWindow(20, 20, 500, 260);
        frame->ShowWindow(SW_SHOW);
        ViewOf(frame).SortRows(1, true);
        qel::gui::PumpPending();
        return frame;
    }
    // A click of the left button on the middle of a list item.
    static void ClickItem(CPositionSummaryView& view, int item)
    {
        CRect rect;
        ASSERT_TRUE(view.GetListCtrl().GetItemRect(item, &rect, LVIR_BOUNDS));
        CPoint at(40, rect.CenterPoint().y);
        view.ClientToScreen(&at);
        qel::gui::SimulateClick(at);
        qel::gui::PumpPending();
    }
};

TEST_F(PositionListKeys, EnterOnASelectedRowOpensItsDetails)
{
    CPositionSummaryFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    ClickItem(view, 1);
    ASSERT_EQ(view.GetListCtrl().GetSelectedCount(), 1u);
    ASSERT_EQ(CString(view.RowAt(view.GetListCtrl().GetSelectionMark())->Item->Sym), CString(_T("BBB")));
    const auto frames = Global.Frames.GetCount();
    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    EXPECT_EQ(Global.Frames.GetCount(), frames + 1) << "the trade monitor of the position opens";

    // The keys keep their list handling: Down moves the selection on.
    frame->SetActiveWindow();
    view.SetFocus();
    qel::gui::SimulateKeyStroke(VK_DOWN);
    qel::gui::PumpPending();
    EXPECT_EQ(view.GetListCtrl().GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(PositionListKeys, TheTotalsRowScrollsSidewaysWithTheRows)
{
    CPositionSummaryFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    CListCtrl& list = view.GetListCtrl();
    CListCtrl& totals = frame->TotalsBar.List;
    ASSERT_NE(totals.GetSafeHwnd(), nullptr);
    const auto before = pstest::CellLefts(list, totals, At(4));
    pstest::ExpectTotalsFollowSidewaysScroll(view, list, totals, At(4));

    // A key in the list keeps them so (the totals list is set in step after
    // every key).
    frame->SetActiveWindow();
    view.SetFocus();
    qel::gui::SimulateKeyStroke(VK_DOWN);
    qel::gui::PumpPending();
    const auto offset = [&] {
        const auto now = pstest::CellLefts(list, totals, At(4));
        return now.second - now.first;
    };
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return offset() == before.second - before.first; }, 3000))
        << "the totals cell is " << offset() << " pixels off its column";
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "position-summary-scrolled.png").c_str())));
}

} // namespace

namespace {

using pstest::PositionSummaryTest;

class PositionRowHighlight : public PositionSummaryTest {};

// A changed frame (the window system reports it when a scroll bar comes or
// goes) asks the view to bring the totals list in step with its columns,
// once it lists rows.
TEST_F(PositionSummaryTest, AChangedFrameAsksForTheTotalsListsResyncOnceRowsAreListed)
{
    Account("A1");
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(10, 10, 760, 220);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CPositionSummaryView& view = ViewOf(frame);
    const auto resyncsAfterFrameChange = [&] {
        qel::gui::PumpPending();
        view.SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        std::vector<WPARAM> posted;
        MSG msg;
        while (::PeekMessage(&msg, view.GetSafeHwnd(), WM_RELAYOUT, WM_RELAYOUT, PM_REMOVE))
            posted.push_back(msg.wParam);
        return posted;
    };
    EXPECT_EQ(resyncsAfterFrameChange(), std::vector<WPARAM>{}) << "an empty list";

    CPositionMsg msg;
    msg.Sym = "AAA";
    msg.Acct = "A1";
    msg.Instrument = 'E';
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&Position("A1", "AAA", 100)));
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 1);
    EXPECT_EQ(resyncsAfterFrameChange(), std::vector<WPARAM>{1}) << "the filler column's width only";
}


// The wheel scrolls the rows as the list does, and asks for the totals list's
// resync (the filler's width and the sideways position) after it.
TEST_F(PositionSummaryTest, AWheelScrollAsksForTheTotalsListsResync)
{
    Account("A1");
    for (int i = 0; i < 40; ++i) {
        const std::string sym = "S" + std::to_string(10 + i);
        Position("A1", sym.c_str(), 100 + i);
    }
    Write(_T("PositionSummary-0"), _T("TotalRowPos"), _T("1"));
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 500, 260);
    frame->ShowWindow(SW_SHOW);
    CPositionSummaryView& view = ViewOf(frame);
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 40);
    ASSERT_EQ(view.GetListCtrl().GetTopIndex(), 0);
    EXPECT_EQ(pstest::ResyncsAfterWheel(view), std::vector<WPARAM>{1});
    EXPECT_GT(view.GetListCtrl().GetTopIndex(), 0) << "the rows scroll";
}

// The selected row as painted: filled or framed in the selection blue by the
// program's highlight style while its window is active, and painted like any
// other row in a window that is not, or with a style that marks nothing.
TEST_F(PositionRowHighlight, TheSelectedRowIsFilledFramedOrPlainByTheStyleAndTheActiveWindow)
{
    Account("A1");
    Position("A1", "AAA", 100);
    Position("A1", "BBB", 200);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 500, 260);
    frame->ShowWindow(SW_SHOW);
    CPositionSummaryView& view = ViewOf(frame);
    CListCtrl& list = view.GetListCtrl();
    CRect item;
    ASSERT_TRUE(list.GetItemRect(0, &item, LVIR_BOUNDS));
    CPoint at(40, item.CenterPoint().y);
    view.ClientToScreen(&at);
    qel::gui::SimulateClick(at);
    qel::gui::PumpPending();
    ASSERT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    const COLORREF blue = RGB(0, 114, 198);

    enum class Look { Filled, Framed, Plain };
    struct Case {
        const char* name;
        int style;
        bool active;
        Look look;
    };
    const Case cases[] = {
        {"style 0, active: filled", 0, true, Look::Filled},
        {"style 1, active: framed", 1, true, Look::Framed},
        {"style 2, active: nothing", 2, true, Look::Plain},
        {"style 0, another window active: nothing", 0, false, Look::Plain},
        {"style 1, another window active: nothing", 1, false, Look::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global.Settings.RowHilite = c.style;
        if (c.active)
            frame->SetActiveWindow();
        else
            Main->SetActiveWindow();
        qel::gui::PumpPending();
        ASSERT_EQ(frame->Active, c.active);
        list.Invalidate();
        const qel::gui::CWindowImage picture = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
        ASSERT_FALSE(picture.IsNull());
        CRect row;
        ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
        row.right = std::min(static_cast<int>(row.right), picture.Width());
        const int area = row.Width() * row.Height();
        const int painted = picture.CountPixels(row, blue);
        CRect other;
        ASSERT_TRUE(list.GetItemRect(1, &other, LVIR_BOUNDS));
        other.right = row.right;
        EXPECT_EQ(picture.CountPixels(other, blue), 0) << "the row not selected";
        switch (c.look) {
        case Look::Filled: EXPECT_GT(painted, area / 2); break;
        case Look::Framed:
            EXPECT_GT(painted, row.Width()) << "two nested frames";
            EXPECT_LT(painted, area / 2);
            EXPECT_EQ(picture.GetPixel(row.left + 2, row.top), blue) << "the frame's top starts 2 pixels in";
            break;
        case Look::Plain: EXPECT_EQ(painted, 0); break;
        }
    }
}

} // namespace
