// The two panes of the staged algo order window: `CTmView`, the form with
// a grid and its column positions that both derive from; `CAoeStagedView`
// (form 356), the stage of prepared algo orders with its totals, kept in
// the stage file; and `CAoeOrderView` (form 355), the sent algo orders
// with their filter buttons and column layout.
#pragma once

#include "FrontEnd/Manager/algo/staged/AoeColumns.h"
#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"
#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/algo/staged/AoeImport.h"
#include "FrontEnd/Manager/core/cache/StageFile.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class CAoeFrame;
class COrderIdMsg;
class COrderMsg;
class COrderUpdateMsg;

class CTmView : public CFormView {
    DECLARE_DYNAMIC(CTmView)
public:
    static constexpr COLORREF BuyColour = RGB(88, 184, 254), SellColour = RGB(255, 72, 72);
    static constexpr COLORREF OtherSideColour = RGB(255, 80, 255);

    CTmView(UINT formId, UINT gridId);
    ~CTmView() override = default;

    void OnInitialUpdate() override;
    CGridCtrl& Grid() { return m_Grid; }
    CAoeFrame* Frame() const { return m_pFrame; }
    // The grid column showing common column `id`, or -1.
    int GetColumnIndex(int id) const { return id >= 0 && id < aoe::StageColumns ? m_Cols[static_cast<size_t>(id)] : -1; }

    int StatusColourScheme = 100;

    // Sorts the data rows on the grid's sort column, in its direction;
    // nothing without one. Then the rows are coloured again.
    void SortRows();
    // Each data row's cells on its alternating background (odd RGB(24,24,24),
    // even RGB(12,12,12)); cells edited to a new value keep their mark.
    void ColourRows();
    // The column at grid index `from` moved to `to`: the layout rebuilt.
    void OnColumnMoved(int from, int to);
    // The window menu of a window without caption or menu, at a screen point.
    void ShowWindowMenu(CPoint screen);
    // While rows are added in bulk, the rules leave the rows' heights alone;
    // EndBulkRows fits the first row and gives every row its height (the
    // rows share their cells' kinds and font). The combo cells' choices are
    // built once for the bulk, from the cache as it is at its first row.
    bool RowFitDeferred() const { return m_BulkRows > 0; }
    void BeginBulkRows()
    {
        if (m_BulkRows++ == 0)
            m_ChoicesBuilt = false;
    }
    void EndBulkRows();
    // The end of a bulk without the fit (the caller fits one row itself).
    void EndBulkRowsQuietly() { m_BulkRows = m_BulkRows > 0 ? m_BulkRows - 1 : 0; }
    // The buy total and the others' total of the rows into the two statics.
    void CountTotals(int qtyColumn, int sideColumn, int& buy, int& other);
    void ShowTotals(int buy, int other);
    // A row's quantity and whether its side is a buy.
    int RowShare(int row, int qtyColumn, int sideColumn, bool& buy) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The grid's look, comparator, header sort and column drag.
    void SetupGridLook();
    // The column code a grid column shows (a stage id or a sent code).
    virtual int CodeOfGridColumn(int column) const = 0;
    virtual PFNLVCOMPARE Comparator() const = 0;
    // The alignment of a stage id's cells in this grid.
    virtual aoe::Align AlignOf(int id) const { return aoe::StagedAlign(id); }
    // Rebuilds the grid's columns from a layout.
    virtual void RebuildColumns(const std::vector<CQelColumn>& layout) = 0;
    // The row menu at a screen point.
    virtual void ShowRowMenu(CPoint screen) = 0;
    // Whether a right click over a grid row (-1: over no cell) opens the row
    // menu: over a data row only, unless a view says otherwise.
    virtual bool RowMenuOver(int row) const { return row > 0; }
    // After a sort has put the data rows in a new order.
    virtual void OnRowsReordered() {}
    // A right click in the grid: the window menu after a right-button press
    // on the heading row that did not move the window, else the row menu
    // where the view takes it.
    void OnRowContextMenu();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnGridColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The layout last built with the grid's current widths.
    std::vector<CQelColumn> CurrentLayout() const;
    // Lays the grid out below the controls above `m_GridTop`.
    void FitGrid();
    // The combo cells' choices by common column id (destinations, accounts,
    // prices, times in force and the fixed lists).
    void BuildChoiceLists();
    // Gives each common column's cell of `row` its kind, format and choices;
    // Side and Sym read-only.
    void SetupRowCells(int row);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

protected:
    CGridCtrl m_Grid;
    UINT m_GridId;
    CAoeFrame* m_pFrame = nullptr;
    std::array<int, aoe::StageColumns> m_Cols{};
    std::vector<CQelColumn> m_Layout;
    int m_GridTop = 0;
    std::array<CStringArray, aoe::StageColumns> m_Choices;
    bool m_ChoicesBuilt = false;
    CHeaderFrameDrag m_Drag;
    int m_BulkRows = 0;
    bool m_BackgroundDone = false;
    CBrush m_BackBrush;
    // The two total statics and their colours.
    UINT m_BuyStatic = 0, m_OtherStatic = 0;
};

