// The letters of the option spread strategies (the temporary ids of new
// orders and the one-action-per-second rule are the global object's, in
// core/app/orders/TempOrderIds.cpp).
#include "FrontEnd/Manager/trading/orders/OrderIds.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/protocol/Dates.h"

namespace {

// A strategy's BUY and SELL commands and its letter.
struct SpreadStrategy {
    int buy;
    int sell;
    const TCHAR* letter;
};

constexpr SpreadStrategy SpreadStrategies[] = {
    {40904, 40914, _T("A")}, // Backspread/Ratio
    {40905, 40915, _T("B")}, // Butterfly
    {40902, 40916, _T("C")}, // Calendar
    {40906, 40917, _T("D")}, // Collar/Combination
    {40907, 40918, _T("E")}, // Condor
    {40908, 40919, _T("F")}, // Covered Call
    {40909, 40920, _T("G")}, // Diagonal
    {40910, 40921, _T("H")}, // Iron Condor
    {40911, 40922, _T("I")}, // Straddle
    {40912, 40923, _T("J")}, // Strangle
    {40913, 40924, _T("K")}, // Vertical
    {40936, 40937, _T("X")}, // Custom...
};

} // namespace

CString SpreadStrategyLetter(int commandId)
{
    for (const SpreadStrategy& strategy : SpreadStrategies) {
        if (commandId == strategy.buy || commandId == strategy.sell)
            return strategy.letter;
    }
    return _T("?");
}

CString GetStrategyLetter(int strategyId)
{
    return SpreadStrategyLetter(strategyId);
}
