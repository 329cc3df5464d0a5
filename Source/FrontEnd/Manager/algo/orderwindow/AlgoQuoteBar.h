// CAlgoQuoteBar: the one-line quote strip at the top of the algo order
// window: one list row of the window's quote row (CSwRow) in up to 26
// columns (and a filler), their order and widths saved with the window. The
// cells are coloured by the window's highlight options and the "Alerts" and
// trend cells drawn (CQuoteRowPainter, trading/ticket). A click on "Last",
// "Bid" or "Ask" puts the price into the form (Bid and Ask also choose the
// side), one on "Alerts" clears a news or alert mark or opens the index
// window; the row drags its symbol. The frame marks the bar dirty on each
// pushed quote; the bar repaints once on the frame's tick.
#pragma once

#include "FrontEnd/Manager/framework/controls/FixedListCtrl.h"

#include "Platform/Gui/ControlBar.h"
#include "FrontEnd/Manager/trading/ticket/QuoteRowBar.h"
#include "Platform/Gui/ListCtrl.h"

#include <array>
#include <vector>

class CAlgoFrame;
class CBaseMsg;
class CGlobal;
class CSwRow;

class CAlgoQuoteBar : public CDialogBar {
public:
    static constexpr int ColumnCount = 26; // and the filler, 26
    static constexpr UINT ListId = 1179;

    // The widths a bar of the client width starts from: "w" is a sixth of the
    // width less two window edges; Sym w, Last w + 4, Chg w - 4, Bid and Ask
    // w - 1, Vol w and the rest of the division, the others 0.
    static std::array<int, ColumnCount> DefaultWidths(int clientWidth, int edge);
    // The text of a column for the row; empty without a quote or symbol, and
    // for the trade and quote columns without trade or quote entitlement.
    static CString CellText(int column, const CSwRow& row, const CGlobal& global);

    BOOL Create(CAlgoFrame* frame, UINT id);
    // Columns 0 to 25 with the saved widths (unless `reset`, or none are
    // saved), then the saved order, then the filler.
    void BuildColumns(bool reset, const std::vector<int>& order, const std::vector<int>& widths);
    // The order (27) and the widths of columns 0 to 25.
    void SaveColumnLayout(std::vector<int>& order, std::vector<int>& widths);
    int ColumnWidth(int column);
    void SetColumnWidth(int column, int width);
    CString ColumnTitle(int column) const;
    // The row's texts into the list (when marked dirty, or `force`).
    void Refresh(bool force);
    // The row's texts in and the list drawn now.
    void PaintNow();
    void MarkDirty() { m_dirty = true; }
    // A click on the column (the list's hit test gives it), `x` pixels into
    // its cell.
    void OnColumnClick(int column, int x = 0);
    // One second of the row's highlight countdowns.
    void TickHighlights();
    // News for a symbol: the row's news mark when it is the window's.
    void MarkNews(const CString& symbol);
    // A pushed exchange alert (type 90) for the row's symbol and exchange.
    void OnAlert(CBaseMsg* msg);
    // The row's drag record ("tag=value~"); empty without a quote.
    CString DragRecordText() const;
    bool Dirty() const { return m_dirty; }
    // How often the row was drawn again.
    int Repaints = 0;
    CFont& Font() { return m_font; }
    CFixedListCtrl& List() { return m_list; }
    // The filler takes up the width the shown columns leave.
    void FitLastColumn();

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The header's end of a resize: the last column fitted again once the
    // columns exist.
    afx_msg LRESULT OnRelayout(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CAlgoFrame* m_frame = nullptr;
    // A fixed-column list with the skinned header (CQelHeaderCtrl).
    CFixedListCtrl m_list;
    CFont m_font;
    // The row colour on every cell; an event highlight leaves only the
    // Alerts icons drawn; a spread row keeps its High and Low highlight; a
    // drag carries the symbol's other form, not the company name.
    static constexpr QuoteRowStyle Style{.RowColourOnEveryColumn = true,
                                         .EventLeavesOnlyIcons = true,
                                         .SpreadLeavesHighLow = true,
                                         .DragsOtherSymbolForm = true};
    CQuoteRowPainter m_painter{Style};
    bool m_dirty = true;
    bool m_columnsReady = false;
    int m_rightMargin = 0; // between the list and the bar's right edge
};
