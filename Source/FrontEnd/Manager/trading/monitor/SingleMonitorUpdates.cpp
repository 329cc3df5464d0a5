// The pushed updates: which row a message finds, when a row is made, moved
// to another key, updated, removed or listed again.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

namespace {

constexpr int StatusStatused = 17;

char KindOf(char instrument)
{
    return instrument == 0 ? 'E' : instrument;
}

bool SameDay(const CStringA& time, const CString& day)
{
    // An empty day matches nothing; without that test an empty time would equal it.
    return !day.IsEmpty() && CString(time).Left(8) == day;
}

template <class Row> Row* Lookup(const CSingleMonitorView::RowStore<Row>& store, std::wstring_view key)
{
    const auto found = store.find(key);
    return found != store.end() ? found->second.get() : nullptr;
}

} // namespace

void CSingleMonitorView::ApplyOrderUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record)
{
    // New rows here are made straight on the caller's record, and no erase below deletes it. The
    // prior-date rows own copies, which their handlers delete.
    if ((CurrentTab != 0 && CurrentTab != 1) || m_global == nullptr)
        return;
    // The key is a view into keyText, which must therefore stay alive to the end of the method.
    const TmOrderKeyText keyText(msg.RecordId, msg.TempId);
    const std::wstring_view key = keyText.View();
    // An order first stored under its temporary id moves to its record id.
    if (const CString tempKey = !msg.TempId.IsEmpty() ? CString(msg.TempId) : CString();
        !tempKey.IsEmpty() && tempKey.Std() != key) {
        if (auto moving = TodayOrders.find(tempKey); moving != TodayOrders.end()) {
            // Only the unique_ptr changes place. The row keeps its address, so a list item or leg
            // store that points to it remains valid.
            std::unique_ptr<CTmOrderRow> row = std::move(moving->second);
            TodayOrders.erase(moving);
            // A row already under the record id would lose its store and
            // keep its item: it goes first.
            if (auto held = TodayOrders.find(key); held != TodayOrders.end()) {
                CTmOrderRow* old = held->second.get();
                RemoveOrderItem(old);
                // The leg store keeps raw pointers, so the link must go before the erase frees the
                // row.
                if (old->Record != nullptr)
                    UnlinkLeg(TodayLegs, old->Record->BatchId, old);
                TodayOrders.erase(held);
            }
            TodayOrders[CString(key)] = std::move(row);
        }
    }
    // This also finds a row that was just moved from its temporary id.
    if (auto found = TodayOrders.find(key); found != TodayOrders.end()) {
        CTmOrderRow* row = found->second.get();
        if (msg.Action == 'D') {
            RemoveOrderItem(row);
            UnlinkLeg(TodayLegs, msg.BatchId, row);
            TodayOrders.erase(found);
            return;
        }
        row->Statused = msg.Status == StatusStatused;
        row->CodeText = m_global->Cache.GetCodeText(msg.RecordId);
        RepaintOrderRow(row);
        RecheckOrderRow(row);
        UpdateOpenOrdersItem(row);
        // Shown is read after the recheck, since the update may have changed whether the row
        // belongs in the list.
        if (row->Shown)
            PlaceRowInOrder(row);
        return;
    }
    // A row is made only once the cache reports the order list of this instrument kind as done,
    // with 0 asked as 'E'. A deletion of an unknown order ends here too.
    if (msg.Action == 'D' || !m_global->Cache.IsOrderListDone(KindOf(msg.Instrument)) || record == nullptr)
        return;
    const CAcctItem* account = FindAccount(record->Acct);
    if (account == nullptr)
        return;
    // The message's BoAcct wins over the record's unless it is empty. The row has passed into the
    // store by the time it is placed, so placing it takes a fresh lookup by key.
    if (StoreTodayOrder(CString(key), MakeOrderRow(record, *account, !msg.BoAcct.IsEmpty() ? msg.BoAcct : record->BoAcct),
                        msg.LvsQty > 0, false))
        PlaceRowInOrder(Lookup(TodayOrders, key));
}

