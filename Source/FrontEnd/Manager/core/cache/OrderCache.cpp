// The cache's orders: the all-orders and open-orders maps per instrument,
// the records kept current from the lists and the updates, and the lookups,
// counts and marks over them.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Manager/protocol/Enums.h"

#include <ctime>
#include "FrontEnd/Messages/ServiceMsgs.h"

namespace {

constexpr int StatusNew = 13;
// An update with this status leaves the record's former status in place, see StoreOrderUpdate.
constexpr int StatusStatused = 17;
// Orders with this bit stay out of the account counts and cannot be marked for a cancel.
constexpr int NotCounted = 0x10;        // OrderFlags2
constexpr int SpreadLeg = 0x08;         // OrderFlags2
constexpr int NotCancelable = 0x800000; // OrderFlags2

using qel::cache::CRecordKey;
using qel::cache::CWideKey;

// The three side groups share no letter, so an order falls into one group at most and a sum over
// them cannot take it twice.
bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }
bool IsSellSide(char side) { return side == 'P' || side == 'S'; }
bool IsShortSide(char side) { return side == 'E' || side == 'T'; }

// The update's fields into the record; OrderFlags3 and OrderFlags4 do not
// travel in updates, so the record keeps its own. Every string's copy is
// inlined: most are empty, and an empty one then costs a test and a clear.
[[gnu::flatten]] void CopyUpdate(COrderUpdateItem& record, const COrderUpdateMsg& update)
{
    // The assignment below overwrites the whole base part of the record, these two flags included,
    // so they are saved first and put back after it.
    const int flags3 = record.OrderFlags3;
    const int flags4 = record.OrderFlags4;
    static_cast<COrderUpdateFields&>(record) = update;
    record.OrderFlags3 = flags3;
    record.OrderFlags4 = flags4;
    record.Instrument = update.Instrument;
}

// A listed order into the cache's record, and a record made of it: the
// strings' copies inlined as the update's are.
[[gnu::flatten]] void CopyListed(COrderUpdateItem& record, const COrderUpdateItem& item)
{
    record = item;
}
[[gnu::flatten]] COrderUpdateItem* NewListed(const COrderUpdateItem& item)
{
    return new COrderUpdateItem(item);
}

// Files the leg's symbol under its spread id. A later leg with the same id replaces the symbol of
// the earlier one.
void NoteSpreadLeg(CMapStringToString& symbols, const COrderUpdateItem& order)
{
    if (order.Instrument == 'O' && (order.OrderFlags2 & SpreadLeg) != 0)
        symbols.SetAt(CString(order.SpreadId), CString(order.Sym));
}

} // namespace

// Returns null for an instrument that has no map. The open map uses the same index, so for one
// instrument either both maps exist or neither does.
CBaseCache::CStringMap<COrderUpdateItem>* CBaseCache::GetOrderMap(char instrument)
{
    const int i = qel::cache::MapIndex(instrument);
    return i < 0 ? nullptr : &m_mapOrders[i];
}

CBaseCache::CStringMap<COrderUpdateItem>* CBaseCache::GetOpenOrderMap(char instrument)
{
    const int i = qel::cache::MapIndex(instrument);
    return i < 0 ? nullptr : &m_mapOpenOrders[i];
}

