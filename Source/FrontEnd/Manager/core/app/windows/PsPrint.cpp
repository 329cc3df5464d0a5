/*
 * Prints a list control as numbered pages, measuring everything in units of the text height. Begin
 * has to run before PrintPage: it settles Selection, Lines and the highest page number, which the
 * page header and the choice of rows then rely on. Both build their lines from PrintedRows plus at
 * most one totals line, so the page count and the pages agree only while list, selection and
 * layout stay unchanged during the job. The font is kept between calls and made again when the
 * device resolution or the face changes.
 */
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Geometry.h"

#include <algorithm>

namespace {

// Measured in the printer's font and in the list's to find the scale between them. Its length, 22,
// is written out at the measuring call, so another text needs that number changed too.
constexpr LPCTSTR ScaleProbe = _T("VelmoraTechnologiesInc");

// The page header's words, from the string table (a language module
// translates them).
enum : UINT { IdsReportLabel = 3735, IdsDateLabel = 3736, IdsPageOf = 3737, IdsTraderLabel = 3738, IdsCont = 3741 };

// Measurements go to the attribute DC, which in a preview describes the printer while the output
// goes to the screen. Without one, the output handle answers.
HDC AttributeDc(CDC* dc) { return dc->m_hAttribDC != nullptr ? dc->m_hAttribDC : dc->GetSafeHdc(); }

} // namespace

void CPsPrinter::Prepare(CPrintInfo* info, CListCtrl& list) const
{
    if (info == nullptr || info->m_pPD == nullptr)
        return;
    // A reference, so the changes land directly in the print dialog's own structure; they count
    // only if made before the dialog is shown.
    DWORD& flags = info->m_pPD->m_pd.Flags;
    flags |= PD_NOPAGENUMS;
    if (list.GetSafeHwnd() != nullptr && list.GetSelectedCount() > 0) {
        // The two flags contradict each other, so each branch sets one and clears the other,
        // whatever an earlier call left.
        flags &= ~static_cast<DWORD>(PD_NOSELECTION);
        flags |= PD_SELECTION;
    } else {
        flags |= PD_NOSELECTION;
        flags &= ~static_cast<DWORD>(PD_SELECTION);
    }
}

int CPsPrinter::LinesPerPage(int printableHeight, int lineHeight)
{
    // The 11 lines are those not available to rows: a margin of 3, the header's 4 and the column
    // titles' 1 lie above the first row, which leaves 3 at the bottom. A height of 6600 with lines
    // of 110 gives 60 - 11 = 49.
    return std::max(1, printableHeight / std::max(1, lineHeight) - 11);
}

// Rounds up: with 49 per page, 49 lines give 97 / 49 = 1 page and 50 lines give 98 / 49 = 2. No
// lines still give 1, so an empty list prints its header and titles.
int CPsPrinter::PageCount(int lines, int perPage) { return std::max(1, (lines + std::max(1, perPage) - 1) / std::max(1, perPage)); }

CString CPsPrinter::PageText(UINT page, UINT last)
{
    CString text;
    // The string table's text is the format itself, so a translation must keep two integer
    // placeholders, the page first and the last page second.
    text.Format(LoadResString(IdsPageOf), page, last);
    return text;
}

CString CPsPrinter::ReportTitle(bool selection, UINT page, const CString& window, const CString& rows)
{
    CString title;
    title.Format(selection ? _T("Report:  %s - selected %s") : _T("Report:  %s - all %s"), window.GetString(),
                 rows.GetString());
    if (page >= 2)
        title += LoadResString(IdsCont);
    return title;
}

CString CPsPrinter::ReportTitle(bool selection, UINT page, const CPsPrintLayout& layout)
{
    const UINT id = selection ? layout.SelectedReport : layout.AllReport;
    if (id == 0)
        return ReportTitle(selection, page, layout.Window, layout.Rows);
    CString title = LoadResString(id);
    if (page >= 2)
        title += LoadResString(IdsCont);
    return title;
}

