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
// Its display and highlighting options live in the same section; the
// settings sheet's Manager and Highlighting pages are filled from them and
// taken back by ApplySettingsPages. A cell takes the warning or critical
// colours of its risk item's marks (CItemInfo, from the levels the view gives
// the cache), the whole row or only its own cell by the highlight type.
//
// Of the columns this form fills the account's names, quantities, profit
// and loss, exposures and balance; the others stay empty until their
// figures exist.
#pragma once

#include "FrontEnd/Manager/core/app/accounts/AccountView.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CAcctItem;
class CAcctMaintRqstMsg;
class CDataSocket;
class CPositionRplyMsg;
class CPositionRqstMsg;
class CGlobal;
class CItemInfo;
class CMainFrame;
class CMgrGeneralPg;
class CMgrHilitePg;
class CSymLookupDlg;
class COleDataSource;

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
    // Offers every risk item of the cache to AddRow, redrawing once after
    // the 101st, then sorts and writes the totals.
    void BuildRows(bool checkListed);
    // The figures of a column for a risk item (null: a detached row, empty
    // and 0).
    CString GetCellText(const CItemInfo* item, int column) const;
    double GetCellNumber(const CItemInfo* item, int column) const;
    // The list's sort callback: the column in the low 16 bits of `sortParam`,
    // 1 in the high 16 bits for ascending; rows without a record or an
    // account record compare equal.
    int CompareRows(const CItemInfo* left, const CItemInfo* right, LPARAM sortParam) const;
    LPARAM SortParam() const;
    // Inserts a column at `index` with the saved width, or, when that is
    // negative, 0 or (shown by default) the wider of title and sample;
    // an index above 0 records the width used for list index `index` - 1,
    // the index the column has once the placeholder column 0 is gone.
    int InsertAccountColumn(int index, const CString& title, const CString& sample, bool right, int savedWidth,
                            bool shown);
    // A header text's width: the string width plus four frame heights.
    int MeasureHeaderText(const CString& text);
    // The widest cell text of the column over all rows, plus 12.
    int MeasureColumnContent(int column);
    // Key ColumnOrder of the file: the header's order of the 58 account
    // columns, positions not given taking the columns not named.
    static std::vector<int> ReadColumnOrder(const CString& ini);
    // The width of every column (the trailing one last), as drawn; -1 for
    // none saved.
    std::array<int, ColumnCount + 1> ColumnWidths{};
    bool ColumnsReady() const { return m_columnsReady; }
    // A column index: the same column again turns the direction round,
    // another sorts ascending.
    void SetSortColumn(int column);
    // The main frame's sort timer (10) by SortInterval and its update timer
    // (9) by UpdateInterval, started again.
    void ArmTimers();
    int SortColumn = 0;
    bool Ascending = true;
    bool ActiveOnly = false;
    int SortInterval = -1;      // code 0 to 5; others: no automatic sort
    int UpdateInterval = 0;     // choice 1 to 7; others: 4 seconds
    bool RestoreFilter = false;
    // Display and highlighting; the key of each is its name.
    int SkinTheme = 100;
    bool SkinGridLines = true;
    bool IncludeCommissionInBalance = false; // "$Balance" less the commissions
    int MgrDoubleClk = 1;
    bool HiliteExpStat = false;   // the status bar's total exposure pane at MaxTotalExp
    int MaxTotalExp = 0;
    bool HiliteTotalExp = false;  // the exposure marks, the whole row (HiliteType 0) or "$Total Exp"
    int HiliteType = 0;
    bool HilitePnl = false;       // the P&L marks, the whole row or "$Total P/L"
    int PnlHiliteType = 0;
    bool HiliteBal = false;       // the balance mark, the whole row or "$Balance"
    int BalHiliteType = 0;
    int ExpWarningLevel = 75, ExpCriticalLevel = 95; // whole percentages
    int PnlWarningLevel = 75, PnlCriticalLevel = 95;
    CRiskLevels Levels() const { return {ExpWarningLevel, ExpCriticalLevel, PnlWarningLevel, PnlCriticalLevel}; }
    COLORREF ExpWarnBack = RGB(255, 255, 0), ExpWarnText = RGB(0, 0, 0);
    COLORREF ExpCritBack = RGB(255, 0, 0), ExpCritText = RGB(255, 255, 255);
    COLORREF PnlWarnBack = RGB(255, 255, 0), PnlWarnText = RGB(0, 0, 0);
    COLORREF PnlCritBack = RGB(255, 0, 0), PnlCritText = RGB(255, 255, 255);
    COLORREF BalCritBack = RGB(255, 0, 0), BalCritText = RGB(255, 255, 255);
    // The default theme's cell colours: text, positive figures and status 0,
    // negative figures and status 1, status 2.
    COLORREF TextColor = RGB(230, 230, 230), UpColor = RGB(64, 255, 64), DownColor = RGB(255, 72, 72);
    COLORREF CloseOnlyColor = RGB(255, 255, 64);
    // Rows of odd index (and the left margin), of even index, grid lines and
    // the list's background, by the theme.
    COLORREF RowColorA = RGB(12, 12, 12), RowColorB = RGB(24, 24, 24), GridColor = RGB(45, 45, 45);
    COLORREF ListBackground = RGB(12, 12, 12);
    static constexpr COLORREF SelectedBack = RGB(0, 114, 198);
    // SkinTheme's colours into the fields above and the list; repaints.
    void ApplyTheme();
    // A row's background before any highlight: the selection's blue while
    // the main frame is active, else row colour A (odd) or B (even).
    COLORREF RowBackground(int row, bool selected) const;
    // The text colour of a cell; `back` comes in as the row's background and
    // goes out replaced where a highlight applies.
    COLORREF GetCellColors(const CItemInfo* item, int column, COLORREF& back) const;
    // Composes the list's row in the memory surface (cells, the BP bar, the
    // grid) and copies it to `target` at the row's rectangle; the top row
    // also paints the 2 pixels above it.
    void DrawRow(CDC& target, int row);
    // Column 48 of a row composed at the surface's origin: the gradient up
    // to the risk item's share of buying power used, the row's background
    // beyond it.
    void DrawBpBar(CDC& dc, int row, const CItemInfo* item, int height, COLORREF back);
    // The memory surface the rows are composed in (6000 by 64).
    static constexpr int SurfaceWidth = 6000, SurfaceHeight = 64;
    CWvFilter Filter;
    // The condition editor of the filter's add/edit command (the column
    // dialogs of the account view); without one nothing is edited. A
    // request for CTmFilterColumnDlg opens that dialog over the program's
    // tables.
    std::function<bool(const FilterEditRequest& request, CFilterItem& working)> ConditionEditor;
    // Runs the filter's dialogs when set (tests answer them here).
    std::function<INT_PTR(CDialog& dialog, bool exclusive)> DialogRunner;

    // --- CAccountView
    void RefreshAll() override;
    // Once the position records are in: rows whose record now fails the
    // filter go, records without a row that pass (and, with ActiveOnly,
    // hold positions) come in; a detached row goes.
    void RefreshRows();
    void ResortIfVisible() override;
    void PromptSaveFilter() override;
    void SaveState() override;
    // Order, widths and sort of the columns, the filter's files, the bars,
    // the frame's tab-stop and topmost flags, and StartDDE.
    void SaveViewState();
    void DetachRows() override;
    void OnAccountMaint(const CAcctMaintRqstMsg& update) override;
    void LoadPositionRecords(const CPositionRplyMsg& reply, bool last) override;
    void OnFirstPosition(CItemInfo& item) override;
    void ClearList() override;
    void SendPositionSnapshot(const CPositionRqstMsg& request, CDataSocket& socket) override;
    // Every position of every risk item, encoded as one position reply, in
    // a new private file ("POS" prefix, the user's alone, removed at exit);
    // its path, or empty when there is no position or no file could be
    // made (a warning box then says why, and `failed` is set).
    CString WritePositionSnapshotFile(bool* failed = nullptr);
    int GetSelectedCount() const override;
    CString GetSelectedAccount() const override;
    void ApplyBarVisibility() override;
    void FillSettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) override;
    void ApplySettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) override;
    void ApplySettings(CMgrGeneralPg& general, CMgrHilitePg& hilite) { ApplySettingsPages(general, hilite); }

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

    // --- Account actions (DravonViewActions.cpp), on the one selected row.
    static constexpr UINT IdStatusEnabled = 33309, IdStatusDisabled = 33310, IdStatusCloseOnly = 33312,
                          IdStatusDelete = 33347, IdAdjustMaintExcess = 32872, IdAdjustMaxLoss = 33304,
                          IdNeedCalculator = 33477, IdRegisterQuotes = 33286, IdDeregisterQuotes = 33285,
                          IdPositionSummary = 32839, IdTradingMonitor = 32837, IdTraderList = 32825,
                          IdAccountList = 32836, IdAddReplaceFilter = 33168;
    // The list's context menu at the screen point, owned by the main frame.
    void ShowContextMenu(CPoint screen);
    // The cell of the last right-click in the list; -1 before any.
    int ClickedRow = -1, ClickedColumn = -1;
    // The rights, the connection and the row a command needs; the handler
    // asks the same before it acts.
    bool IsAccountCommandEnabled(UINT id) const;
    // The status item of the account's current state.
    bool IsAccountCommandChecked(UINT id) const;
    void OnAccountCommand(UINT id);
    // Command 33168: the right-clicked cell becomes its column's condition
    // (a number, a text, or a set of one value) and the list is built
    // again; an empty cell changes nothing.
    void AddReplaceFilter();
    // The adjustment dialog (maint excess, or max loss in "$" or "%"): the
    // account and current value in, the entered value and unit out; true on
    // OK. Without one nothing is adjusted.
    struct CAccountAdjustment {
        CString Account;
        double Value = 0;
        bool MaxLoss = false;
        bool Percent = false;
    };
    std::function<bool(CAccountAdjustment& adjustment)> AdjustmentEditor;
    // The need calculator for the risk item, modal.
    std::function<void(CItemInfo& item)> NeedCalculator;
    // By MgrDoubleClk: 1 position summary, 2 trading monitor, 4 options risk
    // (position summary for a futures account), others nothing.
    void OnRowDoubleClick();

    // --- Copy and keys.
    // The selected rows' shown cells in display order, tab-separated, rows
    // joined by CR LF; empty without a selected row.
    CString CopyText() const;
    // CopyText as a movable global block of UTF-16 ending in one zero;
    // null without a selected row.
    HGLOBAL BuildCopyText() const;
    // Commands 57634 (the text on the clipboard) and 57642.
    void CopyRows();
    void SelectAllRows();
    // Selects, focuses and shows the first row whose account begins with
    // `prefix` (code units); every other row is deselected. False: none.
    bool SelectAccountByPrefix(const CString& prefix);
    // A typed character within 1000 ms of the previous one extends the
    // type-ahead text, else starts it again; upper-cased. `now` in ms.
    void TypeAhead(TCHAR ch, DWORD now);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Command 32878: focuses the open symbol lookup dialog, else opens one.
    void OpenSymbolLookup();
    // The open symbol lookup dialog, or null.
    CSymLookupDlg* SymbolLookup() const { return m_lookup.get(); }

    // The header point of the last right-click, in the header's client
    // coordinates; (-1, -1) before any.
    CPoint HeaderClick{-1, -1};
    // The header's left edge within the view.
    int GetHeaderOffset() const;
    // The header's right-button reports (0x204 down, 0x200 move, 0x8204
    // up; header client point): a drag moves the main window, a release
    // within 3 pixels of the press opens the filter menu.
    void OnHeaderMouse(WORD event, CPoint point);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg void OnDestroy();
    // The lookup dialog's Cancel (2) or close box (8): destroys it.
    afx_msg LRESULT OnSymLookupClosed(WPARAM reason, LPARAM);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    // The header's width changes into the width table; a divider
    // double-click fits the column to its cells.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT OnRelayout(WPARAM, LPARAM);
    // A frame change with rows in the list: the re-layout, posted.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // After a sort or a resize: the margins and the area below the rows in
    // the list's background, once; the default erase otherwise.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void CreateColumns();
    void LoadState();
    void WriteDisplaySettings();
    void ApplyGridLines();
    // The column fitted to its title (and sample).
    int FittedWidth(int column);
    // Appends a row for the risk item when it passes the filter (and, with
    // ActiveOnly, holds positions); with `checkListed` not when a row shows
    // it already. True when a row was added.
    bool AddRow(CItemInfo* item, bool checkListed = false);
    // The row that shows the risk item, -1 for none.
    int FindRow(const CItemInfo* item) const;
    void FillRow(int row);
    // One record of the map on a refresh tick; `row` is the row that shows
    // it, -1 for none.
    void RefreshRow(CItemInfo* item, int row);
    void DrawGridLines(CDC& dc, int width, int height);
    // The header's order of the columns, the trailing one included.
    std::vector<int> DisplayOrder() const;
    bool EnsureSurface();
    CDC m_memDC;
    CBitmap m_memBitmap;
    CBitmap* m_oldBitmap = nullptr;
    CPen m_gridPen;
    bool m_marginsErased = false;
    std::unique_ptr<COleDataSource> m_dragSource;
    void SortRows();
    // Sorts again by the sort column in its direction.
    void ResortInPlace();
    void UpdateStatusTotals();
    CMainFrame* Frame() const;
    // The row's record, or null for a detached row or an account the cache
    // no longer holds.
    CItemInfo* RowItem(int row) const;
    std::vector<CString> SelectedAccounts() const;
    // Column 0: the name, with "*" while the figures lack quotes or
    // positions (never with NoQuote).
    CString AccountNameText(const CItemInfo& item) const;
    // Whether the account's quotes are in (or quotes are off): until then
    // its name carries a "*", marking figures made without all quotes.
    bool QuotesIn(const CItemInfo& item) const;
    // Column 43: "$" and the limit, or the limit and "%"; "N/A" without a
    // max loss limit.
    CString MaxLossText(const CAcctItem& account) const;
    bool m_columnsReady = false;
    CString m_typed;
    CPoint m_press;
    CRect m_pressSquare, m_pressFrame;
    bool m_headerDragging = false;
    DWORD m_lastTyped = 0;
    bool m_typedOnce = false;
    // The one selected row's record with its account record, or null.
    CItemInfo* SingleSelectedItem() const;
    bool IsConnected() const;
    void AdjustAccount(const CAcctItem& account, bool maxLoss);
    // Commands 33286 and 33285: the account joins or leaves the position
    // quote accounts; its positions' quotes are asked for or let go.
    void RequestAccountQuotes(const CItemInfo& item, bool registering);
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);

    CGlobal& m_global;
    CQelHeaderCtrl m_header;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
    // The list font chosen in the sheet or saved as SkinFont; none: the
    // control's own.
    std::unique_ptr<CFont> m_font;
    void SetListFont(const LOGFONT& font);
    void CloseSymbolLookup();
    std::unique_ptr<CSymLookupDlg> m_lookup;
};

// Has the main frame make this view as its client (main.cpp and the tests).
void InstallAccountView(CGlobal& global);
