// The position summary's settings: the defaults, the colour and list forms,
// the template rules of the save, the legacy keys and the totals bar.
#include "PositionSummaryFixture.h"

namespace {

using pstest::PositionSummaryTest;

// Nothing is written to the section before the window opens, so the values checked here come from
// the loader's own fallbacks. A changed default has to be changed here too.
TEST_F(PositionSummaryTest, AnEmptySectionLoadsTheDefaults)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const CPositionSummaryView& view = ViewOf(frame);
    EXPECT_EQ(view.m_skinTheme, 100);
    EXPECT_EQ(view.m_firstColor, RGB(24, 24, 24));
    EXPECT_EQ(view.m_secondColor, RGB(12, 12, 12));
    EXPECT_EQ(view.m_gridColor, RGB(45, 45, 45));
    EXPECT_EQ(view.m_textColor, RGB(230, 230, 230));
    EXPECT_EQ(view.m_positiveColor, RGB(64, 255, 64));
    EXPECT_EQ(view.m_longColor, RGB(88, 184, 254));
    EXPECT_TRUE(view.m_gridLines);
    EXPECT_EQ(view.m_doubleClickAction, 1);
    EXPECT_EQ(view.m_sortInterval, -1);
    EXPECT_FALSE(view.m_positionsOnly);
    EXPECT_TRUE(view.m_totalStatus);
    EXPECT_TRUE(view.m_orderConfirm);
    EXPECT_FALSE(view.m_exposureAbsolute);
    EXPECT_EQ(view.m_totalRowPos, -1);
    EXPECT_EQ(view.m_totalsColumns[0], -1);
    for (int i = 0; i <= 90; ++i)
        EXPECT_EQ(view.m_columnIds[static_cast<std::size_t>(i)], i);
    // Ids 0 to 7 show at 60 pixels, the rest hidden.
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(1), 60);
    // List column 0 is the marker, so id i sits in list column i + 1: column 9 is id 8, the first
    // hidden one.
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(9), 0);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(0), 0); // the marker in the Positions tab
}

TEST_F(PositionSummaryTest, ReadsColoursListsAndTheExposureDefault)
{
    // Only the low byte of a colour component counts, and a missing component reads as 0: 300 -
    // 256 = 44, so "300 0" loads as RGB(44, 0, 0).
    Write(_T("PositionSummary-0"), _T("SkinGridColor"), _T("300 0"));
    // A short list is completed, not rejected: the ids it names come first, then the remaining
    // ones in ascending order, giving 3, 0, 1, 2, 4 and on to 90.
    Write(_T("PositionSummary-0"), _T("TraderCols"), _T("3 0"));
    // Widths go by id, not by display order: 80 belongs to id 0 (list column 1) and 70 to id 1
    // (list column 2), although id 3 is shown first.
    Write(_T("PositionSummary-0"), _T("TraderWidths"), _T("80 70"));
    Write(_T("PositionSummary-0"), _T("PsSettings"), _T("1"));
    Write(_T("PositionSummary-0"), _T("TotalRowPos"), _T("5"));
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    EXPECT_EQ(view.m_gridColor, RGB(44, 0, 0));
    EXPECT_EQ(view.m_columnIds[0], 3);
    EXPECT_EQ(view.m_columnIds[1], 0);
    EXPECT_EQ(view.m_columnIds[2], 1);
    EXPECT_EQ(view.m_columnIds[3], 2);
    EXPECT_EQ(view.m_columnIds[4], 4);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(1), 80);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(2), 70);
    EXPECT_TRUE(view.m_exposureAbsolute); // ExpAbs missing: PsSettings decides
    EXPECT_EQ(view.m_totalRowPos, 5);
    EXPECT_EQ(frame->TotalsBar.GetStyle() & WS_VISIBLE, 0u);
    // The display order shows "Qty Sld" first.
    std::array<int, CPositionSummaryView::ListColumns> order{};
    // The order array holds list columns, which are ids plus one. The marker stays in front, then
    // id 3 gives 4 and id 0 gives 1; id 90 ends the row as 91.
    view.GetListCtrl().GetColumnOrderArray(order.data(), CPositionSummaryView::ListColumns);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(order[91], 91);

    // This save has to run before the position is changed below, since the ini reads at the end of
    // the test check what it wrote: the wrapped colour and the completed column list, not the
    // short texts that were loaded.
    view.SaveSettings(false);
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("TotalRowPos")), _T("5"));
    // Position 5 left the bar hidden; 0 shows it docked at the top once the position is applied.
    view.m_totalRowPos = 0;
    view.ApplyTotalRowPosition();
    EXPECT_NE(frame->TotalsBar.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(frame->TotalsBar.GetBarStyle() & CBRS_ALIGN_TOP, 0u);
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("SkinGridColor")), _T("44 0 0"));
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("TraderCols")).Left(8), _T("3 0 1 2 "));
}

