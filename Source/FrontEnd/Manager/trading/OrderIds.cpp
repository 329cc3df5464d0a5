// The temporary ids of new orders and the one-action-per-second rule of
// replaces and cancels, both services of the send step.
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

bool CGlobal::CheckOneActionPerSecond(int recordId)
{
    if (recordId <= 0)
        return true;
    const __time64_t now = Now();
    // Only the current second can refuse: earlier stamps go.
    for (auto it = ActionSeconds.begin(); it != ActionSeconds.end();)
        it = it->second < now ? ActionSeconds.erase(it) : std::next(it);
    CString key;
    key.Format(_T("%d"), recordId);
    const auto [entry, fresh] = ActionSeconds.try_emplace(key, now);
    const bool passes = fresh || entry->second != now;
    entry->second = now;
    return passes;
}
