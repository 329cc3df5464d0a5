// What the one-line quote bars of the order windows (the Level I window,
// the algo order window) share about their quote row (CSwRow): the
// highlight options, the upkeep of a pushed quote (tick histories,
// directions, highlight countdowns), the cell colours, the icons, trend
// bars and frames drawn into the list, the alert and news marks, the
// clicks on the "Alerts" cell and the drag of the row. The column indices
// are the bars' common 26 (0 "Sym" ... 25 "Ask Sz", 26 the filler).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

class CBaseMsg;
class CGlobal;
class CListCtrl;
class CQuoteInfo;
class CQuoteMsg;
class CSwRow;
class CWnd;

namespace quotecol {
enum Column {
    Sym = 0, Last = 1, Chg = 2, Bid = 3, Ask = 4, Size = 5, High = 6, Low = 7, Vol = 8, PctChg = 9, Open = 10,
    LastSz = 11, Alerts = 12, Updated = 13, LastTrend = 14, QuoteTrend = 15, Close = 16, TrdSz1 = 17, TrdSz2 = 18,
    Spread = 19, OpnChg = 20, PctOpnChg = 21, OpgBid = 22, OpgAsk = 23, BidSz = 24, AskSz = 25, Filler = 26
};
} // namespace quotecol

// A column's title (0 to 25) from the string table ("Spread" has none);
// empty for other indices.
CString QuoteRowColumnTitle(int column);

// The highlight options, read from the stock watch's template section
// "StockWatch-0" of the layout file.
struct CQuoteHilite {
    int HiliteType = 3;
    bool FiniteHilite = false;
    int HiliteDuration = 0;
    bool HiliteSymbol = false, HiliteLast = false, HiliteBidAsk = true, HiliteHiLow = false;
    int Hilite = 3;
    int BasedOn = 3;
    bool HiliteAlerts = false, HiliteBuy = false, HiliteSell = false, HiliteOpgInd = false;
    bool HiliteBuyDay = false, HiliteSellDay = false;

    void ReadHilite(const CString& ini);
    // Whether the countdowns run at all (alerts, or a finite or high/low
    // highlight of a style other than 1).
    bool CountsDown() const { return HiliteAlerts || (HiliteType != 1 && (FiniteHilite || HiliteHiLow)); }
};

// 'U' above the tolerance, 'D' below its negative, '?' otherwise.
char QuoteDirection(double value);

// The row linked to its quote record (null: unlinked): the indicators
// cleared, the highlight mark under a finite highlight, the directions
// when entitled, the symbol's status record ("%s_%s" of symbol and
// exchange) and its indicator codes when its market is entitled.
void LinkQuoteRow(CSwRow& row, CQuoteInfo* record, bool entitled, const CQuoteHilite& hilite, const CGlobal& global);
// A pushed quote for the row's record (already applied to it): each side
// that changed shifts its ten-tick history and, with the highlight mark,
// restarts its countdown; new highs and lows restart theirs (at least 5 s);
// a trade sets the change direction, a trade or an open the open-change
// direction.
void UpdateQuoteRow(CSwRow& row, const CQuoteMsg& msg, int duration, bool prePost);
// One second of the countdowns; whether one of them ran out.
bool TickQuoteRowHighlights(CSwRow& row, const CQuoteHilite& hilite);
// News for `symbol`: when it is the row's, the news flag (and, with alert
// highlighting, a five-second alert countdown). Whether the row changed.
bool MarkQuoteRowNews(CSwRow& row, const CString& symbol, const CQuoteHilite& hilite);
// A pushed exchange alert (type 90): only an enabled alert type (127
// always), for the row's symbol and exchange, while the row highlights.
// Whether the row changed.
bool ApplyQuoteRowAlert(CSwRow& row, const CBaseMsg* msg, CGlobal& global);
// A click `x` pixels into the "Alerts" cell: the news slot clears the news
// flag and opens the news, the alert slot clears the alert flag unless the
// program holds alerts, elsewhere
// every present indicator group is marked seen and the index window opens.
// Whether the row changed.
bool ClickQuoteRowAlerts(CSwRow& row, int x, CGlobal& global);

// The text of a cell: the symbol always; the others only with a quote
// record and a symbol, the trade cells when entitled to trades, the quote
// cells when entitled to quotes (absent values, negative, show nothing).
CString QuoteRowCellText(int column, const CSwRow& row, const CGlobal& global);

struct QuoteCellColours {
    COLORREF Text;
    COLORREF Back;
    // An event highlight took the cell: nothing more is coloured.
    bool Event = false;
};
// How a bar paints its row. By default the whole-row colour leaves out the
// Alerts and trend columns, and an event highlight still lets the trend bars
// and the frames be drawn.
struct QuoteRowStyle {
    // The whole-row colour (HiliteType 2) takes every column but the filler.
    bool RowColourOnEveryColumn = false;
    // After an event highlight only the Alerts icons are drawn: no trend
    // bars and no frames.
    bool EventLeavesOnlyIcons = false;
    // On a spread row (state flag 2) only the price cells Last, Trd/Sz 1, Bid
    // and Ask lose their colour and frame; High and Low keep theirs. Off: the
    // Last frame is still drawn and High and Low go plain too.
    bool SpreadLeavesHighLow = false;
    // The drag record's second text is the quote's other form of the
    // symbol (an option's underlying), or the symbol when it has none. Off:
    // the quote's description, or the symbol when that is empty.
    bool DragsOtherSymbolForm = false;
};
// The drag record of the row ("tag=value~" text; empty without a quote),
// and its drag with copy effect as Unicode text.
CString QuoteRowDragText(const CSwRow& row, const QuoteRowStyle& style = {});
void DragQuoteRowText(const CString& text);
// The colours of a cell of the row.
QuoteCellColours QuoteRowCellColours(int column, const CSwRow& row, const CQuoteHilite& hilite,
                                     const QuoteRowStyle& style = {});

// The custom draw of a quote bar's one-item list: colours per cell, the
// icons and trend bars composed in a memory bitmap, the frames after the
// item.
class CQuoteRowPainter {
public:
    explicit CQuoteRowPainter(const QuoteRowStyle& style = {}) : m_style(style) {}
    ~CQuoteRowPainter();
    // The memory bitmap compatible with the window's DC.
    void Create(CWnd& wnd);
    void CustomDraw(NMLVCUSTOMDRAW& cd, LRESULT& result, const CSwRow& row, const CQuoteHilite& hilite,
                    CListCtrl& list);

private:
    void DrawAlerts(CDC& dc, const CRect& cell, COLORREF back, const CSwRow& row);
    void DrawTrends(CDC& dc, const CRect& cell, int column, COLORREF back, const CSwRow& row);
    void DrawFrames(CDC& dc, const CRect& item, const CSwRow& row, const CQuoteHilite& hilite, CListCtrl& list);
    CDC m_memDc;
    CBitmap m_memBitmap;
    CBitmap* m_oldBitmap = nullptr;
    QuoteRowStyle m_style;
    bool m_drawFrame = false;
};
