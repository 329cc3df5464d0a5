// CSwRow: the quote row of the quote windows (the stock watch's rows, the
// Level I window's quote and status bars): a symbol with links to its
// cached quote and exchange-alert records and what the windows keep beside
// them to draw it: state bits, indicator codes, change directions,
// highlight counters and the colours of the last ten ticks of trades, bids
// and asks. The links are the cache's records, never owned: a row drops
// them with the window's quote registration.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CAlert2Msg;
class CDC;
class CMdxInfo;
class CSpreadInfo;
class CItemInfo;
class CPositionItemEx;
class CQuoteInfo;

class CSwRow {
public:
    // State bits. The stock watch reads bits 0x01 to 0x08 as the row's kind
    // and drag marks: a label or blank row, a spread row, the drop-target
    // mark and the below-the-last-row mark.
    static constexpr BYTE NoHighlight1 = 0x01;
    static constexpr BYTE NoHighlight2 = 0x02;
    static constexpr BYTE LabelFlag = 0x01;
    static constexpr BYTE SpreadFlag = 0x02;
    static constexpr BYTE DropMarkFlag = 0x04;
    static constexpr BYTE DropBelowFlag = 0x08;
    static constexpr BYTE HighlightFlag = 0x20;
    static constexpr BYTE AlertFlag = 0x10;
    static constexpr BYTE NewsFlag = 0x40;
    static constexpr BYTE TradeEntitled = 0x80;
    // Bit 0 of the second state byte: quotes entitled.
    static constexpr BYTE QuoteEntitled = 0x01;

    static constexpr int TrendCount = 10;
    enum Counter { LastCounter, BidCounter, AskCounter, HighCounter, LowCounter, AlertCounter, CounterCount };
    // An alert highlight of this many seconds lasts until it is cleared.
    static constexpr int UntilCleared = 99999;

    // A new row is entitled to trades and quotes until its exchange says
    // otherwise, as Reset leaves it.
    CSwRow() { Reset(); }

    // The row's preformatted texts (at most TextLength characters each).
    enum Text {
        TextLast, TextHigh, TextLow, TextOpen, TextClose, TextLastSize, TextChg, TextPctChg, TextVol, TextOpnChg,
        TextPctOpnChg, TextHiChg, TextPctHiChg, TextLoChg, TextPctLoChg, TextOpnGap, TextPctOpnGap, TextSize,
        TextAvgVol, TextUp, TextDown, TextUnchanged, TextTodayClose, TextTodayChg, TextPctTodayChg, TextCount
    };
    // Most texts hold 30 characters; the size and last ("%s  %s"), the
    // average volume and the up, down and unchanged volumes 50.
    static constexpr int TextLength = 30, LongTextLength = 50;
    static constexpr int TextCapacity(Text which)
    {
        return which == TextSize || which == TextAvgVol || which == TextUp || which == TextDown
                       || which == TextUnchanged
                   ? LongTextLength
                   : TextLength;
    }

    // Everything back to a new row: no symbol, no links, directions '?',
    // only the two permitted flags set; the spare bits keep their values.
    void Reset();
    // Empties the preformatted texts.
    void ClearTexts();
    // Stores a text, cut to its capacity.
    void SetText(Text which, const CString& text);
    void SetText(Text which, const wchar_t* text, int length);
    const wchar_t* GetText(Text which) const { return Texts[which]; }
    // The quote record's last-trade tick, without odd lots when asked; '?'
    // without a record.
    char GetLastTick(bool oddLotFree) const;
    // The indicator codes, the alert and news flags and the alert link.
    void ClearIndicators();
    // Something for the "Alerts" cell: an indicator code, the alert or news
    // flag, or a quote record marked (its alternative last above 0).
    bool HasIndicators() const;
    // An exchange alert's status codes into the indicator codes; the first
    // that applies: news (bit 7 of the first status byte) sets the news flag,
    // else the closing imbalance side (its bits 0-1) goes to bits 5-7, the
    // intraday imbalance side (bits 6-7 of the second byte) to bits 8-10,
    // the trading status (bits 2-4) to bits 2-4, indicative opening prices
    // (bit 5) give code 1 in bits 0-1.
    void SetIndicatorsFromMsg(const CAlert2Msg& msg);
    // A market status record's codes into the indicator codes: the first
    // of the closing imbalance side, the intraday imbalance side and the
    // trading state that is not 0.
    void SetIndicatorsFromItem(const CMdxInfo& item);
    // Indicator fields (shift and mask of their bits).
    static constexpr WORD OpenField = 0x0003, StatusField = 0x001C, ImbalanceField = 0x00E0, DayField = 0x0700;
    int IndicatorCode(WORD field) const;
    // The one-second step of the highlight countdowns: each above 0 goes
    // down by one, except an alert highlight that lasts until cleared.
    // True when one reached 0 (the row is to be repainted).
    bool CountDown();
    // Shifts a ten-entry history by one (the oldest drops out) and puts
    // `colour` in front. Inline: every pushed quote of a quote row runs it.
    static void PushTrend(COLORREF (&trend)[TrendCount], COLORREF colour)
    {
        for (int i = TrendCount - 1; i > 0; --i)
            trend[i] = trend[i - 1];
        trend[0] = colour;
    }

