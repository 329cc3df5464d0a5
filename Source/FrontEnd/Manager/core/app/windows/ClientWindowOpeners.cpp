// The openers that the local clients' window codes use besides the
// menu's: the exchange alerts window and the locate monitor.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"

namespace {

constexpr int KindExchangeAlerts = 122;
constexpr int KindLocateMonitor = 150;

} // namespace

void CGlobal::OpenIndexWindow(CString symbol)
{
    if (CBaseFrame* open = FindWindowOfKind(KindExchangeAlerts)) {
        ReallySetForegroundWindow(open);
        return;
    }
    OpenExchangeAlerts(symbol);
}

void CGlobal::OpenLocateMonitor()
{
    if ((StationCfg.Features2 & LocateMonitorRight) == 0 || FindWindowOfKind(KindLocateMonitor) != nullptr)
        return;
    OpenWindow(KindLocateMonitor, {});
}
