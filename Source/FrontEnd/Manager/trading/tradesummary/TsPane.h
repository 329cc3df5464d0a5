// CTsPane: what the trade summary's two panes share: the skinned header,
// the window moved by the header and its menu, the filler stretched to the
// pane's width, the row menu "TS_VIEW", Copy and Select All of the
// selected rows, Switch to Focus Window and the hot keys.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

class CTradeSumFrame;

// One column of a pane: its title (a string id, else the literal), its
// alignment and its width when none is saved.
struct CTsColumn {
    UINT title; // 0: the literal
    LPCTSTR literal;
    bool right;
    int width;
};
// The title of a column (the string table's, else the literal).
CString TsColumnText(const CTsColumn& column);

class CTsPane : public CQelListView {
    DECLARE_DYNAMIC(CTsPane)
public:
    CTsPane() = default;
    ~CTsPane() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDraw(CDC*) override {}

    CListCtrl& List() const { return GetListCtrl(); }
    // The title of a column as its header shows it.
    CString ColumnTitle(int column) const;
    // The selected rows, a line each: the visible cells of the first
    // `columns` display positions, tab-separated.
    CString GetSelectedText() const;
    // The text of a cell of an item's row (the item data); column 0 up.
    virtual CString ItemCellText(LPARAM row, int column) const = 0;
    // The symbol that "Switch to Focus Window" sends (the totals: none).
    virtual CString FocusSymbol() const { return CString(); }
    // Whether the header menu holds the menu bar's "Filter" pop-up (the
    // orders pane's does, the totals pane's not).
    virtual bool HeaderMenuHasFilter() const { return false; }

    // How far right of the pane's window its header's window starts.
    int GetHeaderOffset() const;
    // The header menu at a screen point, its commands to the frame.
    void ShowPaneHeaderMenu(CPoint screen);
    // The last right-button press on the header, moved right by the header
    // offset (pane window coordinates); false before any press.
    bool GetFilterDialogPoint(CPoint& point) const;

    CTradeSumFrame* Frame = nullptr;
    // The list's header, subclassed at the first update.
    CQelHeaderCtrl Header;

protected:
    // The header subclassed, full-row select and header drag-and-drop.
    void SetListStyle();
    // The last column stretched once the columns exist.
    void StretchLastColumn();
    // Every column made again: `count` columns of `defs` at their saved
    // widths (the default for -1; the widths array takes what is used), in
    // the saved order when every position holds a column, then the filler
    // (70 wide); the header stretched and owner-drawn.
    void InsertColumns(const CTsColumn* defs, int count, int* widths, const int* order);
    int VisibleColumns = 0;
    bool ColumnsReady = false;

    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnResizeLastColumn(WPARAM, LPARAM);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnSwitchToFocusWindow();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CHeaderFrameDrag m_headerDrag;
    CPoint m_headerPress;
    bool m_headerPressed = false;
};