    // The symbol of quote requests, positions and display; the symbol of
    // order entry, links and drag and drop; the symbol key; the root form.
    CString Symbol;
    CString OrderSymbol;
    CString KeySymbol;
    CString RootSymbol;
    // Its row in its window's grid and in a spread list; -1 when none.
    int GridRow = -1;
    int SpreadRow = -1;
    CQuoteInfo* Quote = nullptr;
    CMdxInfo* Alert = nullptr;   // the market status record
    CSpreadInfo* Spread = nullptr; // a spread row's record
    CPositionItemEx* Position = nullptr;
    CPositionItemEx* Position2 = nullptr;
    // The option chain's all-accounts link: the symbol's risk item summed
    // over every account (not owned; the chain sets it or Position2).
    CItemInfo* SymbolItem = nullptr;
    BYTE State = 0;
    BYTE State2 = 0;
    // A spread leg's flags: 0x02 an equity leg.
    BYTE LegFlags = 0;
    // Codes in bits 0-1, 2-4, 5-7 and 8-10.
    WORD Indicators = 0;
    // The opening imbalance code in the low 3 bits (1 buy, 2 sell, 3 none,
    // 7 viewed); the other bits are spare.
    WORD OpenImbalance = 0;
    char NetDirection = 0;   // 'U', 'D' or '?'
    char OpenDirection = 0;
    char TodayDirection = 0;
    // The default colour index of the row's cells.
    int ColourIndex = 63;
    // (last - low) / (high - low) in percent; 0 when high equals low.
    double PctRange = 0;
    wchar_t Texts[TextCount][LongTextLength + 1] = {};
    int Counters[CounterCount] = {};
    COLORREF TradeTrend[TrendCount] = {};
    COLORREF BidTrend[TrendCount] = {};
    COLORREF AskTrend[TrendCount] = {};
};

// The colour of a tick in the trend bars: '+' dark green, '-' dark red,
// 'D' light red, 'U' light green, 0 (no bar) otherwise.
inline COLORREF TickColor(char tick)
{
    switch (tick) {
    case '+': return RGB(0, 128, 0);
    case '-': return RGB(128, 0, 0);
    case 'D': return RGB(255, 72, 72);
    case 'U': return RGB(64, 255, 64);
    default: return 0;
    }
}

// The 13 by 13 icons of an "Alerts" cell, one colour each, in the order
// they are drawn: news, custom alert, then by code the closing imbalance,
// the intraday imbalance, the trading state and the opening indicator.
enum SwAlertIcon {
    NewsIcon, AlertIcon, Imb1, Imb2, Imb3, ImbSeen, Day1, Day2, Day3, DaySeen, Delayed, Halted, Resume, StatusSeen,
    OpenInd, OpenSeen, OpenImb1, OpenImb2, OpenImb3, OpenImbSeen, SwAlertIconCount
};
constexpr int SwAlertIconWidth = 13, SwAlertIconStep = 14;
COLORREF SwAlertIconColour(int icon);
// The icon's image at (x, y): its colour in a dark frame, with the letter
// of its kind (N news, A custom alert, M closing imbalance, I intraday
// imbalance, D opening delay, H halt, R resume, O opening indicator).
void DrawSwAlertIcon(CDC& dc, int icon, int x, int y);
// The row's icons into `icons` (room for `capacity`); their count. The
// opening imbalance's icons come after the intraday imbalance's when
// `openImbalance` is set (the stock watch's Alerts column).
int CollectSwAlertIcons(const CSwRow& row, int* icons, int capacity, bool openImbalance = false);
