#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"

#include <algorithm>

void CSwRow::Reset()
{
    Symbol.Empty();
    OrderSymbol.Empty();
    KeySymbol.Empty();
    RootSymbol.Empty();
    GridRow = SpreadRow = -1;
    Quote = nullptr;
    Position = Position2 = nullptr;
    SymbolItem = nullptr;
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
    State &= static_cast<BYTE>(~(AlertFlag | NewsFlag));
}

bool CSwRow::HasIndicators() const
{
    return Indicators != 0 || SideIndicator != 0 || (State & (AlertFlag | NewsFlag)) != 0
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
    if (first & 0x80)
        State |= NewsFlag;
    else if (first & 0x03)
        set(ImbalanceField, first & 0x03);
    else if (second & 0xC0)
        set(DayField, (second >> 6) & 0x03);
    else if ((first >> 2) & 0x07)
        set(StatusField, (first >> 2) & 0x07);
    else if (first & 0x20)
        set(OpenField, 1);
}
