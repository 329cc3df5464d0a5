// The opener that the local clients' window codes use besides the menu's:
// the exchange alerts window for a symbol.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"

namespace {

constexpr int KindExchangeAlerts = 122;

} // namespace

void CGlobal::OpenIndexWindow(CString symbol)
{
    if (CBaseFrame* open = FindWindowOfKind(KindExchangeAlerts)) {
        ReallySetForegroundWindow(open);
        return;
    }
    OpenExchangeAlerts(symbol);
}