void CSingleMonitorView::ApplyPriorOrderUpdate(const COrderUpdateMsg& msg)
{
    if (m_global == nullptr)
        return;
    const CString key = TmRecordKey(msg.RecordId);
    const CAcctItem* account = FindAccount(msg.Acct);
    // The date counts as well as the id: an update that carries the order to another day takes it
    // off this list.
    const bool onDate = SameDay(msg.OrderTime, PriorOrderDate);
    if (auto found = PriorOrders.find(key); found != PriorOrders.end()) {
        CTmOrderRow* row = found->second.get();
        // All four conditions must hold for an update in place. Otherwise the row is dropped. If
        // it had a record, that ends the matter; if it had none, the code below may build it again
        // from the message.
        if (row->Record != nullptr && msg.Action != 'D' && account != nullptr && onDate) {
            row->CodeText = m_global->Cache.GetCodeText(msg.RecordId);
            CopyOrderFields(row->Record, &msg);
            SetOrderRowAccount(*row, *account, msg.BoAcct);
            RepaintOrderRow(row);
            RecheckOrderRow(row);
            if (CurrentTab == 4 && row->Shown)
                PlaceRowInOrder(row);
            return;
        }
        RemoveOrderItem(row);
        UnlinkLeg(PriorLegs, msg.BatchId, row);
        // This is read before the record is deleted and the row erased, since the row pointer
        // dangles afterwards.
        const bool hadRecord = row->Record != nullptr;
        // Erasing the row does not free its record, so the record is deleted by hand first.
        delete row->Record;
        PriorOrders.erase(found);
        if (hadRecord)
            return;
    }
    if (msg.Action == 'D' || !onDate)
        return;
    // The unique_ptr frees the record if the account turns out to be unknown; release hands it to
    // the row once the account is there.
    auto record = std::make_unique<COrderUpdateItem>();
    CopyOrderFields(record.get(), &msg);
    record->Instrument = KindOf(msg.Instrument);
    if (account == nullptr)
        return;
    CTmOrderRow* row = (PriorOrders[key] = MakeOrderRow(record.release(), *account, msg.BoAcct)).get();
    // A leg gets no list item of its own here. It is filed under its BatchId and listed when
    // ExpandSpread opens the parent.
    if ((row->Record->OrderFlags2 & 0x10) != 0)
        PriorLegs[CString(row->Record->BatchId)].push_back(row);
    else if (CurrentTab == 4) {
        InsertOrderItem(row, false);
        if (row->Shown)
            PlaceRowInOrder(row);
    }
}

void CSingleMonitorView::ApplyTradeUpdate(const CTradeUpdateMsg& msg, CTradeUpdateItem* record)
{
    if (CurrentTab != 2 || m_global == nullptr)
        return;
    const TmRecordDigits digits(msg.RecordId);
    const std::wstring_view key = digits.View();
    if (auto found = TodayTrades.find(key); found != TodayTrades.end()) {
        CTmTradeRow* row = found->second.get();
        if (msg.Action == 'D') {
            RemoveTradeItem(row);
            TodayTrades.erase(found);
            return;
        }
        if (row->Record != nullptr) {
            // The value is worked out from the record and kept in the row, so an update must renew
            // it before the repaint.
            row->Value = TmTradeValue(*row->Record);
            RepaintTradeRow(row);
            RecheckTradeRow(row);
            if (row->Shown)
                PlaceRowInOrder(row);
            return;
        }
        // A row that lost its record takes the new one.
        RemoveTradeItem(row);
        // Control falls through to the creation code; if a condition there fails, the row is
        // simply gone.
        TodayTrades.erase(found);
    }
    if (msg.Action == 'D' || !m_global->Cache.IsTradeListDone(KindOf(msg.Instrument)) || record == nullptr)
        return;
    const CAcctItem* account = FindAccount(record->Acct);
    if (account == nullptr)
        return;
    CTmTradeRow* row = (TodayTrades[CString(key)] = MakeTradeRow(record, *account)).get();
    InsertTradeItem(row, false);
    if (row->Shown)
        PlaceRowInOrder(row);
}

