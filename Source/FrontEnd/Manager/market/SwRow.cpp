/*
 * Keeps the state of one market data row: Reset empties it whole, ClearIndicators drops only its
 * marks, and PushTrend records colours, newest first. TickColor turns a tick character into a
 * colour.
 */
#include "FrontEnd/Manager/market/SwRow.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"

#include <algorithm>

void CSwRow::Reset()
{
    Symbol.Empty();
    Quote = nullptr;
    Position = Position2 = nullptr;
    State = State2 = 0;
    NetDirection = OpenDirection = 0;
    std::fill(std::begin(Counters), std::end(Counters), 0);
    std::fill(std::begin(TradeTrend), std::end(TradeTrend), COLORREF{0});
    std::fill(std::begin(BidTrend), std::end(BidTrend), COLORREF{0});
    std::fill(std::begin(AskTrend), std::end(AskTrend), COLORREF{0});
    ClearIndicators();
}

void CSwRow::ClearIndicators()
{
    Alert = nullptr;
    Indicators = 0;
    SideIndicator = 0;
    // Only the two mark bits are cleared; the other bits of State live on.
    State &= static_cast<BYTE>(~(AlertFlag | NewsFlag));
}

bool CSwRow::HasIndicators() const
{
    return Indicators != 0 || SideIndicator != 0 || (State & (AlertFlag | NewsFlag)) != 0;
}

void CSwRow::PushTrend(COLORREF (&trend)[TrendCount], COLORREF colour)
{
    // The ranges overlap, so the move runs from the back: {a, b, c} becomes {new, a, b} and the
    // oldest colour drops out.
    std::move_backward(trend, trend + TrendCount - 1, trend + TrendCount);
    trend[0] = colour;
}

COLORREF TickColor(char tick)
{
    switch (tick) {
    case '+':
    case 'U': return RGB(0, 128, 0);
    case '-':
    case 'D': return RGB(255, 0, 0);
    default: return RGB(0, 0, 0);
    }
}
