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

#include <cstring>

class CAlert2Msg;
class CDC;
class CGlobal;
class CMdxInfo;
class CSpreadInfo;
class CItemInfo;
class CPositionItemEx;
class CQuoteInfo;

class CSwRow {
public:
    static constexpr int TrendCount = 10;
    // The six highlight countdowns by index, for the code that walks them.
    enum Counter { LastCounter, BidCounter, AskCounter, HighCounter, LowCounter, AlertCounter, CounterCount };
    // An alert highlight of this many seconds lasts until it is cleared.
    static constexpr int UntilCleared = 99999;
    // The viewed state of the indicator fields: all their bits set.
    static constexpr int OpenViewed = 3, CodeViewed = 7;

    // A new row: quotes and bid and ask permitted until the exchange says
    // otherwise, as Reset leaves it.
    CSwRow() { Reset(); }
    CSwRow(const CSwRow&) = default;
    CSwRow& operator=(const CSwRow&) = default;
    virtual ~CSwRow() = default;

    // The row's preformatted texts by index (at most TextCapacity characters).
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
    // only QuotesPermitted and BidAskPermitted set; the spare bits keep
    // their values.
    void Reset();
    // Empties the 25 display texts.
    void ClearTexts();
    // Stores a text, cut to its capacity.
    void SetText(Text which, const CString& text);
    void SetText(Text which, const wchar_t* text, int length);
    const wchar_t* GetText(Text which) const;
    // The tick colour of the trend bars: '+' dark green, '-' dark red, 'D'
    // light red, 'U' light green, black otherwise.
    static COLORREF TickColor(wchar_t tick)
    {
        switch (tick) {
        case '+': return RGB(0, 128, 0);
        case '-': return RGB(128, 0, 0);
        case 'D': return RGB(255, 72, 72);
        case 'U': return RGB(64, 255, 64);
        default: return 0;
        }
    }
    // The quote record's last-trade tick, without odd lots when asked; '?'
    // without a record.
    wchar_t GetLastTick(bool oddLotFree) const;
    // Clears News, OpenImbalance, the indicator fields and the Mdx link;
    // CustomAlert and the spare bits stay.
    void ClearIndicators();
    // Something for the "Alerts" cell: News or CustomAlert, an indicator
    // code, or a quote record with an override price above 0.
    bool HasIndicators() const;
    // An exchange alert into one indicator field (the first that applies):
    // news (bit 7 of the first status byte) sets News; else the MOC
    // imbalance (bits 0-1) unless the imbalance is an opening one; else the
    // intraday imbalance (bits 6-7 of the second byte); else an opening
    // imbalance by its side; else the trading status (bits 2-4); else the
    // indicative opening prices (bit 5).
    void SetIndicatorsFromMsg(const CAlert2Msg& msg);
    // The exchange alert record into one indicator field, in the same order
    // without the news.
    void SetIndicatorsFromItem(const CMdxInfo& item);
    // Every indicator field that is not 0 to its viewed state (all ones);
    // false when all were 0. Without `openImbalance` the opening imbalance
    // is neither looked at nor changed (a list whose Alerts cell shows no
    // icon for it).
    bool MarkIndicatorsViewed(bool openImbalance = true);
    // A click on the custom-alert icon: clears CustomAlert unless the
    // program holds alerts (`CGlobal::CustomAlertHold`); true when it
    // cleared it.
    bool ClickCustomAlert(bool hold)
    {
        if (hold)
            return false;
        CustomAlert = 0;
        return true;
    }
    // The countdowns by index.
    int& Countdown(int which);
    int Countdown(int which) const { return const_cast<CSwRow*>(this)->Countdown(which); }
    void ClearCountdowns();
    // The one-second step of the highlight countdowns: each above 0 goes
    // down by one, except an alert highlight that lasts until cleared.
    // True when one reached 0 (the row is to be repainted).
    bool CountDown();
    // Shifts a ten-entry history by one (the oldest drops out) and puts
    // `colour` in front. Inline: every pushed quote of a quote row runs it.
    // The nine kept entries go out and back one place on as two copies of a
    // known size, which the compiler makes in registers; a shift in place
    // is a call to memmove.
    static void PushTrend(COLORREF (&trend)[TrendCount], COLORREF colour)
    {
        COLORREF kept[TrendCount - 1];
        std::memcpy(kept, trend, sizeof kept);
        std::memcpy(trend + 1, kept, sizeof kept);
        trend[0] = colour;
    }

    // Links to the cache's records, never owned; null when unknown.
    CQuoteInfo* Quote = nullptr;
    CSpreadInfo* Spread = nullptr; // a spread line's record
    // The symbol's positions as found: the first, and the account's own
    // (the option windows) or the second one found (the stock watch).
    CPositionItemEx* Position = nullptr;
    CPositionItemEx* AcctPosition = nullptr;
    // The option chain's all-accounts link: the symbol's risk item summed
    // over every account (not owned; the chain sets it or AcctPosition).
    CItemInfo* SymbolItem = nullptr;
    // The exchange alert record under "%s_%s" (symbol, exchange text).
    CMdxInfo* Mdx = nullptr;