CFont* CPsPrinter::Font(CDC* dc, const CString& face)
{
    // Made once and kept, but for the resolution of the job's device: a
    // preview after a print (or another printer) gets its 8 points again.
    const int dpi = ::GetDeviceCaps(AttributeDc(dc), LOGPIXELSY);
    // A font must not be deleted while a DC has it selected; Begin and PrintPage therefore select
    // the old font back before they return.
    if (m_font.GetSafeHandle() != nullptr && (dpi != m_fontDpi || face != m_fontFace))
        m_font.DeleteObject();
    if (m_font.GetSafeHandle() == nullptr) {
        m_fontDpi = dpi;
        m_fontFace = face;
        // Points are 1/72 inch: at 600 dpi, 8 * 600 / 72 rounds to 67. The minus sign asks for the
        // character height without the internal leading.
        const int height = -MulDiv(8, dpi, 72);
        m_font.CreateFont(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, face);
    }
    return &m_font;
}

int CPsPrinter::LineHeight(CDC* dc, CPrintInfo* info)
{
    TEXTMETRIC metric{};
    if (info != nullptr && info->m_bPreview)
        ::GetTextMetrics(AttributeDc(dc), &metric);
    else
        dc->GetTextMetrics(&metric);
    // Callers divide by this height or build positions from it, so a failed query, which leaves 0,
    // counts as 1.
    return metric.tmHeight > 0 ? metric.tmHeight : 1;
}

// Row indexes in ascending order, read from the list anew on each call. Selection decides between
// the two walks, so Begin must have set it.
std::vector<int> CPsPrinter::PrintedRows(const CPsPrintLayout& layout) const
{
    std::vector<int> rows;
    CListCtrl& list = *layout.List;
    if (Selection) {
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
    } else {
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(i);
    }
    return rows;
}

void CPsPrinter::Begin(CDC* dc, CPrintInfo* info, const CPsPrintLayout& layout)
{
    if (dc == nullptr || info == nullptr || layout.List == nullptr)
        return;
    Selection = info->m_pPD != nullptr && info->m_pPD->PrintSelection();
    // The font is selected before the height is measured, since the metrics are those of the
    // selected font.
    CFont* old = dc->SelectObject(Font(dc, layout.FontFace));
    const int h = LineHeight(dc, info);
    Lines = LinesPerPage(::GetDeviceCaps(AttributeDc(dc), VERTRES), h);
    // Totals and ReserveTotalsLine together still take one line, as in PrintPage.
    const int count = static_cast<int>(PrintedRows(layout).size()) + (layout.Totals || layout.ReserveTotalsLine ? 1 : 0);
    info->SetMaxPage(static_cast<UINT>(PageCount(count, Lines)));
    dc->SelectObject(old);
}

