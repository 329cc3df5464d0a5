// CGlobalPsView: the list of the global position summary window (kind 173).
//
// One account row per account of the cache that holds positions (the row
// owns its item, the account's sums); a click on the marker column expands
// it into the account's position rows (the cache's records, not owned).
// While the list is sorted by "Inst" or "Currency" subtotal rows stand
// under each account (one per group it holds) and grand subtotal rows at
// the top (one per group over all accounts). Every value can be shown in
// one base currency.
//
// The rows (GlobalPsRows.cpp), the base-currency values and subtotals
// (GlobalPsSubtotals.cpp), the columns, cells and painting
// (GlobalPsCells.cpp), the settings (GlobalPsSettings.cpp), the close-outs
// and the hooks of the row commands the two position views share
// (GlobalPsCommands.cpp, PsRowCommands.h), the mouse: band selection,
// text drag and the header's menu and window move, all shared with the
// position summary through CPsRowCommands (GlobalPsView.cpp), and the
// account aliases (AccountAliases.cpp).
//
// List positions 0 (the marker, the expand box) to 19 (the filler); every
// table of the view is indexed by the list position.
#pragma once

#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The messages, the account item, the dialog and the global object come
// declared with the position summary's view.
class CGlobalPsFrame;
class CItemInfo;

// The key of an account subtotal row: the account and the group, apart,
// so that an account holding "-" finds its own rows.
struct CSubtotalKey {
    std::wstring account;
    std::wstring group;
    bool operator==(const CSubtotalKey& other) const = default;
};
struct CSubtotalKeyHash {
    std::size_t operator()(const CSubtotalKey& key) const;
};

// The text of a global cell: at most 255 characters.
CString LimitCellText(const CString& text);