void CSingleMonitorView::ApplyPriorTradeUpdate(const CTradeUpdateMsg& msg)
{
    // Unlike the prior orders, no date is compared here; a new row needs just a known account.
    const CString key = TmRecordKey(msg.RecordId);
    const CAcctItem* account = FindAccount(msg.Acct);
    if (auto found = PriorTrades.find(key); found != PriorTrades.end()) {
        CTmTradeRow* row = found->second.get();
        if (row->Record != nullptr && msg.Action != 'D' && account != nullptr) {
            CopyTradeToItem(row->Record, &msg);
            SetTradeRowAccount(*row, *account);
            row->Value = TmTradeValue(*row->Record);
            RepaintTradeRow(row);
            RecheckTradeRow(row);
            if (CurrentTab == 3 && row->Shown)
                PlaceRowInOrder(row);
            return;
        }
        RemoveTradeItem(row);
        const bool hadRecord = row->Record != nullptr;
        delete row->Record;
        PriorTrades.erase(found);
        if (hadRecord)
            return;
    }
    if (msg.Action == 'D' || account == nullptr)
        return;
    auto record = std::make_unique<CTradeUpdateItem>();
    CopyTradeToItem(record.get(), &msg);
    record->Instrument = KindOf(msg.Instrument);
    CTmTradeRow* row = (PriorTrades[key] = MakeTradeRow(record.release(), *account)).get();
    if (CurrentTab == 3) {
        InsertTradeItem(row, false);
        if (row->Shown)
            PlaceRowInOrder(row);
    }
}

void CSingleMonitorView::ApplyOrderId(const COrderIdMsg& msg)
{
    // The temporary TmRecordDigits lives to the end of this statement, long enough for the lookup
    // that reads its view.
    CTmOrderRow* row = Lookup(TodayOrders, TmRecordDigits(msg.RecordId).View());
    if (row == nullptr || row->Record == nullptr)
        return;
    // The ids are copied into the record only in NoOrderListMode; otherwise this handler leaves
    // the record's fields alone and refreshes the row.
    if (m_global != nullptr && m_global->NoOrderListMode) {
        COrderUpdateItem& record = *row->Record;
        record.ExchClOrdId = msg.ExchClOrdId;
        record.ExchOrderId = msg.ExchOrderId;
        record.ExchOrderId2 = msg.ExchOrderId2;
        record.MsgConfirm = msg.MsgConfirm;
        record.SenderPid = msg.SenderPid;
    }
    RepaintOrderRow(row);
    RecheckOrderRow(row);
    UpdateOpenOrdersItem(row);
    RunIndicationOfInterest(msg);
}

void CSingleMonitorView::ApplyAccountUpdate(const CString& account, const CAcctItem* record)
{
    if (record == nullptr)
        return;
    // All four stores are searched, since any of them may hold rows of this account. One repaint
    // at the end covers all the matches.
    bool touched = false;
    for (auto* store : {&TodayOrders, &PriorOrders})
        for (auto& [key, row] : *store)
            if (row->Record != nullptr && CString(row->Record->Acct) == account) {
                row->Group = CString(record->GroupId);
                row->BoGroup = CString(record->BoGroupId);
                touched = true;
            }
    for (auto* store : {&TodayTrades, &PriorTrades})
        for (auto& [key, row] : *store)
            if (row->Record != nullptr && CString(row->Record->Acct) == account) {
                SetTradeRowAccount(*row, *record);
                touched = true;
            }
    if (touched && GetSafeHwnd() != nullptr)
        List().Invalidate(FALSE);
}

void CSingleMonitorView::ApplyOrderEvent(const CGeneralEventMsg& msg)
{
    constexpr int Both = CGeneralEventMsg::OrderRecordIdValid | CGeneralEventMsg::TriggerPriceValid;
    // Comparing with Both demands both bits; a test for non-zero would let through an event that
    // carries only one of them.
    if ((msg.ValidFields & Both) != Both)
        return;
    CTmOrderRow* row = Lookup(TodayOrders, TmRecordDigits(msg.OrderRecordId).View());
    if (row == nullptr)
        return;
    RepaintOrderRow(row);
    RecheckOrderRow(row);
    UpdateOpenOrdersItem(row);
}
