// What the views of the position list windows (the position summaries, the
// options risk and the group risk windows) do alike with their lists: the
// view base CPsListView (the printed report of the list), the list's style
// and set-up, the custom draw of every row, the margins
// erased once, the column widths kept, the progress repaint of a bulk
// fill, the filter files at start, the header's filter marks and clicked
// column, the filter commands' states and the first and last steps of a
// row painted off-screen.
#pragma once

#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

#include <functional>
#include <memory>

class CCmdUI;
class CFrameWnd;
class CListCtrl;
class CPositionTotalsBar;
class CPosRow;
class CQelHeaderCtrl;
class CWnd;
struct NMHDR;
struct NMLVCUSTOMDRAW;

// The view base of the position list windows: the list's printed report
// (Print, Print Preview: enabled while the list has rows), its layout the
// view's own.
class CPsListView : public CQelListView {
    DECLARE_DYNAMIC(CPsListView)
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    // The columns, rows and totals the report prints.
    virtual CPsPrintLayout PrintLayout() = 0;
    CPsPrinter Printer;

    // For the frame's saves: the unsaved changes (the filter's, and what
    // else the window keeps in files) asked about (`ask`) or saved without
    // asking; the view's settings into the frame's section, or
    // (`toTemplate`) into the template when the window is its layout's
    // first.
    virtual void PromptSaveChanges(bool ask) = 0;
    virtual void SaveViewSettings(bool toTemplate) = 0;
    // Escape: a row move or a band selection in progress ends; false when
    // none runs.
    virtual bool CancelViewDrag() = 0;

    // The list's header (its sort mark, filter marks and owner drawing)
    // and the font of the list, the header and the totals bar.
    CQelHeaderCtrl m_header;
    std::unique_ptr<CFont> m_font;

protected:
    // Before the report: the list's column order and widths into the
    // view's tables.
    virtual void TakePrintColumns() {}
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);
    // A changed frame (a scroll bar come or gone) moves the list's columns:
    // once the list has rows the view's relayout (WM_RELAYOUT, 1) brings the
    // totals list in step. For the views that map it.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // The memory surface every row is painted on (its first bitmap kept to
    // be selected back), and the grid lines' pen.
    CDC m_memDC;
    CBitmap m_memBitmap;
    CBitmap* m_oldBitmap = nullptr;
    CPen m_gridPen;
    DECLARE_MESSAGE_MAP()
};

// Report style, bordered and visible (`showSelection`: the selection shown
// while the list has no focus).
void SetPositionListStyle(CREATESTRUCT& cs, bool showSelection);
// Full-row selection and header drag, the header subclassed into `header`
// and a first memory surface of width x height (FitRowSurface grows it).
void SetUpPositionList(CWnd& view, CListCtrl& list, CQelHeaderCtrl& header, CDC& memDC, CBitmap& surface,
                       CBitmap*& old, int width, int height);
// The frame's totals list while it exists.
CListCtrl* TotalsListOf(CPositionTotalsBar& bar);
// A bar of the frame hidden at start (when it exists), the frame laid out
// again.
void HideFrameBar(CFrameWnd& frame, CWnd& bar);
// The sort a view starts with: the column, ascending, marked in the header.
void StartSortedBy(CQelHeaderCtrl& header, int column, int& sortColumn, bool& ascending);
// At the end: the filter's last file into `own` (unless a template) and
// `templ`.
void StoreLastFilter(const CRowFilter& filter, const CString& own, LPCTSTR templ, const CString& ini);
// At the end: the memory surface's first bitmap selected back, the
// header's own font let go.
void ReleaseListSurface(CDC& memDC, CBitmap* old, CQelHeaderCtrl& header);
// The custom draw notification: each item goes to `draw`, which paints it
// whole.
void DrawEveryItem(NMHDR* pNMHDR, LRESULT* pResult, const std::function<void(NMLVCUSTOMDRAW* draw)>& draw);
// The margins below the header's first item erased unless `erased`; then
// `erased` is set. False when nothing was painted (the default erase is
// due).
bool EraseRowMarginsOnce(CListCtrl& list, CQelHeaderCtrl& header, CDC& dc, bool& erased);
// The watermark picture of a position list: icon 30006 of the language
// module at 256 x 256 pixels; none without a language module or when the
// module has no such icon.
class CListWatermark {
public:
    CListWatermark() = default;
    ~CListWatermark();
    CListWatermark(const CListWatermark&) = delete;
    CListWatermark& operator=(const CListWatermark&) = delete;

