// The login's data load as the global object drives it: the account list in
// chunks, then the order and trade lists, the reference lists and the
// positions; timer 13 paces the list chunks of stations other than 'T'.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/RecordCopy.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr int EndMarkerFlag = 0x2; // CAcctRqstMsg and CAcctRplyMsg Flags
constexpr char OrderLists[] = {'E', 'O', 'F', 'X', 'B'};
constexpr char TradeLists[] = {'E', 'O', 'F', 'X'};
} // namespace

void CGlobal::ConnectCacheLists()
{
    Cache.SendToServer = [this](CBaseMsg& msg) { return SendToServer(&msg); };
    // Until the pre-trade checks install theirs, the cache's orders go out as they are.
    Cache.SendOrder = [this](COrderMsg& order) { SendToServer(&order); };
    Cache.CopyOrderToItem = [](COrderUpdateItem* item, const COrderMsg* order) { CopyOrderToItem(item, order); };
    Cache.TickCount = [] { return GetTickCount(); };
}

void CGlobal::RequestAccount(const CString& account)
{
    CAcctRqstMsg request;
    request.Station = CStringA(CmdLine.m_strPid);
    request.LastAcct = CStringA(account);
    request.RecordCnt = AccountPageSize;
    SendToServer(&request);
}

void CGlobal::FinishAccountList()
{
    if (!AccountFollowUp) {
        OnAccountListComplete(nullptr);
        return;
    }
    CAcctRqstMsg request;
    request.Station = CStringA(CmdLine.m_strPid);
    request.Flags = EndMarkerFlag;
    SendToServer(&request);
}

void CGlobal::OnAccountListComplete(CAcctRplyMsg* reply)
{
    if (reply != nullptr)
        Cache.LoadAccountGroupIds(*reply);
    RegisterAccountTraffic(true);
    Cache.m_cPositionListState[0] = false;
    Cache.m_cPositionListState[1] = false;
    Cache.ClearPosRows();
    Cache.ClearOrdersAndTrades();
    Cache.StationId = CmdLine.m_strPid;
    Cache.StationType = static_cast<char>(StationType);
    if (StationType == _T('T')) {
        for (char instrument : OrderLists)
            Cache.RequestOrderList(0, instrument);
        for (char instrument : TradeLists)
            Cache.RequestTradeList(0, instrument);
    } else {
        if (MainWnd != nullptr)
            SetTimer(MainWnd, ListTimer, ListTimerMs, nullptr);
        Cache.RequestOrderList(0, 'E');
    }
    RequestReferenceLists();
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
    Cache.QueueChangedMaxValues();
    Cache.SendAcctMaxValuesUpdates(false);
}

void CGlobal::FlushMaxValues()
{
    Cache.QueueChangedMaxValues();
    if (ServerSocket != nullptr)
        Cache.SendAcctMaxValuesUpdates(true);
}

// The connect server sends a station's account traffic without asking; the
// registration by account belongs to the windows' subscriptions.
void CGlobal::RegisterAccountTraffic(bool) {}

void CGlobal::RequestReferenceLists()
{
    const CStringA station(CmdLine.m_strPid);
    CPropDestListRqstMsg dests;
    dests.Station = station;
    SendToServer(&dests);
    CRiskListRqstMsg risks;
    risks.Station = station;
    SendToServer(&risks);
    CVopNewsListRqstMsg newsletters;
    SendToServer(&newsletters);
    CMarginTierRqstMsg tiers;
    tiers.Station = station;
    SendToServer(&tiers);
    CInterestRateRqstMsg rates;
    SendToServer(&rates);
    CCommListRqstMsg commissions;
    commissions.Station = station;
    SendToServer(&commissions);
}
