// The connect server's returned orders and locates: new equity orders
// returned with the scripted reject reasons, locate orders (instrument 'B')
// answered with a locate update (type 113) that offers, rejects or keeps
// them pending, and an accepted offer's shares located on the position.
#include "peers/PeerMarket.h"

#include "FrontEnd/Manager/protocol/Enums.h"

#include <memory>

namespace {
constexpr int LocateUpdateType = 113; // BulletOrderUpdateMsg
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
        return true;
    }
    if (order.Instrument == 'B' && order.IsReason(MsgReasons::LocateDecline))
        return true;
    if (order.Instrument == 'B' && order.IsReason(MsgReasons::Create)) {
        const CLocateAnswer answer = LocateAnswers.empty() ? CLocateAnswer{} : LocateAnswers.front();
        if (!LocateAnswers.empty())
            LocateAnswers.pop_front();
        COrderUpdateMsg update;
        update.MsgType = LocateUpdateType;
        update.Instrument = 'B';
        update.Station = station.c_str();
        update.Acct = order.Acct;
        update.Sym = order.Sym;
        update.Side = order.Side;
        update.Qty = order.Qty;
        update.LvsQty = order.Qty;
        update.Dest = order.Dest;
        update.OrderFlags2 = order.OrderFlags2;
        update.OrderTime = update.UpdateTime = Now().c_str();
        update.RecordId = static_cast<int>(m_orders.size()) + 1;
        update.Type = 'O';
        update.SubType = 'N';
        if (answer.Reason == MsgReasons::LocateOffer) {
            update.OfferQty = answer.OfferQty < 0 ? order.Qty : answer.OfferQty;
            update.OfferPrice = answer.OfferPrice;
        }
        update.AddReason(static_cast<MsgReasons>(answer.Reason));
        out.push_back({station, std::move(update)});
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
