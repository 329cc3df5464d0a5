/*
 * Keeps what a quote window draws for one symbol beside its cached quote: texts, highlight
 * countdowns, alert codes and the icons made from those codes. Codes come from an alert message
 * or, when the quote link changes, from the cached alert record. A code other than 0 is something
 * to show, and viewing it sets all its bits instead of clearing it. CollectSwAlertIcons turns the
 * codes into icon numbers, and DrawSwAlertIcon paints one icon from its colour and a small bitmap
 * letter. Texts and countdowns are reached by enum index, so the header's enums and the switches
 * here have to change together.
 */
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

void CSwRow::Reset()
{
    Quote = nullptr;
    Spread = nullptr;
    Position = AcctPosition = nullptr;
    SymbolItem = nullptr;
    Mdx = nullptr;
    Symbol.Empty();
    OrderSymbol.Empty();
    QuoteKey.Empty();
    BaseSymbol.Empty();
    UserText1.Empty();
    UserText2.Empty();
    BidAskPermitted = 1;
    Checked = 0;
    ClearIndicators();
    DirChg = DirOpnChg = DirTodayChg = '?';
    ClearCountdowns();
    ListIndex = 0;
    GridRow = SpreadRow = -1;
    // A new line: quotes permitted until a reply says otherwise; every
    // other flag cleared.
    IsText = IsSpread = InsertMark = InsertBelow = CustomAlert = Hilite = News = 0;
    QuotesPermitted = 1;
    ColourIndex = 63;
    LegFlags = 0;
    RangePct = 0;
    ClearTexts();
    std::fill(std::begin(LastTrend), std::end(LastTrend), COLORREF{0});
    std::fill(std::begin(BidTrend), std::end(BidTrend), COLORREF{0});
    std::fill(std::begin(AskTrend), std::end(AskTrend), COLORREF{0});
}

void CSwRow::ClearIndicators()
{
    Mdx = nullptr;
    // The custom alert and the spare bits stay: only the user clears the
    // alert.
    OpenIndicator = TradingStatus = MocImbalance = IntradayImbalance = 0;
    OpenImbalance = 0;
    News = 0;
}

// The one place that ties a Text index to its array; null for TextCount or an unknown value.
// ClearTexts writes through the result without testing it, so each value below TextCount needs a
// case here.
wchar_t* CSwRow::TextBuffer(Text which)
{
    switch (which) {
    case TextLast: return LastText;
    case TextHigh: return HighText;
    case TextLow: return LowText;
    case TextOpen: return OpenText;
    case TextClose: return CloseText;
    case TextLastSize: return LastSizeText;
    case TextChg: return ChgText;
    case TextPctChg: return PctChgText;
    case TextVol: return VolumeText;
    case TextOpnChg: return OpnChgText;
    case TextPctOpnChg: return PctOpnChgText;
    case TextHiChg: return HiChgText;
    case TextPctHiChg: return PctHiChgText;
    case TextLoChg: return LoChgText;
    case TextPctLoChg: return PctLoChgText;
    case TextOpnGap: return OpnGapText;
    case TextPctOpnGap: return PctOpnGapText;
    case TextSize: return SizeText;
    case TextAvgVol: return AvgVolText;
    case TextUp: return UpText;
    case TextDown: return DownText;
    case TextUnchanged: return UnchangedText;
    case TextTodayClose: return TodayCloseText;
    case TextTodayChg: return TodayChgText;
    case TextPctTodayChg: return PctTodayChgText;
    default: return nullptr;
    }
}

const wchar_t* CSwRow::GetText(Text which) const
{
    const wchar_t* text = const_cast<CSwRow*>(this)->TextBuffer(which);
    return text != nullptr ? text : L"";
}

void CSwRow::ClearTexts()
{
    for (int which = 0; which < TextCount; ++which)
        TextBuffer(static_cast<Text>(which))[0] = 0;
}

void CSwRow::SetText(Text which, const wchar_t* text, int length)
{
    wchar_t* buffer = TextBuffer(which);
    if (buffer == nullptr)
        return;
    // Each array has one character more than its capacity, so the terminator fits even after a
    // cut: 40 characters for TextLast store 30 and a zero at index 30. A negative length stores an
    // empty text.
    const int n = std::clamp(length, 0, TextCapacity(which));
    std::copy(text, text + n, buffer);
    buffer[n] = 0;
}

void CSwRow::SetText(Text which, const CString& text) { SetText(which, text.GetString(), text.GetLength()); }

int& CSwRow::Countdown(int which)
{
    switch (which) {
    case BidCounter: return BidHilite;
    case AskCounter: return AskHilite;
    case HighCounter: return HighHilite;
    case LowCounter: return LowHilite;
    case AlertCounter: return AlertHilite;
    default: return LastHilite;
    }
}

void CSwRow::ClearCountdowns() { LastHilite = BidHilite = AskHilite = HighHilite = LowHilite = AlertHilite = 0; }

