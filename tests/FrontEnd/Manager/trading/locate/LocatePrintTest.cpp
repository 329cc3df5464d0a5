// The locate list printed through the list windows' report: all rows on as
// many pages as the lines allow, the report line continued, a selection of
// its own.
#include "../PrintTestSupport.h"
#include "../PeerWindowSupport.h"
#include "LocateFixture.h"

#include "Platform/Core/Convert.h"

using locate_test::LocateWindow;

namespace {

TEST_F(LocateWindow, AHundredRowsPrintOnTheirPagesAndASelectionOnItsOwn)
{
    for (int id = 1; id <= 100; ++id) {
        CStringA time;
        time.Format("20240105%06d", 93000 + id);
        AddLocate(id, "A1", "IBM", time.GetString());
    }
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(view.List().GetItemCount(), 100);
    EXPECT_EQ(CPsPrinter::PageCount(100, 40), 3);
    const CPsPrintLayout layout = view.PrintLayout();
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 2, layout.Window, layout.Rows),
              CString(_T("Report:  Locate Monitor - all orders (cont.)")));
    EXPECT_EQ(layout.PrintedPositions, CLocateView::FillerColumn) << "the filler has no heading";

    for (int i = 0; i < view.List().GetItemCount(); ++i)
        view.List().SetItemState(i, 0, LVIS_SELECTED);
    CPrintInfo all;
    const auto pages = trading_test::PreviewPages(view, all);
    EXPECT_FALSE(view.Printer.Selection);
    ASSERT_GT(view.Printer.Lines, 0);
    EXPECT_EQ(all.GetMaxPage(), static_cast<UINT>((100 + view.Printer.Lines - 1) / view.Printer.Lines));
    EXPECT_EQ(pages.size(), all.GetMaxPage());
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].SavePng(qel::Utf8ToWide(trading_test::PngNextToTests("locate-print.png").c_str())));

    for (int i : {2, 10, 20, 50, 90})
        view.List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    CPrintInfo selected;
    const auto selectedPages = trading_test::PreviewPages(view, selected);
    EXPECT_TRUE(view.Printer.Selection);
    EXPECT_EQ(selected.GetMaxPage(), 1u);
    EXPECT_EQ(selectedPages.size(), 1u);
}

} // namespace
