// What the global object gives its data cache: the server's clock for quote
// times, a quote's instrument and futures form as the program reads a
// symbol, the message box for a data file that cannot be written, and the
// risk items' settings, sessions, alerts and account actions.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/core/app/settings/SettingsFees.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/text/SymbolForms.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Gui/WinApp.h"

namespace {
constexpr UINT IDS_UNABLE_TO_OPEN = 2935;   // "Unable to open %s."
constexpr UINT IDS_COULD_NOT_WRITE = 2945;  // "Could not open %s for writing"
constexpr UINT IDS_ERROR = 2923;            // "Error"
}

void CGlobal::ConnectCache()
{
    Cache.ServerNow = [this] { return _time64(nullptr) + ServerTimeDelta + TimeZoneOffset; };
    // A quote record may be used where the station sees its exchange.
    Cache.GetExchangeAccess = [this](int exchangeId, bool& first, bool& second) {
        StationCfg.GetExchangeAccess(exchangeId, first, second);
    };
    Cache.ReportUnwritableFile = [](const CString& fileName) {
        CString text;
        text.Format(LoadResString(IDS_UNABLE_TO_OPEN), fileName.GetString());
        CWinApp* app = AfxGetApp();
        ShowAppMessageBox(AfxGetMainWnd(), text, app != nullptr ? app->m_pszAppName : nullptr, MB_OK | MB_ICONWARNING);
    };
    Cache.ReportGroupsFileUnwritable = [](const CString& fileName) {
        CString text;
        text.Format(LoadResString(IDS_COULD_NOT_WRITE), fileName.GetString());
        ShowAppMessageBox(AfxGetMainWnd(), text, LoadResString(IDS_ERROR), MB_OK | MB_ICONERROR);
    };
    // The maximum values survive a restart only as the trader's own
    // requests, from this station.
    Cache.StampServerOrigin = [this](CAcctMaintRqstMsg& request) {
        request.OriginPid = CStringA(CmdLine.m_strOriginPid);
        if (ServerSocket != nullptr) {
            request.OriginHostName = ServerSocket->LocalHostName;
            request.OriginIp = ServerSocket->LocalAddress;
        }
    };
    ConnectCacheLists();
    ConnectMasterGroupEvents();
    Cache.WriteLog = [this](const CString& line) { WriteActivityLog(line); };
    Cache.FormatDecimals = [this](double value) { return FormatAmount(value, 0, 6, false); };
    Cache.FormatMoney = [](double value) { return FormatCurrency(value, false, true); };
    ConnectSwipeHooks();
    ConnectLocateHooks();
    ConnectPositionOrderHooks();
    Cache.LoadText = [](UINT id) { return LoadResString(id); };
    // Option descriptions name the expiry month as every window does.
    Cache.MonthText = [](int month) { return MonthToString(month); };
    Cache.FuturesMonthText = [](char code) { return FuturesMonthCodeToString(static_cast<TCHAR>(code)); };
    // A quote record takes its instrument and its futures form as the
    // order windows read a typed symbol: a futures contract, a currency pair
    // or an equity; a calendar spread, a suffixed contract or a plain one.
    Cache.DetectInstrument = [this](const CStringA& sym, char instrument) {
        return static_cast<char>(DetectInstrumentType(CString(sym), static_cast<TCHAR>(instrument)));
    };
    Cache.FuturesSymbolForm = [this](const CStringA& sym) {
        const CString symbol(sym);
        if (IsFuturesSpreadSymbol(symbol))
            return CQuoteContext::FuturesSpread;
        return IsFuturesSymbol(symbol, true) ? CQuoteContext::FuturesWithSuffix : CQuoteContext::FuturesPlain;
    };
    // The books file an exchange's quote under the exchange's name.
    Cache.ExchangeName = [](char code, char instrument) { return GetExchangeName(code, instrument); };
    Cache.LogLine = [this](const CString& line) { WriteActivityLog(line); };
    Cache.QuoteRecordsAdded = [this] { Services.ForEachFrame([](CBaseFrame& f) { f.OnQuoteRecordsAdded(); }); };
    // Lookups and broadcasts of the application core.
    Cache.GetRecordExchange = [this](const CQuoteInfo& quote) { return GetRecordExchange(&quote, false); };
    Cache.NotifySpreadFrames = [this](CSpreadInfo& spread) { Services.BroadcastSpreadChanged(spread); };
    // The frames follow the cache's periodic recalculations.
    Cache.BroadcastCacheRecalcA = [this] { Services.BroadcastCacheRecalcA(); };
    Cache.BroadcastCacheRecalcB = [this] { Services.BroadcastCacheRecalcB(); };
    Cache.PosRowsClearing = [this] { Services.ForEachFrame([](CBaseFrame& f) { f.OnCacheRecordsFreeing(); }); };
    // Positions by futures root, the default account's rule and the
    // currency rates of the master groups' sums.
    Cache.FuturesRoot = [this](const CString& symbol, CString& root) { return GetFuturesRoot(symbol, root); };
    // A futures quote's product: its root's name and point value (the
    // contract multiplier, 0 when the product gives none).
    Cache.FindFuturesProduct = [this](const CStringA& sym, CString& name, double& multiplier) {
        CString root;
        if (!GetFuturesRoot(CString(sym), root))
            return false;
        const auto it = Cache.FuturesRoots.find(root);
        if (it == Cache.FuturesRoots.end() || it->second == nullptr)
            return false;
        name = CString(it->second->CompanyName);
        multiplier = it->second->PointValue;
        return true;
    };
    Cache.AcctByPos = [this] { return Settings.AcctByPos; };
    Cache.SymbolFxRate = [this](const CStringA& symbol, char instrument, const CStringA& account,
                                const CStringA& currency) {
        return GetSymbolFxRate(CString(symbol), instrument, CString(account), nullptr, CString(currency));
    };
    ConnectRiskHooks();
    Cache.EnsureQuoteSubscription = [this](const CString& symbolKey) { EnsureQuoteSubscription(symbolKey); };
    // The position summary's fee settings for the positions' fee estimates.
    Cache.FeeSettings = [this] { return GetFeeSettings(Settings); };
    Cache.DestinationFee = [this](const CString& dest) { return Settings.FindFee(dest); };
    // The quantity helpers value an order by the plain margin requirement;
    // the requirement finds the account's symbol setting itself.
    OrderMarginEstimator = [this](const COrderMsg& order, int qty, const CRiskItem*) {
        return OrderMarginRequirement(Cache, Cache.OrderCheckState, order, qty, nullptr);
    };
    // What a local client is told of the station besides the kept items.
    Cache.FillStationConfigValues = [this](CStationConfigMsg& msg) {
        msg.Station = CStringA(CmdLine.m_strPid);
        msg.Features = StationCfg.Features;
        msg.Features2 = StationCfg.Features2;
        msg.Features3 = StationCfg.Features3;
        msg.Features4 = StationCfg.Features4;
        msg.Features5 = StationCfg.Features5;
        msg.Features6 = StationCfg.Features6;
        msg.Features7 = StationCfg.Features7;
        msg.Features8 = StationCfg.Features8;
        msg.RegionFlags = static_cast<unsigned>(StationCfg.RegionFlags);
        msg.QuoteEntitlement0 = StationCfg.QuoteEntitlement0;
        msg.QuoteEntitlement1 = StationCfg.QuoteEntitlement1;
        msg.QuoteEntitlement2 = StationCfg.QuoteEntitlement2;
        msg.QuoteEntitlement3 = StationCfg.QuoteEntitlement3;
    };
}

