// The login's data load as the global object drives it: the account list in
// chunks, then the order and trade lists, the reference lists and the
// positions; timer 13 paces the list chunks of stations other than 'T'.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <vector>

QEL_USE_RESOURCES(SessionStrings);

namespace {
constexpr int PageFlag = 0x1;      // CAcctRqstMsg Flags: one page of the list
constexpr int EndMarkerFlag = 0x2; // CAcctRqstMsg and CAcctRplyMsg Flags
constexpr UINT IdsRequestingInitialData = 6632;
constexpr char OrderLists[] = {'E', 'O', 'F', 'X', 'B'};
constexpr char TradeLists[] = {'E', 'O', 'F', 'X'};
constexpr int BackOfficeGroupFlag = 0x8000; // CAcctItem Flags3: the account is in a back-office group

// The core's own requests to the connect server name its connection as
// their source, and no window.
bool SendCoreRequest(CGlobal& global, CBaseMsg& msg)
{
    if (global.ServerSocket != nullptr) {
        msg.SourceHostName = global.ServerSocket->LocalHostName;
        msg.SourceIp = global.ServerSocket->LocalAddress;
        msg.SourcePort = static_cast<int>(global.ServerSocket->LocalPort);
        msg.SourceThreadId = 0;
    }
    return global.SendToServer(&msg);
}
} // namespace

void CGlobal::ConnectCacheLists()
{
    // The cache's own requests (the login's lists, the maximum values) go
    // out as the core's.
    Cache.SendToServer = [this](CBaseMsg& msg) { return SendCoreRequest(*this, msg); };
    // Until the pre-trade checks install theirs, the cache's orders go out as they are.
    Cache.SendOrder = [this](COrderMsg& order) { SendToServer(&order); };
    Cache.CopyOrderToItem = [](COrderUpdateItem* item, const COrderMsg* order) { CopyOrderToItem(item, order); };
    Cache.TickCount = [] { return GetTickCount(); };
    Cache.LocalNow = [this] { return Now(); };
    // The reference quotes are the main window's: registered under its id,
    // asked for with it as the requester.
    Cache.RegisterMainQuote = [this](const CString& entry) {
        if (RegTable)
            RegTable->AddDest(entry, MsgTypes::QuoteMsg, FrameIdOf(MainFrame));
    };
    Cache.RequestMainQuotes = [this](CQuoteRqstMsg& request) { Services.RequestMainWindowQuotes(&request); };
    Cache.AnnounceNewItem = [this](const CString& key, CItemInfo& item) {
        Services.BroadcastItemInfo(reinterpret_cast<LPARAM>(&key), reinterpret_cast<LPARAM>(&item));
    };
    // The main window's exchange alerts and the market index lists.
    Cache.RegisterMainWindow = [this](CRegisterMsg& msg) { Services.SendRegistrationFor(&msg, FrameIdOf(MainFrame), false); };
    Cache.SendQuoteServerMsg = [this](CBaseMsg& msg) { SendToQuoteServer(&msg, CString(msg.Object), msg.SourceThreadId, true); };
    // The cache's notices to the local programs (a symbol's new value, a
    // spread list read again).
    Cache.BroadcastGeneralMsg = [this](int code, const CString& text) {
        CGeneralMsg msg;
        msg.Action = code;
        msg.Value = CStringA(text);
        BroadcastToClients(&msg, nullptr);
    };
}

void CGlobal::RequestAccount(const CString& account)
{
    CAcctRqstMsg request;
    request.Station = CStringA(CmdLine.m_strPid);
    request.LastAcct = CStringA(account);
    request.RecordCnt = AccountPageSize;
    request.Flags = PageFlag;
    if (account.IsEmpty()) {
        // Shown while the login's progress window is up.
        if (LoginProgressDlg != nullptr)
            ReportLoginProgress(LoadResString(IdsRequestingInitialData));
        Cache.m_bAccountListDone = false;
    }
    SendCoreRequest(*this, request);
}

void CGlobal::RequestAccountsSecondPhase()
{
    if (!AccountFollowUp) {
        OnAccountListComplete(nullptr);
        return;
    }
    CAcctRqstMsg request;
    request.Station = CStringA(CmdLine.m_strPid);
    request.Flags = EndMarkerFlag;
    SendCoreRequest(*this, request);
}

void CGlobal::OnAccountListComplete(CAcctRplyMsg* reply)
{
    if (reply != nullptr)
        Cache.LoadAccountGroupIds(*reply);
    RegisterAccountUpdates(true);
    Cache.m_cPositionListState[0] = false;
    Cache.m_cPositionListState[1] = false;
    // Every window takes the new account list: one opened before it came
    // registers its accounts now.
    Services.BroadcastAccountsUpdated();
    // The master groups take their accounts' new risk items.
    Cache.RebuildMasterGroupMembers();
    Cache.ClearPosRows();
    Cache.ClearOrdersAndTrades();
    Cache.StationId = CmdLine.m_strPid;
    Cache.StationType = static_cast<char>(StationType);
    // The trader's own account carries the login's name: on a super
    // manager's station only its pushed positions are recalculated.
    Cache.OwnAccount = CmdLine.m_strPid;
    // Without order lists the cache asks for none of them.
    if (NoOrderListMode) {
    } else if (StationType == _T('T')) {
        for (char instrument : OrderLists)
            Cache.RequestOrderList(0, instrument);
        for (char instrument : TradeLists)
            Cache.RequestTradeList(0, instrument);
    } else {
        if (MainWnd != nullptr)
            SetTimer(MainWnd, ListTimer, ListTimerMs, nullptr);
        Cache.RequestOrderList(0, 'E');
    }
    RequestDestinations();
    RequestRiskList();
    RequestNewsletterList();
    RequestMarginTiers();
    RequestInterestRates();
    RequestCommissionList();
    // The positions wait for the futures lists, or come at once when none
    // are asked for.
    RequestFuturesSymbolLists();
}

