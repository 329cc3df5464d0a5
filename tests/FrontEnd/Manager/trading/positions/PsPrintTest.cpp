// The printed report of the position windows: pages of L lines (the totals
// line first), the page and report texts, and a preview page of each view.
#include "GlobalPsFixture.h"
#include "../PrintTestSupport.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Printing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using pstest::GlobalPsTest;

TEST(PsPrinterPages, HoldAtLeastOneLineAndCountThePages)
{
    struct Case {
        int printable, lineHeight, lines;
    };
    // The results follow printable / lineHeight in whole numbers, less 11 lines, and at least 1:
    // 1056 / 16 = 66 gives 55, and 200 / 16 = 12 gives 1. A line height of 0 counts as 1, so 1056
    // gives 1045 instead of a division by zero.
    const Case cases[] = {{1056, 16, 55}, {200, 16, 1}, {0, 0, 1}, {1056, 0, 1045}, {5, 100, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CPsPrinter::LinesPerPage(c.printable, c.lineHeight), c.lines) << c.printable << "/" << c.lineHeight;
    // An empty report still has one page, a partly filled page counts as a whole one (11 lines at
    // 10 a page make 2), and 0 lines per page is taken as 1, so 3 lines make 3 pages.
    EXPECT_EQ(CPsPrinter::PageCount(0, 10), 1);
    EXPECT_EQ(CPsPrinter::PageCount(10, 10), 1);
    EXPECT_EQ(CPsPrinter::PageCount(11, 10), 2);
    EXPECT_EQ(CPsPrinter::PageCount(3, 0), 3);
    EXPECT_EQ(CPsPrinter::PageText(2, 3), _T("Page 2 of 3"));
    EXPECT_EQ(CPsPrinter::ReportTitle(true, 1), _T("Report:  Position Summary - selected positions"));
    // The continuation mark depends on the page number: page 1 goes without it, page 2 has it.
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 2), _T("Report:  Position Summary - all positions (cont.)"));
}