// Merges a listed page into the maps and returns the RecordId of its last item, or 0 for an empty
// list or an unknown instrument. The all-orders map owns the records; the open map holds second
// pointers to those with a quantity left.
int CBaseCache::StoreOrderList(const COrderListRplyMsg& reply)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(reply.Instrument);
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(reply.Instrument);
    if (all == nullptr || open == nullptr)
        return 0;
    int last = 0;
    for (const auto& item : reply.OrderUpdateList) {
        const CRecordKey key(item->RecordId);
        // A record listed twice keeps its first copy alive for the windows
        // that point to it: the later one is copied into it.
        COrderUpdateItem* copy = nullptr;
        if (all->Lookup(key, copy) && copy != nullptr) {
            CopyListed(*copy, *item);
            // The whole-record copy above has just overwritten the instrument, so it is set again
            // from the reply, whose maps the record is filed in.
            copy->Instrument = reply.Instrument;
        } else {
            copy = NewListed(*item);
            copy->Instrument = reply.Instrument;
            all->SetAt(key, copy);
            // Counted only when the record is new, so a list that repeats an order does not raise
            // the account's count twice.
            UpdateAccountOrderCount(copy, copy->Acct, true);
        }
        UpdateOrderFix(*copy);
        // Being open is decided by the quantity left alone. A repeated order that has since been
        // filled leaves the open map here but stays in the all-orders map.
        if (copy->LvsQty > 0) {
            open->SetAt(key, copy);
            // Only a child is noted: the others make no string of their key.
            if (copy->ParentRecordId > 0)
                NoteOpenChild(reply.Instrument, CString(static_cast<LPCWSTR>(key)), *copy);
        } else
            open->RemoveKey(key);
        qel::cache::NoteOrderSymbol(*this, reply.Instrument, key, *copy);
        NoteSpreadLeg(m_mapSpreadIdSymbols, *copy);
        last = copy->RecordId;
    }
    return last;
}

// Applies one update and returns its record. The order is sought first under the temporary id it
// was sent with, then under its record id, and made new if neither is known. A deleted record is
// returned too: it lives on in the deleted list, out of both maps.
COrderUpdateItem* CBaseCache::StoreOrderUpdate(const COrderUpdateMsg& update, char instrument)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(instrument);
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(instrument);
    if (all == nullptr || open == nullptr)
        return nullptr;
    const CRecordKey key(update.RecordId);
    int cancelMark = 0;
    COrderUpdateItem* record = nullptr;
    const CWideKey tempId(update.TempId);
    // A record found under its key stays filed there: an update costs only
    // the moves it makes.
    bool filed = false;
    // This is the first update of an order sent from here. Its temporary key is taken out of both
    // maps and the record is filed again under its record id further down, since filed stays
    // false.
    if (!tempId.IsEmpty() && all->Lookup(tempId, record) && record != nullptr) {
        all->RemoveKey(tempId);
        open->RemoveKey(tempId);
        int mark = 0;
        // The mark is read before its key is removed. It tells whether a cancel was asked for
        // while the order had no record id to cancel it by.
        if (m_mapIntA.Lookup(tempId, mark))
            cancelMark = mark;
        m_mapIntA.RemoveKey(tempId);
    } else if (!all->Lookup(key, record)) {
        record = nullptr;
    } else {
        filed = record != nullptr;
    }
    // The open map's entry for the key, looked up right after the record's
    // own look-up so that the two maps' lines are fetched together: nothing
    // the update does until its move touches the open map (a cancel sent
    // may, and leaves the moves to the map), so the entry then still tells
    // whether the move has anything to do.
    COrderUpdateItem* openEntry = nullptr;
    const bool listedOpen = open->Lookup(key, openEntry) != FALSE;
    // Turns false once a cancel is sent, because openEntry and listedOpen may then no longer
    // describe the open map.
    bool openKnown = true;
    bool deleted = false;
    if (record != nullptr) {
        if (update.Action == 'D') {
            // The record is parked, not freed, so pointers to it still held elsewhere stay valid
            // until ClearDeletedOrders. The update's fields are not copied into it.
            m_listDeletedOrders.AddTail(record);
            all->RemoveKey(key);
            UpdateAccountOrderCount(record, record->Acct, false);
            deleted = true;
        } else {
            // Saved because CopyUpdate replaces it. If the record stands at 13 and the update
            // brings 17, the other fields change but the status returns to 13.
            const int status = record->Status;
            CopyUpdate(*record, update);
            record->Instrument = instrument;
            if (record->Status == StatusStatused)
                record->Status = status;
            if (cancelMark == CancelAllMark) {
                // A cancel of every order ran before the server accepted
                // this one: it goes now, unless the order is done already.
                if (record->RecordId >= 1 && record->LvsQty >= 1) {
                    openKnown = false;
                    CString reply;
                    SendOrderCancel(reply, *record, record->Instrument, L"AllOrders");
                }
            } else if (cancelMark != 0) {
                openKnown = false;
                CString reply;
                SendOrderCancel(reply, *record, record->Instrument, L"CxlIfLong");
            }
        }
        // Skips the removal when the open map is known not to hold the key. After a cancel was
        // sent that knowledge is stale, so the key is removed regardless.
        if ((record->LvsQty < 1 || deleted) && (listedOpen || !openKnown))
            open->RemoveKey(key);
    } else {
        record = new COrderUpdateItem;
        CopyUpdate(*record, update);
        record->Instrument = instrument;
        UpdateAccountOrderCount(record, record->Acct, true);
    }
    if (!deleted) {
        UpdateOrderRejectText(update);
        if (!filed)
            all->SetAt(key, record);
        qel::cache::NoteOrderSymbol(*this, instrument, key, *record);
        UpdateOrderFix(*record);
        if (record->LvsQty >= 1) {
            // The usual update finds the open map already pointing to this record and writes
            // nothing. A new or refiled order, or one that has a quantity again, is entered here.
            if (!openKnown || !listedOpen || openEntry != record)
                open->SetAt(key, record);
            if (record->ParentRecordId > 0)
                NoteOpenChild(instrument, CString(static_cast<LPCWSTR>(key)), *record);
        }
    }
    NoteSpreadLeg(m_mapSpreadIdSymbols, *record);
    // Any update of the account and symbol may be the one that leaves no
    // marked order: one that went without an update of its own (deleted or
    // done before its first) would otherwise keep the queue waiting.
    if (!m_listSwipeOrderMsgs.IsEmpty() && !HasMarkedOpenOrder(record->Sym, record->Acct))
        ReleaseQueuedOrders(record->Sym, record->Acct);
    return record;
}

