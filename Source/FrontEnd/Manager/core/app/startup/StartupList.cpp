// The start-up list: each satellite that identifies lets the next entry
// open, so that the programs of the list start one after the other.
#include "FrontEnd/Manager/core/app/Global.h"

void CGlobal::OpenNextStartupApp()
{
    if (StartupApps.empty()) {
        StartupRunning = false;
        return;
    }
    const std::function<void()> open = std::move(StartupApps.front());
    StartupApps.erase(StartupApps.begin());
    if (open)
        open();
}