    // Loads the picture of the current resource module, once.
    void Load();
    bool IsLoaded() const { return m_icon != nullptr; }
    // The picture centred sideways in the view and halfway between the
    // bottom of the header's first item and the bottom of the view.
    void Draw(CWnd& view, CQelHeaderCtrl& header, CDC& dc) const;

private:
    HICON m_icon = nullptr;
};
// A header change: a new width of one of `columns` list positions goes
// into `widths`; false when the width did not change.
bool TakeColumnWidth(NMHDR* pNMHDR, CListCtrl& list, int* widths, int columns);
// A divider double-click: the column of one of `columns` list positions
// takes the width `fit` gives it, kept in `widths`; false for any other
// item.
bool FitColumnAtDivider(NMHDR* pNMHDR, CListCtrl& list, int* widths, int columns,
                        const std::function<int(int position)>& fit);
// During a bulk fill with redraw off: the 100th row repaints the list once;
// true when it did.
bool ProgressRepaint(CWnd& view, CListCtrl& list, int& counter);
// At start: the section's "LastFilter" as the filter's last file and, with
// `restore`, its "StartupFilter" file loaded (each path read whole).
void RestoreFilterFiles(CRowFilter& filter, const CString& section, const CString& ini, bool restore);
// The header's filter marks, made once; none without the header.
CFilterHeader* HeaderFilterMarks(CQelHeaderCtrl& header, std::unique_ptr<CQelHeaderFilterMarks>& marks);
// The list position under the header's last right press (client point
// `click`); -1 without the header or a press.
int HeaderItemAt(CQelHeaderCtrl& header, CPoint click);
// A command the header sends for its right button or the pointer
// (HeaderRightPress, HeaderPointerMove, HeaderRightRelease): its event and
// its client point; false for any other command.
bool HeaderMouseCommand(CQelHeaderCtrl& header, WPARAM wParam, LPARAM lParam, WORD& event, CPoint& point);
// The filter commands' states: Add/Edit on a column of the filter
// (`clickedKey` 0 or more), Remove on one with a condition, Remove All
// with any, the others always.
void UpdateFilterCommand(CCmdUI* pCmdUI, const CRowFilter& filter, int clickedKey);

// The view's own list has its columns: their widths into `widths` (none:
// not kept) and the header drawn by its owner.
void TakeOwnColumns(CListCtrl& list, CQelHeaderCtrl& header, int* widths, int columns);
// The list's display order and widths by list position, handed to `take`
// while its header holds the `columns`; false otherwise.
bool ReadColumnLayout(CWnd& view, CListCtrl& list, CQelHeaderCtrl& header, int columns,
                      const std::function<void(int position, int order, int width)>& take);
// A column's title: its string (`stringId`, 0 none) when the language
// module has it, else `title`.
CString ColumnTitleText(UINT stringId, LPCTSTR title);

// A row of a custom-drawn list on its way through the memory surface.
struct CPsPaintedRow {
    int Item = -1;
    const CPosRow* Row = nullptr;
    CRect Bounds;
    int Width = 0, Height = 0;
    bool Selected = false;
};
// The item's row and bounds, the surface grown to them and `font` (none:
// the surface's own) selected; false when there is nothing to paint.
bool BeginRowPaint(CWnd& owner, CListCtrl& list, NMLVCUSTOMDRAW* draw, CDC& memDC, CBitmap& surface, CBitmap* old,
                   CFont* font, CPsPaintedRow& row);
// The grid lines in the grid pen (made once from `grid`).
void PaintRowGrid(CDC& dc, CListCtrl& list, int columns, const int* widths, const CPsPaintedRow& row, CPen& pen,
                  COLORREF grid);
// The painted row copied to the screen.
void EndRowPaint(NMLVCUSTOMDRAW* draw, CDC& memDC, const CPsPaintedRow& row);