// Draws three lines from a margin of 3 text heights and returns the top of the column titles, 7
// heights down, which leaves one line blank between.
int CPsPrinter::PrintPageHeader(CDC* dc, CPrintInfo* info, int h, const CPsPrintLayout& layout)
{
    const int m = 3 * h;
    const CString indent = LoadResString(IdsReportLabel);
    // Only the width of this label is used: it sets the column where the date and the trader's
    // value start.
    CSize label{};
    ::GetTextExtentPoint32(AttributeDc(dc), indent.GetString(), indent.GetLength(), &label);
    const int lw = static_cast<int>(label.cx);
    dc->TextOut(m, m, LoadResString(IdsDateLabel));
    CString date = CTime::GetCurrentTime().Format(_T("%c"));
    if (date.GetLength() > 127)
        date.Empty();
    dc->TextOut(m + lw, m, date);
    // The page number ends at the right edge of the printable area.
    CRect page(info->m_rectDraw);
    page.top = m;
    page.bottom = m + h;
    dc->DrawText(PageText(info->m_nCurPage, info->GetMaxPage()), &page, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    dc->TextOut(m, m + h, LoadResString(IdsTraderLabel));
    const CGlobal* global = CGlobal::Instance();
    dc->TextOut(m + lw, m + h, global != nullptr ? global->CmdLine.m_strPid : CString());
    dc->TextOut(m, m + 2 * h, ReportTitle(Selection, info->m_nCurPage, layout));
    return m + 4 * h;
}

void CPsPrinter::PrintRow(CDC* dc, const CPsPrintLayout& layout, const std::vector<int>& order, int item, int x0,
                           int y, int h, int scale)
{
    // Cells stay 22 units clear of both column edges. With a width of 80 and a scale of 6 the
    // column takes 480 units and the text box 480 - 44 = 436.
    int x = x0 + 22;
    for (int position : order) {
        const int w = layout.List->GetColumnWidth(position);
        if (w > 0) {
            CRect box(x, y, x + scale * w - 44, y + h);
            dc->DrawText(layout.CellText(item, position), &box,
                         static_cast<UINT>(layout.Align(position)) | DT_SINGLELINE | DT_NOPREFIX);
        }
        // Hidden columns add nothing, just as in the title row, so cells stay under their titles.
        x += scale * std::max(w, 0);
    }
}

void CPsPrinter::PrintPage(CDC* dc, CPrintInfo* info, const CPsPrintLayout& layout)
{
    if (dc == nullptr || info == nullptr || layout.List == nullptr)
        return;
    CListCtrl& list = *layout.List;
    CFont* oldFont = dc->SelectObject(Font(dc, layout.FontFace));
    CPen pen(PS_SOLID, 4, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    const int h = LineHeight(dc, info);
    const int y0 = PrintPageHeader(dc, info, h, layout);

    // List pixels into printer units: the same text in both fonts.
    CSize printed{};
    ::GetTextExtentPoint32(AttributeDc(dc), ScaleProbe, 22, &printed);
    int shown = list.GetStringWidth(ScaleProbe);
    // A whole-number ratio: 800 printer units against 130 list pixels give 6. It is 1 when the
    // list reports no width, which also avoids a division by zero.
    const int scale = std::max(1, shown > 0 ? static_cast<int>(printed.cx) / shown : 1);

    // Each slot holds a column index. It starts as the id order, which remains when IdOrder is
    // set; otherwise the list's display order overwrites it.
    std::vector<int> display(static_cast<std::size_t>(layout.Columns));
    for (int i = 0; i < layout.Columns; ++i)
        display[static_cast<std::size_t>(i)] = i;
    if (!layout.IdOrder)
        list.GetColumnOrderArray(display.data(), layout.Columns);
    // Copied before the titles' list is cut, so the rows may print more positions than the titles
    // do. Both counts are clamped to the number of columns.
    std::vector<int> rowDisplay = display;
    display.resize(static_cast<std::size_t>(std::clamp(layout.PrintedPositions, 0, layout.Columns)));
    const int rowPositions = layout.RowPositions >= 0 ? layout.RowPositions : layout.PrintedPositions;
    rowDisplay.resize(static_cast<std::size_t>(std::clamp(rowPositions, 0, layout.Columns)));

    // The titles, boxed.
    const int x0 = 3 * h;
    const int top = y0 - h / 4, bottom = y0 + 7 * h / 8;
    dc->MoveTo(x0, top);
    dc->LineTo(x0, bottom);
    int x = x0 + 22;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    for (int position : display) {
        const int w = std::max(list.GetColumnWidth(position), 0);
        TCHAR title[256] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = 256;
        if (header != nullptr && w > 0)
            header->GetItem(position, &item);
        CRect box(x, y0 - h / 8, x + scale * w - 44, y0 + h - h / 8);
        if (w > 0)
            dc->DrawText(title, &box, static_cast<UINT>(layout.Align(position)) | DT_SINGLELINE | DT_NOPREFIX);
        x += scale * w;
        // x runs 22 units inside the column, so x - 22 is the edge shared with the next one. After
        // the loop it is the right end of the box.
        dc->MoveTo(x - 22, top);
        dc->LineTo(x - 22, bottom);
    }
    dc->MoveTo(x0, top);
    dc->LineTo(x - 22, top);
    dc->MoveTo(x0, bottom);
    dc->LineTo(x - 22, bottom);

    // The page's lines: the totals line first (or its empty line), then the rows.
    constexpr int EmptyLine = -2;
    std::vector<int> lines;
    // -1 is the item CellText takes as the totals row; the reserved line has a different negative
    // value so that it is not drawn.
    if (layout.Totals)
        lines.push_back(-1);
    else if (layout.ReserveTotalsLine)
        lines.push_back(EmptyLine);
    for (int row : PrintedRows(layout))
        lines.push_back(row);
    // With 49 lines a page, page 2 covers indexes 49 to 97. The totals line has index 0 and so
    // appears on page 1 only.
    const std::size_t from = static_cast<std::size_t>(info->m_nCurPage - 1) * static_cast<std::size_t>(Lines);
    int y = y0 + h;
    for (std::size_t i = from; i < lines.size() && i < from + static_cast<std::size_t>(Lines); ++i) {
        if (lines[i] != EmptyLine)
            PrintRow(dc, layout, rowDisplay, lines[i], x0, y, h, scale);
        // The reserved line moves y as well; that is what leaves its space empty.
        y += h;
    }
    // The pen is local and dies on return, so it must be out of the DC by then.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}
