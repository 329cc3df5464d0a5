// The connect server's returned orders and locates: new equity orders
// returned with the scripted reject reasons, locate orders (instrument 'B')
// answered with a locate update (type 113) that offers, rejects or keeps
// them pending, and an accepted offer's shares located on the position.
#include "peers/PeerMarket.h"

#include "FrontEnd/Manager/protocol/Enums.h"

#include <memory>

void CPeerMarket::PushLocate(const COrderUpdateItem& order, char subType, MsgReasons reason, std::vector<CMarketOut>& out)
{
    COrderUpdateMsg m;
    static_cast<COrderUpdateFields&>(m) = order;
    m.MsgType = 113; // BulletOrderUpdateMsg
    m.Instrument = 'B';
    m.Type = 'O';
    m.SubType = subType;
    m.AddReason(reason);
    out.push_back({std::string(order.Station.GetString()), std::move(m)});
}

COrderUpdateItem* CPeerMarket::KeptLocate(int recordId)
{
    if (recordId <= 0 || recordId > static_cast<int>(m_orders.size()))
        return nullptr;
    COrderUpdateItem& order = m_orders[static_cast<std::size_t>(recordId - 1)];
    return order.Instrument == 'B' ? &order : nullptr;
}

bool CPeerMarket::HandleLocateOrReturn(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out)
{
    if (order.Instrument == 'B' && order.IsReason(MsgReasons::LocateAccept)) {
        Position& position = PositionOf(order.Acct.GetString(), order.Sym.GetString(), 'E');
        position.item.Locate += order.Qty;
        CPositionMsg pm;
        static_cast<CPositionFields&>(pm) = position.item;
        pm.Instrument = position.item.Instrument;
        out.push_back({station, std::move(pm)});
        // The kept locate order: located in full at the offered price.
        if (COrderUpdateItem* kept = KeptLocate(order.RecordId)) {
            kept->CumExecQty = order.Qty;
            kept->AvgExecPrice = kept->OfferPrice;
            kept->LvsQty = 0;
            kept->Status = OrderStatus::Filled;
            kept->UpdateTime = Now().c_str();
            PushLocate(*kept, 'X', MsgReasons::LocateAccept, out);
        }
        return true;
    }
    if (order.Instrument == 'B' && order.IsReason(MsgReasons::LocateDecline)) {
        if (COrderUpdateItem* kept = KeptLocate(order.RecordId)) {
            kept->LvsQty = 0;
            kept->Status = OrderStatus::Canceled;
            kept->UpdateTime = Now().c_str();
            PushLocate(*kept, 'C', MsgReasons::LocateDecline, out);
        }
        return true;
    }
    if (order.Instrument == 'B' && order.IsReason(MsgReasons::Create)) {
        const CLocateAnswer answer = LocateAnswers.empty() ? CLocateAnswer{} : LocateAnswers.front();
        if (!LocateAnswers.empty())
            LocateAnswers.pop_front();
        // Kept as a real server keeps it: listed in the order list for 'B',
        // closed by maintenance, answered by the offer's accept or decline.
        COrderUpdateItem kept;
        kept.Instrument = 'B';
        kept.Station = station.c_str();
        kept.Acct = order.Acct;
        kept.Sym = order.Sym;
        kept.Side = order.Side;
        kept.Qty = order.Qty;
        kept.LvsQty = order.Qty;
        kept.PriceType = order.PriceType;
        kept.Tif = order.Tif;
        kept.Dest = order.Dest;
        kept.TempId = order.TempId;
        kept.User = order.OriginPid;
        kept.OrderFlags2 = order.OrderFlags2;
        kept.OrderTime = kept.UpdateTime = Now().c_str();
        kept.RecordId = static_cast<int>(m_orders.size()) + 1;
        kept.Status = OrderStatus::New;
        if (answer.Reason == MsgReasons::LocateOffer) {
            kept.OfferQty = answer.OfferQty < 0 ? order.Qty : answer.OfferQty;
            kept.OfferPrice = answer.OfferPrice;
        }
        m_orders.push_back(kept);
        PushLocate(m_orders.back(), 'N', static_cast<MsgReasons>(answer.Reason), out);
        return true;
    }
    // A ten-second hold is the new order's own answer (CPeerMarket::NewOrder).
    if (order.IsReason(MsgReasons::Create) && (order.Instrument == 'E' || order.Instrument == 0) && !ReturnReasons.empty()
        && ReturnReasons.front() != MsgRejectReasons::TenSecRule) {
        auto returned = std::make_shared<COrderMsg>();
        COrderMsg& back = *returned;
        back.Reasons = order.Reasons;
        back.Instrument = 'E';
        back.Acct = order.Acct;
        back.Sym = order.Sym;
        back.Side = order.Side;
        back.Qty = order.Qty;
        back.LvsQty = order.Qty;
        back.PriceType = order.PriceType;
        back.LmtPrice = order.LmtPrice;
        back.Tif = order.Tif;
        back.Dest = order.Dest;
        back.TempId = order.TempId;
        back.BatchId = order.BatchId;
        back.OrderFlags = order.OrderFlags;
        back.OrderFlags2 = order.OrderFlags2;
        back.SeqNo = order.SeqNo;
        // Back to the client or window that sent it.
        back.DestThreadId = order.SourceThreadId;
        back.AddRejectReason(static_cast<MsgRejectReasons>(ReturnReasons.front()));
        ReturnReasons.pop_front();
        out.push_back({station, returned});
        return true;
    }
    return false;
}
