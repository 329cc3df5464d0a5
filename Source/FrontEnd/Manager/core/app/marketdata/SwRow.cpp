#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

void CSwRow::Reset()
{
    Symbol.Empty();
    OrderSymbol.Empty();
    KeySymbol.Empty();
    RootSymbol.Empty();
    GridRow = SpreadRow = -1;
    Quote = nullptr;
    Spread = nullptr;
    Position = Position2 = nullptr;
    SymbolItem = nullptr;
    // A new line: quotes and bid and ask permitted until a reply says
    // otherwise; every other flag cleared.
    State = TradeEntitled;
    State2 = static_cast<BYTE>(State2 | QuoteEntitled);
    NetDirection = OpenDirection = TodayDirection = '?';
    ColourIndex = 63;
    PctRange = 0;
    ClearTexts();
    std::fill(std::begin(Counters), std::end(Counters), 0);
    std::fill(std::begin(TradeTrend), std::end(TradeTrend), COLORREF{0});
    std::fill(std::begin(BidTrend), std::end(BidTrend), COLORREF{0});
    std::fill(std::begin(AskTrend), std::end(AskTrend), COLORREF{0});
    ClearIndicators();
}

void CSwRow::ClearIndicators()
{
    Alert = nullptr;
    // The spare bits keep their values.
    Indicators &= static_cast<WORD>(~(OpenField | StatusField | ImbalanceField | DayField));
    OpenImbalance &= static_cast<WORD>(~0x07);
    // The custom alert stays: only the user clears it.
    State &= static_cast<BYTE>(~NewsFlag);
}

void CSwRow::ClearTexts()
{
    for (auto& text : Texts)
        text[0] = 0;
}

void CSwRow::SetText(Text which, const wchar_t* text, int length)
{
    if (which < 0 || which >= TextCount)
        return;
    const int n = std::clamp(length, 0, TextCapacity(which));
    std::copy(text, text + n, Texts[which]);
    Texts[which][n] = 0;
}

void CSwRow::SetText(Text which, const CString& text) { SetText(which, text.GetString(), text.GetLength()); }

bool CSwRow::CountDown()
{
    bool ended = false;
    for (int c = 0; c < CounterCount; ++c) {
        int& counter = Counters[c];
        if (counter <= 0 || (c == AlertCounter && counter == UntilCleared))
            continue;
        if (--counter == 0)
            ended = true;
    }
    return ended;
}

char CSwRow::GetLastTick(bool oddLotFree) const
{
    if (Quote == nullptr)
        return '?';
    return oddLotFree ? Quote->TradeTick : Quote->LastTick;
}

bool CSwRow::HasIndicators() const
{
    return Indicators != 0 || (OpenImbalance & 0x07) != 0 || (State & (AlertFlag | NewsFlag)) != 0
           || (Quote != nullptr && Quote->AltLast > 0);
}

namespace {

int LowestBit(WORD field)
{
    int shift = 0;
    while (field != 0 && (field & 1) == 0) {
        field = static_cast<WORD>(field >> 1);
        ++shift;
    }
    return shift;
}

} // namespace

int CSwRow::IndicatorCode(WORD field) const
{
    return (Indicators & field) >> LowestBit(field);
}

void CSwRow::SetIndicatorsFromMsg(const CAlert2Msg& msg)
{
    const BYTE first = msg.FlagBytes[0], second = msg.FlagBytes[1];
    const auto set = [this](WORD field, int code) {
        Indicators = static_cast<WORD>((Indicators & ~field) | ((code << LowestBit(field)) & field));
    };
    const bool opening = msg.Char4 == 'O';
    if (first & 0x80)
        State |= NewsFlag;
    else if ((first & 0x03) && !opening)
        set(ImbalanceField, first & 0x03);
    else if (second & 0xC0)
        set(DayField, (second >> 6) & 0x03);
    else if (opening)
        OpenImbalance = static_cast<WORD>((OpenImbalance & ~0x07)
                                          | (msg.Char3 == 'B' ? 1 : msg.Char3 == 'S' ? 2 : msg.Char3 == 'N' ? 3 : 0));
    else if ((first >> 2) & 0x07)
        set(StatusField, (first >> 2) & 0x07);
    else if (first & 0x20)
        set(OpenField, 1);
}

void CSwRow::SetIndicatorsFromItem(const CMdxInfo& item)
{
    const auto set = [this](WORD field, int code) {
        Indicators = static_cast<WORD>((Indicators & ~field) | ((code << LowestBit(field)) & field));
    };
    if (item.MocSide != 0)
        set(ImbalanceField, item.MocSide);
    else if (item.InfoSide != 0)
        set(DayField, item.InfoSide);
    else if (item.TradingStatus != 0)
        set(StatusField, item.TradingStatus);
}

COLORREF SwAlertIconColour(int icon)
{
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
    const COLORREF ink = light > 1200 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const char letter = IconLetter(icon);
    for (const CGlyph& glyph : Glyphs) {
        if (glyph.letter != letter)
            continue;
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if ((glyph.rows[row] >> (4 - column)) & 1)
                    dc.FillSolidRect(x + 4 + column, y + 3 + row, 1, 1, ink);
    }
}

int CollectSwAlertIcons(const CSwRow& row, int* icons, int capacity, bool openImbalance)
{
    int count = 0;
    const auto push = [&](int icon) {
        if (count < capacity)
            icons[count++] = icon;
    };
    if (row.State & CSwRow::NewsFlag)
        push(NewsIcon);
    if (row.State & CSwRow::AlertFlag)
        push(AlertIcon);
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
    add(row.IndicatorCode(CSwRow::ImbalanceField), Imb1, Imb2, Imb3, ImbSeen, false);
    add(row.IndicatorCode(CSwRow::DayField), Day1, Day2, Day3, DaySeen, false);
    if (openImbalance && (row.OpenImbalance & 0x07) != 0) {
        const int code = row.OpenImbalance & 0x07;
        push(code == 1 ? OpenImb1 : code == 2 ? OpenImb2 : code == 3 ? OpenImb3 : OpenImbSeen);
    }
    add(row.IndicatorCode(CSwRow::StatusField), Delayed, Halted, Resume, StatusSeen, true);
    const int open = row.IndicatorCode(CSwRow::OpenField);
    if (open == 1)
        push(OpenInd);
    else if (open == 3)
        push(OpenSeen);
    return count;
}