class CGlobalPsView : public CPsListView,
                      public CRowFilterView,
                      public CPsRowCommands,
                      public CPsListSettings,
                      public CPositionRows {
    DECLARE_DYNCREATE(CGlobalPsView)
public:
    static constexpr int ListColumns = 20;
    static constexpr int FillerPosition = 19;
    static constexpr int InstPosition = 3, PosPosition = 7, CurrencyPosition = 8;
    static constexpr int MaxCellText = 255;
    static constexpr COLORREF HighlightColour = RGB(0, 114, 198);
    static constexpr UINT IdSetAlias = 33510, IdRemoveAlias = 33512, IdDetails = 33187;
    static constexpr UINT RowMenuId = 1140, RowMenuPopup = 31;

    CGlobalPsView();
    ~CGlobalPsView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // --- Rows (GlobalPsRows.cpp)
    void LoadRows();
    void LoadAccountRows();
    void FillAccountRow(CItemInfo* riskItem, CPosRow* row);
    void RefreshAccountRows();
    void RebuildRows() override;
    void ListPositionRows(int accountRowIndex);
    void CollapseAccount(int accountRowIndex);
    void ToggleAccount(int listIndex);
    void RelistExpandedRows();
    void InsertSorted(std::vector<CPosRow*>& list, CPosRow* row) const;
    int FirstRowAfterSubtotals(int index) const;
    bool InsertRow(CPosRow* row, int index, bool applyFilter);
    int RefilterRow(CPosRow* row);
    void RefreshFilteredRows(bool all);
    void ReindexRows() override;
    void RepaintRow(int listIndex);
    void RedrawRows(bool resync, bool frameToo, bool now) override;
    void OnPositionMsg(CBaseMsg* msg, CPositionItemEx* item) override;
    void OnAcctUpdateMsg(CBaseMsg* msg, CAcctItem* acct) override;
    void RequestQuotes(bool subscribe, bool answerFromCache) override;
    void BindQuotes() override;
    CString GetRowCurrency(const CString& symbol) const;
    // GetRowCurrency into `currency`; false when it is only the default,
    // the symbol having neither a quote record (its quote has not come)
    // nor a currency of its trades.
    bool FindRowCurrency(const CString& symbol, CString& currency) const;
    // The cache frees its records: the rows let go of them.
    void DropCacheRecords();
    // An account list reply: position rows let go of their records.
    void DetachPositionRows() override;
    // The periodic refresh after the cache's recalculation.
    void RefreshAfterRecalc();
    void ClearRows();
    CPosRow* RowAt(int listIndex) const override;
    CPosRow* FindAccountRow(const CString& account) const;
    CPosRow* FindPositionRow(const CPosRowKey& key) const;
    CPosRow* FindAccountSubtotal(const CString& account, const CString& group) const;
    CPosRow* FindGrandSubtotal(const CString& group) const;
    std::size_t AccountRowCount() const { return m_acctRows.size(); }
    std::size_t AccountSubtotalCount() const { return m_acctSubtotals.size(); }
    std::size_t GrandSubtotalCount() const { return m_grandSubtotals.size(); }
    bool IsSymbolShown(const CString& symbolDashInstrument) const override;

    // --- Subtotals and base values (GlobalPsSubtotals.cpp)
    bool IsGrouped() const;
    // The group of a position: its symbol's currency or its instrument.
    CString GroupKey(const CPositionItemEx& position) const;
    // The currency of a position's symbol, kept until the quotes are bound
    // again or the rows reload.
    const CString& PositionCurrency(const CPositionItemEx& position) const;
    void BuildSubtotals();
    void UpdateSubtotals(int accountRowIndex, const CString& account, const CString& currency, wchar_t instrument,
                         CPosRow* positionRow);
    void RecalcSubtotals();
    void UpdatePositionBaseValues(CPosRow* row, CQuoteRqstMsg* request);
    void UpdateAccountBaseValues(CPosRow* row, CQuoteRqstMsg* request);
    void UpdateAllPositionBaseValues();
    void UpdateAllAccountBaseValues();
    // The factor from an account's currency to the base currency; 0 while
    // the pair has no live quote (the pair then goes into `request`).
    double AccountToBaseRate(const CString& account, CQuoteRqstMsg* request);
    void ComputeTotals() override;
    void SendConversionRequest(CQuoteRqstMsg& request);
    // The factor from a currency to the base currency; 0 while the pair
    // has no live quote (the pair then goes into `request`).
    double CurrencyToBaseRate(const CString& currency, CQuoteRqstMsg* request);
    // The account currency of an account or account subtotal row, as its
    // account row keeps it from the account record.
    CString RowAccountCurrency(const CPosRow& row) const;

    // --- Sorting (GlobalPsRows.cpp)
    void SortByColumn(int position);
    void SortRows(int position, bool ascending);
    void ApplySort();
    void Resort();
    int CompareRowsAscending(const CPosRow* a, const CPosRow* b) const;

    // --- Columns, cells, painting (GlobalPsCells.cpp)
    void BuildColumns(CListCtrl& list);
    CString GetCellText(const CPosRow* row, int listPosition) const;
    CString GetTotalsCellText(const CPosRow* row, int listPosition) const;
    // A list item's cell; empty for an item without a row.
    CString GetItemText(int item, int listPosition) const;
    COLORREF GetCellColor(const CPosRow* row, int listPosition) const;
    double GetCellNumber(const CPosRow* row, int listPosition) const;
    int GetAutoColumnWidth(int listPosition);
    void SizeMarkerColumn();
    void DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw);
    void StoreColumnLayout();
    static CString ColumnTitle(int listPosition);
    static int ColumnAlignment(int listPosition);
    static int DefaultWidth(int listPosition);

    // --- Settings (GlobalPsSettings.cpp)
    void LoadSettings();
    void SaveSettings(bool asDefault);
    void ApplyTotalRowPosition();
    void ApplyColors();
    void ApplyTitle();
    // "Settin&gs...": the settings sheet (PsSettingsSheets.cpp).
    static constexpr UINT IdSettings = 33175;
    void OnSettings();
    void PromptSaveChanges(bool ask) override { Filter.PromptSave(false, ask); }
    void SaveViewSettings(bool toTemplate) override { SaveSettings(toTemplate); }
    bool CancelViewDrag() override { return CancelMouseDrag(); }
    int SortInterval() const override { return m_sortInterval; }

    // --- Printing (GlobalPsCommands.cpp)
    CPsPrintLayout PrintLayout() override;
    void TakePrintColumns() override { StoreColumnLayout(); }

    // --- Close-outs, Copy and Select All (GlobalPsCommands.cpp)
    bool IsCloseOutEnabled(UINT id) const;
    // Account and subtotal rows, and rows without a position's symbol; a
    // flagged position closes here.
    bool BarsCloseOut(const CPosRow* row) const override;
    // The header's titles, the totals row when shown and the selected rows,
    // the visible columns in display order, tabs between.
    CString CopyText() const;

    // --- CPsRowCommands (GlobalPsCommands.cpp): a position row's key,
    // no ticket bar, tickets centred on the window, hot keys only for one
    // selected position.
    CListCtrl& CommandList() const override;
    CBaseFrame* CommandFrame() const override;
    bool GetRowKey(const CPosRow* row, CPosRowKey& key) const override;
    CPosRow* FindRow(const CPosRowKey& key) const override { return FindPositionRow(key); }
    int DoubleClickAction() const override { return m_doubleClickAction; }
    void ToggleRowFilter() override { Filter.ToggleFilters(); }
    CString WindowCaption() const override;
    CString PositionAccountOf(const CString& symbol) const override;
    bool RequiresHotKeyPosition() const override { return true; }
    CWnd* CommandHeader() const override;
    UINT HeaderMenuId() const override;

    // --- Aliases (AccountAliases.cpp)
    void OnSetAccountAlias();
    void OnRemoveAccountAlias();
    bool IsAliasCommandEnabled() const;
    // Runs the view's dialogs; none: DoModalDialog.
    std::function<INT_PTR(CDialog&)> DialogRunner;

    // --- Filter
    static constexpr UINT IdAddReplaceFilter = 33203;
    bool MatchFilter(CPosRow* row);
    // The right-clicked cell of an account row as the condition of its
    // column (GlobalPsCommands.cpp); Details of the selected position.
    void OnAddReplaceFilter();
    void OnDetails() override;
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // Whether "Add/Edit Filter..." edits the column at a list position.
    static bool IsFilterEditable(int position);

    // The row menu, the popup "GLOBAL_POS_SUM", at a screen point.
    void ShowRowMenu(CPoint screen);
    // A left-button drag never moves a row here: it starts a band
    // selection or drags the selected rows out as text
    // (CPsRowCommands::BeginBandOrTextDrag).
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // A band in progress ends (its rows unselected) before the default
    // handling selects the row under the cursor.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    // The right-clicked cell (OnRowRightClick).
    int m_rightClickItem = -1;
    int m_rightClickSubItem = -1;
    CString m_rightClickAccount;   // the account of the right-clicked row's item
    bool m_rightClickOnAccount = false; // the right-clicked row was that account's row

    CGlobalPsFrame* m_frame = nullptr;
    CGlobalPsFilter Filter;
    CPosRow m_totalsRow;
    int m_sortColumn = 1;
    bool m_sortAscending = true;
    bool m_columnsReady = true;
    bool m_backgroundErased = true;
    CListWatermark m_watermark; // the language module's picture below the rows

    // Settings of the window's section (the skin and list values in
    // CPsListSettings; the totals row at the bottom unless saved).
    CString m_baseCurrency;
    COLORREF m_acctColor = RGB(72, 72, 72), m_subtotalColor = RGB(56, 56, 56);
    bool m_includeCommission = false;
    CPoint m_requestDlgPos{-1, -1}, m_orderDlgPos{-1, -1};
    // By list position: saved widths (-1 the default), display order and
    // the current widths.
    std::array<int, ListColumns> m_savedWidths{};
    std::array<int, ListColumns> m_order{};
    std::array<int, ListColumns> m_widths{};

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHeaderDragEnd(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFilterCommand(UINT id);
    afx_msg void OnFilterCommandToggle() { Filter.ToggleFilters(); }
    afx_msg void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAliasCommand(CCmdUI* pCmdUI);
    afx_msg void OnSetAliasCommand() { OnSetAccountAlias(); }
    afx_msg void OnRemoveAliasCommand() { OnRemoveAccountAlias(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnCloseOut(UINT id);
    afx_msg void OnUpdateCloseOut(CCmdUI* pCmdUI);
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnEditSelectAll();
    afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(HasListRows()); }
    afx_msg void OnUpdateAddReplaceFilter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDetails(CCmdUI* pCmdUI);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnOrderCommand(UINT id);
    afx_msg void OnUpdateOrderCommand(CCmdUI* pCmdUI);
    afx_msg void OnCancelOrders(UINT id);
    afx_msg void OnUpdateCancelOrders(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    afx_msg BOOL OnCancelVisible(UINT id);
    afx_msg void OnUpdateCancelVisible(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal& Global() const;
    INT_PTR RunViewDialog(CDialog& dialog);
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
    CListCtrl* TotalsList() const;
    void DeleteRow(CPosRow* row) const;
    void DeleteSubtotals();
    void RemoveSubtotalRows();
    void RemoveNonAccountRows();
    CPosRow* MakePositionRow(CPositionItemEx* item) const;
    CPosRow* PositionRowFor(CPositionItemEx* item, bool* created);
    std::vector<CPosRow*> AccountPositionRows(const CPosRow& accountRow, bool baseValuesForNew);
    CPosRow* NewSubtotalRow(const CPositionItemEx& first, const CString& group, bool grand) const;
    CString SubtotalLabelFor(const CString& group) const;
    void AddFigures(CPosRow& to, const CPositionItemEx& position);
    void ClearFigures(CPosRow& row);
    void SumGrandRow(CPosRow& grand);
    int SortedPlace(const CPosRow& row, int from, bool grand) const;
    void ProgressPaint(int& counter);
    void FinishListing();
    void AddSymbolIndex(const CPosRow& row, int index);

    std::unordered_map<std::wstring, CPosRow*> m_acctRows;
    std::vector<CPosRow*> m_acctOrder; // account rows in the order they were made
    std::unordered_map<CPosRowKey, CPosRow*, CPosRowKeyHash> m_rowMap;
    std::unordered_map<CSubtotalKey, CPosRow*, CSubtotalKeyHash> m_acctSubtotals;
    std::unordered_map<std::wstring, CPosRow*> m_grandSubtotals;
    // What the subtotals and the periodic refresh keep between calls: the
    // currencies as small numbers, of each account row its positions'
    // groups and subtotal rows found once, of each subtotal row its local
    // currency (GlobalPsCurrencies.h).
    struct CCurrencyState;
    std::unique_ptr<CCurrencyState> m_currencies;
    CPosRow* AddAccountRow(const CString& name, CPosRow* row);
    std::unordered_map<std::wstring, std::vector<int>> m_symbolRows;
    bool m_freeing = false;
};
