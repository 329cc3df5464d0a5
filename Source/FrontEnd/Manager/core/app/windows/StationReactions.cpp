// What a new station configuration changes besides its values: windows
// built from a setting are closed and reopened in place, numbered in the
// walk so that each reads the settings section its predecessor saved, and
// the start-up no longer waits for the quote bridge.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"

namespace {
constexpr int LadderKind = 135;
constexpr int LevelTwoKind = 102;
constexpr unsigned LadderFeature = 0x1000000; // of Features4

// Saves and closes every frame of `kind` under 1, 2, ... in list order, each
// replaced at once by `open`; the new frames are not walked.
void ReopenKind(CGlobal& global, int kind, int& number,
                const std::function<void(const CString&, int)>& open)
{
    number = 0;
    const int count = global.CountWindowsOfKind(kind);
    global.Services.ForEachFrame([&](CBaseFrame& frame) {
        if (number >= count || frame.WindowKind != kind)
            return;
        ++number;
        frame.SaveAndClose(number);
        if (open)
            open(CString(), 0);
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
        ReopenKind(*this, LadderKind, ReopenLadderNo, OpenDomeWindow);
}

void CGlobal::ReopenLevelTwoWindows()
{
    // Each window opens again under the number it was just saved with, and
    // without its companions.
    ReopenKind(*this, LevelTwoKind, ReopenLevelTwoNo, [this](const CString&, int) {
        int* counter = KindCounter(LevelTwoKind);
        const int saved = counter != nullptr ? *counter : 0;
        if (counter != nullptr)
            *counter = ReopenLevelTwoNo;
        OpenLevelTwo(true, CString(), CString());
        if (counter != nullptr)
            *counter = saved;
    });
}