bool CSwRow::CountDown()
{
    bool ended = false;
    for (int c = 0; c < CounterCount; ++c) {
        int& counter = Countdown(c);
        // UntilCleared is special for the alert counter alone; another counter set to it would
        // count down. The loop has no early exit, so the remaining counters still step after one
        // has ended.
        if (counter <= 0 || (c == AlertCounter && counter == UntilCleared))
            continue;
        if (--counter == 0)
            ended = true;
    }
    return ended;
}

wchar_t CSwRow::GetLastTick(bool oddLotFree) const
{
    if (Quote == nullptr)
        return '?';
    return static_cast<wchar_t>(oddLotFree ? Quote->TradeTick : Quote->LastTick);
}

bool CSwRow::HasIndicators() const
{
    // Viewed codes are not 0, so a row whose alerts have been seen still has something to draw.
    return News || CustomAlert || MocImbalance != 0 || IntradayImbalance != 0 || OpenImbalance != 0
           || TradingStatus != 0 || OpenIndicator != 0 || (Quote != nullptr && Quote->AltLast > 0);
}

namespace {

WORD OpenImbalanceCode(int side) { return side == 'B' ? 1 : side == 'S' ? 2 : side == 'N' ? 3 : 0; }

} // namespace

// Writes one field and leaves the others, so codes of successive alerts add up until
// ClearIndicators. The first match wins: a first byte of 0x0A, not an opening alert, stores 0x0A &
// 0x03 = 2 in MocImbalance, and its bits 2-4 are not looked at. With 0x08 and no earlier match,
// TradingStatus becomes (0x08 >> 2) & 0x07 = 2.
void CSwRow::SetIndicatorsFromMsg(const CAlert2Msg& msg)
{
    const BYTE first = msg.FlagBytes[0], second = msg.FlagBytes[1];
    const bool opening = msg.Char4 == 'O';
    if (first & 0x80)
        News = 1;
    else if ((first & 0x03) && !opening)
        MocImbalance = first & 0x03;
    else if (second & 0xC0)
        IntradayImbalance = (second >> 6) & 0x03;
    else if (opening)
        OpenImbalance = OpenImbalanceCode(msg.Char3);
    else if ((first >> 2) & 0x07)
        TradingStatus = (first >> 2) & 0x07;
    else if (first & 0x20)
        OpenIndicator = 1;
}

// An opening record skips the closing imbalance, yet an InfoSide other than 0 still comes before
// its opening side. The masks keep the values within the three-bit fields.
void CSwRow::SetIndicatorsFromItem(const CMdxInfo& item)
{
    const bool opening = item.ImbalanceKind == 'O';
    if (item.MocSide != 0 && !opening)
        MocImbalance = item.MocSide & 0x07;
    else if (item.InfoSide != 0)
        IntradayImbalance = item.InfoSide & 0x07;
    else if (opening)
        OpenImbalance = OpenImbalanceCode(item.ImbalanceSide);
    else if (item.TradingStatus != 0)
        TradingStatus = item.TradingStatus & 0x07;
    else if (item.MocPrice1 > 0 || item.MocPrice2 > 0)
        OpenIndicator = 1;
}

bool CSwRow::MarkIndicatorsViewed(bool openImbalance)
{
    // Taken before the fields change. Codes already viewed count too, so a second call returns
    // true again.
    const bool any = OpenIndicator != 0 || TradingStatus != 0 || MocImbalance != 0 || IntradayImbalance != 0
                     || (openImbalance && OpenImbalance != 0);
    if (OpenIndicator != 0)
        OpenIndicator = OpenViewed;
    if (TradingStatus != 0)
        TradingStatus = CodeViewed;
    if (MocImbalance != 0)
        MocImbalance = CodeViewed;
    if (IntradayImbalance != 0)
        IntradayImbalance = CodeViewed;
    if (openImbalance && OpenImbalance != 0)
        OpenImbalance = CodeViewed;
    return any;
}

void LinkSwRowIndicators(const CGlobal& global, CSwRow& row)
{
    // Clearing first means each early return leaves no record or code of the former quote behind.
    // News goes as well, and the record does not bring it back.
    row.ClearIndicators();
    if (row.Quote == nullptr)
        return;
    CString key;
    key.Format(_T("%s_%s"), CString(row.Quote->Sym).GetString(), global.GetRecordExchange(row.Quote, false).GetString());
    const CMdxInfo* status = global.Cache.FindMdxInfo(key);
    if (status == nullptr || (status->MarketCode != 127 && !global.StationCfg.GetExchangeAccess(status->MarketCode)))
        return;
    row.Mdx = const_cast<CMdxInfo*>(status);
    row.SetIndicatorsFromItem(*status);
}

