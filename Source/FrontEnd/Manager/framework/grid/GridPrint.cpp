// Printing: one job of pages, each with a header, the fixed rows and
// columns repeated, the data rows that fit and a footer. The page is drawn
// in grid pixels mapped onto the printer's; without WYSIWYG the whole grid
// width is scaled to the page width.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Core/Time.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Printing.h"

#include <memory>
#include <vector>

namespace {

// Indices into PrintMargins, in the order in which SetPrintMarginInfo fills it. Left and right
// count average character widths; header, footer and gap count character heights. CharSize turns
// them into grid pixels.
enum { kHeader, kFooter, kLeft, kRight, kTop, kBottom, kGap };

// The application title of the string table.
constexpr UINT kAppTitle = 57344;

// Climbs from the window through its parents to the first text that is not empty; a null window
// gives an empty string.
CString FirstWindowText(const CWnd* wnd)
{
    CString text;
    for (; wnd != nullptr && text.IsEmpty(); wnd = wnd->GetParent())
        wnd->GetWindowText(text);
    return text;
}

void MakeBold(CFont& font, CFont& bold)
{
    LOGFONT lf{};
    font.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
}

CString AppTitle()
{
    CString title;
    title.LoadString(kAppTitle);
    return title;
}

} // namespace

void CGridCtrl::SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
    int nTopMargin, int nBottomMargin, int nGap)
{
    PrintMargins = {nHeaderHeight, nFooterHeight, nLeftMargin, nRightMargin, nTopMargin, nBottomMargin, nGap};
}

void CGridCtrl::GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
    int& nTopMargin, int& nBottomMargin, int& nGap) const
{
    nHeaderHeight = PrintMargins[kHeader];
    nFooterHeight = PrintMargins[kFooter];
    nLeftMargin = PrintMargins[kLeft];
    nRightMargin = PrintMargins[kRight];
    nTopMargin = PrintMargins[kTop];
    nBottomMargin = PrintMargins[kBottom];
    nGap = PrintMargins[kGap];
}

CString CGridCtrl::PageOfPagesText(UINT nPage, UINT nPages)
{
    CString text;
    text.Format(_T("Page %u of %u"), nPage, nPages);
    return text;
}

void CGridCtrl::ShowPrintError(LPCTSTR text)
{
    AfxMessageBox(text, MB_OK);
}

void CGridCtrl::Print(CPrintDialog* pPrntDialog)
{
    std::unique_ptr<CPrintDialog> own;
    if (pPrntDialog == nullptr) {
        own = std::make_unique<CPrintDialog>(FALSE);
        if (own->DoModal() != IDOK)
            return;
        pPrntDialog = own.get();
    }
    const HDC printer = pPrntDialog->GetPrinterDC();
    if (printer == nullptr)
        return;
    CDC dc;
    dc.Attach(printer);
    dc.m_bPrinting = TRUE;
    PrintOnDC(&dc);
    // The handle is taken out of dc first, so that the CDC destructor does not delete it a second
    // time.
    dc.Detach();
    ::DeleteDC(printer);
}

// Runs the whole job in a fixed order: StartDoc, OnBeginPrinting for the layout and page count,
// one OnPrint between StartPage and EndPage per page, OnEndPrinting, then EndDoc or AbortDoc. A
// failed StartDoc, layout or EndPage clears ok, which ends the page loop, aborts the job and
// returns FALSE.
BOOL CGridCtrl::PrintOnDC(CDC* pDC)
{
    if (pDC == nullptr)
        return FALSE;
    CString name = AppTitle();
    if (name.IsEmpty())
        name = FirstWindowText(this);
    DOCINFO doc{};
    doc.cbSize = sizeof(DOCINFO);
    // doc keeps just a pointer to the text, so name has to outlive StartDoc.
    doc.lpszDocName = name;
    bool ok = pDC->StartDoc(&doc) > 0;
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    OnBeginPrinting(pDC, &info);
    if (PrintLayoutFailed) {
        ShowPrintError(_T("The grid's column headings do not fit on a page: nothing was printed."));
        ok = false;
    }
    for (UINT page = info.GetMinPage(); ok && page <= info.GetMaxPage(); ++page) {
        pDC->StartPage();
        info.m_nCurPage = page;
        OnPrint(pDC, &info);
        ok = pDC->EndPage() > 0;
    }
    OnEndPrinting(pDC, &info);
    if (ok)
        pDC->EndDoc();
    else
        pDC->AbortDoc();
    return ok ? TRUE : FALSE;
}