TEST_F(PositionSummaryTest, SavesAsDefaultOnlyFromWindowOneAndTheTemplateWithoutWindowKeys)
{
    // Both keys are planted so that their absence after the save proves it removes them, not
    // merely that it doesn't write them.
    Write(_T("PositionSummary-2"), _T("SecFee"), _T("1"));
    Write(_T("PositionSummary-2"), _T("ShowTool"), _T("1"));
    *Global.KindCounter(106) = 2;
    CPositionSummaryFrame* second = Open();
    ASSERT_NE(second, nullptr);
    // The window number in the section name comes from the kind counter set before opening, here
    // 2.
    ASSERT_EQ(second->SectionName, _T("PositionSummary-2"));
    // Saving as default from window 2 must leave section 0 untouched, so its theme key still reads
    // as absent.
    ViewOf(second).SaveSettings(true);
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("SkinTheme")), _T("<none>"));
    ViewOf(second).SaveSettings(false);
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("LinkGroup")), _T("0"));
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("RqDlgPos")), _T("-1 -1"));
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("ColumnsConverted")), _T("1"));
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("SecFee")), _T("<none>"));
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("ShowTool")), _T("<none>"));
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("StartupFilter"), _T("<none>")), _T(""));
    EXPECT_EQ(Read(_T("PositionSummary-2"), _T("ControlBars")).Left(4), _T("1,1,"));
    EXPECT_EQ(GetPrivateProfileString(_T("Allocation"), _T("AllocNewClear"), _T(""), _T(".\\$QelGlobal.ini")), _T("1"));

    // The section name alone decides whether the view counts as window one, so renaming it is
    // enough; no second window is needed.
    second->SectionName = _T("PositionSummary-1");
    ViewOf(second).SaveSettings(true);
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("SkinTheme")), _T("100"));
    // The link group, topmost state and dialog position belong to a single window. In the template
    // they would be passed on to other windows, so they are left out, while window 2's own section
    // above does have its link group and dialog position.
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("LinkGroup")), _T("<none>"));
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("Topmost")), _T("<none>"));
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("RqDlgPos")), _T("<none>"));
}

TEST_F(PositionSummaryTest, AUserCloseWritesTheTemplateAndTheLastFilter)
{
    *Global.KindCounter(106) = 4;
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ViewOf(frame).m_sortInterval = 2;
    ViewOf(frame).Filter.SetLastLoadedPath(_T("mine.ftr"));
    // Closing by message takes the path of a user's close. The frame and view may be gone once the
    // messages are pumped, so from here on only the ini file is examined.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // Unlike the explicit save as default, a user's close updates section 0 from window 4 as well.
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("SortInterval")), _T("2"));
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("LastFilter")), _T("mine.ftr"));
    EXPECT_EQ(Read(_T("PositionSummary-4"), _T("LastFilter")), _T("mine.ftr"));
    // The filter goes to the closing window's section and to the template, not to another window's
    // section.
    EXPECT_EQ(Read(_T("PositionSummary-1"), _T("LastFilter")), _T("<none>"));
}

} // namespace
