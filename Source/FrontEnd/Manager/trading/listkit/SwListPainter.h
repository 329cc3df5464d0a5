// What the market list windows (the stock watch, the top ten) share of how
// their quote rows look: the colour and highlight settings, the highlight
// colours of a cell, and the row painter that composes a row on a memory
// surface sized to the row and copies it to the screen in one blit.
#pragma once

#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

class CListCtrl;
class CWnd;
struct NMLVCUSTOMDRAW;

// The colour and highlight settings of a list window's section, with their
// defaults (the top ten uses the colours and the highlighting; the alert,
// imbalance and sort settings are the stock watch's).
struct CSwSettings {
    int SkinTheme = 100;
    COLORREF FirstColor = RGB(24, 24, 24), SecondColor = RGB(12, 12, 12), GridColor = RGB(45, 45, 45);
    COLORREF TextColor = RGB(230, 230, 230), PosColor = RGB(64, 255, 64), NegColor = RGB(255, 72, 72);
    COLORREF HighColor = RGB(255, 255, 64), LowColor = RGB(88, 184, 254);
    bool GridLines = true;
    COLORREF AlertColorBg = RGB(255, 104, 32), AlertColorTxt = RGB(255, 255, 255);
    COLORREF BuyColor = RGB(0, 128, 255), SellColor = RGB(255, 0, 0), DayBuyColor = RGB(0, 0, 255),
             DaySellColor = RGB(255, 0, 255), OpenBuyColor = RGB(0, 128, 255), OpenSellColor = RGB(255, 0, 0),
             OpgIndColor = RGB(255, 255, 0);
    bool HiliteSymbol = false, HiliteLast = false, HiliteBidAsk = true, HiliteHiLow = false;
    bool FiniteHilite = false, HiliteAll = true;
    int HiliteDuration = 0;
    int HiliteType = 3;   // 1 None, 2 Row, 3 Column
    int Hilite = 3;       // 1 Border, 2 Solid, 3 Text
    int BasedOn = 3;      // 2 Last, 3 Change, 22 Open Chg
    int SortInterval = -1;
    int DoubleClkAct = 1;
    bool HiliteAlerts = false;
    int AlertDuration = 5;
    bool HiliteBuy = false, HiliteSell = false, HiliteOpgInd = false, HiliteBuyDay = false, HiliteSellDay = false,
         HiliteOpenBuy = false, HiliteOpenSell = false;
    bool OpgBidAsk = false, ColDblClk = false, NoOddlotHilite = false;
};

namespace qel::swlist {
constexpr COLORREF SelectedColour = RGB(0, 114, 198);
// The text colour with its blue part inverted: the "before the open" mark.
inline COLORREF IndicationColour(const CSwSettings& s) { return s.TextColor ^ 0xFF0000; }
// The colours of a tick or direction character ('U', 'D') by the style:
// Border white on dark green or red, Solid black on green or white on red,
// Text the positive or negative colour; other characters change nothing.
void TickColours(const CSwSettings& s, char tick, COLORREF& text, COLORREF& background);
// The direction "Row" highlighting follows ('U', 'D', other): the last
// tick (none after a Specific duration ran out), DirChg or DirOpnChg.
char RowDirection(const CSwSettings& s, const CSwRow& row);
// The colours of every cell of a row under type Row.
void RowHighlightColours(const CSwSettings& s, const CSwRow& row, COLORREF& text, COLORREF& background);
// Type Column: the highlight of Sym (0), Last (1), Bid (4), Ask (5), High
// (8) and Low (9); `lastLike` cells follow Last's rule. False for a cell
// that none applies to (its colours unchanged).
bool ColumnHighlight(const CSwSettings& s, const CSwRow& row, int column, bool lastLike, COLORREF& text,
                     COLORREF& background);
} // namespace qel::swlist

// What a list view tells the painter of its cells.
class CSwListCells {
public:
    virtual ~CSwListCells() = default;
    virtual CString GetCellText(const CSwRow* row, int column) const = 0;
    // The cell's text colour; `background` comes in as the row's and may
    // leave as the cell's own.
    virtual COLORREF GetCellColors(const CSwRow* row, int column, COLORREF& background) const = 0;
    virtual int GetColumnAlignment(int column) const = 0; // 0 left, 1 centre, 2 right
    // A row-wide colour override (an alert, an imbalance); false when none.
    virtual bool GetRowOverride(const CSwRow&, COLORREF&, COLORREF&) const { return false; }
};

class CSwRowPainter {
public:
    explicit CSwRowPainter(const CSwSettings& settings) : m_settings(settings) {}
    ~CSwRowPainter();
    CSwRowPainter(const CSwRowPainter&) = delete;
    CSwRowPainter& operator=(const CSwRowPainter&) = delete;

    // The memory surface, compatible with the view's screen (made anew).
    void CreateSurface(CWnd& view);
    // The surface's DC (for text widths); null before CreateSurface.
    CDC* Surface() { return m_memDC.GetSafeHdc() != nullptr ? &m_memDC : nullptr; }
    void SelectFont(CFont* font);
    // The grid pen follows the grid colour.
    void ResetGridPen();

    struct CLook {
        bool active = false;          // the frame is the active window
        int selectionStyle = 0;       // 0 white on blue, 1 a blue frame
        int dataColumns = 0;          // the filler's id
        COLORREF markColour = 0;      // the drop mark
        bool openImbalanceIcons = false; // the Alerts cell shows the opening imbalance
        bool clipToInset = false;     // texts stop 6 pixels short of the cell's edges
        bool gridOverFiller = true;   // the last display position gets a grid line too
    };
    // One row (the item of `draw`): every display position but the filler
    // is painted, cells of 12 pixels or less stay blank.
    void DrawRow(CWnd& owner, CListCtrl& list, NMLVCUSTOMDRAW* draw, const CSwListCells& cells, const CLook& look);

private:
    void DrawSizeCell(CDC& dc, const CSwRow& row, const CRect& cell, bool selected, const CSwListCells& cells);
    void DrawLastTrend(CDC& dc, const CSwRow& row, const CRect& cell);
    void DrawQuoteTrend(CDC& dc, const CSwRow& row, const CRect& cell);
    void DrawAlertIcons(CDC& dc, const CSwRow& row, const CRect& cell, bool openImbalance);
    void DrawHighlightBorders(CDC& dc, const CSwRow& row, const int* left, const int* width, int fillerLeft, int height);
    void DrawGridLines(CDC& dc, const int* order, const int* left, const int* width, int positions, int rowWidth,
                       int height);

    const CSwSettings& m_settings;
    CDC m_memDC;
    CBitmap m_memBitmap;
    CBitmap* m_oldBitmap = nullptr;
    CPen m_gridPen;
};