COLORREF SwAlertIconColour(int icon)
{
    // Indexed by SwAlertIcon, so the order must follow the enum. An icon added there without a
    // colour here would come out black, as missing entries of the fixed-size array are 0.
    constexpr COLORREF Colours[SwAlertIconCount] = {
        RGB(255, 255, 255), RGB(255, 104, 32), RGB(0, 160, 255), RGB(255, 64, 64), RGB(160, 160, 160),
        RGB(96, 96, 96),    RGB(0, 64, 255),   RGB(255, 0, 255), RGB(200, 200, 255), RGB(80, 80, 128),
        RGB(255, 0, 0),     RGB(255, 200, 0),  RGB(0, 200, 0),   RGB(128, 64, 64),   RGB(255, 255, 0),
        RGB(128, 128, 0),   RGB(0, 200, 255),  RGB(255, 96, 0),   RGB(192, 192, 192), RGB(112, 112, 112)};
    return icon >= 0 && icon < SwAlertIconCount ? Colours[icon] : 0;
}

namespace {
// 5 by 7 letters, a row a byte, the high bit of five the left pixel.
struct CGlyph {
    char letter;
    BYTE rows[7];
};
// Has a shape for each letter IconLetter can return; a new letter without one would leave its icon
// blank, since the drawing loop would find no match.
constexpr CGlyph Glyphs[] = {
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
};

char IconLetter(int icon)
{
    switch (icon) {
    case NewsIcon: return 'N';
    case AlertIcon: return 'A';
    case Imb1:
    case Imb2:
    case Imb3:
    case ImbSeen: return 'M';
    case Day1:
    case Day2:
    case Day3:
    case DaySeen: return 'I';
    case Delayed: return 'D';
    case Halted:
    // The viewed code no longer tells delay, halt and resume apart, so all three show H once seen.
    case StatusSeen: return 'H';
    case Resume: return 'R';
    case OpenImb1:
    case OpenImb2:
    case OpenImb3:
    case OpenImbSeen: return 'P';
    default: return 'O';
    }
}
} // namespace

void DrawSwAlertIcon(CDC& dc, int icon, int x, int y)
{
    const COLORREF colour = SwAlertIconColour(icon);
    dc.FillSolidRect(x, y, SwAlertIconWidth, SwAlertIconWidth, RGB(32, 32, 32));
    dc.FillSolidRect(x + 1, y + 1, SwAlertIconWidth - 2, SwAlertIconWidth - 2, colour);
    // Dark letters on light icons, white on dark ones.
    const int light = GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour);
    // The weights 3, 6 and 1 give at most 2550. The custom alert's RGB(255, 104, 32) gives 765 +
    // 624 + 32 = 1421 and black ink; RGB(0, 64, 255) gives 384 + 255 = 639 and white.
    const COLORREF ink = light > 1200 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const char letter = IconLetter(icon);
    for (const CGlyph& glyph : Glyphs) {
        if (glyph.letter != letter)
            continue;
        // The offsets 4 and 3 centre the 5 by 7 letter in the 13 by 13 icon: 4 + 5 + 4 and 3 + 7 +
        // 3.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if ((glyph.rows[row] >> (4 - column)) & 1)
                    dc.FillSolidRect(x + 4 + column, y + 3 + row, 1, 1, ink);
    }
}

int CollectSwAlertIcons(const CSwRow& row, int* icons, int capacity, bool openImbalance)
{
    int count = 0;
    // Icons past the capacity are dropped, so the count returned matches the entries written. A
    // row yields at most seven icons, six without openImbalance.
    const auto push = [&](int icon) {
        if (count < capacity)
            icons[count++] = icon;
    };
    if (row.News)
        push(NewsIcon);
    if (row.CustomAlert)
        push(AlertIcon);
    // Turns one code into at most one icon. Codes 4 and 6 push nothing; 5 counts as 2 only for the
    // trading status, where it gives Halted.
    const auto add = [&](int code, int one, int two, int three, int seen, bool fiveIsTwo) {
        if (code == 1)
            push(one);
        else if (code == 2 || (fiveIsTwo && code == 5))
            push(two);
        else if (code == 3)
            push(three);
        else if (code == 7)
            push(seen);
    };
    add(row.MocImbalance, Imb1, Imb2, Imb3, ImbSeen, false);
    add(row.IntradayImbalance, Day1, Day2, Day3, DaySeen, false);
    if (openImbalance && row.OpenImbalance != 0) {
        const int code = row.OpenImbalance;
        push(code == 1 ? OpenImb1 : code == 2 ? OpenImb2 : code == 3 ? OpenImb3 : OpenImbSeen);
    }
    add(row.TradingStatus, Delayed, Halted, Resume, StatusSeen, true);
    const int open = row.OpenIndicator;
    // Of this two-bit field, 3 is the viewed state and 2 pushes nothing.
    if (open == 1)
        push(OpenInd);
    else if (open == 3)
        push(OpenSeen);
    return count;
}