// Gives the first row of each vertical band, using the PageHeight that OnBeginPrinting computes.
// With PageHeight 100, one fixed row and three data rows of 40, rows 1 and 2 make 80 and row 3
// would make 120, so the result is {1, 3}. There is at least one entry even without data rows, so
// such a grid still gets a page.
std::vector<int> CGridCtrl::PrintBandStarts() const
{
    // A row that does not fit after others starts the next page; on a page
    // of its own any row fits, clipped.
    std::vector<int> starts{FixedRowCount};
    int total = 0;
    for (int row = FixedRowCount; row < RowCount; ++row) {
        const int height = GetRowHeight(row);
        if (total > 0 && total + height > PageHeight) {
            starts.push_back(row);
            total = 0;
        }
        total += height;
    }
    return starts;
}

// Measures the font and works out the page geometry and page count. OnPrint and PrintBandStarts
// read these fields, so this has to run before the first page.
void CGridCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    PrintLayoutFailed = false;
    if (pDC == nullptr || pInfo == nullptr)
        return;
    CDC* screen = GetDC();
    if (screen == nullptr)
        return;
    PrintFont.DeleteObject();
    PrintFont.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, _T("Arial"));
    CFont* oldFont = pDC->SelectObject(&PrintFont);
    CharSize = pDC->GetTextExtent(_T("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ"), 52);
    CharSize.cx /= 52;
    const int margins = (PrintMargins[kLeft] + PrintMargins[kRight]) * CharSize.cx;
    PaperSize = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    if (WysiwygPrinting) {
        // The printable size converted to screen pixels and cut to three quarters: 4800 printer
        // pixels at 600 dpi are 8 inches, 768 pixels on a 96 dpi screen, and 576 after the cut.
        // Fewer grid pixels on the same paper print larger.
        LogicalPageSize.cx = PaperSize.cx * screen->GetDeviceCaps(LOGPIXELSX) / pDC->GetDeviceCaps(LOGPIXELSX) * 3 / 4;
        LogicalPageSize.cy = screen->GetDeviceCaps(LOGPIXELSY) * PaperSize.cy / pDC->GetDeviceCaps(LOGPIXELSY) * 3 / 4;
    } else {
        // The grid's full width and the side margins become the page width, and the height follows
        // the paper's proportions: a width of 1000 on paper of 4800 by 6400 gives a height of
        // 1333.
        LogicalPageSize.cx = GetVirtualWidth() + margins;
        LogicalPageSize.cy = ::MulDiv(LogicalPageSize.cx, PaperSize.cy, PaperSize.cx);
    }
    // What remains for data rows after the repeated headings, the header, the footer and two gaps.
    PageHeight = LogicalPageSize.cy - GetFixedRowHeight()
        - (PrintMargins[kHeader] + PrintMargins[kFooter] + 2 * PrintMargins[kGap]) * CharSize.cy;
    // Headings that leave no room for a row would print nothing at all.
    PrintLayoutFailed = PageHeight <= 0;

    NumPages = static_cast<int>(PrintBandStarts().size());
    PageWidth = LogicalPageSize.cx - GetFixedColumnWidth() - margins;
    PageMultiplier = 1;
    if (WysiwygPrinting) {
        // Counts how many pages wide the data columns are. With PageWidth 300 and columns of 200,
        // 150 and 100, the second column would reach 350 and opens page two, where 150 and 100
        // fit, so each band takes two pages.
        for (int total = 0, col = FixedColumnCount; col < ColumnCount; ++col) {
            total += GetColumnWidth(col);
            if (total > PageWidth) {
                ++PageMultiplier;
                total = GetColumnWidth(col);
            }
        }
        NumPages *= PageMultiplier;
    }
    pInfo->SetMaxPage(static_cast<UINT>(NumPages));
    pInfo->m_nCurPage = 1;
    ReleaseDC(screen);
    pDC->SelectObject(oldFont);
}

