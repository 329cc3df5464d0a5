// CPositionSummaryView: the list of the position summary window (kind 106).
//
// One CPosRow per cached position (Positions tab) or per spread (Spreads
// tab), listed while it passes the filter and the visibility options; the
// rows point into the cache (position and quote records) and are refreshed
// from the frame's pushed messages and the cache's recalculations. The
// spread member rows listed under an expanded spread are the cache's: the
// view drops them when the cache says it frees them (ForgetMemberRows).
//
// The rows (PositionSummaryRows.cpp), the columns, cells and painting
// (PositionSummaryCells.cpp, PositionSummaryPaint.cpp), the sort
// (PositionSummarySort.cpp), the totals (PositionSummaryTotals.cpp) and the
// settings of the window's section (PositionSummarySettings.cpp).
//
// List positions: 0 is the marker column (the spread boxes), 1 to 90 the
// data columns (column id = list position - 1), 91 the filler.
#pragma once

#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/PsFilter.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"
#include "FrontEnd/Manager/core/cache/FlatIndex.h"
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "FrontEnd/Manager/trading/positions/PositionRows.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CAcctItem;
class CBaseMsg;
class CCmdUI;
class CDialog;
class CGlobal;
class CHotKeyRow;
class CImageList;
class COrderMsg;
class CPositionSummaryFrame;
class CQuoteRqstMsg;
class CTradeUpdateItem;
struct NMLVCUSTOMDRAW;

// The account field of a spread key ("root_C_account_n"): the third field
// of those separated by "_", of any length; false when it has fewer than
// three fields.
bool SpreadKeyAccount(const CString& key, CString& account);
// The saved column order ("3 0 ...") as a permutation of the ids 0 to 90:
// the ids in the order read, duplicates and ids outside 0..90 dropped, then
// the ids not read in ascending order.
std::array<int, 91> RepairColumnOrder(const std::vector<int>& read);

