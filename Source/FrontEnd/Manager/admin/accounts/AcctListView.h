// CAcctListView: the Account List's list, owner data: the control holds
// only the row count and asks for the texts of the rows it draws. The rows
// point at the cache's account records (never owned); the text cache holds
// texts only, one entry per shown row, made when a row is first drawn.
//
// Rows, search, sorting and the owner-data answers are AcctListView.cpp;
// the settings AcctListSettings.cpp; themes and drawing AcctListPaint.cpp;
// commands, copying, dragging and tooltips AcctListCommands.cpp.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AcctListCells.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"
#include "FrontEnd/Manager/framework/FilterRows.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ToolTip.h"
#include "Platform/Gui/WinCtrl.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CAcctItem;
class CAcctListFrame;
class CFamilyContext;
class CQelHeaderFilterMarks;
struct NMLVCUSTOMDRAW;

// The colours of a theme (red, green, blue).
struct AcctListTheme {
    COLORREF Background, Even, Odd, Text, Grid, Enabled, Disabled, CloseCxl;
};
// The theme of a number; any number not in the table is the dark one.
AcctListTheme AcctListThemeOf(int theme);

// The status colours of the settings, in the keys' order.
struct AcctStatusColours {
    COLORREF EnabledBg = RGB(0, 255, 0), DisabledBg = RGB(255, 0, 0), DisabledDelBg = RGB(255, 0, 0),
             CloseCxlBg = RGB(255, 255, 0), EnabledTxt = RGB(0, 0, 0), DisabledTxt = RGB(255, 255, 255),
             DisabledDelTxt = RGB(255, 255, 255), CloseCxlTxt = RGB(0, 0, 0);
};

namespace acctlist {
// A colour value "r g b": each number's low 8 bits; missing parts black.
COLORREF ParseColour(const CString& text);
// The column order of a value: up to 53 numbers, each position without one
// taking its own index.
std::array<int, ColumnCount> ParseColumnOrder(const CString& text);
extern const TCHAR DefaultColumnOrder[];
} // namespace acctlist

class CAcctListView : public CQelListView, public CRowFilterView, public CAlSheetHost {
    DECLARE_DYNCREATE(CAcctListView)
public:
    static constexpr LPCTSTR Section = _T("AcctMaint");

    CAcctListView();
    ~CAcctListView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Rows (AcctListView.cpp)
    // The account rows again from the account map and the row filter; the
    // quick search then picks the shown rows.
    void RebuildList();
    // The program's display options (the money decimals) taken again after
    // the settings dialog: every row's texts are made anew.
    void ApplyGlobalSettings();
    void ApplyQuickSearch();
    void RefreshSearch();
    void ClearList();
    void SortByColumn(int column);
    void SortRows(int column, bool ascending);
    void Resort() { SortRows(SortColumn, Ascending); }
    // The cell's text, cut to `size` - 1 characters; the row's entry made
    // when it is not valid.
    void GetCellText(int row, int column, LPTSTR buffer, int size);
    const CString& CellText(int row, int column);
    // The type-ahead: the first shown row from `start` on (cyclic) whose
    // account name begins with `text` (case ignored); -1 for none and
    // always while the quick-search box is shown.
    int FindAccountRow(const CString& text, int start) const;
    // A pushed account update (type 64), after the cache applied it, with
    // the cache's record of the account (null once deleted): the row is
    // found by Acct ('A', 'D') or OldAcct ('C'); an added account that the
    // row filter accepts gets a row, a deleted one loses it. A burst only
    // marks the rows: quick search and sort run once, before the next
    // paint (a posted message) or at the frame's 5-second tick. With bit
    // 0x200 of UpdateFields the repaint waits for that tick.
    void OnAcctUpdate(const CAcctMaintRqstMsg& update, CAcctItem* record);
    // Rewrites the cached texts of the row list's record at `rowIndex` when
    // its row is shown (found through the name index), with the one cell
    // text function.
    void RefreshRowTexts(int rowIndex);
    // The marked rows rebuilt now: quick search, sort, texts.
    void FlushStaleRows();
    bool RowsStale() const { return m_rowsStale; }
    const std::vector<CAcctItem*>& ShownRows() const { return m_shown; }
    const std::vector<CAcctItem*>& AccountRows() const { return m_rows; }
    int ShownCount() const { return static_cast<int>(m_shown.size()); }