// Files an order under its temporary id as soon as it is sent, so it shows before the server
// answers. StoreOrderUpdate moves it to its record id later. Returns null until the instrument's
// order list has been loaded.
COrderUpdateItem* CBaseCache::StoreSentOrder(const COrderMsg& order)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(order.Instrument);
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(order.Instrument);
    if (all == nullptr || open == nullptr || !IsOrderListDone(order.Instrument))
        return nullptr;
    const CString tempId(order.TempId);
    COrderUpdateItem* record = nullptr;
    if (!all->Lookup(tempId, record) || record == nullptr) {
        record = new COrderUpdateItem;
        // The new record has no fields yet, so null is passed and the order is counted without
        // looking at flags. A temporary id already on file is not counted again.
        UpdateAccountOrderCount(nullptr, order.Acct, true);
    }
    if (CopyOrderToItem)
        CopyOrderToItem(record, &order);
    // Set after the hook has filled the record, so the instrument matches the maps the record is
    // filed in.
    record->Instrument = order.Instrument;
    const __time64_t now = ServerNow ? ServerNow() : _time64(nullptr);
    if (now == 0) {
        record->OrderTime.Empty();
    } else {
        const std::time_t t = static_cast<std::time_t>(now);
        std::tm local{};
        // The time is written in the local zone as 14 digits, such as 20240102093000.
        // UpdateAccountOrderCount compares the first eight with today's date.
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
        record->OrderTime = text;
    }
    // Nothing has executed yet, so the full quantity is left and the order counts as open.
    record->LvsQty = order.Qty;
    record->Status = StatusNew;
    all->SetAt(tempId, record);
    open->SetAt(tempId, record);
    qel::cache::NoteOrderSymbol(*this, order.Instrument, tempId, *record);
    NoteOpenChild(order.Instrument, tempId, *record);
    // Enters the order as sent but unmarked. MarkOpenOrdersBySide walks this map, so an order
    // without an entry could not be marked.
    m_mapIntA.SetAt(tempId, 0);
    return record;
}

