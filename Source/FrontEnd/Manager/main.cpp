// Manager: the program's start and its one application object.
//
// The command line is parsed before anything else sees it, and a password
// given with "Password:" is blanked in the process's argument memory right
// away, so that the process list never shows it.
#include "FrontEnd/Manager/core/app/startup/DravonApp.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExposureLmtDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"
#include "FrontEnd/Manager/trading/activity/AmFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "FrontEnd/Manager/trading/maintenance/OrderMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/VopNewsDlg.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "FrontEnd/Manager/market/movers/OptionsMostActive.h"
#include "FrontEnd/Manager/market/movers/RisersAndFallers.h"
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/market/clock/ClockFrame.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "FrontEnd/Manager/market/messenger/MailFrame.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"
#include "FrontEnd/Manager/market/logs/LogFrames.h"
#include "FrontEnd/Manager/market/alerts/MdxFrame.h"
#include "FrontEnd/Manager/market/fundata/FunDataFrame.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"
#include "FrontEnd/Manager/market/brokers/BobFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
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
    // The windows' services that live above the application core.
    InstallOrderSend(theGlobal);
    InstallAccountView(theGlobal);
    InstallLevelOneWindow();
    InstallTradeMonitorWindow();
    InstallPositionSummaryWindow();
    InstallGlobalPositionSummaryWindow();
    InstallOptionsRiskWindow();
    InstallGroupRiskWindow();
    InstallVopGroupOrderWindow();
    InstallNewsletterDialogs();
    InstallOrderLimitDialogs(theGlobal);
    InstallLevelTwoWindow();
    InstallDomeWindow();
    InstallChartWindow();
    InstallOptionsOeWindow();
    InstallOptionsChainWindow();
    InstallStockWatchWindow();
    InstallTimeAndSalesWindow();
    InstallTopTenWindow();
    InstallOptionsMostActiveWindow();
    InstallRisersAndFallersWindow();
    InstallAccountListWindow();
    InstallTraderListWindow();
    InstallFunDataWindow();
    InstallClockWindow();
    InstallScannerWindow();
    InstallMessengerWindow();
    InstallNewsWindow();
    InstallRssWindow();
    InstallLogWindows();
    InstallExchangeAlertsWindow();
    InstallImbalanceMonitorWindow();
    InstallBookOfBrokersWindow();
    InstallMiniOeWindow();
    InstallListOeWindow();
    InstallCardedTeWindow();
    InstallLocateWindow();
    InstallActivityWindow();
    InstallTradeSummaryWindow();
    InstallTradeMaintenanceWindow();
    InstallOrderMaintenanceWindow();
    InstallAlgoWindow();
    InstallAlgoStagedWindow();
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
