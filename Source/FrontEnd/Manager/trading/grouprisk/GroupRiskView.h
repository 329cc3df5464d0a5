// CGroupRiskView: the list of the group risk window (kind 146), one row per
// master group of the cache (a CPosRow whose Extra is the cache's
// CMasterGroup, not owned) with its limits, its use of them and its money,
// coloured as the use nears a limit (GroupRiskLevels.h).
//
// Rows wait in the row map by group name; a row is listed (Visible) when
// the group selection takes it and is hidden (Hidden, in the hidden list)
// when it does not. A row detached at an account reply has no group and
// shows empty cells until the next rebuild. The totals row owns its group.
//
// The rows, events, totals, sort and cell texts (GroupRiskRows.cpp), the
// columns and the drawing (GroupRiskPaint.cpp), the settings
// (GroupRiskSettings.cpp), start-up and window messages (GroupRiskView.cpp).
#pragma once

#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskLevels.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CGroupRiskFrame;
class CGroupRiskView;
class CImageList;
struct NMLVCUSTOMDRAW;

// What the row filter uses of the view: its header, the column under the
// header's last right press, its boxes' owner and title, and the rows
// listed again when the conditions change.
class CGrFilterHost : public CRowFilterView {
public:
    explicit CGrFilterHost(CGroupRiskView& view) : m_view(view) {}
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    void RebuildRows() override;
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;

private:
    CGroupRiskView& m_view;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
};

namespace grouprisk {
constexpr int DataColumns = 22;   // ids 0 to 21
constexpr int ListColumns = 23;   // and the filler, id 22
constexpr int FillerColumn = 22;
constexpr int FillerWidth = 70;
constexpr int NameColumn = 0, QtyColumn = 6, RealColumn = 5, DailyPlColumn = 20;
constexpr COLORREF SelectedBack = RGB(0, 114, 198);
constexpr int SurfaceWidth = 6000, SurfaceHeight = 64;
} // namespace grouprisk

// A colour value "r g b": each number's low byte; a number that does not
// read leaves it and the rest 0 (an empty value is black).
COLORREF ParseLookColour(const CString& text);

class CGroupRiskView : public CPsListView {
    DECLARE_DYNCREATE(CGroupRiskView)
    friend class CGrFilterHost;
public:
    static constexpr UINT IdNewList = 33360, IdLoadList = 33361, IdSaveList = 33362, IdSaveListAs = 33364;
    static constexpr UINT IdDetails = 33187, IdSwitchToFocus = 32851, IdMoveRowUp = 33192, IdMoveRowDown = 33193;
    static constexpr UINT IdInsertBlankRow = 33194, IdDeleteBlankRow = 33195;
    static constexpr UINT RowMenuId = 319, RowMenuPopup = 9;
    static constexpr UINT IdSettings = 33175, IdSelectGroups = 33368, IdAddReplaceFilter = 33203;

    CGroupRiskView();
    ~CGroupRiskView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // --- Rows (GroupRiskRows.cpp)
    void RebuildRows();
    // Code 65 (the letter A): added or changed; any other code: deleted.
    void OnGroupEvent(const CString& name, CMasterGroup* group, int code);
    void FreeAllRows();
    void DetachGroups();
    bool ShowRow(CPosRow* row);
    // The row filter's test of a row (which sets its shown flag).
    bool PassesFilter(CPosRow& row);
    // Every list item deleted, every row of the map shown again through
    // the filter, then the totals, the sort and a repaint.
    void ReapplyFilter();
    int RecheckRow(CPosRow* row);
    void RecheckRows();
    void RecheckAll();
    void ApplyGroupSelection();
    void RecalcTotals(bool repaintTotalsBar);
    void SortByColumn(int column, bool ascending);
    void Resort();
    void Renumber();
    CString GetCellText(const CPosRow* row, int column) const;
    CString GetTotalsCellText(int column) const;
    double GetCellValue(const CPosRow* row, int column) const;
    void UpdateTitle();
    void RepaintBelowRows(bool withBars);
    CPosRow* RowAt(int item) const;
    CPosRow* FindRow(const CString& name) const;
    static CMasterGroup* GroupOf(const CPosRow* row) { return row != nullptr ? static_cast<CMasterGroup*>(row->Extra) : nullptr; }
    static bool IsBlankRow(const CPosRow* row);
    // Rows compare by a column, 0 when either has no group.
    static int CompareRows(const CPosRow* a, const CPosRow* b, int column, bool ascending);
    std::size_t RowCount() const { return m_rows.size(); }
    const std::vector<CPosRow*>& HiddenRows() const { return m_hidden; }
    // The rows of the map, in the order made.
    const std::vector<CPosRow*>& Rows() const { return m_rowList; }
    bool AllGroups() const { return m_allGroups; }
    CQelHeaderCtrl& Header() { return m_header; }

    // --- Group selection and list files (GroupRiskLists.cpp)
    // The group selection: names; none shows every group.
    void SelectGroups(const std::vector<CString>& names);
    std::vector<CString> SelectedNames() const;
    bool ReadGroupList(const CString& path);
    bool WriteGroupList(const CString& path) const;
    void ParseSelectedGroups(const CString& text);
    CString FormatSelectedGroups() const;
    // False when the user cancels.
    bool PromptSaveList(bool withCancel, bool ask);
    void NewList();
    void LoadList();
    void SaveList();
    void SaveListAs();
    // "Select Groups...": the master groups with their checks (which rows
    // show), their setup and deletion.
    void SelectGroupsDialog();
    // The Select Groups dialog's OK: a checked name shows its row and
    // joins the selection, an unchecked one leaves it and hides its row.
    void ApplyGroupChecks(const std::vector<std::pair<CString, bool>>& checks);
    void SetListModified() { m_listModified = true; }

