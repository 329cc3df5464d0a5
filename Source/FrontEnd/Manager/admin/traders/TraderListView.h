// CTraderListView: the trader list's rows, an owner-data list of the
// station records the connect server sends, kept live by the pushed station
// updates, narrowed by the row filter and the quick search.
//
// The rows and replies are TraderListView.cpp; the texts, sorting,
// copying and printing TraderListSort.cpp; the drawing and themes TraderListDraw.cpp;
// the maintenance commands and the sheet TraderListCommands.cpp; the
// settings TraderListSettings.cpp.
//
// The view owns every record its store or its filtered rows hold (shared
// between the two); the visible rows and the row cache only point.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlSheet.h"
#include "FrontEnd/Manager/admin/traders/TraderListCells.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CTraderListFrame;
class CStationListRplyMsg;
class CStationMaintRqstMsg;
class CPropDestListRplyMsg;
class CCommListRplyMsg;
class CAcctRplyMsg;
struct NMLVCUSTOMDRAW;

class CTraderListView : public CQelListView, public CTlSheetHost, public CRowFilterView {
    DECLARE_DYNCREATE(CTraderListView)
public:
    using Record = std::shared_ptr<CStationItem>;

    CTraderListView();
    ~CTraderListView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;

    // --- Rows and replies (TraderListView.cpp)
    void ClearRows();
    void OnStationListReply(CStationListRplyMsg& reply);
    void OnStationUpdate(const CStationMaintRqstMsg& update);
    void RebuildFilteredRows();
    void RebuildVisibleRows();
    void ReloadVisibleRows();
    // A page asked after `last` (none for the first page): paging stops when
    // a page ends on an id some page of this load was asked after.
    // Each page asked is noted with its load, in the order asked, as the
    // server answers them: a page of a load that a newer one replaced is
    // dropped, and its chain of pages ends.
    void NoteRequested(const CStringA& last)
    {
        if (last.IsEmpty()) {
            m_askedAfter.clear();
            ++m_load;
        }
        m_askedAfter.insert(last.GetString());
        m_requestPending = true;
        m_pagesAsked.push_back(m_load);
    }
    // A new connection: no page asked on the old one is answered.
    void ForgetPagesAsked()
    {
        m_pagesAsked.clear();
        m_requestPending = false;
    }
    bool ListRequestPending() const { return m_requestPending; }
    int VisibleCount() const { return static_cast<int>(m_visible.size()); }
    const CStationItem* VisibleAt(int row) const;
    int FilteredCount() const { return static_cast<int>(m_filtered.size()); }
    std::size_t StoreCount() const { return m_store.size(); }
    const CStationItem* Find(const CStringA& station) const;
    // The Station of every record of the list, for the import choice.
    std::vector<CString> StationNames() const;
    // Every station record of the list (the station page's traders).
    std::vector<const CStationItem*> StationRecords() const;

    // --- Texts and sorting (TraderListSort.cpp)
    void FillRowCache(int row);
    const CString& CachedText(int row, int column);
    void SortByColumn(int column);
    void SortRows(int column, bool ascending);
    void Resort();
    CString GetSelectionText();
    int SortColumn() const { return m_sortColumn; }
    bool Ascending() const { return m_ascending; }
    traderlist::CViewer Viewer() const;
    // Printing: the list's report ("Trader List - all traders" or the
    // selected ones) in the columns, order and widths shown.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    CPsPrintLayout PrintLayout();
    CPsPrinter Printer;

    // --- Drawing (TraderListDraw.cpp)
    void ApplySkinTheme();
    const traderlist::ThemeColors& Colors() const { return m_colors; }