// Copies the exchange's ids into a known order and touches nothing else. The lookup is by record
// id, so an order still filed under its temporary id is not found and the message is dropped.
void CBaseCache::StoreOrderIds(const COrderIdMsg& ids)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(ids.Instrument);
    COrderUpdateItem* record = nullptr;
    if (all == nullptr || !all->Lookup(CRecordKey(ids.RecordId), record) || record == nullptr)
        return;
    record->ExchClOrdId = ids.ExchClOrdId;
    record->ExchOrderId = ids.ExchOrderId;
    record->ExchOrderId2 = ids.ExchOrderId2;
    record->MsgConfirm = ids.MsgConfirm;
    record->SenderPid = ids.SenderPid;
}

void CBaseCache::ApplyOrderEvent(const CGeneralEventMsg& event)
{
    constexpr int both = CGeneralEventMsg::OrderRecordIdValid | CGeneralEventMsg::TriggerPriceValid;
    // Both bits must be set: without the record id there is no order to find, and without the
    // price there is nothing to store.
    if ((event.ValidFields & both) != both)
        return;
    CStringMap<COrderUpdateItem>* orders = GetOrderMap(event.Instrument);
    CString key;
    // The map key is the record id as decimal text, so 4711 is looked up as "4711".
    key.Format(L"%d", event.OrderRecordId);
    COrderUpdateItem* order = nullptr;
    if (orders != nullptr && orders->Lookup(key, order) && order != nullptr)
        order->TriggerPrice = event.TriggerPrice;
}

// Undoes StoreSentOrder for an order the server did not take: out of both maps, its mark dropped,
// the count lowered and the record freed. Pointers to the record are invalid afterwards.
void CBaseCache::DropUnacceptedOrder(const COrderMsg& order)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(order.Instrument);
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(order.Instrument);
    const CString tempId(order.TempId);
    COrderUpdateItem* record = nullptr;
    // A record id above 0 means the server has accepted the order, and it is then left alone.
    if (all == nullptr || !all->Lookup(tempId, record) || record == nullptr || record->RecordId > 0)
        return;
    all->RemoveKey(tempId);
    open->RemoveKey(tempId);
    m_mapIntA.RemoveKey(tempId);
    // Must come before the delete, as the count reads the record's flags.
    UpdateAccountOrderCount(record, order.Acct, false);
    delete record;
}

// Clears a side of 'X' to 0 and leaves other sides alone. The result is true in both cases, so it
// does not tell whether anything changed.
bool CBaseCache::ClearSideX(COrderMsg& order)
{
    if (order.Side == 'X')
        order.Side = 0;
    return true;
}

// Tries the instruments' maps in turn and returns the first hit. Done orders are found as well as
// open ones, and a temporary id works as a key until the first update refiles the order. The cache
// keeps ownership.
COrderUpdateItem* CBaseCache::FindOrderByTextKey(LPCWSTR key) const
{
    for (const auto& map : m_mapOrders) {
        COrderUpdateItem* record = nullptr;
        if (map.Lookup(key, record) && record != nullptr)
            return record;
    }
    return nullptr;
}

COrderUpdateItem* CBaseCache::FindOrderByNumber(int recordId) const
{
    return FindOrderByTextKey(CRecordKey(recordId));
}

// Walks the map, so which of several orders comes first depends on the map's own order and not on
// when they were placed.
COrderUpdateItem* CBaseCache::FindFirstOrderForSymbol(const CStringA& symbol, char instrument)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(instrument);
    if (all == nullptr)
        return nullptr;
    for (POSITION pos = all->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* record = nullptr;
        all->GetNextAssoc(pos, key, record);
        if (record != nullptr && record->Sym == symbol)
            return record;
    }
    return nullptr;
}

bool CBaseCache::HasOpenOrderForAccount(const CStringA& account) const
{
    for (int i = 0; i < 4; ++i) {
        for (POSITION pos = m_mapOpenOrders[i].GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* record = nullptr;
            m_mapOpenOrders[i].GetNextAssoc(pos, key, record);
            if (record != nullptr && record->Acct == account)
                return true;
        }
    }
    return false;
}

