/*
 * Prints grids into a preview DC and inspects the resulting page images, and once prints to a PDF
 * file. MakePrintGrid builds a numbered grid, Preview runs the whole job and returns its pages,
 * and the two counters look for red or dark pixels in bands given as fractions of a page. The
 * fractions keep the checks independent of the page's resolution. Rows that matter to a page break
 * are painted red, so the page they land on can be told without reading text.
 */
#include "GridTestSupport.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Printing.h"

#include <cstdio>
#include <string>

namespace {

constexpr COLORREF kRed = 0x0000FF;

// Collects the messages of a failed job, so that a test can count them and nothing is shown on the
// screen.
class CPrintGrid : public CGridCtrl {
public:
    std::vector<CString> errors;
    void ShowPrintError(LPCTSTR text) override { errors.emplace_back(text); }
};

// Looks at every second pixel in both directions, so the result is about a quarter of the red area
// in pixels. Near-red counts too, since a scaled page need not keep the exact colour.
int CountReddish(const qel::gui::CWindowImage& page, double from = 0, double to = 1)
{
    int n = 0;
    for (int y = static_cast<int>(page.Height() * from); y < static_cast<int>(page.Height() * to); y += 2)
        for (int x = 0; x < page.Width(); x += 2) {
            const COLORREF c = page.GetPixel(x, y);
            n += GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
        }
    return n;
}

// Dark pixels (text, rules) in a band of the page, as fractions of its
// height (and width).
int CountDark(const qel::gui::CWindowImage& page, double from, double to, double left = 0, double right = 1)
{
    int n = 0;
    for (int y = static_cast<int>(page.Height() * from); y < static_cast<int>(page.Height() * to); ++y)
        for (int x = static_cast<int>(page.Width() * left); x < static_cast<int>(page.Width() * right); ++x) {
            const COLORREF c = page.GetPixel(x, y);
            n += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
        }
    return n;
}

class GridPrintTest : public GridTest {
protected:
    CPrintGrid& MakePrintGrid(int rows)
    {
        auto grid = std::make_unique<CPrintGrid>();
        grid->SetClientEdge(FALSE);
        grid->SetDefCellHeight(20);
        grid->SetDefCellWidth(60);
        EXPECT_TRUE(grid->Create(CRect(0, 0, 400, 300), &Owner, kGridId, WS_CHILD | WS_VISIBLE));
        grid->SetRowCount(rows);
        grid->SetColumnCount(4);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        // The headings run from "Heading A" over column 1 to "Heading C" over column 3.
        for (int col = 1; col < 4; ++col)
            grid->SetItemText(0, col, CString(L"Heading ") + CString(static_cast<wchar_t>(L'A' + col - 1)));
        for (int row = 1; row < rows; ++row) {
            CString text;
            text.Format(L"%d", row);
            grid->SetItemText(row, 0, text);
            grid->SetItemText(row, 1, L"cell " + text);
        }
        // The reference is to the grid itself and not to the pointer, so it stays valid when the
        // ownership moves into the list.
        auto& made = *grid;
        Grids.push_back(std::move(grid));
        return made;
    }

    // The job through print preview: its pages, and whether it printed.
    static std::vector<qel::gui::CWindowImage> Preview(CGridCtrl& grid, BOOL* printed = nullptr)
    {
        qel::gui::PrinterSetup setup;
        const HDC preview = qel::gui::CreatePreviewDC(setup);
        EXPECT_NE(preview, nullptr);
        CDC dc;
        dc.Attach(preview);
        // Attaching a handle does not mark the CDC as a printing one, so the flag is set by hand
        // before the job starts.
        dc.m_bPrinting = TRUE;
        const BOOL ok = grid.PrintOnDC(&dc);
        if (printed != nullptr)
            *printed = ok;
        // The pages are fetched while the preview DC still exists. It is then detached before
        // DeleteDC, as the CDC's destructor would otherwise delete the same handle again.
        auto pages = qel::gui::PreviewPageImages(preview);
        dc.Detach();
        ::DeleteDC(preview);
        return pages;
    }
};

} // namespace

TEST_F(GridPrintTest, RowsRunOverPagesWithTheFooterCountingThem)
{
    EXPECT_EQ(CGridCtrl::PageOfPagesText(2, 3), _T("Page 2 of 3"));
    // About 14 rows of 20 pixels fit on a page of this grid's width.
    CPrintGrid& grid = MakePrintGrid(36);
    // Starts as the opposite of what is expected, so the value checked below must come from the
    // job.
    BOOL printed = FALSE;
    const auto pages = Preview(grid, &printed);
    EXPECT_TRUE(printed);
    // 35 data rows at about 14 to a page make pages of 14, 14 and 7.
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages) {
        EXPECT_GT(CountDark(page, 0.0, 0.12), 0) << "the header and its rule";
        EXPECT_GT(CountDark(page, 0.9, 1.0), 0) << "the footer";
        // Between the lines of the first data column: only its texts.
        EXPECT_GT(CountDark(page, 0.15, 0.85, 0.31, 0.45), 0) << "data texts readable on white paper";
    }
    EXPECT_TRUE(grid.errors.empty());
    EXPECT_TRUE(pages[1].SavePng(qel::Utf8ToWide(PicturePath("grid-print.png").c_str())));
}