    // The symbol as the line shows it (or a heading line's text); the
    // symbol of order entry, links and drag and drop; the symbol joined
    // with its exchange as the cache keys quotes; the symbol without its
    // exchange suffix.
    CString Symbol;
    CString OrderSymbol;
    CString QuoteKey;
    CString BaseSymbol;

    // 'U' above zero, 'D' below, '?' zero or unknown: the change from the
    // close (a spread line: its record's direction), from the open, and
    // today's change.
    wchar_t DirChg = '?';
    wchar_t DirOpnChg = '?';
    wchar_t DirTodayChg = '?';

    // Highlight countdowns in seconds (above 0: highlighted).
    int LastHilite = 0;
    int BidHilite = 0;
    int AskHilite = 0;
    int HighHilite = 0;
    int LowHilite = 0;
    int AlertHilite = 0; // UntilCleared: until the user clears it
    // The row's position in its window's list (the key of its dirty lines).
    int ListIndex = 0;
    // Its row in the option chain's grid and in a spread list; -1 when none.
    int GridRow = -1;
    int SpreadRow = -1;

    // Colour histories, newest first.
    COLORREF LastTrend[TrendCount] = {};
    COLORREF BidTrend[TrendCount] = {};
    COLORREF AskTrend[TrendCount] = {};

    // Texts a grid window keeps with its row.
    CString UserText1;
    CString UserText2;

    // Alert indicators, low bits first (0 none, codes, all ones viewed).
    WORD OpenIndicator : 2 = 0;     // 1 indicative opening prices
    WORD TradingStatus : 3 = 0;     // 1 delay, 2 halt, 3 resume, 4 no open, 5 quotes only
    WORD MocImbalance : 3 = 0;      // 1 buy, 2 sell, 3 none
    WORD IntradayImbalance : 3 = 0; // codes as MocImbalance
    WORD IndicatorSpare : 5 = 0;

    BYTE IsText : 1 = 0;      // a heading line: only Symbol shows
    BYTE IsSpread : 1 = 0;    // a spread line
    BYTE InsertMark : 1 = 0;  // a drag's insertion line at the top edge
    BYTE InsertBelow : 1 = 0; // ... at the bottom edge of the last line
    BYTE CustomAlert : 1 = 0;
    BYTE Hilite : 1 = 0; // highlighting applies to this line
    BYTE News : 1 = 0;
    BYTE QuotesPermitted : 1 = 0;

    BYTE BidAskPermitted : 1 = 0;
    BYTE Checked : 1 = 0;
    BYTE PermitSpare : 6 = 0;

    WORD OpenImbalance : 3 = 0; // codes as MocImbalance
    WORD OpenImbalanceSpare : 13 = 0;

    // A spread leg's flags: 0x02 an equity leg.
    BYTE LegFlags = 0;
    // The default colour index of the row's cells.
    int ColourIndex = 63;

    // The display texts (30 or 50 characters and a terminating zero).
    wchar_t LastText[TextLength + 1] = {};
    wchar_t HighText[TextLength + 1] = {};
    wchar_t LowText[TextLength + 1] = {};
    wchar_t OpenText[TextLength + 1] = {};
    wchar_t CloseText[TextLength + 1] = {};
    wchar_t LastSizeText[TextLength + 1] = {};
    wchar_t ChgText[TextLength + 1] = {};
    wchar_t PctChgText[TextLength + 1] = {};
    wchar_t VolumeText[TextLength + 1] = {};
    wchar_t OpnChgText[TextLength + 1] = {};
    wchar_t PctOpnChgText[TextLength + 1] = {};
    wchar_t HiChgText[TextLength + 1] = {};
    wchar_t PctHiChgText[TextLength + 1] = {};
    wchar_t LoChgText[TextLength + 1] = {};
    wchar_t PctLoChgText[TextLength + 1] = {};
    wchar_t OpnGapText[TextLength + 1] = {};
    wchar_t PctOpnGapText[TextLength + 1] = {};
    wchar_t SizeText[LongTextLength + 1] = {};
    wchar_t AvgVolText[LongTextLength + 1] = {};
    wchar_t UpText[LongTextLength + 1] = {};
    wchar_t DownText[LongTextLength + 1] = {};
    wchar_t UnchangedText[LongTextLength + 1] = {};
    wchar_t TodayCloseText[TextLength + 1] = {};
    wchar_t TodayChgText[TextLength + 1] = {};
    wchar_t PctTodayChgText[TextLength + 1] = {};

    // (last - low) / (high - low) in percent; 0 when high equals low.
    double RangePct = 0;

private:
    wchar_t* TextBuffer(Text which);
};

// Links the row's indicators whenever its quote link changes: cleared
// first; with a quote record, the cache's exchange-alert record under
// "%s_%s" (the record's symbol and exchange text) is linked and its codes
// taken when the station may see the record's exchange (127 always);
// otherwise the row keeps no alert record.
void LinkSwRowIndicators(const CGlobal& global, CSwRow& row);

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
