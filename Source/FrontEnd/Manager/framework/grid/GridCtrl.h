// CGridCtrl: the cell-based grid window in which the market-data,
// order-entry and monitor windows show their rows. Window class
// "QelGridCtrl", so dialog and form templates can hold it; a template's
// control is attached by subclassing, a direct use calls Create.
//
// What the grid tells its owner (the owner window, else the parent; nothing
// while either has no window), WM_NOTIFY with a GV_CELLNOTIFY unless said:
//   LVN_GETDISPINFOW (-177)  virtual mode without a callback: the owner fills
//                            the tagGV_DISPINFO's item for the cell asked
//   LVN_ODCACHEHINT (-113)   virtual mode: the visible range before a paint,
//                            (-1, -1, -1, -1) after it (GV_RANGEHINT)
//   LVN_BEGINLABELEDITW (-175) before an edit opens; negative refuses
//   LVN_ENDLABELEDITW (-176) after an edit changed the text, the new text
//                            already in the cell; negative puts the old back
//   LVN_DELETEALLITEMS (-104) (first row, 0) before SetRowCount removes
//                            rows or DeleteAllItems removes them all; an
//                            answer other than 0 spares the owner their
//                            LVN_DELETEITEMs
//   LVN_DELETEITEM (-103)    (row, 0) for every row removed, in ascending
//                            order, while the row still exists
//   HDN_ENDTRACKW, LVN_ENDLABELEDITW, NM_RCLICK, NM_CLICK from a child of id
//                            100, passed on with the child's handle as idFrom
//   WM_GRID_SCROLLRESET      posted after every scroll bar reset
//   WM_HSCROLL, WM_VSCROLL   posted copies of every scroll message the grid
//                            handled: wParam = the grid's id, lParam =
//                            MAKELONG(code, thumb position). lParam is not a
//                            scroll bar's handle: owners must handle these
//                            themselves and never pass them to CWnd's
//                            default handling.
//
// Virtual mode: no cells are stored; GetCell fills a record for the cell
// (from CallbackFunc, else through LVN_GETDISPINFOW) and returns a cell that
// holds its contents. The record and the cell are this grid's: another grid
// has its own, and the cell returned stays valid until this grid's next
// virtual GetCell.
//
// Row heights and column widths keep prefix sums that are rebuilt on first
// use after a change, so positions and virtual sizes cost no walk over the
// rows.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "FrontEnd/Manager/framework/grid/GridDropTarget.h"
#include "FrontEnd/Manager/framework/grid/GridFormat.h"
#include "FrontEnd/Manager/framework/grid/GridSizes.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/framework/grid/TitleTip.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Wnd.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CImageList;
class COleDataObject;
class COleDataSource;

#define GRIDCTRL_CLASSNAME _T("QelGridCtrl")

using GRIDCALLBACK = BOOL (*)(tagGV_DISPINFO*, LPARAM);
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// GetNextItem flags.
constexpr int GVNI_FOCUSED = 0x0001;
constexpr int GVNI_SELECTED = 0x0002;
constexpr int GVNI_DROPHILITED = 0x0004;
constexpr int GVNI_READONLY = 0x0008;
constexpr int GVNI_FIXED = 0x0010;
constexpr int GVNI_MODIFIED = 0x0020;
constexpr int GVNI_ABOVE = 0x0100;
constexpr int GVNI_BELOW = 0x0200;
constexpr int GVNI_TOLEFT = 0x0400;
constexpr int GVNI_TORIGHT = 0x0800;
constexpr int GVNI_ALL = 0x0E00;
constexpr int GVNI_AREA = 0x0A00;

class CPrintDialog;
class CPrintInfo;

class CGridCtrl : public CWnd {
    DECLARE_DYNCREATE(CGridCtrl)
public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    // Mouse modes.
    enum {
        MouseIdle = 0,
        MouseSelectAll = 1,
        MouseSelectColumns = 2,
        MouseSelectRows = 3,
        MouseSelectCells = 4,
        MouseOverRowDivider = 6,
        MouseSizingRow = 7,
        MouseOverColumnDivider = 8,
        MouseSizingColumn = 9,
        MouseOverColumnHeader = 10,
        MouseDraggingColumn = 11,
        MousePrepareEdit = 12,
        MousePrepareDrag = 13,
        MouseDragging = 14
    };

