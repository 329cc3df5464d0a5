// What a new station configuration changes besides its values: windows
// built from a setting are closed and reopened in place, numbered in the
// walk so that each reads the settings section its predecessor saved, and
// the start-up no longer waits for the quote bridge.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"

#include <functional>

namespace {
constexpr int LadderKind = 135;
constexpr int LevelTwoKind = 102;
constexpr unsigned LadderFeature = 0x1000000; // of Features4

// Saves and closes every frame of `kind` under 1, 2, ... in list order, each
// replaced at once by `open`, which runs while the kind's counter holds the
// number, so that the new frame reads the section its predecessor saved;
// the new frames are not walked.
void ReopenKind(CGlobal& global, int kind, int& number, const std::function<void()>& open)
{
    number = 0;
    const int count = global.CountWindowsOfKind(kind);
    global.Services.ForEachFrame([&](CBaseFrame& frame) {
        if (number >= count || frame.WindowKind != kind)
            return;
        ++number;
        frame.SaveAndClose(number);
        int* counter = global.KindCounter(kind);
        const int saved = counter != nullptr ? *counter : 0;
        if (counter != nullptr)
            *counter = number;
        open();
        if (counter != nullptr)
            *counter = saved;
    });
}
} // namespace

void CGlobal::OnStationConfigApplied()
{
    BridgePhaseDone = true;
    delete BridgeThread;
    BridgeThread = nullptr;
}

void CGlobal::ReopenDomesOnFlagChange()
{
    const bool flag = (StationCfg.Features4 & LadderFeature) != 0;
    const bool changed = flag != PriceLadderMode;
    PriceLadderMode = flag;
    if (changed)
        ReopenKind(*this, LadderKind, ReopenLadderNo, [this] { OpenDome(CString(), CString(), CString(), 0); });
}

void CGlobal::ReopenLevelTwoWindows()
{
    // Each window opens again without its companions.
    ReopenKind(*this, LevelTwoKind, ReopenLevelTwoNo, [this] { OpenLevelTwo(true, CString(), CString()); });
}