namespace {

// Calls `f` with each open order of the instrument until it returns true;
// true when one did.
template <class F> bool AnyOpenOrder(const CBaseCache& cache, char instrument, F f)
{
    // The getter is not const, hence the cast; the map is only read here.
    const auto* open = const_cast<CBaseCache&>(cache).GetOpenOrderMap(instrument);
    if (open == nullptr)
        return false;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* record = nullptr;
        open->GetNextAssoc(pos, key, record);
        if (record != nullptr && f(*record))
            return true;
    }
    return false;
}

} // namespace

// Counts sides P and S as sells. The short sides E and T do not make this true.
bool CBaseCache::HasOpenSellOrder(const COrderMsg& order) const
{
    return AnyOpenOrder(*this, order.Instrument, [&](const COrderUpdateItem& o) {
        return o.Sym == order.Sym && o.Acct == order.Acct && IsSellSide(o.Side);
    });
}

int CBaseCache::CountOpenEquityOrders(const CStringA& symbol, const CStringA& account, bool buySide) const
{
    int count = 0;
    AnyOpenOrder(*this, 'E', [&](const COrderUpdateItem& o) {
        // The test compares with IsBuySide, so with buySide false the count takes every order that
        // is not a buy, short sides included.
        if (o.Sym == symbol && o.Acct == account && IsBuySide(o.Side) == buySide)
            ++count;
        return false;
    });
    return count;
}

void CBaseCache::CollectOpenOrderSymbols(CMap<CString, LPCWSTR, int, int>& symbolMap, const CStringA& account,
                                         char instrument) const
{
    AnyOpenOrder(*this, instrument, [&](const COrderUpdateItem& o) {
        // The map serves as a set: an equity order enters its own symbol, an option order its
        // underlying, and repeats collapse into one key. Orders of other instruments add nothing.
        if (o.Acct == account && (o.Instrument == 'E' || o.Instrument == 'O'))
            symbolMap.SetAt(CString(o.Instrument == 'E' ? o.Sym : o.Underlying), 0);
        return false;
    });
}

void CBaseCache::ExpireRecentSendTimes() { ExpireRecentSendTimes(LocalNow ? LocalNow() : _time64(nullptr)); }

void CBaseCache::ExpireRecentSendTimes(__time64_t now)
{
    for (POSITION pos = m_mapRecentSendTimes.GetStartPosition(); pos != nullptr;) {
        CString key;
        CTime* sent = nullptr;
        m_mapRecentSendTimes.GetNextAssoc(pos, key, sent);
        // An entry exactly 4 seconds old stays, one of 5 seconds goes. The position has already
        // moved on, so removing the key does not disturb the walk.
        if (sent == nullptr || now - sent->GetTime() > 4) {
            m_mapRecentSendTimes.RemoveKey(key);
            delete sent;
        }
    }
}

// Nets what is left on the account's open orders: buys add, sells and shorts subtract, each only
// if its switch is on. With all three on, 300 left on a B, 100 on an S and 50 on an E give 150.
// Orders that OrderMatchesCancelFilter accepts are passed over.
int CBaseCache::NetOpenOrderQty(const COrderMsg& order, bool buys, bool sells, bool shorts, bool byRoot)
{
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(order.Instrument);
    if (open == nullptr)
        return 0;
    CString root;
    // Only a future counts its root's other months.
    byRoot = byRoot && order.Instrument == 'F' && FuturesRoot && FuturesRoot(CString(order.Sym), root);
    int net = 0;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* record = nullptr;
        open->GetNextAssoc(pos, key, record);
        if (record == nullptr || record->Acct != order.Acct || OrderMatchesCancelFilter(*record, order))
            continue;
        if (byRoot) {
            CString recordRoot;
            // An order whose own root cannot be worked out is skipped, not matched by symbol
            // instead.
            if (!FuturesRoot(CString(record->Sym), recordRoot) || recordRoot != root)
                continue;
        } else if (record->Sym != order.Sym) {
            continue;
        }
        if (buys && IsBuySide(record->Side))
            net += record->LvsQty;
        else if (sells && IsSellSide(record->Side))
            net -= record->LvsQty;
        else if (shorts && IsShortSide(record->Side))
            net -= record->LvsQty;
    }
    return net;
}

