// CImbMonView: the imbalance monitor's grid (form 546, grid 2251): one row
// per symbol and exchange of the cache's CMdxInfo records (never removed,
// so rows only point to them), all twelve columns always there (an
// unwanted one has width 0), rows hidden by height 0. Cells take their
// texts from their record when they draw. Alerts only show or hide a row;
// the frame's 2-second tick sorts, repaints and recomputes the totals.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/GridFilterMarks.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonRows.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <utility>
#include <functional>
#include <unordered_map>
#include <vector>

class CHotKeyRow;
class CBaseMsg;
class CImbMonFrame;
class CImbMonView;

class CImbMonCell : public CGridCell {
    DECLARE_DYNCREATE(CImbMonCell)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    // The display text and the copy text from the record.
    void RefreshText();

    int ColumnId = -1;
    CMdxInfo* Record = nullptr; // the cache's
    CImbMonView* View = nullptr;
};

class CImbMonView : public CFormView, public CRowFilterView {
    DECLARE_DYNCREATE(CImbMonView)
public:
    enum Colour { Back1, Back2, Text, BuyBack, BuyText, SellBack, SellText, GridLines, ColourCount };

    CImbMonView();
    ~CImbMonView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    void LoadViewSettings();
    void SaveViewSettings(bool toTemplate);
    void ReloadRows(bool clearFirst);
    void OnAlert(const CBaseMsg& alert);
    void ApplyFilter();
    void RefreshRows();
    int GetColumnPos(int columnId) const;
    int GetColumnId(int position) const;
    COLORREF GetRowBackColor(int row) const;
    CMdxInfo* GetCurrentRecord() const;
    CString GetCurrentSymbol() const;
    // The record a grid row shows (null for the heading or a row without).
    CMdxInfo* RecordAt(int row) const;
    bool Visible(const CMdxInfo& record) const;
    // The heading row shown or hidden (the frame's flag).
    void ApplyHeading();
    // A column dragged from `from` and dropped before `to`.
    void MoveColumn(int from, int to);
    // The condition of the cell's column from the cell (its record's value).
    void AddReplaceFilter(int row, int position);
    // The row menu (523) at the cursor, its commands to the frame.
    void ShowRowMenu();
    // The double-click action on the focus row's record.
    void RunDoubleClickAction();
    // The settings dialog's values taken and applied (after its OK).
    void ApplySettings(class CImbMonSettingsDlg& dialog);
    // Single-symbol mode: the symbol box's text (with `fromList` its chosen
    // entry) becomes the frame's symbol; `broadcast`: to the link group.
    void ApplySymbol(bool fromList, bool broadcast);
    // "Multiple symbols" mode: the symbol box's text joins the list.
    void AddListSymbol();
    // The symbol box's drop-down list emptied and given the symbol list.
    void ListSymbolsInBox();
    // Each entitled record's totals into the frame's status bar.
    void UpdateTotals();
    // The right button on the grid (the grid hands on its press and
    // moves): a press on the heading row takes the mouse and arms the
    // window's move, moves drag the frame. The release answers the menu it
    // opened: 0 none, 1 the row menu, 2 the heading menu.
    void GridRightPress(CPoint screen);
    void GridPointerMove(CPoint screen);
    int GridRightRelease(CPoint screen);
    // A drag-and-drop record of the symbols of the visible selected rows
    // (each in the first and second lists); empty for none.
    CString BuildDragText() const;
    // A dropped drag-and-drop text: its symbol into the symbol box, then
    // added to the list or applied; false when it names none.
    bool DropSymbolText(const CString& text);

    // CRowFilterView
    CFilterHeader* GetFilterHeader() override { return &m_marks; }
    int GetClickedColumnKey() override;
    int GetColumnPos(int key) override { return std::as_const(*this).GetColumnPos(key); }
    int GetColumnId(int position) override { return std::as_const(*this).GetColumnId(position); }
    void RebuildRows() override { ApplyFilter(); }
    CWnd* GetDialogOwner() override { return this; }
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;

    // Runs the condition editors in place of their dialogs when set.
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // The filter's flags of the grid positions whose column has a condition.
    std::vector<bool> FilteredColumns;

    CImbMonFrame* Frame = nullptr;
    CGridCtrl Grid;
    CImbMonFilter Filter;
    std::vector<CString> SymbolList;
    std::array<COLORREF, ColourCount> Colours{};
    bool ShowGridLines = true;
    int MinQty = 1;
    int DoubleClkAct = 0;
    int NormalRowHeight = 0, HeadingRowHeight = 0;
    CCellID RightClicked{-1, -1};

    // A window-command hot key (kind 3): code 27 sets the link symbol, 30
    // switches to the focus window, any other runs as the frame's command.
    void ExecuteHotKey(const CHotKeyRow* row);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The pages are the grid's own printout.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnColumnHeader();
    afx_msg void OnUpdateColumnHeader(CCmdUI* pCmdUI);
    afx_msg void OnCopySelected();
    afx_msg void OnCopyAll();
    afx_msg void OnExport();
    afx_msg void OnUpdateCopySelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsRows(CCmdUI* pCmdUI);
    afx_msg void OnAddReplaceFilter();
    afx_msg void OnUpdateAddReplaceFilter(CCmdUI* pCmdUI);
    afx_msg void OnSetLinkSymbol();
    afx_msg void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    afx_msg void OnFocusWindow();
    afx_msg void OnSettings();
    DECLARE_MESSAGE_MAP()

private:
    void SetupGrid();
    void BuildColumns(const std::vector<CQelColumn>& columns);
    void AddRow(CMdxInfo& record);
    // With `totals`: true when the sort also summed them.
    bool SortRows(imbmon::Totals* totals = nullptr);
    void FitGrid();
    imbmon::Restriction CurrentRestriction() const;
    std::vector<CQelColumn> ScreenColumns() const;
    CString Ini() const;

    // The grid row of each record that has one, renumbered after each sort.
    void Renumber();
    void ForgetRows();

    CGridFilterMarks m_marks{Grid, FilteredColumns};
    CHeaderFrameDrag m_drag;
    bool m_headingDrag = false;
    COleDropTarget m_dropTarget;
    CMap<CString, LPCWSTR, CMdxInfo*, CMdxInfo*> m_rows;
    std::unordered_map<const CMdxInfo*, int> m_rowOf;
    // By grid row from 1: its record and that record's entry in m_rowOf.
    std::vector<CMdxInfo*> m_rowRecords;
    std::vector<int*> m_rowSlots;
    // The sort's buffers, kept from one sort to the next.
    std::vector<int> m_sortOrder;
    std::vector<unsigned long long> m_sortKeys;
    std::array<int, imbmon::ColumnCount> m_positions{};
    bool m_backgroundErased = true;
};