// Draws one page part by part. Before each part the window origin is moved, so that the part can
// draw from its own (0, 0): an origin of -top puts y = 0 at top pixels below the page's upper
// edge, and left does the same for the left margin.
void CGridCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    CFont* oldFont = pDC->SelectObject(&PrintFont);
    // The extents take effect only in a scalable mapping mode, so the mode is set first.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(LogicalPageSize);
    pDC->SetViewportExt(PaperSize);
    const int left = -PrintMargins[kLeft] * CharSize.cx;
    pDC->SetWindowOrg(left, 0);

    pInfo->m_rectDraw.SetRect(0, 0, LogicalPageSize.cx - (PrintMargins[kLeft] + PrintMargins[kRight]) * CharSize.cx,
        PrintMargins[kHeader] * CharSize.cy);
    PrintHeader(pDC, pInfo);
    int top = PrintMargins[kHeader] * CharSize.cy + PrintMargins[kGap] * CharSize.cy + GetFixedRowHeight();
    pDC->SetWindowOrg(left, -top);

    const int m = PageMultiplier;
    const int page = static_cast<int>(pInfo->m_nCurPage);
    // Pages run across the columns first, then down to the next band. With m = 2, page 3 is band 2
    // with the first columns and page 4 is band 2 with the remaining ones.
    const int band = page / m + (page % m != 0 ? 1 : 0);
    const int columnPage = page % m == 0 ? m : page % m;
    const std::vector<int> bands = PrintBandStarts();
    CurrPrintRow = band <= static_cast<int>(bands.size()) ? bands[static_cast<std::size_t>(band - 1)] : RowCount;
    // A row the band count put on the next page is not printed here too.
    PrintRowEnd = band < static_cast<int>(bands.size()) ? bands[static_cast<std::size_t>(band)] : RowCount;
    PrintColumn = FixedColumnCount;
    // Skips the columns that earlier pages of this band hold, by the same fitting rule
    // OnBeginPrinting counted with.
    for (int done = 1; done < columnPage; ++done) {
        int total = 0;
        while (PrintColumn < ColumnCount && total + GetColumnWidth(PrintColumn) <= PageWidth)
            total += GetColumnWidth(PrintColumn++);
    }

    PrintRowButtons(pDC, pInfo);

    pInfo->m_rectDraw.bottom = GetFixedRowHeight();
    top -= GetFixedRowHeight();
    pDC->SetWindowOrg(left, -top);
    const int savedWidth = PageWidth;
    const int savedColumn = PrintColumn;
    // Headings start at the left margin and include the fixed columns, hence the wider limit. On
    // the first column page, starting at 0 lets fixed and data headings print as one run. Both
    // fields are put back because the data rows need the narrower limit and the real first column.
    PageWidth += GetFixedColumnWidth();
    if (PrintColumn == FixedColumnCount)
        PrintColumn = 0;
    PrintColumnHeadings(pDC, pInfo);
    PageWidth = savedWidth;
    PrintColumn = savedColumn;
    top += GetFixedRowHeight();
    // Moves x = 0 to the right end of the fixed columns, where the data cells begin.
    pDC->SetWindowOrg(left - GetFixedColumnWidth(), -top);

    if (CurrPrintRow < RowCount) {
        // Edges are inclusive, so a bottom of -1 makes the first row start at 0: a row 20 high
        // covers 0 to 19 and the next starts at 20.
        CRect rect(0, -1, 0, -1);
        for (int row = CurrPrintRow; row < PrintRowEnd; ++row) {
            const int height = GetRowHeight(row);
            if (height <= 0)
                continue;
            const bool firstOnPage = row == CurrPrintRow;
            rect.top = rect.bottom + 1;
            rect.bottom = rect.top + height - 1;
            if (rect.bottom > PageHeight) {
                if (!firstOnPage)
                    break;
                // A row taller than the page prints on a page of its own,
                // cut at the page's bottom.
                rect.bottom = PageHeight;
            }
            rect.right = -1;
            BOOL noLeftEdge = FALSE;
            PrintRowStretch(PrintColumn, ColumnCount, row, rect, pDC, firstOnPage, noLeftEdge);
        }
        pInfo->m_rectDraw.bottom = PrintMargins[kFooter] * CharSize.cy;
        pDC->SetWindowOrg(left, -LogicalPageSize.cy + PrintMargins[kFooter] * CharSize.cy);
        PrintFooter(pDC, pInfo);
    }
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(oldFont);
}

// GridLines 1 draws horizontal lines, 2 vertical ones and 3 both. A cell draws its bottom and
// right edge; the top is added for row 0 and the left for the first column, as other cells share
// the line of their neighbour. Lines start one pixel early to join that neighbour, except where
// none is printed before.
void CGridCtrl::PrintGridLines(CDC* pDC, int row, int col, const CRect& rect, bool firstPrintedRow,
    bool firstPrintedCol)
{
    if (GridLines == 1 || GridLines == 3) {
        pDC->MoveTo(col == 0 ? rect.left : rect.left - 1, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        if (row == 0) {
            pDC->MoveTo(col == 0 ? rect.left : rect.left - 1, rect.top);
            pDC->LineTo(rect.right, rect.top);
        }
    }
    if (GridLines == 2 || GridLines == 3) {
        pDC->MoveTo(rect.right, firstPrintedRow ? rect.top : rect.top - 1);
        pDC->LineTo(rect.right, rect.bottom);
        if (col == 0 || firstPrintedCol) {
            pDC->MoveTo(rect.left, firstPrintedRow ? rect.top : rect.top - 1);
            pDC->LineTo(rect.left, rect.bottom);
        }
    }
}

void CGridCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    PrintFont.DeleteObject();
}

