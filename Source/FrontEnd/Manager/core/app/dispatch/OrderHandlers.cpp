// The connect server's order and trade traffic: the chunked lists of the
// login's data load, the pushed updates of the five instruments, order
// acknowledgements, order ids, log messages and the query replies, with the
// notices the trader's settings ask for.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

namespace {

constexpr int FlagAlert = 0x1;           // Flags: a log message with an alert
constexpr int FlagFixOrder = 0x4;        // Flags: an order of the FIX interface
constexpr int SwipeChild = 0x100000;     // OrderFlags
constexpr int TradeNoOrder = 0x8000;     // TradeFlags
constexpr int TradeNoPosition = 0x100;   // TradeFlags
constexpr COLORREF DefaultColour = static_cast<COLORREF>(-1);
constexpr int LogKind = 199;
constexpr int ExecutionKind = 170;

// The list after `instrument` in the load chain: the order lists 'E', 'O',
// 'F', 'X', 'B', then the trade lists 'E', 'O', 'F', 'X'; 0 after the last.
char NextInChain(char instrument, bool orders)
{
    switch (instrument) {
    case 'E': return 'O';
    case 'O': return 'F';
    case 'F': return 'X';
    case 'X': return orders ? 'B' : 0;
    default: return 0;
    }
}

// One chunk of an order or trade list. A chunk shorter than asked ends the
// list and, unless the station loads every list at once, asks for the next
// list; a full one asks for more from its last record, at once for station
// type 'T', else on timer 13.
void ListChunk(CGlobal& global, bool orders, char instrument, int count, int asked, int last)
{
    CBaseCache& cache = global.Cache;
    bool* state = orders ? cache.OrderListState(instrument) : cache.TradeListState(instrument);
    const bool paced = global.StationType != _T('T');
    if (count < asked) {
        state[0] = false;
        state[1] = true;
        if (paced) {
            const char next = NextInChain(instrument, orders);
            if (next != 0 && orders)
                cache.RequestOrderList(0, next);
            else if (next != 0 || orders)
                cache.RequestTradeList(0, next != 0 ? next : 'E');
        }
        // The groups' totals once a list is whole, not per chunk.
        if (orders)
            cache.RecalcMasterGroupExposure();
        else
            cache.RecalcMasterGroupRealized();
        return;
    }
    *(orders ? cache.OrderListLast(instrument) : cache.TradeListLast(instrument)) = last;
    *(orders ? cache.OrderListMore(instrument) : cache.TradeListMore(instrument)) = paced;
    if (paced)
        return;
    if (orders)
        cache.RequestOrderList(last, instrument);
    else
        cache.RequestTradeList(last, instrument);
}

} // namespace

bool CMsgHandler::ShowLogAlert(const CStringA& logMsg, int flags)
{
    if ((flags & FlagAlert) == 0)
        return false;
    if (!m_global.Settings.AlertBox)
        return true;
    const CString text(logMsg);
    if ((flags & FlagFixOrder) != 0)
        m_global.ShowNotice(_T("Log Message With Alert Received"), text,
                            _T("Note:  FIX API order.  Need to contact client!"), LogKind, 0, 0x0072E4, false);
    else
        m_global.ShowNotice(_T("Log Message With Alert Received"), text, CString(), LogKind, 0, 0x4040FF, false);
    return true;
}

// The log alert, or without the alert flag the price-change notice, of a
// message with a log text.
void CMsgHandler::LogNotice(const CStringA& logMsg, int flags)
{
    if (!ShowLogAlert(logMsg, flags) && m_global.Settings.PriceChangeBox && logMsg.Left(19) == "ORDER PRICE CHANGED")
        m_global.ShowNotice(_T("Order Price Changed"), CString(logMsg), CString(), LogKind, 0, DefaultColour, false);
}

bool CMsgHandler::PassesOrderGate(char instrument, int recordId) const
{
    CBaseCache& cache = m_global.Cache;
    return cache.IsOrderListDone(instrument)
           || (cache.IsOrderListRequested(instrument) && *cache.OrderListLast(instrument) >= recordId);
}