void CGlobal::ConnectRiskHooks()
{
    Cache.Risk.UnrealSettings = [this] {
        CUnrealSettings s;
        s.UnrealPrice = Settings.UnrealPrice;
        s.UnrealPrePost = Settings.UnrealPrePost;
        s.UnrealPost = Settings.UnrealPost;
        s.UnrealOpt = Settings.UnrealOpt;
        s.OppDailyPnl = Settings.OppDailyPnl;
        s.UnrealNoQuote = Settings.UnrealNoQuote;
        s.NoOutsideLast = Settings.NoOutsideLast;
        return s;
    };
    Cache.Risk.DaySession = [this] { return DayBuyingPower; };
    Cache.Risk.MorningSession = [this] { return IsMorningSession(); };
    Cache.Risk.ShowExecutionReport = [this](const CString& caption, const CString& text) {
        ShowExecutionReport(CWnd::FromHandle(MainWindow()), caption, text, CString(), 170, 0, 0, false);
    };
    Cache.Risk.CheckAccountLossLimits = [this](CItemInfo& item, CAcctItem& account, int kind, int tier) {
        CheckAccountLossLimits(&item, account, kind, tier);
    };
    Cache.Risk.ChangeAccountStatus = [this](CItemInfo& item, CAcctItem& account, int status, const CString& reason) {
        CString audit;
        audit.Format(_T("AcctMaintRqstMsg(%s)"), reason.GetString());
        ChangeAccountStatus(account, status, false, reason, FormatAccountStateLog(audit, &item, nullptr), false);
    };
    Cache.Risk.ClearPnlEnableFlag = [this](CItemInfo& item, CAcctItem& account, const CString& reason) {
        ClearPnlEnableFlag(&item, account, reason);
    };
}