// Moves an account's order count up or down by one. Callers raise it when a record is created and
// lower it when one is deleted, while later updates of the same order leave it alone.
void CBaseCache::UpdateAccountOrderCount(const COrderUpdateItem* order, const CStringA& account, bool up)
{
    if (order != nullptr && (order->OrderFlags2 & NotCounted) != 0)
        return;
    if (up && order != nullptr && order->Instrument == 'O' && (order->OrderFlags2 & SpreadLeg) != 0) {
        const CStringA today = qel::cache::TodayText();
        // An option spread leg with nothing left and neither time dated today is not counted. One
        // quantity left, or one of the two dates being today, is enough to count it.
        if (order->OrderTime.Left(8) != today && order->UpdateTime.Left(8) != today && order->LvsQty <= 0)
            return;
    }
    const CString key(account);
    int count = 0;
    // A first order starts the account at 1. Going down stops at 0, and an unknown account gets no
    // entry.
    const bool known = m_mapIntB.Lookup(key, count) != FALSE;
    if (up)
        m_mapIntB.SetAt(key, known ? count + 1 : 1);
    else if (known && count > 0)
        m_mapIntB.SetAt(key, count - 1);
}

int CBaseCache::GetAccountOrderCount(const CString& account) const
{
    int count = 0;
    return m_mapIntB.Lookup(account, count) ? count : 0;
}

namespace {

// Maps a group code to its sides. Buys belong to no group, and an unknown code matches nothing, so
// marking with it marks no order.
bool InSideGroup(char group, char side)
{
    switch (group) {
    case '=': return IsSellSide(side);
    case '>': return IsShortSide(side);
    case '?': return IsSellSide(side) || IsShortSide(side);
    default: return false;
    }
}

// An empty symbol or account matches every order, so leaving both empty selects across the whole
// map. Either flag bit rules an order out.
bool MarkableOrder(const COrderUpdateItem* order, const CStringA& symbol, const CStringA& account)
{
    return order != nullptr && (order->OrderFlags2 & (NotCounted | NotCancelable)) == 0
           && (symbol.IsEmpty() || order->Sym == symbol) && (account.IsEmpty() || order->Acct == account);
}

} // namespace

// Marks sent orders that still await their first update, since only those have an entry in
// m_mapIntA. StoreOrderUpdate finds the mark when that update arrives and sends the cancel then.
// Returns how many orders matched, those marked before included.
int CBaseCache::MarkOpenOrdersBySide(const CStringA& symbol, const CStringA& account, char sideGroup)
{
    int marked = 0;
    for (POSITION pos = m_mapIntA.GetStartPosition(); pos != nullptr;) {
        CString key;
        int value = 0;
        m_mapIntA.GetNextAssoc(pos, key, value);
        COrderUpdateItem* order = nullptr;
        if (!m_mapOpenOrders[0].Lookup(key, order) || !MarkableOrder(order, symbol, account)
            || !InSideGroup(sideGroup, order->Side))
            continue;
        // The key already exists, so only its value changes and the walk over the map goes on
        // undisturbed.
        m_mapIntA.SetAt(key, CancelIfLongMark);
        ++marked;
    }
    return marked;
}

// Tells whether a cancel is still pending for the symbol and account. StoreOrderUpdate releases
// the queued orders once this turns false.
bool CBaseCache::HasMarkedOpenOrder(const CStringA& symbol, const CStringA& account)
{
    for (POSITION pos = m_mapIntA.GetStartPosition(); pos != nullptr;) {
        CString key;
        int value = 0;
        m_mapIntA.GetNextAssoc(pos, key, value);
        COrderUpdateItem* order = nullptr;
        if (value > 0 && m_mapOpenOrders[0].Lookup(key, order) && MarkableOrder(order, symbol, account))
            return true;
    }
    return false;
}

