// COptionsRiskView: the list of the options risk window (kind 145).
//
// One row per risk item of the cache's underlying-and-account map (key
// "UNDERLYING-ACCOUNT"): the account's position Greeks and profit and loss
// in the underlying, the underlying's volatility, last price and change.
// The items are the cache's; a row only points to its item and keeps the
// underlying's quote record once looked up. Blank rows and the totals row
// own their empty items.
//
// Columns 0 to 12 by id (the list's own columns), 13 the filler. The rows,
// sort and totals (OptionsRiskRows.cpp), the cells and painting
// (OptionsRiskCells.cpp), the settings (OptionsRiskSettings.cpp), start-up
// and window messages (OptionsRiskView.cpp).
#pragma once

#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/listkit/ListRowDrags.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "FrontEnd/Manager/trading/orders/RowHotKeys.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CAcctItem;
class CBaseMsg;
class COptionsRiskFrame;
class COrderMsg;
class COrSettingsDlg;
class CQuoteInfo;
struct NMLVCUSTOMDRAW;

class COptionsRiskView : public CPsListView,
                         public CRowFilterView,
                         public CRowHotKeys,
                         public CListRowDrags,
                         public CPsRowSettings {
    DECLARE_DYNCREATE(COptionsRiskView)
public:
    static constexpr int DataColumns = 13, ListColumns = 14, Filler = 13, AhColumn = 8;
    static constexpr int MaxListEntries = 14;

    COptionsRiskView();
    ~COptionsRiskView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // --- Rows (OptionsRiskRows.cpp)
    void RebuildRows() override;
    void AddItemRow(const CString& key, CItemInfo* item);
    void OnRecalc(bool all);
    void OnPositionMsg(CBaseMsg*, CPositionItemEx*) {}
    void OnAcctUpdateMsg(CBaseMsg* msg, CAcctItem* account);
    bool InsertRowIfVisible(CPosRow* row);
    int RefilterRow(CPosRow* row);
    void RefilterRows(bool all);
    void ReapplyFilter();
    void DetachRows();
    void DeleteAllRows();
    void ReindexRows() override;
    CPosRow* RowAt(int listIndex) const override;
    CListCtrl& CommandList() const override { return GetListCtrl(); }
    CPosRow* FindRow(const CString& key) const;
    std::size_t RowCount() const { return m_rows.size(); }
    // The underlying's quote record, looked up once and kept in the row.
    CQuoteInfo* QuoteOf(CPosRow& row) const;

    // --- Sort
    void SortRows(int column, bool ascending);
    void SortByColumn(int column);
    void Resort();
    // A total order: -1, 0 or 1 for `ascending`; missing values and NaN
    // after every value either way, then the rows' keys.
    static int CompareRows(const CPosRow* a, const CPosRow* b, int column, bool ascending);

    // --- Totals
    void RecalcTotals(bool repaintTotals);
    bool IsTotalsColumn(int column) const;
    void ApplyTotalRowPos();

    // --- Cells and painting (OptionsRiskCells.cpp)
    void BuildColumns(CListCtrl& list);
    CString GetCellText(const CPosRow* row, int column) const;
    COLORREF GetCellColor(const CPosRow* row, int column) const;
    // The number a cell shows, for columns 2 to 12.
    double GetCellValue(const CPosRow* row, int column) const;
    static CString ColumnTitle(int column);
    static int ColumnAlignment(int column);
    static int DefaultWidth(int column);
    void DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw);
    // The AH cell's check box of a row, ticked by the item's AH flag.
    void DrawAhBox(CDC& dc, CListCtrl& list, const CPosRow& row, int height);
    void ReadColumnLayout();
    void Repaint(bool syncColumns, bool totalsToo);
    // The widths of all columns and the horizontal position into the
    // totals list, its scroll bars hidden.
    void SyncTotalsList();
    // The header, the totals (while a totals row is kept) and the selected
    // rows as text (tabs, CR LF between); empty with no row selected.
    CString BuildCopyText() const;

    // --- Row commands (OptionsRiskArrange.cpp)
    static constexpr UINT IdDetails = 33187, IdSetLinkSymbol = 32913, IdSwitchToFocus = 32851;
    static constexpr UINT IdAddReplaceFilter = 33203, IdMoveUp = 33192, IdMoveDown = 33193;
    static constexpr UINT IdInsertBlank = 33194, IdDeleteRow = 33195, IdHideRows = 33204, IdRestoreHidden = 33205;
    void MoveRowUp();
    void MoveRowDown();
    void InsertBlankRow();
    void DeleteBlankRow();
    void HideRows();
    void RestoreHiddenRows();
    void SetLinkSymbol();
    void ShowDetails();
    void SwitchToFocusWindow();
    void AddReplaceFilter();
    // The widest text of a column, the totals row's too while it is shown,
    // plus 12 pixels.
    int GetAutoColumnWidth(int column);
    bool IsCommandEnabled(UINT id) const;
    // The order and cover commands the position windows share and the fees
    // command: answered with no action here, enabled by their tests.
    bool IsQuietCommandEnabled(UINT id) const;
    // The row menu at a screen point (the frame the command target).
    void ShowRowMenu(CPoint screen);
    static bool IsDataRow(const CPosRow* row);
    static bool IsBlankRow(const CPosRow* row);
    // The row at the mark when exactly one row is selected.
    CPosRow* SingleSelectedRow() const;
    int m_rightClickItem = -1, m_rightClickColumn = -1;
    // The right-clicked row by its key in the rows map, so that a re-sort or
    // a re-filter while the row menu is open does not hand the menu's
    // command another row; empty for a blank row (it has no key).
    CString m_rightClickRow;
    CPosRow* RightClickedRow() const;

    // --- Hot keys (OptionsRiskHotKeys.cpp): the table's ranges through
    // CRowHotKeys::OnHotKeyCommand; a row of the window-command kind runs
    // RunWindowCommand, an order row SendHotKey.
    void RunWindowCommand(int action);
    void ExecuteSpecialHotKey(const CHotKeyRow& row) override;
    void ExecuteHotKey(const CHotKeyRow* row) override;
    // The order series of a hot key row (a copy) for the selected row, per
    // destination of its smart swipe list.
    void SendHotKey(const CHotKeyRow* row);
    bool SendHotKeyForRow(CHotKeyRow& row, const CPosRow* selected, const CString& destOverride);
    // The row of `key` as an order's target: its underlying's quote record
    // and symbol, its item's account and net quantity.
    TargetLookup RowTarget(const CString& key, bool selected);
    // The hot key helpers under the window's names.
    CString GetRowHotKeyDestination(const CHotKeyRow& row, const CQuoteInfo* selected) const
    {
        return GetHotKeyDest(row, selected);
    }
    CString GetRowDefaultDestination(const CQuoteInfo& quote) const { return GetDefaultDest(quote); }
    CString GetRowDefaultTif(const CString& dest, TCHAR instrument) const { return GetDefaultTif(dest, instrument); }
    CString GetRowDefaultAccount(const CString& dest, const CString& symbol, TCHAR instrument) const
    {
        return GetDefaultAccount(dest, symbol, instrument);
    }
    int GetRowDefaultQty(const CString& side, const CString& symbol, int position, TCHAR instrument) const
    {
        return GetDefaultQuantity(side, symbol, position, instrument);
    }
    bool CheckRowHotKeyOrder(COrderMsg& order) { return ValidateHotKeyOrder(order); }
    bool RefuseRowHotKeyOrder(const CString& text, const COrderMsg* order) { return ReportHotKeyError(text, order); }
    CString AlgoRefusal(char instrument) const override;
    CRowHotKeyStyle HotKeyStyle() const override;
    CBaseFrame* CommandFrame() const override;
    CString WindowCaption() const override;
    CString PositionAccountOf(const CString& symbol) const override;

    // --- Drags (CListRowDrags): Alt-drag moves the one selected row, a
    // plain drag selects by a band (ClickDrag 1), Ctrl-drag (or ClickDrag
    // 0) drags the selected rows out as text: per row with a risk item its
    // underlying (tags 1 and 2) and account (tag 3), the mark's row first.
    CString DragText() const override { return GetDragText(); }
    CString GetDragText() const;
    // The drop of a row move: the row of `source` lands above `target`.
    bool MoveDraggedRow(int source, int target) { return MoveRowTo(source, target); }
    // Escape during a band selection: it ends and nothing stays selected.
    void CancelDragSelect() { CancelBandSelect(); }
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // A right-button press cancels a row move.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);

    // --- Printing (OptionsRiskCells.cpp): the list report "Options Risk".
    CPsPrintLayout PrintLayout() override;
    void TakePrintColumns() override { ReadColumnLayout(); }

    // --- Settings (OptionsRiskSettings.cpp)
    void LoadSettings(bool load);
    void WriteSettings(bool toDefaults, bool skip);
    void PromptSaveChanges(bool ask) override { Filter.PromptSave(false, ask); }
    void SaveViewSettings(bool toTemplate) override { WriteSettings(toTemplate, false); }
    bool CancelViewDrag() override { return CancelMouseDrag(); }
    // "Settin&gs...": the settings dialog with the current settings; after
    // OK they are taken, the window follows and they are written.
    static constexpr UINT IdSettings = 33175;
    void ShowSettings();
    // Takes a settings dialog's members after its OK.
    void TakeSettings(const COrSettingsDlg& dialog);
    // The grid pen and the lists' background from the colours.
    void ApplyColors();
    // Runs the settings dialog; none: CGlobal::DoModalDialog.
    std::function<INT_PTR(COrSettingsDlg&)> SettingsRunner;

    COptionsRiskFrame* m_frame = nullptr;
    COrFilter Filter;
    CPosRow m_totalsRow;
    std::unique_ptr<CItemInfo> m_totalsItem;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    bool m_columnsBuilt = false;
    std::array<int, ListColumns> m_columnOrder{};
    std::array<int, ListColumns> m_widths{};

    // Settings of the window's section (the skin and row values in
    // CPsRowSettings).
    std::vector<int> m_totalCols;
    std::array<int, DataColumns> m_savedWidths{};
    std::vector<int> m_traderCols;
    CString m_requestDlgPos, m_orderDlgPos;
    // Rows hidden by the user, in the order hidden; rows of the map only.
    std::vector<CPosRow*> m_hiddenRows;

    // --- CRowFilterView
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    // Through the application's modal runner; `exclusive` disables the
    // other windows meanwhile.
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;
    // Runs the condition editors; none: the framework's dialogs
    // (CFilterColSymDlg for Sym, CFilterColumnDlg for the others).
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // The header's right button: a press and release in place is a click
    // that opens the header menu; a drag moves the window.
    void OnHeaderMouse(WORD event, CPoint point);
    void ShowHeaderMenu(CPoint screen);
    CPoint m_headerClick{-1, -1};
    CHeaderFrameDrag m_headerDrag;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSyncTotals(WPARAM wParam, LPARAM lParam);
    // After a column move: the totals list takes the new order.
    afx_msg LRESULT OnColumnsMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCommand(CCmdUI* pCmdUI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnFilterCommand(UINT id);
    afx_msg void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    afx_msg void OnRowCommand(UINT id);
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDividerDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnQuietCommand(UINT id) {}
    afx_msg void OnUpdateQuietCommand(CCmdUI* pCmdUI);
    afx_msg void OnEditSelectAll();
    DECLARE_MESSAGE_MAP()

private:
    CPosRow* NewRow(const CString& key, CItemInfo* item);
    // The totals over the rows; refilter 1 re-filters the changed rows on
    // the way, 2 every row (the recalculations' one pass).
    void SumRows(bool repaintTotals, int refilter);
    CListCtrl* TotalsList() const;
    std::unordered_map<std::wstring, std::unique_ptr<CPosRow>> m_rows;
    // The rows of the map by the place of their items in memory: the passes
    // over every row walk it forward through the cache's items.
    std::vector<CPosRow*> m_rowOrder;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
    // The view erased its margins since the last sort or resize: the next
    // erase takes the default handling.
    bool m_erased = false;
};
