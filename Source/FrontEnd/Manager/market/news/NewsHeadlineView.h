// The news window's headline pane: CNewsRow (one headline) and
// CNewsHeadlineView, a report list of the rows of the window's symbol,
// newest first, at most 500. Each list item owns a copy of its row.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <set>
#include <vector>

class CNewsFrame;
class CRssChannel;
class CRssFeedItem;
struct NMHDR;

namespace newswnd {
constexpr int ColumnCount = 5, MaxRows = 500;
constexpr int DateColumn = 0, HeadlineColumn = 1, SymsColumn = 2, ServiceColumn = 3, SeqColumn = 4;
} // namespace newswnd

class CNewsRow {
public:
    CNewsRow() = default;
    CNewsRow(const CNewsRow&) = default;
    CNewsRow& operator=(const CNewsRow&) = default;
    virtual ~CNewsRow() = default;

    // The symbols joined with ", ", cut to 250 characters.
    void BuildSymbolsText();
    // A column's text (0 date-time, 1 headline, 2 symbols, 3 service, 4
    // sequence; empty for another).
    CString ColumnText(int column) const;

    bool Hot = false;
    CString Service;
    CString Sequence;
    CString DateTime; // 14 digits in local time; empty for no time
    CString Headline;
    CString Story;
    CString Link;
    std::vector<CString> Symbols;
    CString SymbolsText;
};

// The 14-digit local date-time of an item's time; empty for 0.
CString NewsDateTime(__time64_t time);
// The row of the n-th (1-based) item of a headline channel for `symbol`.
CNewsRow MakeNewsRow(const CRssFeedItem& item, int n, const CString& symbol);
// The rows of a channel's items (null entries skipped), sorted newest first
// and cut to 500.
std::vector<CNewsRow> NewsRowsOf(const CRssChannel& channel, const CString& symbol);
// The displayed date-time: the short date, a space, hours and minutes.
CString NewsDisplayDateTime(const CString& dateTime);
// The column order of a `NewsColumns` value: the numbers read, then each
// missing position up to index 4 its own index.
std::array<int, newswnd::ColumnCount> NewsColumnOrder(const CString& value);

class CNewsHeadlineView : public CQelListView {
    DECLARE_DYNCREATE(CNewsHeadlineView)
public:
    static constexpr int DefaultWidths[newswnd::ColumnCount] = {120, 320, 50, 50, 0};
    static constexpr UINT TitleIds[newswnd::ColumnCount] = {6227, 6230, 6226, 6228, 6229};

    CNewsHeadlineView();
    ~CNewsHeadlineView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The rows of a channel; with `keep`, a list whose first row has the
    // channel's first title and date-time is left alone.
    void LoadChannel(const CRssChannel& channel, bool keep);
    void OpenStory();
    void LoadSettings();
    void WriteSettings(bool asTemplate);
    void BuildColumns();
    void ApplyFont();
    void ApplyBackColour();
    void Clear();
    void SortRows();
    // -1, 0 or 1 by a column's texts (UTF-16 code units), negated when not
    // ascending; 0 when a row is missing.
    static int CompareRows(const CNewsRow* first, const CNewsRow* second, int column, bool ascending);
    void TrimRows();
    // The row of list item `index`; null when none.
    const CNewsRow* RowAt(int index) const;
    // The column widths of the five data columns as the control has them.
    std::array<int, newswnd::ColumnCount> CurrentWidths() const;

    CNewsFrame* Frame = nullptr;
    COLORREF Back = RGB(24, 24, 24), Text = RGB(230, 230, 230), HotBack = RGB(96, 96, 0);
    std::array<int, newswnd::ColumnCount + 1> Order{-1, -1, -1, -1, -1, -1};
    std::array<int, newswnd::ColumnCount + 1> Widths{-1, -1, -1, -1, -1, -1};
    bool ColumnsBuilt = false;
    // The margins were painted since the last size change or sort.
    bool BackgroundErased = false;
    CQelHeaderCtrl Header;
    // Loads that replaced the rows (tests read it).
    int Loads = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // A dropped record's first text (or symbol) goes into the symbol box
    // and loads, linked.
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnRelayout(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void AddRow(const CNewsRow& row);
    std::set<CString> m_keys;
    COleDropTarget m_dropTarget;
    CHeaderFrameDrag m_drag;
    CPoint m_pressed;
};