    // --- Row filter, header and printing (GroupRiskFilter.cpp)
    CGrFilter Filter;
    CGrFilterHost FilterHost{*this};
    // Stands in for the condition dialog where set (tests); unset, the
    // general condition dialog runs.
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // "Add/Replace Filter" on the last right-clicked cell.
    void AddReplaceFilter();
    void OnFilterCommand(UINT id);
    // The header's right button: a press and release in place opens the
    // header menu; a drag moves the window.
    void OnHeaderMouse(WORD event, CPoint point);
    void ShowHeaderMenu(CPoint screen);
    // The widest text of a column (the totals row's too while the bar is
    // shown) plus 12 pixels.
    int GetAutoColumnWidth(int column);
    CPoint m_headerClick{-1, -1};
    CHeaderFrameDrag m_headerDrag;
    CPsPrintLayout PrintLayout() override;
    // The last filter file and the filter to restore, at start.
    void RestoreFilterFiles();

    // --- Row commands, keys and copy (GroupRiskCommands.cpp)
    // The item when exactly one is selected, else -1.
    int SelectedItem() const;
    bool IsCommandEnabled(UINT id) const;
    void ShowDetails();
    void SwitchToFocusWindow();
    // -1 up, 1 down.
    void MoveSelectedRow(int step);
    void MoveRowUp() { MoveSelectedRow(-1); }
    void MoveRowDown() { MoveSelectedRow(1); }
    void InsertBlankRow();
    void DeleteBlankRow();
    void SelectAll();
    // The totals line (with the totals bar shown) and the selected rows:
    // the shown data columns in display order, tab-separated, CR LF apart.
    CString CopyText();
    // "&Copy": that text on the clipboard; nothing without a selected row.
    void CopyToClipboard();
    // A hot key's command: a special row (type 3) runs its action; false
    // for any other command.
    bool RunHotKey(UINT id);
    // Alt-drag of a row: the row at `from` goes where a drop at the client
    // point puts it (beyond the last row: to the end).
    void DropRow(int from, CPoint point);
    // The selection band of a plain drag (with ClickDrag 1): every row whose
    // top or bottom edge lies strictly between the start and the point, and
    // the row under the point, selected; the others not.
    void BeginBand(CPoint point);
    void ExtendBand(CPoint point);
    // Esc: a running drag ends, the target unmarked, or a band ends with
    // every row unselected; false when neither runs.
    bool CancelDrag();
    bool m_dragging = false;
    bool m_banding = false;
    CPoint m_bandStart;
    // The row menu ("GROUP_RISK") at a screen point, owned by the frame.
    void ShowRowMenu(CPoint screen);
    int m_clickedItem = 0, m_clickedColumn = 0; // the last right click on an item
    CPosRow* m_clickedRow = nullptr;

    // --- Columns and drawing (GroupRiskPaint.cpp)
    void CreateColumns(CListCtrl& list);
    void ApplyColors();
    void PositionTotalsBar();
    void DrawRow(CListCtrl& list, int item, const CPosRow* row, HDC target);
    COLORREF GetTextColor(const CPosRow* row, int column) const;
    static CString ColumnHeading(int column);
    static int DefaultWidth(int column);

    // --- Settings (GroupRiskSettings.cpp)
    void LoadSettings();
    void SaveSettings(bool toTemplate);
    // The filter's changes, then the group list's.
    void PromptSaveChanges(bool ask) override;
    void SaveViewSettings(bool toTemplate) override { SaveSettings(toTemplate); }
    bool CancelViewDrag() override { return CancelDrag(); }
    // "Settin&gs...": the General and Highlighting pages; on OK the values
    // taken back, applied and saved.
    void OnSettings();

    CGrLook Look;
    CPosRow m_totalsRow;
    std::array<int, grouprisk::DataColumns> m_totalCols{};   // ended by the first negative entry
    std::array<int, grouprisk::ListColumns> m_order{};
    std::array<int, grouprisk::DataColumns> m_widths{};
    int m_totalRowPos = -1;
    int m_sortColumn = -1;
    bool m_ascending = false;
    bool m_restoreFilter = false;
    bool m_columnsReady = false;
    bool m_listModified = false;
    CString m_listFile;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnRelayout(WPARAM, LPARAM);
    afx_msg LRESULT OnHeaderDragEnd(WPARAM, LPARAM);
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnFilterRange(UINT id);
    afx_msg void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    afx_msg void OnDividerDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNoEffect(UINT) {}
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* TotalsList() const;
    CPosRow* NewRow(CMasterGroup* group);
    void ExcludeUnselected();
    int DropTarget(CPoint point, bool& below) const;
    void MarkDropTarget(int item, bool below);
    int m_dragItem = -1, m_dropTarget = -1;
    bool m_movingRow = false;
    std::unique_ptr<CImageList> m_dragImage;
    void DeleteListItemOf(const CPosRow* row);
    void RemoveHidden(const CPosRow* row);

    CGroupRiskFrame* m_frame = nullptr;
    // Found by a name's characters, without a copy of them.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>{}(name); }
    };
    std::unordered_map<std::wstring, CPosRow*, NameHash, std::equal_to<>> m_rows;
    std::vector<CPosRow*> m_rowList; // the map's rows, for the walks of the hot path
    std::vector<const CMasterGroup*> m_summed; // the listed rows' groups, which the totals sum
    bool m_summedStale = true;
    std::vector<CPosRow*> m_hidden;
    std::unordered_set<std::wstring> m_selected;
    bool m_allGroups = true;
    std::unique_ptr<CMasterGroup> m_totalsGroup;
    bool m_eraseDone = true;
    std::size_t m_shownEntries = static_cast<std::size_t>(-1); // the count the status pane shows
};
