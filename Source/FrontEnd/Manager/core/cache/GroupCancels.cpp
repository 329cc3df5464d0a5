// Cancels of a group of a symbol's open orders: by side group, the best or
// the outermost priced of each side, or every open order. One cancel request
// goes through the submit routine per selected order; the records change
// when the server answers.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <cmath>
#include <vector>

namespace {

constexpr double Tolerance = 1e-10;
constexpr double NoSellPrice = 999999;
constexpr int TrailingStopFlag = 0x20000;

bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

// A market order's price for the best and outside tests (0 for a sell),
// a limit order's limit; false for an order these cancels leave alone.
bool SelectionPrice(const COrderUpdateItem& order, double& price)
{
    if (order.PriceType == PriceTypes::Mkt) {
        if ((order.OrderFlags & TrailingStopFlag) != 0)
            return false;
        price = IsBuySide(order.Side) ? NoSellPrice : 0;
        return true;
    }
    if (order.PriceType == PriceTypes::Lmt && order.LmtPrice > 0) {
        price = order.LmtPrice;
        return true;
    }
    return false;
}

// Keeps the orders at the extreme price: `better` says whether a price
// beats the current one by more than the tolerance.
struct ExtremeList {
    double Price;
    std::vector<const COrderUpdateItem*> Orders;

    template <typename Better>
    void Offer(const COrderUpdateItem* order, double price, Better better)
    {
        if (better(price, Price)) {
            Orders.assign(1, order);
            Price = price;
        } else if (std::fabs(price - Price) < Tolerance) {
            Orders.push_back(order);
        }
    }
};

bool Above(double a, double b) { return a - b > Tolerance; }
bool Below(double a, double b) { return b - a > Tolerance; }

// Best: the highest buys and the lowest sells; outside the other way round.
void CancelExtremeOrders(CBaseCache& cache, const CString& symbol, char instrument, bool best, bool buys, bool sells)
{
    CBaseCache::CStringMap<COrderUpdateItem>* open = cache.GetOpenOrderMap(instrument);
    if (open == nullptr)
        return;
    ExtremeList buyList{best ? 0 : NoSellPrice, {}};
    ExtremeList sellList{best ? NoSellPrice : 0, {}};
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        open->GetNextAssoc(pos, key, order);
        if (order == nullptr || symbol != CString(order->Sym) || !cache.IsCancelable(*order))
            continue;
        double price = 0;
        if (!SelectionPrice(*order, price))
            continue;
        if (IsBuySide(order->Side)) {
            if (buys)
                buyList.Offer(order, price, best ? Above : Below);
        } else if (sells) {
            sellList.Offer(order, price, best ? Below : Above);
        }
    }
    const CString text = best ? L"AllBest" : L"AllOutside";
    CString reply;
    for (const ExtremeList* list : {&buyList, &sellList}) {
        for (const COrderUpdateItem* order : list->Orders)
            cache.SendOrderCancel(reply, *order, instrument, text);
    }
}

} // namespace

CString CBaseCache::SideGroupName(char code)
{
    switch (code) {
    case ';': return L"All";
    case '<': return L"AllBuy";
    case '=': return L"AllSell";
    case '>': return L"AllShort";
    case '?': return L"AllSellAndShort";
    default: return CString();
    }
}

bool CBaseCache::IsSideInGroup(char side, char code)
{
    switch (code) {
    case ';': return true;
    case '<': return IsBuySide(side);
    case '=': return side == 'P' || side == 'S';
    case '>': return side == 'E' || side == 'T';
    case '?': return side == 'E' || side == 'P' || side == 'S' || side == 'T';
    default: return false;
    }
}

bool CBaseCache::IsReplacedOrder(const COrderUpdateItem& order, const COrderMsg* replaceMsg)
{
    if (replaceMsg == nullptr || !replaceMsg->IsReason(MsgReasons::Replace))
        return false;
    if (!replaceMsg->ClOrdId.IsEmpty() && !replaceMsg->OldClOrdId.IsEmpty())
        return replaceMsg->OldClOrdId == order.ClOrdId;
    if (order.RecordId > 0)
        return replaceMsg->RecordId == order.RecordId;
    return replaceMsg->TempId == order.TempId;
}

bool CBaseCache::IsCancelable(const COrderUpdateItem& order) const
{
    return order.RecordId >= 1 && IsCancelableOnceAccepted(order);
}

