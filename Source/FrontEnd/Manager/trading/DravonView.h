// CDravonView: the main window's account list, the program's one main view.
//
// One row per account of the cache's risk items (an account's positions and
// figures), its item data the risk item; the row filter (CWvFilter) decides
// which rows are listed and writes each row's visible flag. The view routes
// the filter commands (32841 to 32846, 32880) to the filter, remembers the
// last right-click on its header for them, and keeps its sort column, its
// intervals and the filter's names in section "Dravon" of the last-state
// file. The main frame drives it through CAccountView: its update timer
// (9) refreshes the rows and writes the entry count and the exposure totals
// into the frame's status bar, its sort timer (10) sorts again.
//
// Of the columns this form fills the account's names, quantities, profit
// and loss, exposures and balance; the others stay empty until their
// figures exist.
#pragma once

#include "FrontEnd/Manager/core/app/accounts/AccountView.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

#include <functional>
#include <memory>
#include <vector>

class CGlobal;
class CItemInfo;
class CMainFrame;

class CDravonView : public CQelListView, public CRowFilterView, public CAccountView {
public:
    static constexpr int ColumnCount = 58;   // list indexes 0 to 57; 58 is the empty trailing column
    static constexpr int EntriesPane = 3, LongPane = 4, ShortPane = 5, TotalPane = 6, ModePane = 2;

    explicit CDravonView(CGlobal& global);
    ~CDravonView() override;

    // Makes the view in the main frame's client area, its active view, and
    // runs its initial update; null when the window cannot be made.
    static CDravonView* CreateIn(CMainFrame& frame, CGlobal& global);

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // Deletes every row, then adds one for each risk item that passes the
    // filter (with ActiveOnly, only those holding positions), sorted.
    void RebuildList();
    // The figures of a column for a risk item (null: a detached row, empty
    // and 0).
    CString GetCellText(const CItemInfo* item, int column) const;
    double GetCellNumber(const CItemInfo* item, int column) const;
    // A column index: the same column again turns the direction round,
    // another sorts ascending.
    void SetSortColumn(int column);
    int SortColumn = 0;
    bool Ascending = true;
    bool ActiveOnly = false;
    int SortInterval = -1;      // code 0 to 5; others: no automatic sort
    int UpdateInterval = 0;     // choice 1 to 7; others: 4 seconds
    bool RestoreFilter = false;
    CWvFilter Filter;
    // The condition editor of the filter's add/edit command (the column
    // dialogs of the account view); without one nothing is edited.
    std::function<bool(const FilterEditRequest& request, CFilterItem& working)> ConditionEditor;

    // --- CAccountView
    void RefreshAll() override;
    void ResortIfVisible() override;
    void PromptSaveFilter() override;
    void SaveState() override;
    void DetachRows() override;
    int GetSelectedCount() const override;
    CString GetSelectedAccount() const override;
    void ApplyBarState() override;
    void FillSettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) override;
    void ApplySettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) override;

    // --- CRowFilterView
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    void RebuildRows() override { RebuildList(); }
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    CString GetAppTitle() override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;

    // The header point of the last right-click, in the header's client
    // coordinates; (-1, -1) before any.
    CPoint HeaderClick{-1, -1};

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void CreateColumns();
    void LoadState();
    void AddRow(CItemInfo* item);
    void FillRow(int row);
    void SortRows();
    void UpdateStatusTotals();
    CMainFrame* Frame() const;
    // The row's record, or null for a detached row or an account the cache
    // no longer holds.
    CItemInfo* RowItem(int row) const;
    std::vector<CString> SelectedAccounts() const;

    CGlobal& m_global;
    CQelHeaderCtrl m_header;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
};

// Has the main frame make this view as its client (main.cpp and the tests).
void InstallAccountView(CGlobal& global);