void CBaseCache::QueueOrderBehindCancels(const COrderMsg& order, int placerId)
{
    // The queue owns this copy until ReleaseQueuedOrders sends it or ClearSwipeOrderMsgs drops it.
    auto* queued = new COrderMsg;
    if (FillOrder)
        FillOrder(*queued, order);
    // Set after the hook has filled the copy, so the placer's id is not overwritten by the
    // original's value.
    queued->SourceThreadId = placerId;
    m_listSwipeOrderMsgs.AddTail(queued);
}

void CBaseCache::ReleaseQueuedOrders(const CStringA& symbol, const CStringA& account)
{
    // Matching orders are first moved to a list of their own and only then sent, so a send that
    // leads back to the queue meets neither a half-finished walk nor the same orders again. Their
    // sequence is kept.
    CPtrList<COrderMsg> released;
    for (POSITION pos = m_listSwipeOrderMsgs.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        COrderMsg* order = m_listSwipeOrderMsgs.GetNext(pos);
        if (order != nullptr && order->Sym == symbol && order->Acct == account) {
            m_listSwipeOrderMsgs.RemoveAt(here);
            released.AddTail(order);
        }
    }
    while (!released.IsEmpty()) {
        // Takes ownership, so the order is freed after the call, and also when no hook is set.
        std::unique_ptr<COrderMsg> order(released.RemoveHead());
        if (SendQueuedOrder)
            SendQueuedOrder(*order);
    }
}

namespace {

template <class Map, class Test, class Value>
int SumOver(const Map* map, Test test, Value value)
{
    if (map == nullptr)
        return 0;
    int sum = 0;
    for (POSITION pos = map->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* record = nullptr;
        map->GetNextAssoc(pos, key, record);
        if (record != nullptr && test(*record))
            sum += value(*record);
    }
    return sum;
}

} // namespace

// Sums over all orders and not just the open ones, because a child that is done still counts with
// what it executed.
int CBaseCache::SumChildExecQty(int parent, char instrument)
{
    return SumOver(GetOrderMap(instrument), [&](const COrderUpdateItem& o) { return o.ParentRecordId == parent; },
                   [](const COrderUpdateItem& o) { return o.CumExecQty; });
}

// Only open orders have a quantity left, so the smaller map is enough. The order with the excluded
// id is left out of the sum.
int CBaseCache::SumChildLeavesQty(int parent, int excluded, char instrument)
{
    return SumOver(GetOpenOrderMap(instrument),
                   [&](const COrderUpdateItem& o) { return o.ParentRecordId == parent && o.RecordId != excluded; },
                   [](const COrderUpdateItem& o) { return o.LvsQty; });
}

int CBaseCache::SumChildOrderQty(int parent, char instrument)
{
    return SumOver(GetOrderMap(instrument), [&](const COrderUpdateItem& o) { return o.ParentRecordId == parent; },
                   [](const COrderUpdateItem& o) { return o.Qty; });
}

// Keeps the keys of open children per parent, so SumOpenOrderQty need not walk the whole open map.
// Keys are only added here; a set makes noting the same child twice harmless.
void CBaseCache::NoteOpenChild(char instrument, const CString& key, const COrderUpdateItem& record)
{
    const int i = qel::cache::MapIndex(instrument);
    if (i >= 0 && record.ParentRecordId > 0)
        m_openChildKeys[i][record.ParentRecordId].insert(key);
}