    // --- Commands (TraderListCommands.cpp)
    void OnAddTrader();
    void OnEditTrader();
    void OpenEditSheet();
    void OnDeleteTrader();
    void OnRefreshList();
    // Runs the sheet over `record` (none: Add); true on OK with the request
    // built.
    bool RunSheet(const CStationItem* record, CStationMaintRqstMsg& request);
    // The pages the logged-in user may see, in the sheet's order.
    void AddSheetPages(CTlSettingsSheet& sheet, CTlPages& pages);
    // The request from every page; false (with the reason shown) when it
    // cannot be encoded.
    bool BuildMaintRequest(CTlPages& pages, CStationMaintRqstMsg& request, bool showErrors);
    bool SendMaintRequest(CStationMaintRqstMsg& request);
    // The routing entries a refused request took from the routing page,
    // given back to it.
    static void GiveRoutingBack(CTlPages& pages, CStationMaintRqstMsg& request);
    // Whether the request may go: over an encrypted connection, without a
    // new or changed password or profile data (against `record`, none for
    // an Add), or when the administrator agrees to send them in clear.
    bool MaySendInClear(const CStationMaintRqstMsg& request, const CStationItem* record);
    CTlPages* Pages() const { return m_pages; }
    CTlSettingsSheet* Sheet() const { return m_sheet; }
    bool EditPending() const { return !m_editsAsked.empty(); }
    // The import of the General page.
    void StartImport(const CStringA& station);
    void EndImport();
    void OnImportRecord(const Record& record);
    void OnDestinationListReply(const CPropDestListRplyMsg& reply);
    void OnCommissionListReply(const CCommListRplyMsg& reply);
    // The account reply of the open Accounts page (dropped without one).
    void OnAccountReply(const CAcctRplyMsg& reply);
    bool ImportPending() const { return m_importPending; }

    // --- The sheet's host and the filter's view (TraderListHost.cpp)
    TCHAR SheetStationType() const override;
    CString SheetTraderId() const override;
    CString SheetImportSource() const override;
    bool SheetImporting() const override { return m_importPending; }
    bool SheetImported() const override { return Imported; }
    bool SendSheetRequest(CBaseMsg& request) override;
    std::vector<const CStationItem*> ListedRecords() const override;
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override { return FilterColumn; }
    // A change asks the frame for the list again; a removal first keeps
    // only the records that passed before.
    void RebuildRows() override;
    CWnd* GetDialogOwner() override;
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    // Tests put a condition editor here in place of the dialog.
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // The pages of the next runs of the sheet: tests set it; none, the
    // logged-in administrator's station decides.
    std::function<CTlOwnStation()> OwnStationOverride;

    // --- Settings (TraderListSettings.cpp)
    void LoadSettings();
    void SaveState();
    void OnListSettings();
    void SetupColumns();

    // The header's right button (press 516, release 33284, posted as
    // commands with the header's id): a release within 3 pixels of the
    // press opens the filter menu for the column under the press.
    void OnHeaderRightButton(WORD code, CPoint headerPoint);
    // The column the filter menu was opened for; -1: none.
    int FilterColumn = -1;

    CTlFilter Filter;
    CQelHeaderCtrl Header;
    CFont ListFont;
    CString QuickSearch;
    bool ShowQuickSearch = true;
    bool GridLines = true;
    int SkinTheme = 100;
    bool FirstPage = true;
    bool Imported = false;
    std::array<int, traderlist::Columns> Widths{};
    CTraderListFrame* Frame = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFindItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEdit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnFilterCommand(UINT id);
    afx_msg void OnFilterToggle() { OnFilterCommand(traderlist::FilterToggleCommand); }
    afx_msg void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // A row's texts are made only for the rows the list asks for.
    struct CacheEntry {
        bool Filled = false;
        std::unique_ptr<traderlist::RowTexts> Texts;
    };
    // Ends the edit ask a full record answers; true when one did.
    bool TakeEditAsk(const CStringA& station, bool emptyRecord);
    void DrawGridLines(CDC& dc, CRect rect);
    int SelectedCount();
    int FirstSelected();
    void Remove(const CStringA& station);

    std::map<std::string, Record> m_store;
    std::vector<Record> m_filtered;
    std::vector<CStationItem*> m_visible;
    std::vector<CacheEntry> m_cache;
    int m_sortColumn = 0;
    bool m_ascending = true;
    bool m_setupFinished = false;
    bool m_backgroundErased = false;
    bool m_postPaint = false;
    // Set while a page that is not shown goes in: the rows wait for the
    // list's one sort.
    bool m_deferSort = false;
    std::set<std::string> m_askedAfter;
    CPoint m_headerPress;
    CRect m_headerSquare;
    bool m_requestPending = false;
    std::deque<unsigned> m_pagesAsked;
    unsigned m_load = 0;
    traderlist::ThemeColors m_colors{};
    CPen m_gridPen;
    // The sheet's run: its pages and the sheet itself, cleared when it ends.
    CTlPages* m_pages = nullptr;
    CTlSettingsSheet* m_sheet = nullptr;
    // The traders whose records Edit asked for, oldest first, and the
    // records that came while a sheet was open: each opens its sheet in turn.
    std::deque<CStringA> m_editsAsked;
    std::deque<Record> m_recordsToEdit;
    bool m_importPending = false;
    CStringA m_importName;
    Record m_importRecord;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
};