bool CMsgHandler::PassesTradeGate(char instrument, int recordId) const
{
    CBaseCache& cache = m_global.Cache;
    return cache.IsTradeListDone(instrument)
           || (cache.IsTradeListRequested(instrument) && *cache.TradeListLast(instrument) >= recordId);
}

void CMsgHandler::HandleOrderListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<COrderListRplyMsg*>(msg);
    // Without order lists a list reply is not kept.
    if (m_global.NoOrderListMode || m_global.Cache.OrderListState(reply->Instrument) == nullptr)
        return;
    const int last = m_global.Cache.StoreOrderList(*reply);
    const bool ends = reply->GetOrderUpdateItemCount() < reply->RqstRecordCnt;
    ListChunk(m_global, true, reply->Instrument, reply->GetOrderUpdateItemCount(), reply->RqstRecordCnt, last);
    // The trade monitors take the page's rows, then the end of the kind.
    m_global.Services.BroadcastOrderListReply(reply);
    if (ends)
        m_global.Services.BroadcastOrderListEnd(reply);
}

void CMsgHandler::HandleTradeListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CTradeListRplyMsg*>(msg);
    // Without order lists a list reply is not kept.
    if (m_global.NoOrderListMode || m_global.Cache.TradeListState(reply->Instrument) == nullptr)
        return;
    const int last = m_global.Cache.StoreTradeList(*reply);
    const bool ends = reply->TradeUpdateList.GetCount() < reply->RqstRecordCnt;
    ListChunk(m_global, false, reply->Instrument, reply->TradeUpdateList.GetCount(), reply->RqstRecordCnt, last);
    m_global.Services.BroadcastTradeListReply(reply);
    if (ends)
        m_global.Services.BroadcastTradeListEnd(reply);
}

// Steps that follow every order update of 'E', 'O', 'F' and 'X', applied or not.
void CMsgHandler::NotifyOrderUpdate(const COrderUpdateMsg& update)
{
    CGlobal& global = m_global;
    // Only accounts waiting in the liquidation bookkeeping are asked about.
    if (!global.Cache.LiquidationWaiting.empty())
        global.Cache.NoteLiquidationOrdersDone(update.Acct);
    if ((update.OrderFlags & SwipeChild) != 0)
        global.Cache.ApplySwipeChildDone(update);
    const bool suppressedChild = (update.OrderFlags & SwipeChild) != 0 && global.Settings.SwipeSuppress;
    if (!update.LogMsg.IsEmpty() && !((update.Flags & FlagAlert) != 0 && suppressedChild))
        LogNotice(update.LogMsg, update.Flags);
    if (update.SubType == 'J' && update.Type == 'O' && !suppressedChild) {
        CSettings& settings = global.Settings;
        global.AlertSound(settings.RejectBeep, settings.RejectSound, settings.RejectWavFile);
        if (settings.RejectBox)
            global.ShowNotice(_T("Order Rejected"), _T("The following order has been rejected:"),
                              CString(update.LogMsg), LogKind, 0, 0x40FFFF, true);
    }
}

void CMsgHandler::HandleOrderUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<COrderUpdateMsg*>(msg);
    const char instrument = update->Instrument == 0 ? 'E' : update->Instrument;
    if (PassesOrderGate(instrument, update->RecordId)) {
        COrderUpdateItem* record = m_global.Cache.StoreOrderUpdate(*update, instrument);
        m_global.ForwardToRegistered(update, reinterpret_cast<LPARAM>(record));
    }
    if (instrument == 'E') {
        CItemInfo* item = nullptr;
        if (m_global.Cache.m_mapItemInfo.Lookup(qel::cache::CWideKey(update->Acct), item) && item != nullptr
            && update->SeqNo > item->HighestOrderSeqNo)
            item->HighestOrderSeqNo = update->SeqNo;
    }
    NotifyOrderUpdate(*update);
}

void CMsgHandler::HandleFuturesOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    msg->Instrument = 'F';
    HandleOrderUpdate(msg, origin);
}

void CMsgHandler::HandleOptionsOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    msg->Instrument = 'O';
    HandleOrderUpdate(msg, origin);
}

void CMsgHandler::HandleForexOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    msg->Instrument = 'X';
    HandleOrderUpdate(msg, origin);
}