class CAoeStagedView : public CTmView {
    DECLARE_DYNCREATE(CAoeStagedView)
public:
    CAoeStagedView();
    ~CAoeStagedView() override;

    void OnInitialUpdate() override;

    // The grid's columns from a layout, in its order and with its widths;
    // every row keeps all its fields.
    void BuildColumns(const std::vector<CQelColumn>& layout);
    // The current layout: (id, width) per grid position.
    std::vector<CQelColumn> GetColumnSet() const;

    // Appends an empty row with each column's cell kind and choices.
    int InsertStagedRow();
    // After an in-place edit of a cell: the rules that depend on its column.
    void OnEndLabelEdit(int row, int column);
    // The column id a grid column shows, -1 for none.
    int GetColumnType(int column) const;
    // The destination choices again (the program's settings changed).
    void RefreshDestinationLists();
    // The frame's row rules for one row, in their order.
    void ApplyRowRules(int row);
    // Every row's order record id dropped (staged rows hold none).
    void ForgetOrders();

    // A row from a record, or from a template line applied with `with`.
    int AddRowFromStagedOrder(const CStagedOrder& order, const CTemplateOrder* with = nullptr);
    // A ticked row from an order the server refused (its texts cleaned of
    // what the stage file cannot carry). A row too long for a stage-file
    // line is staged all the same; the file's writer leaves it out.
    int AddRowFromOrder(const COrderMsg& order);
    // An order message addressed to the window: one with reject reasons is
    // staged again and the stage file written.
    void OnOrderReply(const COrderMsg& order);

    // The record of a row; with a total above 0 also its share of it.
    void RowToStagedOrder(CStagedOrder& order, int row, int total = 0) const;
    std::vector<CStagedOrder> StagedOrders() const;
    int RowCount() const { return m_Grid.GetSafeHwnd() ? m_Grid.GetRowCount() - 1 : 0; }
    bool IsRowTicked(int row) const;

    // The stage into a file (total 0: the stage file); a failure says so.
    bool SaveStagedOrders(const CString& path, int total);
    // Rows from a stage file (no template) or a template applied with `with`.
    void LoadStagedOrders(const CString& path, const CTemplateOrder* with);
    // The buy total and the others' total under the buttons.
    void UpdateStageTotals();
    int BuyTotal() const { return m_BuyTotal; }
    int OtherTotal() const { return m_OtherTotal; }
    // "Delete" and "Send" need a ticked row.
    bool HasTickedRows() const;

    // "Create...": the dialog, then the rows it asks for.
    void OnCreateOrder();
    // Rows from the create dialog's values: split shares with the window's
    // defaults, or the template applied; the stage file written after.
    void CreateRows(const aoe::CreateValues& values);
    // One row made by "Create...": the window's defaults, the dialog's side
    // and symbol, and its share `qty` of the total; its row index.
    int AddCreatedRow(const aoe::CreateValues& values, int qty);
    // Deletes the ticked rows.
    void OnDeleteSelected();
    // "Import File...": the import dialog over the window's settings, then
    // the file read with the dialog's defaults (the window's stay).
    void OnImportFile();
    // Reads `ImpFile` into rows (with `applyTemplate` each line applies the
    // template `Template`) over the given defaults, or the window's; false,
    // said, when it cannot be opened or a line cannot be read, the rows of
    // the lines before it staying.
    bool ImportFile(bool applyTemplate, const aoe::DefaultValues* defaults = nullptr);
    // A row from an import line over the defaults.
    int AddImportedRow(const aoe::ImportLine& line, const aoe::DefaultValues& defaults);
    // The window's defaults of new rows.
    aoe::DefaultValues WindowDefaults() const;
    void SetWindowDefaults(const aoe::DefaultValues& defaults);
    // A new row's record: the given defaults, or the window's.
    CStagedOrder RowWithDefaults() const { return RowWithDefaults(WindowDefaults()); }
    CStagedOrder RowWithDefaults(const aoe::DefaultValues& defaults) const;
    // Deletes every row after the question; false when it was answered No.
    bool OnDeleteAll();
    // "Save as Template...": the stage into a template file of the trader's
    // choosing, each row's share of the total quantity kept.
    void OnSaveAsTemplate();
    // The stage as a template at `path`; false (said) when it failed.
    bool SaveTemplate(const CString& path);