    // ------------------------------------------------ creation and lifetime
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_TABSTOP | WS_VISIBLE);
    BOOL RegisterWindowClass();
    void Initialise();
    void SetupDefaultCells();

    // ------------------------------------------------------- cell lookup
    CGridCellBase* GetCell(int nRow, int nCol) const;
    // The stored cells of a row lie apart in memory: before a pass over
    // the row they are asked for all at once, then their texts (a hint
    // only; nothing in virtual mode).
    void AskForRowCells(int nRow) const;
    BOOL SetCell(int nRow, int nCol, CGridCellBase* pCell);
    CGridCellBase* GetDefaultCell(BOOL bInFixedRow, BOOL bInFixedCol) const;
    BOOL IsValid(int nRow, int nCol) const { return nRow >= 0 && nRow < RowCount && nCol >= 0 && nCol < ColumnCount; }
    BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsValid(const CCellRange& range) const;
    CCellRange GetCellRange() const { return CCellRange(0, 0, RowCount - 1, ColumnCount - 1); }

    // --------------------------------------------------- owner messages
    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage, HWND hFrom = nullptr) const;
    LRESULT SendDisplayRequestToParent(tagGV_DISPINFO* pInfo) const;
    LRESULT SendCacheHintToParent(const CCellRange& range) const;

    // -------------------------------------------------------- properties
    void SetGridBkColor(COLORREF clr) { GridBkColor = clr; }
    COLORREF GetGridBkColor() const { return GridBkColor; }
    void SetBkColor(COLORREF clr) { GridBkColor = clr; }
    COLORREF GetBkColor() const { return GridBkColor; }
    void SetGridLineColor(COLORREF clr) { GridLineColor = clr; }
    COLORREF GetGridLineColor() const { return GridLineColor; }
    void SetGridColor(COLORREF clr) { GridLineColor = clr; }
    COLORREF GetGridColor() const { return GridLineColor; }
    void SetTitleTipBackClr(COLORREF clr = CLR_DEFAULT) { TitleTipBackClr = clr; }
    COLORREF GetTitleTipBackClr() const { return TitleTipBackClr; }
    void SetTitleTipTextClr(COLORREF clr = CLR_DEFAULT) { TitleTipTextClr = clr; }
    COLORREF GetTitleTipTextClr() const { return TitleTipTextClr; }

    void SetVirtualMode(BOOL bVirtual);
    BOOL GetVirtualMode() const { return VirtualMode; }
    void SetCallbackFunc(GRIDCALLBACK pCallback, LPARAM lParam)
    {
        CallbackFunc = pCallback;
        CallbackParam = lParam;
    }
    GRIDCALLBACK GetCallbackFunc() const { return CallbackFunc; }

    void SetGridLines(int nWhichLines = 3);
    int GetGridLines() const { return GridLines; }
    void SetEditable(BOOL bEditable = TRUE) { Editable = bEditable; }
    BOOL IsEditable() const { return Editable; }
    void EnableDragAndDrop(BOOL bAllow = TRUE) { DragAndDrop = bAllow; }
    BOOL GetDragAndDrop() const { return DragAndDrop; }
    void EnableQelDragAndDrop(BOOL bAllow = TRUE) { QelDragAndDrop = bAllow; }
    BOOL GetQelDragAndDrop() const { return QelDragAndDrop; }
    void EnableHighlightDropRow(BOOL bAllow = TRUE) { HighlightDropRow = bAllow; }
    BOOL GetHighlightDropRow() const { return HighlightDropRow; }
    void SetListMode(BOOL bEnableListMode = TRUE);
    BOOL GetListMode() const { return ListMode; }
    void SetClientEdge(BOOL bEdge = TRUE) { ClientEdge = bEdge; }
    BOOL GetClientEdge() const { return ClientEdge; }
    void SetSingleRowSelection(BOOL bSing = TRUE) { SingleRowSelection = bSing; }
    BOOL GetSingleRowSelection() const { return SingleRowSelection && ListMode; }
    void SetSingleColSelection(BOOL bSing = TRUE) { SingleColSelection = bSing; }
    BOOL GetSingleColSelection() const { return SingleColSelection; }
    void EnableSelection(BOOL bEnable = TRUE);
    BOOL IsSelectable() const { return SelectionEnabled; }
    void SetFixedRowSelection(BOOL bSelect) { FixedRowSelection = bSelect; }
    BOOL GetFixedRowSelection() const { return FixedRowSelection; }
    void SetFixedColumnSelection(BOOL bSelect) { FixedColumnSelection = bSelect; }
    BOOL GetFixedColumnSelection() const { return FixedColumnSelection; }
    void SetHeaderSort(BOOL bSortOnClick = TRUE) { HeaderSort = bSortOnClick; }
    BOOL GetHeaderSort() const { return HeaderSort; }
    void SetHandleTabKey(BOOL bHandleTab = TRUE) { HandleTabKey = bHandleTab; }
    BOOL GetHandleTabKey() const { return HandleTabKey; }
    void SetDoubleBuffering(BOOL bBuffer = TRUE) { DoubleBuffering = bBuffer; }
    BOOL GetDoubleBuffering() const { return DoubleBuffering; }
    void EnableTitleTips(BOOL bEnable = TRUE) { TitleTips = bEnable; }
    BOOL GetTitleTips() const { return TitleTips; }
    BOOL IsVisibleHScroll() const { return (ScrollBarsShown & 0x1) != 0; }
    BOOL IsVisibleVScroll() const { return (ScrollBarsShown & 0x2) != 0; }
    void EnableWysiwygPrinting(BOOL bEnable = TRUE) { WysiwygPrinting = bEnable; }
    BOOL GetWysiwygPrinting() const { return WysiwygPrinting; }
    void EnableHiddenColUnhide(BOOL bEnable = TRUE) { HiddenColUnhide = bEnable; }
    BOOL GetHiddenColUnhide() const { return HiddenColUnhide; }
    void EnableHiddenRowUnhide(BOOL bEnable = TRUE) { HiddenRowUnhide = bEnable; }
    BOOL GetHiddenRowUnhide() const { return HiddenRowUnhide; }
    void EnableColumnHide(BOOL bEnable = TRUE) { ColumnHide = bEnable; }
    BOOL GetColumnHide() const { return ColumnHide; }
    void EnableRowHide(BOOL bEnable = TRUE) { RowHide = bEnable; }
    BOOL GetRowHide() const { return RowHide; }
    void SetTrackFocusCell(BOOL bTrack) { TrackFocusCell = bTrack; }
    BOOL GetTrackFocusCell() const { return TrackFocusCell; }
    void SetFrameFocusCell(BOOL bFrame) { FrameFocusCell = bFrame; }
    BOOL GetFrameFocusCell() const { return FrameFocusCell; }
    void SetFocusHoverCell(BOOL bFocus) { FocusHoverCell = bFocus; }
    void SetAutoSizeStyle(int nStyle = 3) { AutoSizeStyle = nStyle; }
    int GetAutoSizeStyle() const { return AutoSizeStyle; }
    void SetShowScrollBars(BOOL bShow) { ShowScrollBars = bShow; }
    void SetHeightMulti(double dMulti) { HeightMulti = dMulti; }
    double GetHeightMulti() const { return HeightMulti; }
    // Columns 0 to 99 carry a mark; others are never filtered.
    void SetFiltered(int nCol, bool bFiltered);
    bool GetFiltered(int nCol) const;
    void ClearFiltered() { Filtered.fill(false); }
    BOOL SetDefaultCellType(CRuntimeClass* pRuntimeClass);
    void SetImageList(CImageList* pList) { ImageList = pList; }
    CImageList* GetImageList() const { return ImageList; }
    int GetMouseMode() const { return MouseMode; }
    int SetMouseMode(int nMode)
    {
        const int old = MouseMode;
        MouseMode = nMode;
        return old;
    }
    CCellID GetLeftClickDownCell() const { return LeftClickDownCell; }
    void SetLeftClickDownCell(CCellID cell) { LeftClickDownCell = cell; }
    CCellID GetSelectionStartCell() const { return SelectionStartCell; }
    void SetSelectionStartCell(CCellID cell) { SelectionStartCell = cell; }
    void SetRowResize(BOOL bResize = TRUE) { RowResize = bResize; }
    BOOL GetRowResize() const { return RowResize; }
    void SetColumnResize(BOOL bResize = TRUE) { ColumnResize = bResize; }
    BOOL GetColumnResize() const { return ColumnResize; }
    void SetMouseWheel(BOOL bWheel = TRUE) { MouseWheel = bWheel; }
    BOOL GetMouseWheel() const { return MouseWheel; }
    void SetFrozenColumn(int nCol) { FrozenColumn = nCol; }
    int GetFrozenColumn() const { return FrozenColumn; }
    void SetPostDrawCells(BOOL bPost) { PostDrawCells = bPost; }
    BOOL GetPostDrawCells() const { return PostDrawCells; }
    void SetColumnDrag(BOOL bDrag) { ColumnDrag = bDrag; }
    BOOL GetColumnDrag() const { return ColumnDrag; }
    void SetSortAscending(BOOL bAscending) { SortAscending = bAscending; }
    BOOL GetSortAscending() const { return SortAscending; }
    void SetSortColumn(int nCol);
    int GetSortColumn() const { return SortColumn; }
    void SetCompareFunction(PFNLVCOMPARE pfnCompare) { CompareFunction = pfnCompare; }
    void SetShadedPrintOut(BOOL bEnable = TRUE) { ShadedPrintOut = bEnable; }
    BOOL GetShadedPrintOut() const { return ShadedPrintOut; }
    int GetDragToColumn() const { return DragToColumn; }
    bool GetDragToRightSide() const { return DragToRightSide; }

    // Default cell shortcuts.
    void SetTextColor(COLORREF clr) { DefaultCell.SetTextClr(clr); }
    COLORREF GetTextColor() const { return DefaultCell.GetTextClr(); }
    void SetTextBkColor(COLORREF clr) { DefaultCell.SetBackClr(clr); }
    COLORREF GetTextBkColor() const { return DefaultCell.GetBackClr(); }
    void SetFixedTextColor(COLORREF clr);
    COLORREF GetFixedTextColor() const { return DefaultFixedRowCell.GetTextClr(); }
    void SetFixedBkColor(COLORREF clr);
    COLORREF GetFixedBkColor() const { return DefaultFixedRowCell.GetBackClr(); }
    // The face colour fixed cells start with, before any SetFixedBkColor.
    COLORREF GetDefaultFaceColor() const { return DefaultFaceColor; }
    void SetDefCellMargin(int nMargin);
    int GetDefCellMargin() const { return static_cast<int>(DefaultCell.GetMargin()); }
    void SetDefCellWidth(int nWidth);
    int GetDefCellWidth() const { return DefaultCell.GetWidth(); }
    void SetDefCellHeight(int nHeight);
    int GetDefCellHeight() const { return DefaultCell.GetHeight(); }

    int GetSelectedCount() const { return static_cast<int>(SelectionMap.size()); }
    void Refresh();

    // The font object for a cell's own LOGFONT: one per distinct LOGFONT,
    // living as long as the grid.
    CFont* GetCachedFont(const LOGFONT& lf);

    // ---------------------------------------------------------- drawing
    virtual void OnDraw(CDC* pDC);
    void EraseBkgnd(CDC* pDC);
    BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    BOOL RedrawCell(const CCellID& cell) { return RedrawCell(cell.row, cell.col, nullptr); }
    BOOL RedrawRow(int nRow);
    BOOL RedrawColumn(int nCol);
    void SetRedraw(BOOL bAllow, BOOL bResetScrollBars = FALSE);

    // --------------------------------------------------------- geometry
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetRowHeight(int nRow, int nHeight, bool bResetScroll = true);
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    long GetVirtualWidth() const;
    long GetVirtualHeight() const;
    BOOL GetCellOrigin(int nRow, int nCol, LPPOINT p);
    BOOL GetCellOrigin(const CCellID& cell, LPPOINT p) { return GetCellOrigin(cell.row, cell.col, p); }
    BOOL GetCellRect(int nRow, int nCol, LPRECT pRect);
    BOOL GetCellRect(const CCellID& cell, LPRECT pRect) { return GetCellRect(cell.row, cell.col, pRect); }
    BOOL GetTextRect(int nRow, int nCol, LPRECT pRect);
    BOOL GetTextRect(const CCellID& cell, LPRECT pRect) { return GetTextRect(cell.row, cell.col, pRect); }
    BOOL GetCellRangeRect(const CCellRange& cellRange, LPRECT lpRect);
    CPoint GetPointClicked(int nRow, int nCol, const CPoint& point);
    CSize GetTextExtent(int nRow, int nCol, LPCTSTR str);
    BOOL IsCellVisible(int nRow, int nCol);
    BOOL IsCellVisible(const CCellID& cell) { return IsCellVisible(cell.row, cell.col); }
    BOOL InvalidateCellRect(int nRow, int nCol);
    BOOL InvalidateCellRect(const CCellID& cell) { return InvalidateCellRect(cell.row, cell.col); }
    BOOL InvalidateCellRect(const CCellRange& cellRange);
    void EnsureVisible(int nRow, int nCol);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
    int GetScrollPos32(int nBar, BOOL bGetTrackPos = FALSE);
    BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE);
    void EnableScrollBars(int nBar, BOOL bEnable = TRUE);
    void ResetScrollBars();
    BOOL AutoSizeColumn(int nCol, int nAutoSizeStyle = 0, BOOL bResetScroll = TRUE);
    BOOL AutoSizeRow(int nRow, BOOL bResetScroll = TRUE);
    void AutoSizeColumns(int nAutoSizeStyle = 0);
    void AutoSizeRows();
    void AutoSize(int nAutoSizeStyle = 0);
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();
    void ExpandLastColumn();

    // ------------------------------------------------ scrolling, hit tests
    CCellID GetTopleftNonFixedCell(BOOL bForceRecalculation = FALSE);
    CCellRange GetVisibleNonFixedCellRange(LPRECT pRect = nullptr);
    CCellRange GetUnobstructedNonFixedCellRange(BOOL bForceRecalculation = FALSE);
    int GetRowCountPerPage();
    CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE);
    BOOL MouseOverRowResizeArea(CPoint& point);
    BOOL MouseOverColumnResizeArea(CPoint& point);
    BOOL MouseOverColumnDragArea(CPoint& point);

    // ------------------------------------------------ rows, columns, items
    int GetRowCount() const { return RowCount; }
    int GetColumnCount() const { return ColumnCount; }
    int GetFixedRowCount() const { return FixedRowCount; }
    int GetFixedColumnCount() const { return FixedColumnCount; }
    BOOL SetRowCount(int nRows = 10);
    BOOL SetColumnCount(int nCols = 10);
    BOOL SetFixedRowCount(int nFixedRows = 1);
    BOOL SetFixedColumnCount(int nFixedCols = 1);
    int InsertColumn(LPCTSTR strHeading, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int nColumn = -1);
    int InsertRow(LPCTSTR strHeading, int nRow = -1, bool bResetSelection = true, bool bResetScroll = true);
    BOOL DeleteColumn(int nColumn);
    // Puts the columns in a new order, cells, widths, marks, the sort column
    // and the focus with them: new column i is old column order[i]. FALSE,
    // and nothing changes, unless `order` is a permutation of the columns.
    BOOL ArrangeColumns(const std::vector<int>& order);
    BOOL DeleteRow(int nRow, bool bResetScroll = true);
    BOOL DeleteNonFixedRows();
    BOOL DeleteAllItems();
    void AutoFill();
    BOOL SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass);
    virtual CGridCellBase* CreateCell(int nRow, int nCol);
    virtual void DestroyCell(int nRow, int nCol);

    BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
    // The format is a literal whose conversions the compiler checks against
    // the arguments; text from elsewhere goes in through SetItemText.
    template <typename... Args>
    BOOL SetItemTextFmt(int nRow, int nCol, qel::grid::CGridFormat<std::type_identity_t<Args>...> fmt,
        const Args&... args)
    {
        CString text;
        text.Format(fmt.Get(), args...);
        return SetItemText(nRow, nCol, text);
    }
    // The same with the string table's format nID, taken only when it reads
    // the same kinds of argument in the same order as the English format
    // given; otherwise (a missing or mistranslated entry) the English one.
    template <typename... Args>
    BOOL SetItemTextFmtID(int nRow, int nCol, UINT nID,
        qel::grid::CGridFormat<std::type_identity_t<Args>...> englishFmt, const Args&... args)
    {
        const CString fmt = ChooseFormat(nID, englishFmt.Get());
        CString text;
        text.Format(fmt, args...);
        return SetItemText(nRow, nCol, text);
    }
    // The string table's entry nID when its conversions are those of the
    // English format, else the English format.
    static CString ChooseFormat(UINT nID, LPCTSTR englishFmt);
    CString GetItemText(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemImage(int nRow, int nCol, int iImage);
    int GetItemImage(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* lf);
    const LOGFONT* GetItemFont(int nRow, int nCol);
    BOOL SetItemEnable(int nRow, int nCol, BOOL bEnable);
    BOOL SetItemCanBeEnabled(int nRow, int nCol);
    BOOL CanCellBeEnabled(int nRow, int nCol) const;
    BOOL CanCellBeEnabled(const CCellID& cell) const { return CanCellBeEnabled(cell.row, cell.col); }
    BOOL IsItemEditing(int nRow, int nCol);
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem);

    BOOL IsCellFixed(int nRow, int nCol) const { return nRow < FixedRowCount || nCol < FixedColumnCount; }
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
    BOOL IsCellSelected(int nRow, int nCol) const;
    BOOL IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1) const;
    void SelectRow(int nRow, BOOL bSelect);
    void RestoreSelectedRows(std::list<int>& rows, int nRow, BOOL bDeleted);
    CCellID GetNextItem(CCellID& cell, int nFlags) const;
    int GetNextVisibleCol(int nCol) const;

    // -------------------------------------------------------- selection
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE,
        BOOL bSelectCells = TRUE);
    void SetSelectedRange(const CCellRange& range, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    void SelectAllCells();
    void SelectColumns(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void SelectRows(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void SelectCells(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void OnSelecting(const CCellID& currentCell);
    void ResetSelectedRange();
    // The selection reset (the grid marks no row besides it) and a repaint.
    void ClearSelectionAndMark()
    {
        ResetSelectedRange();
        if (GetSafeHwnd() != nullptr)
            Invalidate();
    }
    CCellRange GetSelectedCellRange() const;
    void SaveSelectedRows(std::list<int>& rows) const;
    // Before a Ctrl-drag: the selection now is kept while the drag changes.
    void KeepSelection();
    // The cells of the selection map, for checks.
    std::vector<CCellID> GetSelectedCells() const;

    // ----------------------------------------------------- focus, editing
    CCellID SetFocusCell(CCellID cell);
    CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
    CCellID GetFocusCell() const { return FocusCell; }
    virtual void EndEditing();
    virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
    virtual void OnEndEditCell(int nRow, int nCol, CString str);
    virtual BOOL ValidateEdit(int nRow, int nCol, LPCTSTR str);

    CTitleTip& GetTitleTip() { return TitleTip; }
    // Shows the cell's title tip when its text does not fit (what the
    // mouse-move handling does over a cell).
    void ShowTitleTip(int nRow, int nCol);

    // --------------------------------------------------------- printing
    // A print job: without a dialog the print dialog is shown first. Each
    // page has a header (window and program titles), the fixed rows and
    // columns, the rows that fit and a footer ("Page n of m", the time).
    void Print(CPrintDialog* pPrntDialog = nullptr);
    // The whole job on a printer or preview DC; FALSE when it could not
    // start, a page failed or the column headings do not fit on a page.
    BOOL PrintOnDC(CDC* pDC);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    void SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
        int nTopMargin, int nBottomMargin, int nGap);
    void GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
        int& nTopMargin, int& nBottomMargin, int& nGap) const;
    // The footer's left text.
    static CString PageOfPagesText(UINT nPage, UINT nPages);

    // ---------------------------------------------------- drag and drop
    // Drags the selection's text: with DragAndDrop as an OLE drag of copy
    // or move (a move empties the dragged cells); with QelDragAndDrop only
    // LVN_BEGINDRAG, on which the owner starts its own drag of the rows.
    virtual void OnBeginDrag();
    // The drop target's calls (client coordinates). With DragAndDrop a text
    // drops into the cell under the point, a move or, with Ctrl, a copy;
    // HighlightDropRow shows the row under the drag selected, and no row
    // once the drag leaves or drops; with QelDragAndDrop the parent
    // view takes the drop.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    // A key hides a title tip that shows; the key goes on to the grid.
    // Escape during a header column drag cancels the drag and is eaten.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ------------------------------------------- keyboard, cell contents
    // The auto-scroll timer of a mouse selection.
    static constexpr UINT_PTR GridScrollTimerId = 513;
    // Empties every selected cell (hidden ones too) the owner lets change.
    void CutSelectedText();
    // Puts a text into an editable cell with the owner's consent
    // (LVN_BEGINLABELEDITW before, LVN_ENDLABELEDITW after it changed).
    void ValidateAndModifyCellContents(int nRow, int nCol, LPCTSTR strText);
    // Empties every shown cell of a range the owner lets change, then
    // repaints; the part of the range outside the grid is ignored.
    void ClearCells(CCellRange range);

    // -------------------------------------------------------- clipboard
    // A new data source (the caller's) with the selection's text, or the
    // whole grid's; null when nothing is selected.
    virtual COleDataSource* CopyTextFromGrid(bool bCopyAll);
    // Writes the data object's text into the cells from `cell` on; FALSE
    // for a read-only or invalid target or a data object without text.
    virtual BOOL PasteTextToGrid(CCellID cell, COleDataObject* pDataObject, BOOL bSelectPasted);
    BOOL PasteText(CCellID cell, const CString& text, BOOL bSelectPasted);
    // The grid text of a range (shown rows and columns only).
    CString GridText(const CCellRange& range, bool bCopyAll) const;
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    // The Edit commands' states: copy with a selection, cut also editable,
    // paste into an editable focus cell that may change while the clipboard
    // holds text, select all where more than one row may be selected.
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);

    // ------------------------------------------------------- text files
    // One line per shown row, the fields joined by the separator (UTF-8).
    // FALSE after a failure message; the old file stays.
    BOOL Save(LPCTSTR filename, TCHAR separator = _T('\t'));
    // Rebuilds the grid from such a file, the first line the headings.
    // FALSE in virtual mode or after a failure message, the grid unchanged.
    BOOL Load(LPCTSTR filename, TCHAR separator = _T('\t'));
    // How Save and Load report a failure (a message box).
    virtual void ShowFileError(LPCTSTR text);

    // ------------------------------------------------------------ mouse
    // A press on a header cell (fixed row) or a fixed-column cell.
    virtual void OnFixedRowClick(CCellID& cell);
    virtual void OnFixedColumnClick(CCellID& cell);
    // The focus cell's picture for a drag, its hot spot the cell's bottom
    // right; the caller deletes it. Null without a focus cell on screen.
    virtual CImageList* CreateDragImage(CPoint* pHotSpot);
    // Lines a wheel notch scrolls; -1 scrolls a page.
    void SetWheelLines(int nLines) { WheelLines = nLines; }

    // ---------------------------------------------------------- sorting
    // A header click: records the column and direction, clears the
    // selection and focus, and with a compare function set sends the owner
    // LVN_COLUMNCLICK (row 0, the column) to sort; FALSE without one.
    BOOL SortItems(int nCol, BOOL bAscending, LPARAM data = 0);
    // The non-fixed rows on SortColumn; nCol goes to the compare function as
    // its data word.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data);
    // Rows low to high (-1: the last) on column nCol; the compare function
    // gets the two cells and data. The cells move with their rows; the
    // selection and focus follow them. FALSE for a column out of range or
    // fewer than two rows.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data, int low, int high);
    // The rows from `low` put in an order sorted elsewhere: row low + i
    // becomes the row that was order[i] (each row of the span once). The
    // cells and heights move with their rows (unvisited: a cell learns its
    // place when it draws); the selection and focus follow them. FALSE
    // (nothing moved) in virtual mode or for an order that is not such a
    // permutation.
    BOOL ReorderRows(int low, const std::vector<int>& order);

protected:
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    using Row = std::vector<CGridCellBase*>;

    void Scroll(int nBar, UINT nSBCode);
    void ReplaceCellText(int nRow, int nCol, const CString& str);
    CString CellTextForCopy(int nRow, int nCol) const;
    void PostMouseCommand(UINT code);
    CPoint RelativeToCell(const CCellID& cell, CPoint point);
    BOOL InTextArea(const CCellID& cell, CPoint point);
    int HoverModeAt(CPoint point);
    static void ShowSizingCursor(int mode);
    void InvertSizeMarker(bool rows, int at);
    void StartSizing(bool rows, CPoint point);
    void SortRows(PFNLVCOMPARE compare, int col, bool ascending, LPARAM data, int low, int high);
    void SwapRows(int a, int b);
    void RebuildSelectionAfterSort(int low, int high, CGridCellBase* focused);
    BOOL MouseOverResizeArea(CPoint& point, bool rows);
    void PostScrollCopy(UINT message, UINT nSBCode, int trackPos);
    void RedrawIfVisible(int row, int col, CDC* pDC, const CCellRange& visible);
    BOOL RedrawCells(bool byRow, int index);
    void DrawCellAt(CDC* pDC, CGridCellBase* cell, int row, int col, const CRect& rect, CFont*& lastFont,
        CFont*& firstOld);
    template <typename Fn>
    void ForEachVisibleCell(int minRow, int maxRow, int minCol, int maxCol, int top, int left, const CRect& clip, Fn fn);
    void ExpandToFit(CGridSizes& sizes, int client, int bar);
    static std::uint64_t SelectionKey(int row, int col)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) | static_cast<std::uint32_t>(row);
    }
    void MarkTopLeftStale() { TopLeftCell = CCellID(-1, -1); }
    CWnd* Owner() const;

    COLORREF GridBkColor;
    COLORREF GridLineColor;
    COLORREF DefaultTextColor;
    COLORREF DefaultBkColor;
    COLORREF DefaultFaceColor;
    COLORREF DefaultShadowColor;
    COLORREF TitleTipBackClr = CLR_DEFAULT;
    COLORREF TitleTipTextClr = CLR_DEFAULT;
    BOOL VirtualMode = FALSE;
    LPARAM CallbackParam = 0;
    GRIDCALLBACK CallbackFunc = nullptr;
    int GridLines = 3;
    BOOL Editable = TRUE;
    BOOL Modified = FALSE;
    BOOL DragAndDrop = FALSE;
    BOOL QelDragAndDrop = FALSE;
    BOOL HighlightDropRow = FALSE;
    BOOL ListMode = FALSE;
    BOOL ClientEdge = TRUE;
    BOOL SingleRowSelection = FALSE;
    BOOL SingleColSelection = FALSE;
    BOOL DrawEnabled = TRUE;
    BOOL SelectionEnabled = TRUE;
    BOOL FixedRowSelection = TRUE;
    BOOL FixedColumnSelection = TRUE;
    BOOL HeaderSort = FALSE;
    BOOL HandleTabKey = TRUE;
    BOOL DoubleBuffering = TRUE;
    BOOL TitleTips = TRUE;
    int ScrollBarsShown = 0;
    BOOL WysiwygPrinting = FALSE;
    BOOL HiddenColUnhide = TRUE;
    BOOL HiddenRowUnhide = TRUE;
    BOOL ColumnHide = TRUE;
    BOOL RowHide = TRUE;
    BOOL TrackFocusCell = TRUE;
    BOOL FrameFocusCell = TRUE;
    BOOL FocusHoverCell = FALSE;
    int AutoSizeStyle = 3;
    BOOL ShowScrollBars = TRUE;
    double HeightMulti = 1.33;
    std::array<bool, 100> Filtered{};
    int RowCount = 0;
    int FixedRowCount = 0;
    int ColumnCount = 0;
    int FixedColumnCount = 0;
    CGridSizes RowHeights;
    CGridSizes ColumnWidths;
    int VScrollRange = 0;
    int HScrollRange = 0;
    CRuntimeClass* DefaultCellType;
    CGridDefaultCell DefaultCell;
    CGridDefaultCell DefaultFixedColCell;
    CGridDefaultCell DefaultFixedRowCell;
    CGridDefaultCell DefaultCornerCell;
    CFont PrintFont;
    CImageList* ImageList = nullptr;
    std::vector<Row> RowArray;
    int MouseMode = MouseIdle;
    BOOL LeftButtonDown = FALSE;
    BOOL RightButtonDown = FALSE;
    CPoint LeftDownPoint;
    CPoint MovePoint;
    CCellID LeftClickDownCell;
    CCellID SelectionStartCell;
    CCellID FocusCell;
    CCellID TopLeftCell;
    UINT_PTR ScrollTimer = 0;
    int ScrollTimerInterval = 25;
    int DividerGrabWidth = 3;
    BOOL RowResize = TRUE;
    BOOL ColumnResize = TRUE;
    BOOL MouseWheel = TRUE;
    int WheelLines = 3;
    int FrozenColumn = -1;
    // Keyed on the whole (row, column), so no two cells share a key.
    std::unordered_map<std::uint64_t, CCellID> SelectionMap;
    std::unordered_map<std::uint64_t, CCellID> KeptSelectionMap;
    BOOL PostDrawCells = FALSE;
    BOOL ColumnDrag = FALSE;
    int DragFromColumn = -1;
    int DragToColumn = -1;
    bool DragToRightSide = false;
    CTitleTip TitleTip;
    CCellID DragOverCell;
    CGridDropTarget DropTarget;
    // Printing: the page layout of the job being printed.
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintFooter(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintColumnHeadings(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintFixedRowCells(int nStartColumn, int nStopColumn, int& row, CRect& rect, CDC* pDC,
        BOOL& bFirst);
    virtual void PrintRowButtons(CDC* pDC, CPrintInfo* pInfo);
    // A job that cannot print says why (a message box).
    virtual void ShowPrintError(LPCTSTR text);
    // The first data row of each band of rows a page prints.
    std::vector<int> PrintBandStarts() const;
    void PrintGridLines(CDC* pDC, int row, int col, const CRect& rect, bool firstPrintedRow, bool firstPrintedCol);
    void PrintRowStretch(int nStartColumn, int nStopColumn, int row, CRect& rect, CDC* pDC, bool firstPrintedRow,
        BOOL& bFirst);
    CSize CharSize;
    CSize PaperSize;
    CSize LogicalPageSize;
    int PageHeight = 0;
    int PageWidth = 0;
    int NumPages = 0;
    int PageMultiplier = 1;
    int CurrPrintRow = 0;
    // The first row of the next page's band (RowCount on the last band).
    int PrintRowEnd = 0;
    int PrintColumn = 0;
    bool PrintLayoutFailed = false;

    // Drag and drop: the cells of a drag this grid runs, and whether its own
    // drop already moved them.
    std::unordered_map<std::uint64_t, CCellID> DragSourceCells;
    bool DragRunning = false;
    bool DragMovedByOwnDrop = false;
    DROPEFFECT DropEffectAt(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point, bool entering);
    void ShowDropRow(const CCellID& cell);
    void ClearDragSource();
    BOOL SortAscending = TRUE;
    int SortColumn = -1;
    PFNLVCOMPARE CompareFunction = nullptr;
    BOOL ShadedPrintOut = TRUE;
    std::array<int, 7> PrintMargins{2, 2, 4, 4, 1, 1, 1};

    // Virtual mode's record and cell, this grid's own.
    mutable std::unique_ptr<tagGV_DISPINFO> VirtualInfo;
    mutable std::unique_ptr<CGridCell> VirtualCell;
    using FontKey = std::array<unsigned char, sizeof(LOGFONT)>;
    std::map<FontKey, std::unique_ptr<CFont>> FontCache;
    bool InResetScrollBars = false;
    bool DropTargetRegistering = false;
};
