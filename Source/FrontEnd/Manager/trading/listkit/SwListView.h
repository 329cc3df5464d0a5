// CSwListView: the list view of the market list windows (the stock watch,
// the top ten): report rows of CSwRow item data (a list item owns its row:
// the delete-item notification deletes it) painted by CSwRowPainter, and
// the scaffolding around them: the first erase after a size change paints
// only the margins the rows leave, WM_APP+518 stretches the last column, a
// header width change is kept, a divider double-click fits the column to
// its widest text plus 12 pixels, and the header's right button moves the
// window (a click shows the window's header menu).
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/listkit/SwListPainter.h"
#include "Platform/Core/WindowMessage.h"

#include <functional>
#include <memory>

class CBaseFrame;
struct CLevelOneOpening;

class CSwListView : public CQelListView, public CSwListCells {
    DECLARE_DYNAMIC(CSwListView)
public:
    static constexpr UINT FitLastColumnMessage = WM_APP + 518;

    // `dataColumns`: the columns before the filler (the filler's id).
    explicit CSwListView(int dataColumns);
    ~CSwListView() override;

    void OnDraw(CDC*) override {}
    // The row of a list item; null for none.
    virtual CSwRow* RowAt(int position) const;
    int RowCount() const;
    // The widest text of a column over all rows, plus 12 pixels.
    int GetColumnFitWidth(int column);
    // One row into the painter's surface and onto the screen.
    void DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw);

    // --- The commands on the selection (SwListCommands.cpp).
    // A symbol row with a quote record of a symbol.
    static bool IsQuotedSymbolRow(const CSwRow* row);
    int GetSelectionMark() const;
    // The row when exactly one is selected.
    CSwRow* GetSingleSelectedRow() const;
    // The one selected symbol row's symbol; empty otherwise.
    CString GetSelectedSymbol() const;
    // An order window for the one selected row when the program opens one
    // ("OeWnd" 0): options order entry, the futures ladder or Level I by
    // the instrument; otherwise, with the ListOE switch, the list order
    // entry for every selected symbol row but futures.
    void OpenOrderEntry(const CString& side);
    // A Level I window for the row's symbol with a side preset.
    virtual void OpenLevelOneFor(const CSwRow& row, const CString& side);
    // What a list adds to the Level I windows it opens: the window that
    // keeps their place, for one (nothing here).
    virtual void NameLevelOneOpener(CLevelOneOpening&) const {}
    // The one selected row's symbol to the link group (1 or more).
    void SetLinkSymbol();
    void SwitchToFocusWindow();
    // A window of the quoted row's instrument: options order entry, the
    // futures ladder, else `open` (nothing without a quote record).
    void OpenForInstrument(const CSwRow* row, const std::function<void()>& open) const;
    // The symbol a chart of the row shows: an option's underlying.
    static CString ChartSymbolOf(const CSwRow* row);
    // The selected rows' symbols and second texts as the drag-and-drop
    // record's text; empty when no row qualifies.
    CString BuildDragText() const;

    // The list's font: made anew, the header's own font dropped, the list
    // and the painter's surface given it.
    void ApplyFont(const LOGFONT& font);
    // The font of a section's "SkinFont"; a value that does not parse gives
    // the program's list font. Applied; false when neither is there.
    bool LoadListFont(const CString& section, const CString& ini);
    // The list's font as "SkinFont" of a section (nothing without one).
    void SaveListFont(const CString& section, const CString& ini);
    // The eight skin colours of a section ("SkinFirstColor" ... "SkinLowColor",
    // "%d %d %d"; a key that is absent takes the default) and back.
    void LoadSkinColours(const CString& section, const CString& ini);
    void SaveSkinColours(const CString& section, const CString& ini) const;
    // The grid pen anew, the list's background the first colour, repainted.
    void ApplyColours();

    CSwSettings Settings;
    std::unique_ptr<CFont> ListFont;
    CQelHeaderCtrl Header;
    // Clear while the columns are rebuilt: the last column is not stretched.
    bool ColumnsReady = true;

protected:
    // --- What each window names.
    // The window's frame (its header drag moves it; active: selected rows
    // white on blue); null before the view is attached.
    virtual CBaseFrame* ListFrame() const = 0;
    virtual bool FrameActive() const = 0;
    // The selection style of the rows: 0 white on blue, 1 a blue frame.
    virtual int SelectionStyle() const { return 0; }
    // The drop mark's colour.
    virtual COLORREF MarkColour() const { return qel::swlist::IndicationColour(Settings); }
    virtual bool HeaderShown() const { return true; }
    // The Alerts cell shows the opening imbalance's icons.
    virtual bool OpenImbalanceIcons() const { return false; }
    // Whether a cell's text is cut at the cell's 6-pixel insets rather than
    // at its edges.
    virtual bool ClipsTextToInset() const { return false; }
    // Whether the grid lines reach the filler: a line at the left edge of
    // the last display position as well.
    virtual bool GridLinesOverFiller() const { return true; }
    // A column's width as the header changed it.
    virtual void OnColumnWidth(int column, int width) {}
    // A click of the header's right button, at a screen point.
    virtual void OnHeaderClick(CPoint screen) = 0;

    // The list's full-row selection and header drag, its header subclassed,
    // the painter's surface.
    void SetupList();
    // A report list that keeps its selection shown, bordered.
    static void SetReportStyle(CREATESTRUCT& cs);
    // At the first update: the document's title emptied, the frame's status
    // bar hidden when the window shows none.
    void PrepareFrame(CBaseFrame* frame);
    // The header's mouse events handed on as commands; true when taken.
    bool RouteHeaderMouse(WPARAM wParam, LPARAM lParam);

    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnFitLastColumn(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

protected:
    CSwRowPainter m_painter{Settings};
    CHeaderFrameDrag m_headerDrag;
    const int m_dataColumns;
    bool m_backgroundErased = false;
};