// Adds the full ordered quantity of the parent's open children, not what is left: a child of 500
// with 200 left adds 500.
int CBaseCache::SumOpenOrderQty(int parent, char instrument)
{
    const int i = qel::cache::MapIndex(instrument);
    if (i < 0)
        return 0;
    const auto children = m_openChildKeys[i].find(parent);
    if (children == m_openChildKeys[i].end())
        return 0;
    int sum = 0;
    std::set<CString>& keys = children->second;
    for (auto key = keys.begin(); key != keys.end();) {
        COrderUpdateItem* record = nullptr;
        // Keys go stale when a child is done, deleted or refiled from its temporary id to its
        // record id. Each is checked against the open map and dropped if it no longer leads to a
        // child of this parent, so a refiled order is not summed twice.
        if (m_mapOpenOrders[i].Lookup(*key, record) && record != nullptr && record->ParentRecordId == parent) {
            sum += record->Qty;
            ++key;
        } else {
            key = keys.erase(key);
        }
    }
    // This erase ends the life of the set that keys refers to, so it comes after its last use.
    if (keys.empty())
        m_openChildKeys[i].erase(children);
    return sum;
}

void CBaseCache::UpdateOrderRejectText(const COrderUpdateMsg& update)
{
    if (update.Type == 'O' && update.SubType == 'J') {
        const CString text(update.LogMsg);
        // Only the part before the first colon is kept: "Rejected: no funds" is filed as
        // "Rejected". A text without a colon is filed whole.
        const int colon = text.Find(L':');
        m_mapCodeTexts.SetAt(update.RecordId, colon < 0 ? text : text.Left(colon));
    } else if (!m_mapCodeTexts.IsEmpty()) {
        // Most updates are no reject, and most sessions file none: with
        // nothing filed there is nothing to drop.
        m_mapCodeTexts.RemoveKey(update.RecordId);
    }
}

CString CBaseCache::GetCodeText(int recordId) const
{
    CString text;
    return m_mapCodeTexts.Lookup(recordId, text) ? text : CString();
}

// Builds a cancel from the order's record id and account and hands it to the SendOrder hook;
// without a hook nothing goes out. The text travels in Tracking, and replyText is only emptied.
void CBaseCache::SendOrderCancel(CString& replyText, const COrderUpdateItem& order, char instrument,
                                 const CString& text)
{
    COrderMsg cancel;
    cancel.SetReason(MsgReasons::Cancel);
    cancel.Instrument = instrument;
    cancel.RecordId = order.RecordId;
    cancel.Acct = order.Acct;
    cancel.Source = 'M';
    cancel.OriginPid = CStringA(StationId);
    cancel.Tracking = CStringA(text);
    replyText.Empty();
    if (SendOrder)
        SendOrder(cancel);
}

// Moves an account from waiting to ready once none of its orders is open, noting the tick count of
// that moment. An account that is not waiting is ignored.
void CBaseCache::NoteLiquidationOrdersDone(const CStringA& account)
{
    const CString key(account);
    const auto waiting = LiquidationWaiting.find(key);
    if (waiting == LiquidationWaiting.end() || HasOpenOrderForAccount(account))
        return;
    LiquidationWaiting.erase(waiting);
    LiquidationReady[key] = TickCount ? TickCount() : 0;
}

void CBaseCache::ClearOrders(char instrument)
{
    CStringMap<COrderUpdateItem>* all = GetOrderMap(instrument);
    if (all == nullptr)
        return;
    // The open map points to the same records, so it is emptied before they are deleted; otherwise
    // it would hold dangling pointers.
    GetOpenOrderMap(instrument)->RemoveAll();
    qel::cache::DeleteValues(*all);
    qel::cache::ClearOrderSymbolIndex(*this, instrument);
}

// Ends the life of the records StoreOrderUpdate parked on deletion, so no window may still point
// to them.
void CBaseCache::ClearDeletedOrders() { qel::cache::DeleteElements(m_listDeletedOrders); }
void CBaseCache::ClearLocateHeldOrders() { qel::cache::DeleteElements(m_listLocateHeldOrders); }
// Orders still waiting behind cancels are dropped here without being sent.
void CBaseCache::ClearSwipeOrderMsgs() { qel::cache::DeleteElements(m_listSwipeOrderMsgs); }
void CBaseCache::ClearRecentSendTimes() { qel::cache::DeleteValues(m_mapRecentSendTimes); }
void CBaseCache::ClearRssChannels() { qel::cache::DeleteValues(m_mapRssChannels); }
