// CLogListView: the list of the two log windows, the notification log's
// CActivityLogView and the order history's COrderHistoryView. One list core
// serves both (CLogRows: the record copies the rows own, where a row goes,
// the time sort, the texts): an owner-data report list whose texts come by
// callback, coloured by the row's kind in the black or white scheme, with
// the origin columns for stations that may see them, copy and drag of the
// selection, the Time header's sort and the paged report. What differs
// (rows' sources, the Date/Time column, `Sort` for `AllSort`, the menus,
// the report's titles) is the view's LogViewShape.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/market/logs/LogRows.h"
#include "Platform/Gui/GdiObject.h"

class CUtilityFrame;
struct NMHDR;

struct LogViewShape {
    logs::LogKind Kind = logs::LogKind::Notifications;
    LPCTSTR Section = _T("NotifLog-0");
    // `AllSort` or `Sort`: 1 newest first (new rows on top).
    LPCTSTR SortKey = _T("AllSort");
    int TimeWidth = 70;
    UINT TimeTitleId = 2679;
    LPCTSTR TimeTitle = _T("Time");
    // The popup of menu 1140 the right button opens.
    int ContextPopup = 0;
    // The menu bar whose pop-ups the header menu shows.
    UINT MenuId = 252;
    // `Topmost` and `Tabstop` read when a layout restore opened the window.
    bool LayoutFlags = true;
};

namespace logview {
constexpr UINT HistoryCommand = 32893, CopyCommand = 57634, SelectAllCommand = 57642, FontCommand = 32891,
               BlackCommand = 32884, WhiteCommand = 32885, OriginCommand = 32800, PrintCommand = 57607,
               PrintDirectCommand = 57608, PrintPreviewCommand = 57609;
constexpr UINT ContextMenuId = 1140;
struct Colors {
    COLORREF Back, Text, Buy, Sell, Short, Basket, Notification;
};
// Scheme 1 white, any other black.
Colors SchemeColors(int scheme);
// The row's text colour in the scheme.
COLORREF RowColor(const CLogItem& row, const Colors& colors);
// The station may see where lines came from: station type 'S' or bit
// 0x1000 of the station flags word.
bool OriginAllowed();
} // namespace logview

class CLogListView : public CQelListView {
    DECLARE_DYNAMIC(CLogListView)
public:
    explicit CLogListView(const LogViewShape& shape);
    ~CLogListView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // Adds a copy of the record where the sort says; with ascending rows at
    // the bottom the list follows only while its last row shows.
    void AddRow(const CLogItem& record);
    // Every row deleted; the sort setting follows the direction.
    void ClearRows();
    // The rows' count changed: the list told.
    void SyncCount();
    void SortByTime();
    void BuildColumns();
    void ApplyColorScheme();
    void LoadSettings();
    void SaveSettings();
    std::vector<int> SelectedRows() const;
    CString GetSelectionText() const;
    int ColumnCount() const;

    CLogRows Rows;
    int Scheme = 0;
    int SortSetting = 1;
    logview::Colors ColorsNow{};
    CFont ListFont;
    CQelHeaderCtrl Header;
    CUtilityFrame* Frame = nullptr;
    // The margins are painted once after a resize, a sort or a row put on
    // top.
    bool BackgroundErased = false;
    bool ColumnsBuilt = false;
    static constexpr UINT FitLastColumnMessage = WM_APP + 518;
    // The header menu at a screen point: the menu bar's "Actions", "Edit"
    // and "View" (with "Origin Columns" where the station may see origins),
    // "System", "Exit" and "Exit All".
    void ShowHeaderMenu(CPoint screen);
    // A hot key's command (either range): a window-command row runs for the
    // frame; false for an id outside the hot key table's ranges.
    bool ExecuteHotKey(UINT command);
    // The header's events (header client points): a right-button drag
    // moves the window, a click opens the header menu.
    void OnHeaderMouse(WORD event, CPoint point);

    // Printing (the report of all rows or the selection).
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // A page's three header lines (date and page, trader, report title);
    // the y of the column titles below them.
    int PrintPageHeader(CDC* pDC, CPrintInfo* pInfo);
    // The boxed titles at `y` (the list's widths scaled to the printer); the
    // y of the first row.
    int PrintColumnTitles(CDC* pDC, int y);
    // One row's cells at `y`, at the scale of the titles.
    void PrintRow(CDC* pDC, int row, int y);
    int LinesPerPage = 1;
    bool PrintSelection = false;

protected:
    // The frame learns its view.
    virtual void AttachToFrame() {}
    // The rows were sorted: the header's arrow shows the direction, the
    // margins are painted again and the list redrawn.
    void ShowSorted();
    // The list keeps its selection and focus by row number: before rows
    // move (a row put on top, a sort) the records selected are noted, and
    // after it their rows are selected again, so that History, Copy and
    // the drag still take the lines the trader chose.
    struct KeptSelection {
        std::vector<const CLogItem*> Selected;
        const CLogItem* Focused = nullptr;
    };
    KeptSelection KeepSelection() const;
    void SelectAgain(const KeptSelection& kept);
    // No row selected or focused (the rows were replaced).
    void ClearSelection();
    // The header's right button moves the window; a click opens its menu.
    // Hot key commands run their window command, then take the usual route.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnFitLastColumn(WPARAM, LPARAM);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateHasRows(CCmdUI* pCmdUI);
    afx_msg void OnBlack();
    afx_msg void OnWhite();
    afx_msg void OnUpdateBlack(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWhite(CCmdUI* pCmdUI);
    afx_msg void OnFont();
    afx_msg void OnOriginColumns();
    afx_msg void OnUpdateOriginColumns(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    const LogViewShape m_shape;
    CFont m_printFont;
    int m_printHeight = 1;
    int m_printScale = 1;
    CHeaderFrameDrag m_headerDrag;
    CPoint m_headerPress;
};