bool CBaseCache::IsCancelableOnceAccepted(const COrderUpdateItem& order) const
{
    if ((order.OrderFlags2 & 0x10) != 0 || (order.OrderFlags2 & 0x800000) != 0)
        return false;
    return !CxlAllByTrader || CString(order.Station) == StationId;
}

void CBaseCache::CancelOrdersBySide(const CString& symbol, char code, const CString& account, char instrument,
                                    const COrderMsg* replaceMsg, CList<COrderUpdateItem*>* outList, CString text)
{
    if (text.IsEmpty())
        text = SideGroupName(code);
    RemoveSwipeOrdersBySide(symbol, code, account, instrument);
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(instrument);
    if (open == nullptr)
        return;
    std::vector<COrderUpdateItem*> selected;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        open->GetNextAssoc(pos, key, order);
        if (order == nullptr || order->LvsQty < 1 || !IsCancelable(*order) || IsReplacedOrder(*order, replaceMsg))
            continue;
        if (!symbol.IsEmpty() && symbol != CString(order->Sym))
            continue;
        if (!account.IsEmpty() && account != CString(order->Acct))
            continue;
        if (IsSideInGroup(order->Side, code))
            selected.push_back(order);
    }
    if (outList != nullptr) {
        for (COrderUpdateItem* order : selected)
            outList->AddTail(order);
        return;
    }
    CString reply;
    for (const COrderUpdateItem* order : selected)
        SendOrderCancel(reply, *order, instrument, text);
}

void CBaseCache::CancelBestOrders(const CString& symbol, char instrument, char selectionCode)
{
    CancelExtremeOrders(*this, symbol, instrument, true, selectionCode == '6' || selectionCode == '7',
                        selectionCode == '6' || selectionCode == '8');
}

void CBaseCache::CancelOutsideOrders(const CString& symbol, char instrument)
{
    CancelExtremeOrders(*this, symbol, instrument, false, true, true);
}

void CBaseCache::CancelAllOrdersOfInstrument(char instrument)
{
    CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(instrument);
    if (open == nullptr)
        return;
    std::vector<const COrderUpdateItem*> selected;
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        open->GetNextAssoc(pos, key, order);
        if (order == nullptr)
            continue;
        if (IsCancelable(*order)) {
            selected.push_back(order);
            continue;
        }
        // Sent, not yet accepted: its cancel goes with its acknowledgement.
        int mark = 0;
        if (order->RecordId < 1 && m_mapIntA.Lookup(key, mark) && IsCancelableOnceAccepted(*order))
            m_mapIntA.SetAt(key, CancelAllMark);
    }
    CString reply;
    for (const COrderUpdateItem* order : selected)
        SendOrderCancel(reply, *order, instrument, L"AllOrders");
}

void CBaseCache::CancelAllOrders()
{
    // The new orders still waiting to go never do.
    if (DropQueuedNewOrders)
        DropQueuedNewOrders();
    for (char instrument : {'E', 'F', 'O', 'X'})
        CancelAllOrdersOfInstrument(instrument);
    DropAllSwipeOrders();
}

bool CBaseCache::CancelFirstLastOrder(const CString& symbol, char instrument, bool last)
{
    // The symbol's open orders in the order the server accepted them: the
    // first is the oldest, the last (last in, first out) the newest.
    const COrderUpdateItem* chosen = nullptr;
    if (CStringMap<COrderUpdateItem>* open = GetOpenOrderMap(instrument)) {
        for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            open->GetNextAssoc(pos, key, order);
            if (order == nullptr || order->LvsQty < 1 || !IsCancelable(*order) || symbol != CString(order->Sym))
                continue;
            if (chosen == nullptr || (last ? order->RecordId > chosen->RecordId : order->RecordId < chosen->RecordId))
                chosen = order;
        }
    }
    if (chosen == nullptr) {
        if (WriteLog) {
            CString line;
            line.Format(L"Cancel %s order of %s (%c): no open order.", last ? L"last" : L"first", symbol.GetString(),
                        instrument);
            WriteLog(line);
        }
        return false;
    }
    CString reply;
    SendOrderCancel(reply, *chosen, instrument, CString());
    return true;
}

bool CBaseCache::ParseCancelRequestText(const CString& text, CString& symbol, CString& account, char& instrument)
{
    const int n = text.GetLength();
    const int k = text.Find('_');
    if (k < 0 || n < 5)
        return false;
    symbol = text.Left(k);
    const int accountLength = n - k - 3;
    account = accountLength >= 1 ? text.Mid(k + 1, accountLength) : CString();
    instrument = static_cast<char>(text[n - 1]);
    return true;
}