// Adds what the print tests share to the global window's fixture: a preview run, accounts in bulk,
// and paths for the files they write.
class PsPrintTest : public GlobalPsTest {
protected:
    // A preview job of the view: its pages.
    static std::vector<qel::gui::CWindowImage> Preview(CView& view, CPrintInfo& info)
    {
        return trading_test::PreviewPages(view, info);
    }
    // Gives each account one IBM position, so a collapsed global window shows exactly `count`
    // rows. Names start at P1000 on every call; a later, larger call therefore repeats the earlier
    // accounts, and the row count checked below relies on these not showing twice.
    void Accounts(int count)
    {
        for (int i = 0; i < count; ++i) {
            const CStringA name = CStringA("P") + CStringA(std::to_string(1000 + i).c_str());
            Account(name);
            Position(name, "IBM", i + 1);
        }
    }
    static std::string Picture(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // Puts the file in the module's folder. Without a slash, npos + 1 wraps to 0, the folder
        // part is empty and the bare name remains.
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
};

TEST_F(PsPrintTest, LMinusOneRowsAndTheTotalsFitOnePageLRowsTakeTwo)
{
    // A trial preview comes first because the lines per page depend on the page setup and font;
    // they are read from the printer after the job instead of being fixed in the test.
    Accounts(3);
    CGlobalPsFrame* frame = OpenGlobal();
    CGlobalPsView& view = GViewOf(frame);
    CPrintInfo first;
    Preview(view, first);
    const int lines = view.Printer.Lines;
    ASSERT_GT(lines, 3);
    // Ends only because destroying a frame takes it off the list. The next window then opens on
    // the new set of accounts.
    while (!Global.Frames.IsEmpty())
        Global.Frames.GetHead()->DestroyWindow();
    // The totals take one line of the page: L - 1 rows and the totals fill L lines exactly, while
    // L rows need L + 1 and so a second page.
    for (const auto& [rows, pages] : std::vector<std::pair<int, std::size_t>>{{lines - 1, 1}, {lines, 2}}) {
        Accounts(rows);
        CGlobalPsView& shown = GViewOf(OpenGlobal());
        ASSERT_EQ(shown.GetListCtrl().GetItemCount(), rows);
        CPrintInfo info;
        EXPECT_EQ(Preview(shown, info).size(), pages) << rows << " rows of " << lines;
        EXPECT_EQ(info.GetMaxPage(), static_cast<UINT>(pages));
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
    }
}

// The cells each page prints, as (item, list position); item -1 the totals.
TEST_F(PsPrintTest, TheLastPageHoldsTheRowsLeftAndColumnsPrintAsShown)
{
    Accounts(3);
    CGlobalPsView& probe = GViewOf(OpenGlobal());
    CPrintInfo first;
    Preview(probe, first);
    const int lines = probe.Printer.Lines;
    while (!Global.Frames.IsEmpty())
        Global.Frames.GetHead()->DestroyWindow();
    Accounts(lines); // the totals line and L rows: one row goes over
    CGlobalPsView& view = GViewOf(OpenGlobal());
    CListCtrl& list = view.GetListCtrl();
    // "Alias" hidden, "Currency" moved to the front.
    list.SetColumnWidth(2, 0);
    std::vector<int> order(CGlobalPsView::ListColumns);
    for (int i = 0; i < CGlobalPsView::ListColumns; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // The order is still the identity here, so the column's position is also its index. It has to
    // be erased before it is inserted in front, or the index would be off by one.
    order.erase(order.begin() + CGlobalPsView::CurrencyPosition);
    order.insert(order.begin(), CGlobalPsView::CurrencyPosition);
    list.SetColumnOrderArray(CGlobalPsView::ListColumns, order.data());

    CPrintInfo info;
    info.m_bPreview = TRUE;
    // The print job is run step by step here, not through Preview, so that the layout's cell
    // callback can be wrapped. Preparing comes first because the preview device is created from
    // the job's setup.
    ASSERT_TRUE(view.OnPreparePrinting(&info));
    const HDC preview = qel::gui::CreatePreviewDC(info.m_setup);
    ASSERT_NE(preview, nullptr);
    CDC dc;
    dc.Attach(preview);
    view.OnBeginPrinting(&dc, &info);
    ASSERT_EQ(info.GetMaxPage(), 2u);
    std::vector<std::pair<int, int>> asked;
    CPsPrintLayout layout = view.PrintLayout();
    // The original callback is copied before it is replaced; calling layout.CellText from within
    // the wrapper would recurse without end.
    const auto cell = layout.CellText;
    layout.CellText = [&](int item, int position) {
        asked.emplace_back(item, position);
        return cell(item, position);
    };
    // Prints one page and returns its items in printing order. Cells of one row arrive one after
    // another, so dropping repeats of the last item leaves one entry per row. `asked` keeps the
    // page's cells until the next call.
    const auto pageOf = [&](UINT page) {
        asked.clear();
        info.m_nCurPage = page;
        dc.StartPage();
        view.Printer.PrintPage(&dc, &info, layout);
        dc.EndPage();
        std::vector<int> items;
        for (const auto& [item, position] : asked)
            if (items.empty() || items.back() != item)
                items.push_back(item);
        return items;
    };
    const std::vector<int> one = pageOf(1);
    // Page 1 holds the totals and rows 0 to L - 2, which makes L items: with 50 lines, item -1 and
    // rows 0 to 48.
    ASSERT_EQ(one.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(one.front(), -1) << "the totals line first";
    // The positions of one line: display order, no hidden column.
    std::vector<int> positions;
    // Has to run before page 2 is printed, which clears the recorded cells. one[1] is the first
    // real row after the totals.
    for (const auto& [item, position] : asked)
        if (item == one[1])
            positions.push_back(position);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), CGlobalPsView::CurrencyPosition);
    // Position 2 is the column set to width 0 above; the report must not even ask for its text.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), 2), 0);
    // Row L - 1 is the one that didn't fit. The totals line is not repeated on the second page.
    EXPECT_EQ(pageOf(2), (std::vector<int>{lines - 1})) << "the last row alone";
    // The device is deleted by hand, so it is detached first; otherwise the CDC destructor would
    // delete it a second time.
    dc.Detach();
    ::DeleteDC(preview);
}

TEST_F(PsPrintTest, SelectedRowsPrintAloneAndBothViewsWritePreviewPages)
{
    Accounts(4);
    CGlobalPsFrame* frame = OpenGlobal();
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    CPrintInfo all;
    const auto pages = Preview(view, all);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(view.Printer.Selection);
    EXPECT_TRUE(pages[0].SavePng(qel::Utf8ToWide(Picture("position-summary-print.png").c_str())));
    // Whether only the selection prints is settled anew for each job: the same view printed all
    // rows a moment ago and switches once a row is selected.
    view.GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    CPrintInfo selected;
    Preview(view, selected);
    EXPECT_TRUE(view.Printer.Selection);
    // The position summary prints through the same report.
    Global.OpenPositionSummary(nullptr);
    // The window just opened is expected at the tail of the frame list; the cast and the check
    // catch another kind of frame there.
    auto* summary = dynamic_cast<CPositionSummaryFrame*>(Global.Frames.GetTail());
    ASSERT_NE(summary, nullptr);
    CPrintInfo info;
    EXPECT_EQ(Preview(*summary->View, info).size(), 1u);
}

// The titles of the first `count` shown columns with a title, in display
// order, one blank between.
std::string ShownTitles(CListCtrl& list, int columns, int count)
{
    std::vector<int> order(static_cast<std::size_t>(columns));
    list.GetColumnOrderArray(order.data(), columns);
    std::string titles;
    for (int position : order) {
        TCHAR text[256] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 255;
        // The order of the tests matters: GetColumn fills the buffer before its first character is
        // read. Once count reaches 0 the remaining columns are skipped.
        if (count == 0 || list.GetColumnWidth(position) == 0 || !list.GetColumn(position, &column) || text[0] == 0)
            continue;
        titles += (titles.empty() ? "" : " ") + std::string(CStringA(text).GetString());
        --count;
    }
    return titles;
}

// Both windows printed into a PDF file and read back: the page header, the
// column titles in display order and the position rows are on the page.
TEST_F(PsPrintTest, BothWindowsPrintTheHeaderColumnsAndRowsIntoAPdfFile)
{
    // A missing tool fails the test instead of skipping it, so the PDF check can't silently drop
    // out.
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0)
        << "pdftotext (Debian poppler-utils) reads the printed file back";
    Account("P2001");
    Position("P2001", "IBM", 300);
    Position("P2001", "MSFT", -40);
    Global.OpenPositionSummary(nullptr);
    auto* summary = dynamic_cast<CPositionSummaryFrame*>(Global.Frames.GetTail());
    ASSERT_NE(summary, nullptr);
    CGlobalPsView& global = GViewOf(OpenGlobal());
    // Expands the account; collapsed, the global window would print only the account's row and not
    // the two positions looked for below.
    global.ToggleAccount(0);
    struct Case {
        const char* file;
        CView* view;
        CListCtrl* list;
        int columns;
        std::vector<std::vector<const char*>> lines; // what each of some lines holds
    };
    const Case cases[] = {
        {"position-summary-print.pdf", summary->View, &summary->View->GetListCtrl(), CPositionSummaryView::ListColumns,
         {{"IBM", "P2001", "300"}, {"MSFT", "P2001", "(40)"}}},
        // The account's row, its positions below it.
        {"global-position-summary-print.pdf", &global, &global.GetListCtrl(), CGlobalPsView::ListColumns,
         {{"P2001"}, {"MSFT", "(40)"}, {"IBM", "300"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string pdf = Picture(c.file);
        // Removes the file of an earlier run, so that a print which writes nothing can't pass on
        // old content.
        std::remove(pdf.c_str());
        EXPECT_EQ(trading_test::PrintToPdfFile(*c.view, pdf).substr(0, 5), "%PDF-");
        const std::string text = trading_test::PdfText(pdf);
        // The report title is searched with one blank after the colon although ReportTitle puts
        // two there: the text read back is compared in single-blank form. The column titles are
        // joined with one blank for the same reason.
        for (const std::string& expected : {std::string("Date:"), std::string("Page 1 of 1"), std::string("Trader:"),
                                            std::string("Report: Position Summary - all positions"),
                                            ShownTitles(*c.list, c.columns, 3)})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
        // Each row on a line of its own.
        for (const auto& tokens : c.lines) {
            // Looks for one line that contains all the tokens, in any order. Finding them
            // scattered over several lines would not show that they were printed as one row.
            bool found = false;
            std::size_t start = 0;
            for (std::size_t end; !found && (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string line = text.substr(start, end - start);
                found = std::all_of(tokens.begin(), tokens.end(),
                                    [&](const char* token) { return line.find(token) != std::string::npos; });
            }
            EXPECT_TRUE(found) << tokens.front() << " in:\n" << text;
        }
    }
}

} // namespace
