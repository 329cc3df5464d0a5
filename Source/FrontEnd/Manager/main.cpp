// Manager: the program's start and its one application object.
//
// The command line is parsed before anything else sees it, and a password
// given with "Password:" is blanked in the process's argument memory right
// away, so that the process list never shows it.
#include "FrontEnd/Manager/core/app/startup/DravonApp.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Process.h"

#include <cstdlib>
#include <vector>

// The application object first, then the global object: built in this
// order, destroyed the other way round (the application only keeps the
// global object's address until InitInstance).
extern CGlobal theGlobal;
CDravonApp theApp(theGlobal);
CGlobal theGlobal;
CHotKeyTable theHotKeys;

int main(int argc, char** argv)
{
    std::vector<int> secrets;
    theGlobal.CmdLine.Parse(argc, argv, &secrets);
    theGlobal.Cache.NoQuote = !theGlobal.CmdLine.m_bQuote;
    for (int index : secrets)
        BlankArgument(argc, argv, index);
    // The trust store of the TLS connections (the demo and the tests point
    // it at their own certificate authority).
    if (const char* caFile = std::getenv("QEL_CA_FILE"); caFile != nullptr && *caFile != 0)
        CDataSocket::SetCaFile(caFile);
    // The windows' services that live above the application core, and
    // every window kind.
    InstallManagerWindows(theGlobal);
    CHotKeyTable::SetInstance(&theHotKeys);
    // The Release look: the main frame loads the skin with its settings.
    CMainFrame::UseSkin(true);
    theGlobal.HotKeyModes = [](int mode, int overrideKey) {
        theHotKeys.Mode = mode;
        theHotKeys.SetModeMask(overrideKey);
    };
    // Manager runs as a manager station, where hot keys are off: the table
    // is never loaded or built (no BuildHotKeys), so it keeps no rows and
    // every window's hot key test fails; the main frame's own keys stay.
    return AfxWinMain(argc, argv);
}