TEST_F(GridPrintTest, ARowTallerThanThePagePrintsClippedOnAPageOfItsOwn)
{
    // One heading row and data rows 1 to 3. The middle one is far taller than a page, so it can
    // share a page neither with row 1 nor with row 3.
    CPrintGrid& grid = MakePrintGrid(4);
    grid.SetRowHeight(2, 3000);
    grid.SetItemBkColour(2, 1, kRed);
    grid.SetItemBkColour(3, 1, kRed);
    const auto pages = Preview(grid);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(CountReddish(pages[0]), 0) << "row 1 alone";
    EXPECT_GT(CountReddish(pages[1]), 100) << "the tall row, cut at the page's bottom";
    EXPECT_GT(CountReddish(pages[2]), 0) << "row 3 after it";
    // The red reaches the band just above the footer, while the footer's own band below stays free
    // of it.
    EXPECT_GT(CountReddish(pages[1], 0.8, 0.9), 0) << "down to the bottom of the page";
    EXPECT_EQ(CountReddish(pages[1], 0.93, 1.0), 0) << "not over the footer";
}

TEST_F(GridPrintTest, ARowThatStartsTheNextPageIsNotPrintedOnThePageBefore)
{
    CPrintGrid& grid = MakePrintGrid(3);
    grid.SetItemBkColour(2, 1, kRed);
    // The least height of row 1 that moves row 2 to a second page: there
    // the two rows are one pixel more than the page holds.
    int low = 20, high = 4000;
    // A binary search that relies on the page count only ever going from one to two as row 1
    // grows. High is kept at a height that gives two pages, and heights below low give one. The
    // first probe is (20 + 4000) / 2 = 2010, and the range of 3980 is used up after at most 12
    // previews.
    while (low < high) {
        const int height = (low + high) / 2;
        grid.SetRowHeight(1, height);
        if (Preview(grid).size() == 2)
            high = height;
        else
            low = height + 1;
    }
    // The last probe may have left row 1 one pixel short of the height found, so it is set again.
    grid.SetRowHeight(1, low);
    const auto pages = Preview(grid);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(CountReddish(pages[0]), 0) << "row 2 belongs to page 2";
    EXPECT_GT(CountReddish(pages[1]), 0);
}

TEST_F(GridPrintTest, HeadingsTallerThanThePageStopTheJobWithAMessage)
{
    CPrintGrid& grid = MakePrintGrid(4);
    // The headings are repeated on the pages, so with row 0 taller than a page no data row could
    // ever fit. The job gives up before its first page and reports that once.
    grid.SetRowHeight(0, 5000);
    BOOL printed = TRUE;
    const auto pages = Preview(grid, &printed);
    EXPECT_FALSE(printed);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(grid.errors.size(), 1u);
}

TEST_F(GridPrintTest, MarginsAreKeptAndReadBack)
{
    CGridCtrl& grid = MakeGrid(300, 200, 3, 3, 1, 1);
    grid.SetPrintMarginInfo(3, 3, 6, 6, 0, 0, 2);
    int values[7] = {};
    grid.GetPrintMarginInfo(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
    const int want[7] = {3, 3, 6, 6, 0, 0, 2};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(values[i], want[i]) << i;
}

TEST_F(GridPrintTest, AJobOnAPdfPrinterWritesTheFile)
{
    CPrintGrid& grid = MakePrintGrid(20);
    const std::string pdf = PicturePath("grid-print-test.pdf");
    // A file left by an earlier run must not pass for the output of this job.
    std::remove(pdf.c_str());
    qel::gui::PrinterSetup setup;
    setup.outputFile = qel::Utf8ToWide(pdf.c_str());
    const HDC printer = qel::gui::CreatePrinterDC(setup);
    ASSERT_NE(printer, nullptr);
    CDC dc;
    dc.Attach(printer);
    dc.m_bPrinting = TRUE;
    EXPECT_TRUE(grid.PrintOnDC(&dc));
    // The job's DC is closed before the file is read.
    dc.Detach();
    ::DeleteDC(printer);
    FILE* file = std::fopen(pdf.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Four bytes are read into five, so the last one stays zero and ends the string for the
    // comparison with the PDF signature.
    char head[5] = {};
    EXPECT_EQ(std::fread(head, 1, 4, file), 4u);
    std::fclose(file);
    EXPECT_STREQ(head, "%PDF");
    std::remove(pdf.c_str());
}