    // "Edit Order...": the focus row in its form; on Send the row is sent
    // and leaves when the common order check took it, else the reason shows.
    void OnEditOrder();
    // The grid's focus row when it is a data row, else -1; whether a row
    // has a strategy and a destination with a real destination.
    int FocusDataRow() const;
    bool CanEditRow(int row) const;

    // Sends the ticked rows, bottom to top; a row leaves when the common
    // order check took its order.
    void OnSendSelected();
    // One row's order through this window's rules and the common check;
    // false (the reason in the send errors) when it was not taken.
    bool SendRow(int row);
    const CString& SendErrors() const { return m_SendErrors; }

    // The stage file.
    static constexpr LPCTSTR StageFile = _T(".\\$QelAoe.dat");

    // Defaults of new rows and the view's options (the section's keys).
    CString DefDest, DefStrategy, DefPrice, DefAcct, DefAgg, DefStart, DefEnd, DefDisplay, DefSlices, DefMaxVol,
        DefMinVol, DefDuration, DefTargetPctVol, DefMktStruct, DefRatio, DefPairID, DefLocateBroker;
    bool Slices = false, VerifyQty = true, SaveStage = false, StrUser = false;
    int SplitType = 0;
    CString Template, ImpFile;

protected:
    int CodeOfGridColumn(int column) const override { return GetColumnType(column); }
    PFNLVCOMPARE Comparator() const override;
    void RebuildColumns(const std::vector<CQelColumn>& layout) override { BuildColumns(layout); }
    void ShowRowMenu(CPoint screen) override;
    // Data dragged over the stage shows the copy effect; a drop adds nothing.
    DWORD OnDragEnter(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    DWORD OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    BOOL OnDrop(COleDataObject*, DWORD, CPoint) override { return TRUE; }
    afx_msg void OnDestroy();
    afx_msg void OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteAllCommand() { OnDeleteAll(); }
    afx_msg void OnImportCommand() { OnImportFile(); }
    afx_msg void OnSaveTemplateCommand() { OnSaveAsTemplate(); }
    afx_msg void OnSendCommand() { OnSendSelected(); }
    afx_msg void OnCreateCommand() { OnCreateOrder(); }
    afx_msg void OnDeleteCommand() { OnDeleteSelected(); }
    afx_msg void OnUpdateAnyTicked(CCmdUI* pCmdUI);
    // 1151 and 1153: tick every row whose tick cell may be ticked; untick all.
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnUpdateHasRows(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditOrder(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void SetupGrid();
    // The fast rebuild: a layout of the ids the grid shows, in a new order.
    bool ArrangeColumns(const std::vector<CQelColumn>& layout);
    void SetRowFromRecord(int row, const CStagedOrder& order);
    // AddRowFromStagedOrder; a `fresh` row, made from these defaults, shows
    // the cells of aoe::NewRowText as it gives them.
    int AddStagedRow(const CStagedOrder& order, const CTemplateOrder* with, const aoe::DefaultValues* fresh);
    void FreeRowData(int row);
    void TickRows(bool tick);
    int m_BuyTotal = 0, m_OtherTotal = 0;
    CString m_SendErrors;
    COleDropTarget m_DropTarget;

};

class CAoeOrderView : public CTmView {
    DECLARE_DYNCREATE(CAoeOrderView)
public:
    CAoeOrderView();
    ~CAoeOrderView() override;

    void OnInitialUpdate() override;
    std::vector<CQelColumn> GetColumnLayout() const;
    // Rebuilds the columns from a layout, then lists the orders again.
    void ApplyColumnLayout(const std::vector<CQelColumn>& layout);
    // The grid column of a sent column code and back; -1 for none.
    int ColumnOfCode(int code) const;
    int CodeOfColumn(int column) const;
    // The filter buttons from the two flags: "All", "Open", "Closed" or none.
    void SelectFilterButton();

    // Every cached algo order that passes the filter, newest on top (after
    // the equity order list has ended); the frame registers for their updates.
    void ReloadRows();
    // Deletes every row, then ReloadRows.
    void ResetRows();
    // The option lists of the combo cells built again, for rows set up next.
    void RefreshChoiceLists() { BuildChoiceLists(); }
    // One order's update: its row refilled, added on top, or removed ('D',
    // or no longer passing the filter). Only orders of this window (0x4000).
    void OnOrderUpdateMsg(const COrderUpdateMsg& msg, const COrderUpdateItem* order);
    // The Status cell of the row of the message's order.
    void OnOrderIdMsg(const COrderIdMsg& msg);
    // Every row's order pointer dropped (the cache replaced its orders):
    // the rows keep their texts and receive nothing until the next reload.
    void ForgetOrders();
    // The buy total and the sell total of the rows.
    // The rows on their alternating backgrounds, edited cells kept marked.
    void RepaintRows() { ColourRows(); }
    void UpdateTotals();
    int BuyTotal() const { return m_BuyTotal; }
    int SellTotal() const { return m_SellTotal; }
    int RowCount() const { return m_Grid.GetSafeHwnd() ? m_Grid.GetRowCount() - 1 : 0; }
    // The row showing the order with this record id, -1 for none.
    int RowOfOrder(int recordId) const;
    // The row showing this order: by its record id, else the row listed
    // under its temporary id before the server acknowledged it.
    int RowOfOrder(const COrderUpdateItem& order) const;
    // Change and cancel: the ticked rows, the replace or cancel of one
    // row's order (false when it was not handed to the common check), this
    // window's rules on a replace (the reason appended to ErrorText).
    bool IsRowTicked(int row) const;
    int CountTickedRows() const;
    bool SendChange(int row);
    bool SendCancel(int row);
    bool ValidateChange(COrderMsg& order);
    void OnChangeSelected();
    void OnCancelSelected();
    // After an in-place edit: the rules of its column, then the cell marked
    // RGB(64,64,0) and the row ticked when it differs from the order.
    void OnEndLabelEdit(int row, int column);
    // The cache's order a row shows; null when it has none or the cache lost it.
    const COrderUpdateItem* OrderOfRow(int row) const;
    CString ErrorText;

    // Whether an order passes the filter.
    bool Passes(const COrderUpdateItem& order) const { return order.LvsQty < 1 ? ShowClosed : ShowOpen; }

    bool ShowOpen = false, ShowClosed = false;

protected:
    int CodeOfGridColumn(int column) const override { return CodeOfColumn(column); }
    PFNLVCOMPARE Comparator() const override;
    aoe::Align AlignOf(int id) const override;
    void RebuildColumns(const std::vector<CQelColumn>& layout) override { ApplyColumnLayout(layout); }
    void ShowRowMenu(CPoint screen) override;
    // The sent orders' menu also opens below the rows and in an empty grid.
    bool RowMenuOver(int row) const override { return row != 0; }
    afx_msg void OnDestroy();
    afx_msg void OnFilter(UINT id);
    afx_msg void OnGridColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnChangeCommand() { OnChangeSelected(); }
    afx_msg void OnCancelCommand() { OnCancelSelected(); }
    afx_msg void OnUpdateAnyTicked(CCmdUI* pCmdUI);
    afx_msg void OnHistory();
    afx_msg void OnUpdateHistory(CCmdUI* pCmdUI);
    afx_msg void OnTickAll();
    afx_msg void OnUntickAll();
    afx_msg void OnUpdateHasRows(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    int InsertOrderRow();
    void FillRow(int row, const COrderUpdateItem& order);
    void DeleteOrderRow(int row);
    // A batch: the question with the ticked rows' count (false: none, or No);
    // `send` on each ticked row from the last, the failures counted.
    bool AskForTickedRows(LPCTSTR question, LPCTSTR caption);
    int ForTickedRows(bool (CAoeOrderView::*send)(int));
    // Takes a row's quantity out of (sign -1) or into (+1) the totals.
    void MoveTotals(int row, int sign);
    CAoeRowData* RowData(int row) const;
    std::array<int, aoe::SentColumns> m_Codes{};
    void OnRowsReordered() override { m_IndexStale = true; }
    // Record id to row; rebuilt after a row is inserted, deleted or sorted.
    mutable std::unordered_map<int, int> m_RowOf;
    // Temporary id to row, for the rows whose order has no record id yet.
    mutable std::unordered_map<std::string, int> m_RowOfTemp;
    void RefreshRowIndex() const;
    mutable bool m_IndexStale = true;
    int m_BuyTotal = 0, m_SellTotal = 0;
};