    // --- Settings (AcctListSettings.cpp)
    void LoadSettings();
    void SaveSettings();
    // The look keys the settings command writes at once.
    void SaveLookSettings();

    // --- Drawing (AcctListPaint.cpp)
    void ApplySkinTheme();
    // The colours of a cell: the theme's, the status colours by the
    // highlight setting.
    void CellColours(int row, int column, COLORREF& text, COLORREF& back) const;

    // --- Commands (AcctListCommands.cpp)
    // The selected rows' texts: the shown columns in display order, tabs
    // between, CR LF between rows (none after the last).
    CString SelectedText();
    std::vector<int> SelectedRows() const;
    // The sums over the selected rows of the seven money columns' figures
    // (an account record with only those fields set).
    CAcctItem SumSelected() const;
    void CreateTooltip();
    // The tooltip over a header column with the rows selected.
    CString TooltipText(int column);
    void OnSettings();
    void ShowContextMenu(CPoint screen);
    void OnHeaderMouse(WORD event, CPoint point);
    void UpdateCountPane();

    // CRowFilterView
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    void RebuildRows() override { RebuildList(); }
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;

    CAlFilter Filter;
    // The condition editor (tests put their own in).
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    std::vector<CString> ScheduleNames;
    CString SearchText;
    int SortColumn = 0;
    bool Ascending = true;
    bool HiliteByAcctStatus = false;
    int SkinTheme = 100;
    bool SkinGridLines = true;
    bool ShowAccountQuickSearch = true;
    AcctStatusColours Colours;
    AcctListTheme Theme{};
    std::array<int, acctlist::ColumnCount + 1> Widths{};
    std::array<int, acctlist::ColumnCount> Order{};
    bool ColumnsReady = false;
    CQelHeaderCtrl Header;
    CFont ListFont;
    CAcctListFrame* Frame() const { return m_frame; }
    // The account sheet's host: the sheet runs over the frame, whose id its
    // requests carry, with the commission schedules the frame asked for.
    CWnd* SheetParent() override;
    const CBaseFrame* ReplyFrame() const override;
    std::vector<CString> CommissionSchedules() const override { return ScheduleNames; }
    // The one selected account; null for none or several.
    const CAcctItem* SelectedAccount() const;
    CFamilyContext* Global() const { return m_global; }

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFindItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStaleRows(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnSettingsCommand() { OnSettings(); }
    // The account commands (33955, 33956, 33957), each with its rights test.
    afx_msg void OnAddAccount();
    afx_msg void OnEditAccount();
    afx_msg void OnDeleteAccount();
    afx_msg void OnUpdateAccountCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCount(CCmdUI* pCmdUI);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    struct RowTexts {
        bool Valid = false;
        std::array<CString, acctlist::ColumnCount> Texts;
    };
    void CreateColumns();
    void FillEntry(int row);
    void InvalidateTexts();
    void IndexShownRows();
    void DrawRowGrid(NMLVCUSTOMDRAW* draw);

    CAcctListFrame* m_frame = nullptr;
    CFamilyContext* m_global = nullptr;
    std::vector<CAcctItem*> m_rows;
    std::vector<CAcctItem*> m_shown;
    std::vector<RowTexts> m_texts;
    // Account name to shown row, rebuilt with the shown rows' order.
    std::map<CString, int> m_shownIndex;
    bool m_rowsStale = false;
    acctlist::TextContext m_context;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
    CPen m_gridPen;
    bool m_backgroundPainted = false;
    bool m_rowDrawn = false;
    bool m_headerDown = false;
    CPoint m_headerPoint{-1, -1};
    CRect m_headerBox;
    CString m_empty;
    CToolTipCtrl m_tip;
};