void CGlobal::OnListTimer()
{
    for (char instrument : OrderLists) {
        bool* more = Cache.OrderListMore(instrument);
        if (*more) {
            *more = false;
            Cache.RequestOrderList(*Cache.OrderListLast(instrument), instrument);
        }
    }
    for (char instrument : TradeLists) {
        bool* more = Cache.TradeListMore(instrument);
        if (*more) {
            *more = false;
            Cache.RequestTradeList(*Cache.TradeListLast(instrument), instrument);
        }
    }
}

void CGlobal::FlushMaxValues()
{
    Cache.QueueChangedMaxValues();
    if (ServerSocket != nullptr)
        Cache.SendAcctMaxValuesUpdates(true);
}

void CGlobal::RegisterAccountUpdates(bool registering)
{
    if (ServerSocket == nullptr)
        return;
    const MsgTypes common[] = {MsgTypes::PositionMsg, MsgTypes::LogMsg, MsgTypes::OrderIdMsg,
                               MsgTypes::GeneralEventMsg, MsgTypes::RiskUpdateMsg};
    CRegisterMsg equities, futures, forex;
    for (CRegisterMsg* registration : {&equities, &futures, &forex}) {
        registration->Registering = registering;
        for (MsgTypes type : common)
            registration->AddMsgType(type);
    }
    for (MsgTypes type : {MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg, MsgTypes::OptionsOrderUpdateMsg,
                          MsgTypes::OptionsTradeUpdateMsg, MsgTypes::BulletOrderUpdateMsg})
        equities.AddMsgType(type);
    futures.AddMsgType(MsgTypes::FuturesOrderUpdateMsg);
    futures.AddMsgType(MsgTypes::FuturesTradeUpdateMsg);
    forex.AddMsgType(MsgTypes::ForexOrderUpdateMsg);
    forex.AddMsgType(MsgTypes::ForexTradeUpdateMsg);

    std::vector<CStringA> groups;
    for (POSITION pos = Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString key;
        CAcctItem* account = nullptr;
        Cache.m_mapAccounts.GetNextAssoc(pos, key, account);
        if (account == nullptr || account->Acct.IsEmpty())
            continue;
        CRegisterMsg& target = account->Instrument == 'F' ? futures : account->Instrument == 'X' ? forex : equities;
        target.AddObject(account->Acct);
        if ((account->Flags3 & BackOfficeGroupFlag) != 0 && !account->BoGroupId.IsEmpty()
            && std::find(groups.begin(), groups.end(), account->BoGroupId) == groups.end())
            groups.push_back(account->BoGroupId);
    }
    const int mainWindow = FrameIdOf(MainFrame);
    for (CRegisterMsg* registration : {&equities, &futures, &forex})
        Services.SendRegistrationFor(registration, mainWindow, true);

    equities.Clear();
    equities.AddObject(CStringA(CmdLine.m_strPid));
    equities.AddMsgType(MsgTypes::StationConfigMsg);
    equities.AddMsgType(MsgTypes::BasketUpdateMsg);
    Services.SendRegistrationFor(&equities, mainWindow, true);
    if (!groups.empty()) {
        equities.Clear();
        equities.AddMsgType(MsgTypes::PositionMsg);
        for (const CStringA& group : groups)
            equities.AddObject(group + "-B");
        Services.SendRegistrationFor(&equities, mainWindow, true);
    }
    CRegisterMsg newsletters;
    newsletters.Registering = registering;
    newsletters.AddObject("-VOP-");
    newsletters.AddMsgType(MsgTypes::VopNewsUpdateMsg);
    Services.SendRegistrationFor(&newsletters, mainWindow, false);
}

void CGlobal::EnsureQuoteSubscription(const CString& symbol)
{
    CString trimmed = symbol;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return;
    CString base;
    CString exchange;
    if (!SplitSymbolExchange(trimmed, base, exchange) || exchange.IsEmpty()) {
        base = trimmed;
        exchange = _T("*");
    }
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    request.AddSym(CStringA(base), CStringA(exchange));
    Services.RequestMainWindowQuotes(&request);
}

namespace {
// The reference list requests name the logged-in station; a list the reply
// refills is emptied first.
template <class Request> void SendStationRequest(CGlobal& global, void (CBaseCache::*empty)() = nullptr)
{
    if (empty != nullptr)
        (global.Cache.*empty)();
    Request request;
    request.Station = CStringA(global.CmdLine.m_strPid);
    SendCoreRequest(global, request);
}
} // namespace

void CGlobal::RequestDestinations()
{
    if (ServerSocket != nullptr)
        SendStationRequest<CPropDestListRqstMsg>(*this);
}

void CGlobal::RequestRiskList()
{
    if (ServerSocket != nullptr)
        SendStationRequest<CRiskListRqstMsg>(*this, &CBaseCache::ClearRiskItemLists);
}

void CGlobal::RequestNewsletterList()
{
    if (ServerSocket != nullptr)
        SendStationRequest<CVopNewsListRqstMsg>(*this, &CBaseCache::ClearVopPartLists);
}

void CGlobal::RequestMarginTiers()
{
    if (ServerSocket != nullptr)
        SendStationRequest<CMarginTierRqstMsg>(*this, &CBaseCache::ClearMarginTiers);
}

void CGlobal::RequestInterestRates()
{
    if (ServerSocket == nullptr)
        return;
    CInterestRateRqstMsg request;
    SendCoreRequest(*this, request);
}

void CGlobal::RequestCommissionList()
{
    if (ServerSocket != nullptr)
        SendStationRequest<CCommListRqstMsg>(*this);
}
