// The temporary ids of new orders and the one-action-per-second rule of
// replaces and cancels, both services of the send step, and the letters of
// the option spread strategies.
#include "FrontEnd/Manager/trading/orders/OrderIds.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/protocol/Dates.h"

namespace {
constexpr int LastTempNumber = 999999;
}

CString CGlobal::NewTempOrderId()
{
    // Without the main window (never while the program runs) every id is
    // numbered 0.
    int number = 0;
    if (MainFrame != nullptr) {
        number = MainFrame->TempIdCounter++;
        if (MainFrame->TempIdCounter > LastTempNumber)
            MainFrame->TempIdCounter = 0;
    }
    CString id;
    id.Format(_T("%s-%s-%d"), CmdLine.m_strPid.GetString(), CString(GetNowDateTime().Mid(3)).GetString(), number);
    return id;
}

namespace {
CString ActionKey(int recordId)
{
    CString key;
    key.Format(_T("%d"), recordId);
    return key;
}
} // namespace

bool CGlobal::MayActThisSecond(int recordId) const
{
    if (recordId <= 0)
        return true;
    const auto stamp = ActionSeconds.find(ActionKey(recordId));
    return stamp == ActionSeconds.end() || stamp->second != Now();
}

bool CGlobal::CheckOneActionPerSecond(int recordId)
{
    if (recordId <= 0)
        return true;
    const __time64_t now = Now();
    // Only the current second can refuse: earlier stamps go.
    for (auto it = ActionSeconds.begin(); it != ActionSeconds.end();)
        it = it->second < now ? ActionSeconds.erase(it) : std::next(it);
    const bool passes = MayActThisSecond(recordId);
    ActionSeconds[ActionKey(recordId)] = now;
    return passes;
}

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
