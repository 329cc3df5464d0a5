// Trade and order maintenance: a supervisor's execution entered by hand
// against an open order ('A'), an execution changed ('C'), and an order
// closed by maintenance (order 'C' with status Adjusted). The server pushes
// the changed records as updates; a request it cannot take is refused with
// a reason and changes nothing.
#include "peers/PeerMarket.h"

#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"

#include <variant>

namespace {

constexpr int StatusAdjusted = 16;

} // namespace

int CPeerMarket::MaintainTrade(const CTradeMaintRqstMsg& request, std::vector<CMarketOut>& out, std::string& text)
{
    if (request.Action == 'A') {
        const int id = request.OrderRecordId;
        if (id <= 0 || id > static_cast<int>(m_orders.size())) {
            text = "Unknown order " + std::to_string(id);
            return MsgRejectReasons::NotFound;
        }
        COrderUpdateItem& order = m_orders[static_cast<std::size_t>(id - 1)];
        if (order.LvsQty <= 0 || order.Status == OrderStatus::Canceled || order.Status == OrderStatus::Rejected) {
            text = "Order " + std::to_string(id) + " is closed";
            return MsgRejectReasons::OrderClosed;
        }
        if (request.Qty <= 0 || request.Qty > order.LvsQty) {
            text = "Fill quantity " + std::to_string(request.Qty) + " not within the leaves";
            return MsgRejectReasons::InvalidQty;
        }
        if (request.ExecPrice <= 0) {
            text = "Fill price not above 0";
            return MsgRejectReasons::Error;
        }
        const std::size_t first = out.size();
        Fill(order, request.Qty, request.ExecPrice, out);
        // The execution is the supervisor's: his time, contra and flags.
        CTradeUpdateItem& trade = m_trades.back();
        trade.TradeTime = request.TradeTime;
        trade.Contra = request.Contra;
        trade.Source = request.Source;
        trade.TradeFlags = request.Flags;
        trade.ClearFlag = request.ClearFlag;
        for (std::size_t i = first; i < out.size(); ++i)
            if (auto* update = std::get_if<CTradeUpdateMsg>(&out[i].Msg)) {
                update->TradeTime = trade.TradeTime;
                update->Contra = trade.Contra;
                update->Source = trade.Source;
                update->TradeFlags = trade.TradeFlags;
                update->ClearFlag = trade.ClearFlag;
            }
        return 0;
    }
    if (request.Action == 'C') {
        const int id = request.RecordId;
        if (id <= 0 || id > static_cast<int>(m_trades.size())) {
            text = "Unknown execution " + std::to_string(id);
            return MsgRejectReasons::NotFound;
        }
        CTradeUpdateItem& trade = m_trades[static_cast<std::size_t>(id - 1)];
        const std::string account(request.Acct.GetString());
        if (m_data.FindAccount(account) == nullptr) {
            text = "Unknown account " + account;
            return MsgRejectReasons::InvalidAcct;
        }
        trade.Acct = request.Acct;
        trade.ClearFlag = request.ClearFlag;
        trade.CommName = request.CommName;
        trade.Contra = request.Contra;
        trade.TradeFlags = (trade.TradeFlags & ~0x01) | (request.Flags & 0x01);
        trade.UpdateTime = Now().c_str();
        PushTrade(trade, 'C', out);
        return 0;
    }
    text = "Unknown trade maintenance action";
    return MsgRejectReasons::NotSupported;
}

int CPeerMarket::MaintainOrder(const COrderMaintRqstMsg& request, std::vector<CMarketOut>& out, std::string& text)
{
    const int id = request.RecordId;
    if (request.Action != 'C' || id <= 0 || id > static_cast<int>(m_orders.size())) {
        text = "Order maintenance: no such order " + std::to_string(id);
        return MsgRejectReasons::NotFound;
    }
    COrderUpdateItem& order = m_orders[static_cast<std::size_t>(id - 1)];
    if (request.Status != StatusAdjusted) {
        text = "Order maintenance: only a close (status 16) is taken";
        return MsgRejectReasons::NotSupported;
    }
    order.Status = StatusAdjusted;
    order.LvsQty = 0;
    order.UpdateTime = Now().c_str();
    PushOrder(order, order.Status, 'M', out);
    return 0;
}