void CGridCtrl::PrintHeader(CDC* pDC, CPrintInfo* pInfo)
{
    const CString right = AppTitle();
    // The search starts at the parent, so the grid's own text is not considered.
    const CString centre = FirstWindowText(GetParent());
    CFont bold;
    MakeBold(PrintFont, bold);
    CFont* oldFont = pDC->SelectObject(&bold);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rect = pInfo->m_rectDraw;
    if (!centre.IsEmpty())
        pDC->DrawText(centre, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!right.IsEmpty())
        pDC->DrawText(right, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->SelectObject(oldPen);
}

// Relies on the page number set by PrintOnDC and the total set by OnBeginPrinting.
void CGridCtrl::PrintFooter(CDC* pDC, CPrintInfo* pInfo)
{
    const CString left = PageOfPagesText(pInfo->m_nCurPage, pInfo->GetMaxPage());
    const CString right = CTime::GetCurrentTime().Format(_T("%c"));
    CRect rect = pInfo->m_rectDraw;
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(oldPen);
    CFont bold;
    MakeBold(PrintFont, bold);
    CFont* oldFont = pDC->SelectObject(&bold);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(left, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->DrawText(right, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

void CGridCtrl::PrintColumnHeadings(CDC* pDC, CPrintInfo*)
{
    CFont* oldFont = pDC->SelectObject(&PrintFont);
    BOOL first = TRUE;
    CRect rect(0, -1, -1, -1);
    for (int row = 0; row < FixedRowCount; ++row) {
        const int height = GetRowHeight(row);
        if (height <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + height - 1;
        rect.right = -1;
        if (PrintColumn >= FixedColumnCount) {
            // A copy, so that the left line drawn for the fixed cells does not use up first, which
            // the data headings after them still need.
            BOOL kept = first;
            PrintFixedRowCells(0, FixedColumnCount, row, rect, pDC, kept);
        }
        PrintFixedRowCells(PrintColumn, ColumnCount, row, rect, pDC, first);
    }
    pDC->SelectObject(oldFont);
}

void CGridCtrl::PrintFixedRowCells(int nStartColumn, int nStopColumn, int& row, CRect& rect, CDC* pDC, BOOL& bFirst)
{
    PrintRowStretch(nStartColumn, nStopColumn, row, rect, pDC, row == 0, bFirst);
}

// The cells of one row from a column up to another, rightwards from the
// rectangle's right edge, while they fit the page; with bFirst a line left
// of the first cell too.
void CGridCtrl::PrintRowStretch(int nStartColumn, int nStopColumn, int row, CRect& rect, CDC* pDC,
    bool firstPrintedRow, BOOL& bFirst)
{
    for (int col = nStartColumn; col < nStopColumn; ++col) {
        const int width = GetColumnWidth(col);
        if (width <= 0)
            continue;
        rect.left = rect.right + 1;
        rect.right = rect.left + width - 1;
        // PageWidth is the limit the caller left in force: headings get one widened by the fixed
        // columns, data rows the plain one.
        if (rect.right > PageWidth)
            break;
        if (CGridCellBase* cell = GetCell(row, col))
            cell->PrintCell(pDC, row, col, rect);
        PrintGridLines(pDC, row, col, rect, firstPrintedRow, col == 0);
        if (bFirst && (GridLines == 2 || GridLines == 3)) {
            pDC->MoveTo(rect.left - 1, firstPrintedRow ? rect.top : rect.top - 1);
            pDC->LineTo(rect.left - 1, rect.bottom);
            bFirst = FALSE;
        }
    }
}

// Prints the fixed columns for the band of rows chosen by OnPrint, going down each column in turn.
// Heights, skipped hidden rows and the cut at PageHeight have to follow the loop in OnPrint, or
// row headings and data cells would no longer line up.
void CGridCtrl::PrintRowButtons(CDC* pDC, CPrintInfo*)
{
    CFont* oldFont = pDC->SelectObject(&PrintFont);
    CRect rect(-1, 0, -1, 0);
    bool firstCell = true;
    for (int col = 0; col < FixedColumnCount; ++col) {
        const int width = GetColumnWidth(col);
        if (width <= 0)
            continue;
        rect.left = rect.right + 1;
        rect.right = rect.left + width - 1;
        rect.bottom = -1;
        for (int row = CurrPrintRow; row < PrintRowEnd; ++row) {
            const int height = GetRowHeight(row);
            if (height <= 0)
                continue;
            rect.top = rect.bottom + 1;
            rect.bottom = rect.top + height - 1;
            if (rect.bottom > PageHeight) {
                if (row != CurrPrintRow)
                    break;
                rect.bottom = PageHeight;
            }
            if (CGridCellBase* cell = GetCell(row, col))
                cell->PrintCell(pDC, row, col, rect);
            PrintGridLines(pDC, row, col, rect, row == CurrPrintRow, col == 0);
            if (firstCell && (GridLines == 1 || GridLines == 3)) {
                pDC->MoveTo(rect.left, rect.top - 1);
                pDC->LineTo(rect.right, rect.top - 1);
            }
            firstCell = false;
        }
    }
    pDC->SelectObject(oldFont);
}
