// Every window kind of Manager and the services of its windows that live
// above the application core, installed once before the application runs.
#include "FrontEnd/Manager/ManagerWindows.h"

#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/core/app/dialogs/ExposureLmtDlg.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/market/alerts/MdxFrame.h"
#include "FrontEnd/Manager/market/brokers/BobFrame.h"
#include "FrontEnd/Manager/market/clock/ClockFrame.h"
#include "FrontEnd/Manager/market/fundata/FunDataFrame.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"
#include "FrontEnd/Manager/market/logs/LogFrames.h"
#include "FrontEnd/Manager/market/messenger/MailFrame.h"
#include "FrontEnd/Manager/market/movers/OptionsMostActive.h"
#include "FrontEnd/Manager/market/movers/RisersAndFallers.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "FrontEnd/Manager/trading/activity/AmFrame.h"
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/VopNewsDlg.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "FrontEnd/Manager/trading/maintenance/OrderMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"

// Runs the installers one after another and returns when the last is done. No result is looked at,
// so an exception is the one way an installer can stop the sequence, and those after it are then
// not called. Nothing here remembers an earlier call: calling this again would run every installer
// again. A new window kind needs its header included above and its own call in this list, because
// the list is written out by hand and nothing in this function discovers windows by itself.
void InstallManagerWindows(CGlobal& global)
{
    // This call, the account view and the order limit dialogs are handed the global object, so it
    // must already exist when installation starts. The other installers take no argument and get
    // nothing from this function but the moment of the call.
    InstallOrderSend(global);
    InstallAccountView(global);
    InstallLevelOneWindow();
    InstallTradeMonitorWindow();
    InstallPositionSummaryWindow();
    InstallGlobalPositionSummaryWindow();
    InstallOptionsRiskWindow();
    InstallGroupRiskWindow();
    InstallVopGroupOrderWindow();
    InstallNewsletterDialogs();
    // Sits among the window installers but needs the global object as well, so it cannot be moved
    // to a place where that object is not at hand.
    InstallOrderLimitDialogs(global);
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
}