class CPositionSummaryView : public CPsListView,
                             public CRowFilterView,
                             public CPsRowCommands,
                             public CPsRowSettings,
                             public CPositionRows {
    DECLARE_DYNCREATE(CPositionSummaryView)
public:
    static constexpr int ListColumns = 92;
    static constexpr int DataColumns = 90;
    static constexpr int FillerPosition = 91;
    static constexpr int SurfaceWidth = 6000, SurfaceHeight = 64;
    static constexpr COLORREF HighlightColour = RGB(0, 114, 198);

    CPositionSummaryView();
    ~CPositionSummaryView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // --- Rows (PositionSummaryRows.cpp)
    void SetUpList();
    void LoadRows(int tab);
    void LoadPositionRows();
    void LoadSpreadRows();
    void AddSpreadRow(const CString& key);
    void ClearRows();
    void RebuildRows() override;
    bool InsertRow(CPosRow* row, int index);
    bool IsRowVisible(CPosRow* row);
    int RefilterRow(CPosRow* row);
    void ReindexRows() override;
    void RepaintRow(int listIndex);
    void OnPositionMsg(CBaseMsg* msg, CPositionItemEx* item) override;
    void OnAcctUpdateMsg(CBaseMsg* msg, CAcctItem* acct) override;
    void OnQuoteMsg(CBaseMsg*, CQuoteInfo*) override {}
    void BindQuotes() override;
    void RequestQuotes(bool subscribe, bool answerFromCache) override;
    void UpdateSpreadRows();
    void RefreshFilteredRows(bool all);
    void RefilterChangedRows(bool all);
    void ToggleSpread();
    void ExpandSpread(int index);
    void ExpandAllSpreads();
    void CollapseSpread(int index);
    void RemoveMemberRows();
    void RedrawRows(bool resync, bool frameToo, bool now) override;
    CString GetRowCurrency(const CString& key) const;
    void SizeMarkerColumn();
    bool IsTotalsColumn(int columnId) const;
    void StoreColumnLayout();
    bool IsSpreadContext(const CPosRow* row = nullptr) const;
    // The cache frees its spread member rows: they leave the list and the
    // map first, so that nothing points to them.
    void ForgetMemberRows();
    // An account list reply: the position rows let go of their records
    // until the next PositionMsg of their key.
    void DetachPositionRows() override;
    CPosRow* FindRow(const CPosRowKey& key) const override;
    CPosRow* RowAt(int listIndex) const override;
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The rows of m_rowMap, in the order they were made.
    const std::vector<CPosRow*>& Rows() const { return m_rows; }
    bool IsSymbolShown(const CString& symbolDashInstrument) const override;

    // --- Mouse (PositionSummaryMouse.cpp)
    static constexpr UINT RowMenuId = 521, IdExercise = 33280;
    static constexpr int LocatedMenuPosition = 15;
    // The row menu as it is shown: its "Located" entry without its commands,
    // "Exercise..." only for stations allowed to exercise.
    void ShowRowMenu(CPoint screen);
    CWnd* CommandHeader() const override;
    UINT HeaderMenuId() const override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    // The side a click on a Bid or Ask cell stands for ("" for other
    // columns or without the column option).
    CString ClickSideText(const CPosRow& row, int listPosition) override;
    bool HasTicketDoubleClick() const override { return true; }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // --- Filter (PositionSummaryFilter.cpp)
    static constexpr int SizePosition = 43;
    static constexpr UINT IdAddReplaceFilter = 33203, IdDetails = 33187;
    // The filter's test of a row (its result in the row's Visible flag).
    bool MatchFilter(CPosRow* row) const;
    // A row's text and number of a column id as the filter compares them;
    // `cellValue` takes for OpnChg the quote's open change, as the cell.
    CString GetFilterText(const CPosRow* row, int columnId) const;
    double GetFilterNumber(const CPosRow* row, int columnId, bool cellValue) const;
    double GetCellNumber(const CPosRow* row, int listPosition) const;
    // The key under which a row is stored; false for a row not in the map.
    bool GetRowKey(const CPosRow* row, CPosRowKey& key) const override;
    void OnAddReplaceFilter();
    void OnDetails() override;
    // CRowFilterView
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    int GetColumnPos(int key) override { return key >= 0 && key < DataColumns ? key + 1 : -1; }
    int GetColumnId(int position) override { return position >= 1 && position <= DataColumns ? position - 1 : -1; }
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;

    // The cell last right-clicked (the header's last right press is
    // CPsRowCommands::HeaderClick).
    struct CCellClick {
        int item = -1;
        int position = -1;
        CPosRowKey row;
    } CellClick;
    // The editor of the conditions other than Sym and Underlying; none: the
    // command does nothing.
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // Runs the filter's dialogs (the value-list dialog, the file dialogs);
    // none: DoModal.
    std::function<INT_PTR(CDialog&)> DialogRunner;

    // --- Close-outs (PositionSummaryCloseOuts.cpp)
    static constexpr UINT CloseKindAll = 33122, CloseKindLongs = 33130, CloseKindShorts = 33131,
                          CloseKindCalls = 33317, CloseKindPuts = 33318;
    // The worker and SelectAllRows are the shared ones (CPsRowCommands).
    bool IsCloseOutEnabled(UINT id) const;

    // --- Orders from rows (PositionSummaryOrders.cpp)
    // The shared order windows and cancels (PsRowCommands.h): a spread
    // row's cover, the spread tab and flagged positions barred, the list
    // order entry, the tickets at the window's order dialog place.
    bool BarsTicket(const CPosRow* row, bool cover) const override;
    bool UsesListOrderEntry() const override { return true; }
    bool PlacesTicketsAtFrame() const override { return true; }
    bool BarsFlaggedPositions() const override { return true; }

    // --- Drags (CListRowDrags; the row move, the band and the text drag).
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    // --- Spread cover and link (PositionSummarySpread.cpp)
    // One closing order for a spread row's spread: its quantity the first
    // member's units over the opening order's ratio, divided by `divisor`
    // (1, 2 or 4); false when nothing was sent.
    bool CoverSpreadRow(const CPosRow& spread, int divisor) override;
    // An option's contract (underlying, expiry "YYYYMMDD", strike, 'C' or
    // 'P', whole units per contract, 100 unless the record says): from its
    // quote record, or from its symbol text (root, "yymmdd", 'C' or 'P',
    // strike) when the record holds no contract; Underlying empty when
    // neither tells.
    struct COptionContract {
        CStringA Underlying, Expiry;
        double Strike = 0;
        char PutCall = 0;
        int Units = 100;
    };
    static COptionContract OptionContractOf(const CQuoteInfo& quote);

    // --- Maintenance (PositionSummaryMaint.cpp)
    static constexpr UINT IdCreateOpeningPosition = 33125, IdAdjustOpeningPosition = 33123, IdAllocate = 33202,
                          IdAveragePrices = 43003, IdFees = 33173, IdAdjustLocate = 33329, IdCreateLocate = 33335;
    // What the locate dialog edits.
    struct CLocateValues {
        bool Create = true;
        CString Account, Symbol, Broker;
        int Located = 0;
    };
    // What the opening position dialog edits.
    struct COpeningPositionValues {
        bool Create = true;
        CString Account, Symbol, Instrument;
        int Position = 0;
        double Price = 0;
    };
    struct CAveragePrices {
        int BoughtQty = 0, SoldQty = 0;
        double AvgBuy = 0, AvgSell = 0, Net = 0;
    };
    // In place of the maintenance commands' dialogs (opening position,
    // commission rates, allocation); without one the dialog runs. The rates
    // editor edits the settings object and answers true on OK.
    std::function<bool(COpeningPositionValues&)> OpeningPositionEditor;
    std::function<bool(CLocateValues&)> LocateEditor;
    std::function<bool(CWnd* owner)> CommRatesEditor;
    std::function<void(CWnd* owner, const std::vector<const CTradeUpdateItem*>& executions)> AllocationRunner;
    // Takes the maintenance requests in place of the connect server.
    std::function<void(CBaseMsg& msg)> MaintenanceSender;
    // The opening position dialog (or the hook in its place); false on
    // Cancel. The rates dialog stores the commission settings on OK.
    bool EditOpeningPosition(COpeningPositionValues& values);
    bool RunCommRatesDialog();
    void CreateOpeningPosition();
    // The locate dialog (or the hook in its place); false on Cancel.
    bool EditLocate(CLocateValues& values);
    void CreateLocate();
    void AdjustLocate();
    void AdjustOpeningPosition();
    void ExerciseOption();
    void AllocateExecutions();
    CAveragePrices ComputeAveragePrices() const;
    void ShowAveragePrices();
    void EditFees();
    bool IsMaintenanceEnabled(UINT id) const;
    // A maintenance request routed back to this window; false (nothing
    // sent) without the connect server.
    bool SendMaintenance(CBaseMsg& msg);

    // --- Copy and Select All (PositionSummaryCopy.cpp)
    // The header's titles, the totals row when shown and the selected rows,
    // the visible columns in display order, tabs between.
    CString CopyText() const;
    // A movable shared block of the text as UTF-16 with its terminating
    // zero; null when it cannot be had.

    // --- Row arrangement (PositionSummaryArrange.cpp)
    static constexpr UINT IdMoveRowUp = 33192, IdMoveRowDown = 33193, IdInsertBlankRow = 33194, IdDeleteRow = 33195,
                          IdHideRows = 33204, IdRestoreHiddenRows = 33205;
    void MoveRowUp();
    void MoveRowDown();
    // Above the selected row; the Insert key too (also above row 0).
    void InsertBlankRow();
    // The selected row when it is blank; the Delete key too.
    void DeleteBlankRow();
    void HideRows();
    void RestoreHiddenRows();
    bool IsArrangeEnabled(UINT id) const;

    // --- Sorting (PositionSummarySort.cpp)
    void SortByColumn(int position);
    void SortRows(int position, bool ascending);
    void ApplySort();
    void ShowSortMark();
    void Resort();
    void RemoveBlankRows();

    // --- Totals (PositionSummaryTotals.cpp)
    struct CTotalSums;
    void ComputeTotals() override;
    // The flat rows that PosOnly keeps off the list, into the sums.
    void AddHiddenFlatToTotals(CTotalSums& sums);

    // --- Settings (PositionSummarySettings.cpp)
    void LoadSettings(bool load);
    void SaveSettings(bool asDefault);
    void ApplyTotalRowPosition();
    void ApplyColors();
    // "Settin&gs...": the settings sheet (PsSettingsSheets.cpp).
    static constexpr UINT IdSettings = 33175;
    void OnSettings();
    void PromptSaveChanges(bool ask) override { Filter.PromptSave(false, ask); }
    void SaveViewSettings(bool toTemplate) override { SaveSettings(toTemplate); }
    bool CancelViewDrag() override { return CancelMouseDrag(); }
    int SortInterval() const override { return m_sortInterval; }

    // --- Columns and cells (PositionSummaryCells.cpp, PositionSummaryPaint.cpp)
    void BuildColumns(CListCtrl& list);
    CString GetCellText(const CPosRow* row, int listPosition) const;
    CString GetItemText(int item, int listPosition) const;
    CString GetTotalsCellText(const CPosRow* row, int columnId) const;
    COLORREF GetCellColor(const CPosRow* row, int listPosition) const;
    void DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw);
    void DrawSizeCell(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height);
    void DrawExpandBox(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height);
    void DrawGridLines(CDC& dc, int width, int height);
    void DrawSelectionFrame(CDC& dc, int height, COLORREF colour);
    void DrawDropMark(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height);
    int GetAutoColumnWidth(int listPosition);
    bool HasSelectedPosition() const;
    static CString ColumnTitle(int columnId);
    static int ColumnAlignment(int columnId); // DT_LEFT, DT_CENTER or DT_RIGHT

    // CPsRowCommands
    CListCtrl& CommandList() const override;
    CBaseFrame* CommandFrame() const override;
    int DoubleClickAction() const override { return m_doubleClickAction; }
    void ToggleRowFilter() override { Filter.ToggleFilter(); }
    CString WindowCaption() const override;
    CString PositionAccountOf(const CString& symbol) const override;

    // --- Printing (PositionSummaryPrint.cpp)
    CPsPrintLayout PrintLayout() override;
    void TakePrintColumns() override { StoreColumnLayout(); }

    CPositionSummaryFrame* m_frame = nullptr;
    int m_tab = 0;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    bool m_columnsReady = true;
    bool m_backgroundErased = true;
    CListWatermark m_watermark; // the language module's picture below the rows
    int m_progressPaints = 0;   // progress repaints of bulk fills
    CPosRow m_totalsRow;
    CPsFilter Filter;
    std::vector<CPosRow*> m_hiddenRows;

    // Settings of the window's section (the skin and row values in
    // CPsRowSettings).
    bool m_positionsOnly = false;
    bool m_exposureAbsolute = false;
    CPoint m_requestDlgPos{-1, -1}, m_orderDlgPos{-1, -1};
    // By column id (0 to 90, 90 the filler): the saved widths, the display
    // order and the totals column set (ended by the first negative entry).
    std::array<int, ListColumns> m_columnWidths{};
    std::array<int, ListColumns> m_columnIds{};
    std::array<int, ListColumns> m_totalsColumns{};
    // By list position: the current widths.
    std::array<int, ListColumns> m_widths{};

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHeaderDragEnd(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnCloseOut(UINT id);
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnEditSelectAll();
    afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(HasListRows()); }
    afx_msg BOOL OnOrderCommand(UINT id);
    afx_msg void OnUpdateOrderCommand(CCmdUI* pCmdUI);
    afx_msg void OnCancelOrders(UINT id);
    afx_msg void OnUpdateCancelOrders(CCmdUI* pCmdUI);
    afx_msg void OnUpdateArrange(CCmdUI* pCmdUI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnUpdateCloseOut(CCmdUI* pCmdUI);
    afx_msg void OnFilterCommand(UINT id);
    afx_msg void OnFilterCommandToggle() { Filter.ToggleFilter(); }
    afx_msg void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddReplaceFilter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDetails(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    afx_msg BOOL OnMaintenanceCommand(UINT id);
    afx_msg void OnUpdateMaintenance(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal& Global() const;
    INT_PTR RunFilterDialog(CDialog& dialog);
    int SelectionMark() const;
    bool OneSelected() const;
    void SwapWithNeighbour(int mark, int other);
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
    CPosRow* StoreRow(const CPosRowKey& key, CPosRow* row);
    // A new position row of the record (of the row blocks) but its
    // Currency and key; null when its account is not cached.
    CPosRow* MakePositionRow(CPositionItemEx* item);
    // GetRowCurrency with the key's quote record (null: none) at hand.
    CString RowCurrency(const CQuoteInfo* quote, const CString& key) const;
    void AddToQuoteRequest(CQuoteRqstMsg& request, std::vector<CString>& added, const CString& key) const;
    void SendQuoteRequest(CQuoteRqstMsg& request, bool subscribe, bool answerFromCache);
    // The members of the expanded spread row at `index` listed under it,
    // their quote keys added to `request` (each once, `added`).
    void ListSpreadMembers(int index, CQuoteRqstMsg& request, std::vector<CString>& added);
    void ProgressPaint(int& counter);
    // Redraw off while `fill` lists rows (with the progress repaint), then
    // the totals, the sort and one repaint.
    void BulkFill(const std::function<void(int& counter)>& fill);
    void FillPositionRows(int& counter);
    void AddSymbolIndex(const CPosRow& row, int index);
    void RemoveListItem(int index);
    CListCtrl* TotalsList() const;
    CQelStatusBar* FrameStatusBar() const;

    CFlatIndex<CPosRowKey, CPosRow*, CPosRowKeyHash> m_rowMap;
    std::vector<CPosRow*> m_rows;
    // The position and spread rows the view makes, in blocks of RowBlock,
    // freed together by ClearRows (a row replaced under its key stays until
    // then).
    static constexpr std::size_t RowBlock = 256;
    std::vector<std::unique_ptr<CPosRow[]>> m_rowBlocks;
    std::size_t m_rowsMade = 0;
    CPosRow* NewPoolRow();
    // Wide copies of a record's texts for the cache's look-ups, their
    // memory reused from message to message.
    CString m_wideAccount, m_wideSymbol;
    // The list positions of the listed rows of a symbol ("SYM-I"): the
    // first, then any more.
    struct CSymbolRows {
        int first = -1;
        std::vector<int> more;
    };
    struct CTextHash {
        std::size_t operator()(const std::string& text) const;
    };
    CFlatIndex<std::string, CSymbolRows, CTextHash> m_symbolRows;
    int m_halfX = -1;
    bool m_freeing = false; // rows leave the list while the view drops them
};
