// The printed report of the list windows (the two position views and the
// trade monitor): a page header (date, page, trader, report title), a boxed
// row of column titles, then the totals line (when the window shows a
// totals row) and the rows, all or the selected ones, in the columns, order
// and widths the list shows.
//
// Each view hands the printer its layout: its list, how many display
// positions print, its cell texts and alignment, and the words of its
// report line.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Printing.h"

#include <functional>
#include <vector>

struct CPsPrintLayout {
    CListCtrl* List = nullptr;
    int Columns = 0;          // the list's columns
    int PrintedPositions = 0; // the display positions printed, from the first
    int RowPositions = -1;    // those of the rows when they differ (-1: the same)
    // Columns print in their id order, not the order the header shows.
    bool IdOrder = false;
    bool Totals = false;      // a totals line before the rows
    // Page 1 keeps its first line for the totals line, left empty when
    // there is none.
    bool ReserveTotalsLine = false;
    CString FontFace = _T("Microsoft Sans Serif");
    // A cell's text; item -1 is the totals row.
    std::function<CString(int item, int position)> CellText;
    std::function<int(int position)> Align; // DT_LEFT, DT_CENTER or DT_RIGHT
    // "Report:  <Window> - all <Rows>" (or "selected <Rows>").
    CString Window = _T("Position Summary");
    CString Rows = _T("positions");
    // The string table's whole report lines, when the window has them (the
    // selection's and all rows'); 0: the line is made of Window and Rows.
    UINT SelectedReport = 0;
    UINT AllReport = 0;
};

class CPsPrinter {
public:
    // "Selection" offered and chosen when rows are selected.
    void Prepare(CPrintInfo* info, CListCtrl& list) const;
    void Begin(CDC* dc, CPrintInfo* info, const CPsPrintLayout& layout);
    void PrintPage(CDC* dc, CPrintInfo* info, const CPsPrintLayout& layout);

    // The lines of a page: printable height / line height - 11, at least 1
    // (a line height of 0 counts as 1).
    static int LinesPerPage(int printableHeight, int lineHeight);
    static int PageCount(int lines, int perPage);
    static CString PageText(UINT page, UINT last);
    static CString ReportTitle(bool selection, UINT page, const CString& window = _T("Position Summary"),
                               const CString& rows = _T("positions"));
    static CString ReportTitle(bool selection, UINT page, const CPsPrintLayout& layout);

    int Lines = 1;
    bool Selection = false;

private:
    CFont* Font(CDC* dc, const CString& face);
    int LineHeight(CDC* dc, CPrintInfo* info);
    std::vector<int> PrintedRows(const CPsPrintLayout& layout) const;
    int PrintPageHeader(CDC* dc, CPrintInfo* info, int h, const CPsPrintLayout& layout);
    void PrintRow(CDC* dc, const CPsPrintLayout& layout, const std::vector<int>& order, int item, int x0, int y, int h,
                   int scale);
    CFont m_font;
    int m_fontDpi = 0; // the vertical resolution the font was made for
    CString m_fontFace;
};