// Locate orders: the gate and the cache; their locate side is the
// returned-order handling's, which answers an offer even while the locate
// list is still loading.
void CMsgHandler::HandleBulletOrderUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<COrderUpdateMsg*>(msg);
    if (PassesOrderGate('B', update->RecordId)) {
        COrderUpdateItem* record = m_global.Cache.StoreOrderUpdate(*update, 'B');
        m_global.ForwardToRegistered(update, reinterpret_cast<LPARAM>(record));
    }
    HandleLocateUpdate(*update);
}

void CMsgHandler::HandleTradeUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<CTradeUpdateMsg*>(msg);
    if (update->Instrument == 0)
        update->Instrument = 'E';
    if (PassesTradeGate(update->Instrument, update->RecordId)) {
        CTradeUpdateItem* record = m_global.Cache.StoreTradeUpdate(*update);
        m_global.ForwardToRegistered(update, reinterpret_cast<LPARAM>(record));
    }
    NotifyTradeUpdate(*update);
}

void CMsgHandler::HandleFuturesTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    msg->Instrument = 'F';
    HandleTradeUpdate(msg, origin);
}

void CMsgHandler::HandleOptionsTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    msg->Instrument = 'O';
    HandleTradeUpdate(msg, origin);
}

void CMsgHandler::HandleForexTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    msg->Instrument = 'X';
    HandleTradeUpdate(msg, origin);
}

void CMsgHandler::NotifyTradeUpdate(const CTradeUpdateMsg& update)
{
    CBaseCache& cache = m_global.Cache;
    if ((update.TradeFlags & (TradeNoOrder | TradeNoPosition)) == 0) {
        if (COrderUpdateItem* order = cache.FindOrderByNumber(update.OrderRecordId))
            order->LvsQty = update.LvsQty;
        // The trade carries the account's running totals of the symbol.
        if (CPositionItemEx* position = cache.FindPosition(CString(update.Acct), update.Sym, update.Instrument)) {
            position->Position = position->OpeningPosition + update.SharesBot - update.SharesSld;
            position->DayPosition = update.SharesBot - update.SharesSld;
        }
    }
    CSettings& settings = m_global.Settings;
    m_global.AlertSound(settings.TradeBeep, settings.TradeSound, settings.TradeWavFile);
    if (settings.TradePopup)
        m_global.ShowNotice(_T("Execution Report"), _T("The following execution has been reported:"),
                            CString(update.LogMsg), ExecutionKind,
                            update.SubType == 'N' ? static_cast<TCHAR>(update.Side) : 0, DefaultColour, false);
    if (!update.LogMsg.IsEmpty())
        LogNotice(update.LogMsg, update.Flags);
}

void CMsgHandler::HandleLog(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* log = static_cast<CLogMsg*>(msg);
    if (log->LogMsg.IsEmpty())
        return;
    // A group risk log goes on with the item the cache files it under.
    CLogItem* item = log->Type == 'R' ? m_global.Cache.StoreGroupRiskLog(*log) : nullptr;
    m_global.ForwardToRegistered(log, reinterpret_cast<LPARAM>(item));
    LogNotice(log->LogMsg, log->Flags);
}

void CMsgHandler::HandleAck(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* ack = static_cast<CAckMsg*>(msg);
    CString line;
    line.Format(_T("Ack: %hs, %hs, %d"), ack->Sym.GetString(), ack->Acct.GetString(), ack->OrderRecordId);
    m_global.WriteActivityLog(line);
    if (ack->DestThreadId != 0)
        m_global.RouteToClient(ack);
}

void CMsgHandler::HandleOrderId(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* ids = static_cast<COrderIdMsg*>(msg);
    m_global.Cache.StoreOrderIds(*ids);
    m_global.ForwardToRegistered(ids, 0);
}

void CMsgHandler::HandleOrderQueryRply(CBaseMsg* msg, const CMsgOrigin&)
{
    if (msg->DestThreadId != 0)
        m_global.RouteToClient(msg);
}

void CMsgHandler::HandleTradeQueryRply(CBaseMsg* msg, const CMsgOrigin& origin)
{
    // Answered as an order query is.
    HandleOrderQueryRply(msg, origin);
}
