// The locate list printed through the list windows' report: all rows on as
// many pages as the lines allow, the report line continued, a selection of
// its own, the page header in the language module's words.
#include "../PrintTestSupport.h"
#include "../PeerWindowSupport.h"
#include "../WindowTestSupport.h"
#include "LocateFixture.h"

#include "Platform/Core/Convert.h"

#include <cstdio>
#include <cstdlib>

using locate_test::LocateWindow;

namespace {

// Fills a locate window with rows, prints its list and checks the outcome twice over: page counts
// and titles from the printer and its preview, and text read back from a printed PDF. Each test
// adds its locates before it opens the window and asserts the row count, so that later checks rest
// on a list that holds them. The row selection is the switch between the two reports: with no row
// selected all rows print, with some selected only those do. The PDF tests need the pdftotext
// command and fail without it.
TEST_F(LocateWindow, AHundredRowsPrintOnTheirPagesAndASelectionOnItsOwn)
{
    for (int id = 1; id <= 100; ++id) {
        CStringA time;
        // The six-digit padding keeps the leading zero of the hour: id 1 gives 93001, written as
        // 20240105093001.
        time.Format("20240105%06d", 93000 + id);
        AddLocate(id, "A1", "IBM", time.GetString());
    }
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(view.List().GetItemCount(), 100);
    // 100 rows at 40 lines fill two pages and leave 20 rows for a third, so the count has to round
    // up.
    EXPECT_EQ(CPsPrinter::PageCount(100, 40), 3);
    const CPsPrintLayout layout = view.PrintLayout();
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 2, layout.Window, layout.Rows),
              CString(_T("Report:  Locate Monitor - all orders (cont.)")));
    EXPECT_EQ(layout.PrintedPositions, CLocateView::FillerColumn) << "the filler has no heading";

    // The state mask is LVIS_SELECTED alone, so the rows lose their selection and keep any other
    // state.
    for (int i = 0; i < view.List().GetItemCount(); ++i)
        view.List().SetItemState(i, 0, LVIS_SELECTED);
    CPrintInfo all;
    const auto pages = trading_test::PreviewPages(view, all);
    EXPECT_FALSE(view.Printer.Selection);
    ASSERT_GT(view.Printer.Lines, 0);
    // Rounds up in whole numbers: with 40 lines, (100 + 39) / 40 is 3. Lines is the divisor, which
    // is why the assertion above ends the test when it is not positive.
    EXPECT_EQ(all.GetMaxPage(), static_cast<UINT>((100 + view.Printer.Lines - 1) / view.Printer.Lines));
    EXPECT_EQ(pages.size(), all.GetMaxPage());
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].SavePng(qel::Utf8ToWide(trading_test::PngNextToTests("locate-print.png").c_str())));

    // These are row positions, not locate ids. A new CPrintInfo follows, so the page count of the
    // full report cannot pass for that of the selection.
    for (int i : {2, 10, 20, 50, 90})
        view.List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    CPrintInfo selected;
    const auto selectedPages = trading_test::PreviewPages(view, selected);
    EXPECT_TRUE(view.Printer.Selection);
    EXPECT_EQ(selected.GetMaxPage(), 1u);
    EXPECT_EQ(selectedPages.size(), 1u);
}

// The report line names the locate monitor and whether all orders or the
// selected ones are printed, in the words of the language module.
TEST_F(LocateWindow, ThePrintedReportLineFollowsTheSelectionAndTheLanguageModule)
{
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0)
        << "pdftotext (Debian poppler-utils) reads the printed file back";
    for (int id = 1; id <= 3; ++id)
        AddLocate(id, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(view.List().GetItemCount(), 3);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the folder with its slash. Without a slash rfind gives npos, npos + 1 wraps to 0, and
    // the name stands alone, relative to the working directory.
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "locate-print.pdf";
    const struct {
        int language;
        bool selected;
        const char* report;
        const char* page;
    } cases[] = {
        {0, false, "Report: Locate Monitor - all orders", "Page 1 of 1"},
        {0, true, "Report: Locate Monitor - selected orders", "Page 1 of 1"},
        {1, false, "Relatorio: Monitor de Locates - todas as ordens", "Pagina 1 de 1"},
        {1, true, "Relatorio: Monitor de Locates - ordens selecionadas", "Pagina 1 de 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const trading_test::CLanguageScope language(c.language);
        ASSERT_TRUE(language.Selected());
        // Sets or clears each row in each case, so a selection left by the case before cannot leak
        // in; only the second row is ever selected.
        for (int i = 0; i < view.List().GetItemCount(); ++i)
            view.List().SetItemState(i, c.selected && i == 1 ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // With the old file gone, a print that writes nothing cannot pass on the text of the case
        // before.
        std::remove(pdf.c_str());
        trading_test::PrintToPdfFile(view, pdf);
        const std::string text = trading_test::PdfText(pdf);
        for (const char* expected : {c.report, c.page})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
        if (c.language != 0) {
            EXPECT_EQ(text.find("Report:"), std::string::npos) << text;
        }
    }
}

// Columns dragged on screen, the filler among them, still print in their id
// order, every real column with its heading.
TEST_F(LocateWindow, AReorderedHeaderPrintsEveryColumnInIdOrder)
{
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0);
    AddLocate(1, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(view.List().GetItemCount(), 1);
    CHeaderCtrl* header = view.List().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    const int count = header->GetItemCount();
    ASSERT_EQ(count, CLocateView::FillerColumn + 1);
    // The filler goes first and the others follow backwards: with four columns the order is 3, 2,
    // 1, 0. The array must name each column once.
    std::vector<int> order;
    order.push_back(CLocateView::FillerColumn);
    for (int i = count - 2; i >= 0; --i)
        order.push_back(i);
    ASSERT_TRUE(view.List().SetColumnOrderArray(count, order.data()));
    std::vector<std::string> titles;
    // GetItem takes the column's id, not its place on screen, so the titles are collected in the
    // order the print should have.
    for (int i = 0; i < count - 1; ++i) {
        TCHAR title[256] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = 256;
        header->GetItem(i, &item);
        titles.push_back(qel::WideToUtf8(title));
    }
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "locate-print-order.pdf";
    std::remove(pdf.c_str());
    trading_test::PrintToPdfFile(view, pdf);
    const std::string text = trading_test::PdfText(pdf);
    const std::size_t line = text.find(titles.front());
    ASSERT_NE(line, std::string::npos) << text;
    const std::string heading = text.substr(line, text.find('\n', line) - line);
    // The search resumes behind the title just found, so a heading printed out of order is not
    // found and the test fails.
    std::size_t at = 0;
    for (const std::string& title : titles) {
        const std::size_t found = heading.find(title, at);
        ASSERT_NE(found, std::string::npos) << title << " after column " << at << " in: " << heading;
        at = found + title.size();
    }
}

} // namespace
