// The trader's own working orders on the ladder. The view holds record ids
// only: by price key for orders with a ladder price (the Open cell of the
// row of that price shows them), and two sets for orders without one (the
// best bid and best ask rows show those). Every use looks the order up in
// the data cache by its record id, so an order the cache dropped (a new
// order list) simply shows nowhere.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"

namespace {

constexpr int MarketToLimit = 15;
constexpr int PendingCancel = 1;

bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

} // namespace

CDomeView::OwnOrderPlace CDomeView::OwnOrderKey(const COrderUpdateItem& order, DomePrice& key) const
{
    double price = 0;
    if (order.StpPrice > 0)
        price = order.StpPrice;
    else if (order.LmtPrice > 0)
        price = order.LmtPrice;
    else if (order.PriceType == MarketToLimit) {
        // Its price is the quote's: without one it has no row to stand at.
        price = m_Quote == nullptr ? 0 : IsBuySide(order.Side) ? m_Quote->AskPrice : m_Quote->BidPrice;
        if (price <= 0)
            return OwnOrderPlace::Nowhere;
    }
    if (price <= 0)
        return OwnOrderPlace::Unpriced;
    key = PriceKey(price);
    return OwnOrderPlace::Priced;
}

bool CDomeView::IsWorkingOrder(const COrderUpdateItem& order)
{
    return order.LvsQty > 0 && order.Status != PendingCancel;
}

const COrderUpdateItem* CDomeView::FindOwnOrder(int recordId) const
{
    const CGlobal* global = Global();
    return global != nullptr ? global->Cache.FindOrderByNumber(recordId) : nullptr;
}

void CDomeView::ForgetOwnOrder(int recordId)
{
    const auto priced = m_OwnOrderPrice.find(recordId);
    if (priced != m_OwnOrderPrice.end()) {
        const auto at = m_OwnOrdersAt.find(priced->second);
        if (at != m_OwnOrdersAt.end()) {
            at->second.erase(recordId);
            if (at->second.empty())
                m_OwnOrdersAt.erase(at);
        }
        m_OwnOrderPrice.erase(priced);
        return;
    }
    if (m_BuyOrders.erase(recordId) == 0)
        m_SellOrders.erase(recordId);
}

void CDomeView::TrackOwnOrder(char action, const COrderUpdateItem* order)
{
    // An order the server has not numbered yet cannot be looked up: its
    // numbered update follows.
    if (order == nullptr || order->RecordId <= 0 || ManagerSource())
        return;
    if (m_Frame != nullptr)
        m_Frame->m_OrdersDirty = true;
    const int id = order->RecordId;
    if (action == 'D') {
        ForgetOwnOrder(id);
        return;
    }
    DomePrice key = 0;
    const OwnOrderPlace place = OwnOrderKey(*order, key);
    if (place == OwnOrderPlace::Nowhere) {
        ForgetOwnOrder(id);
        return;
    }
    const bool priced = place == OwnOrderPlace::Priced;
    if (action == 'C') {
        const auto held = m_OwnOrderPrice.find(id);
        if (priced ? held != m_OwnOrderPrice.end() && held->second == key
                   : (IsBuySide(order->Side) ? m_BuyOrders : m_SellOrders).count(id) != 0)
            return;
    }
    ForgetOwnOrder(id);
    if (!priced) {
        (IsBuySide(order->Side) ? m_BuyOrders : m_SellOrders).insert(id);
        return;
    }
    m_OwnOrderPrice[id] = key;
    m_OwnOrdersAt[key].insert(id);
}

void CDomeView::ClearOwnOrders()
{
    m_OwnOrderPrice.clear();
    m_OwnOrdersAt.clear();
    m_BuyOrders.clear();
    m_SellOrders.clear();
}

void CDomeView::ReloadOwnOrders()
{
    if (ManagerSource())
        return;
    ClearOwnOrders();
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || m_Frame->m_Symbol.IsEmpty())
        return;
    // A part of the order list shows nothing: the reply of its last page
    // reloads the whole of it.
    if (!global->Cache.IsOrderListDone('F'))
        return;
    CBaseCache::CStringMap<COrderUpdateItem>* orders = global->Cache.GetOrderMap('F');
    if (orders == nullptr)
        return;
    const CStringA symbol = qel::WideToAnsi(m_Frame->m_Symbol);
    for (POSITION pos = orders->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        orders->GetNextAssoc(pos, key, order);
        if (order != nullptr && order->Sym == symbol)
            TrackOwnOrder('A', order);
    }
}

void CDomeView::AddOwnOrderRows()
{
    const CGlobal* global = Global();
    if (ManagerSource() || global == nullptr || !global->Cache.IsOrderListDone('F'))
        return;
    const int count = m_LadderGrid.GetSafeHwnd() != nullptr ? m_LadderGrid.GetRowCount() : 0;
    if (count < 2)
        return;
    const DomePrice top = RowPrice(1);
    const DomePrice bottom = RowPrice(count - 1);
    for (const auto& [key, ids] : m_OwnOrdersAt)
        if (key > bottom && key < top && PriceToRow(key) == -1)
            InsertPriceKeyRow(key, -1);
}

std::vector<int> CDomeView::OwnOrdersOfRow(int row, bool withUnpriced) const
{
    std::vector<int> ids;
    const auto at = m_OwnOrdersAt.find(RowPrice(row));
    if (at != m_OwnOrdersAt.end())
        ids.assign(at->second.begin(), at->second.end());
    if (withUnpriced) {
        // Orders without a price stand at the best rows: sells at the best
        // bid's, buys at the best ask's.
        if (row == m_BestBidRow)
            ids.insert(ids.end(), m_SellOrders.begin(), m_SellOrders.end());
        if (row == m_BestAskRow)
            ids.insert(ids.end(), m_BuyOrders.begin(), m_BuyOrders.end());
    }
    return ids;
}

CDomeMineText CDomeView::MineCellText(int row) const
{
    int buy = 0, sell = 0, count = 0;
    for (int id : OwnOrdersOfRow(row, true)) {
        const COrderUpdateItem* order = FindOwnOrder(id);
        if (order == nullptr || order->LvsQty <= 0)
            continue;
        ++count;
        (IsBuySide(order->Side) ? buy : sell) += order->LvsQty;
    }
    return FormatMineCell(buy, sell, count, m_DisplayOrders);
}
