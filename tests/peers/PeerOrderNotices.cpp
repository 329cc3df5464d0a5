// Notices a test has the connect server push as its own: an order-id
// message for one of the market's orders (35 an indication of interest) and
// the general codes that reach every window (9 and 10 change the latest open
// order, 13 shows the open orders).
#include "peers/PeerServers.h"
#include "peers/PeerMarket.h"

#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/ServiceMsgs.h"

namespace {

// Returns the encoded message as a byte string, or an empty one if encoding fails, which callers
// can test before pushing. The length is passed explicitly, so zero bytes inside the frame do not
// cut it short.
template <class M> std::string Encoded(M& msg)
{
    CStringA bytes;
    if (!msg.QelEncode(bytes))
        return {};
    return std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength()));
}

} // namespace

void CPeerServer::PushOrderId(int recordId, std::vector<int> reasons)
{
    // The work is posted to the hub, so the lambda owns copies of its arguments and does not
    // depend on the caller's still being alive.
    m_hub.Post([this, recordId, reasons = std::move(reasons)] {
        const COrderUpdateItem* order = nullptr;
        // The market is asked per instrument, so each of the four is tried; the id comparison
        // accepts only the exact record, and without a match nothing is sent.
        for (char instrument : {'E', 'F', 'O', 'X'})
            for (const COrderUpdateItem* o : m_hub.Market().Orders(instrument, recordId - 1, 1))
                if (o->RecordId == recordId)
                    order = o;
        if (order == nullptr)
            return;
        COrderIdMsg msg;
        msg.Instrument = order->Instrument; // the order's, as every order message carries it
        msg.RecordId = order->RecordId;
        msg.Acct = order->Acct;
        msg.ClOrdId = order->ClOrdId;
        msg.ExchOrderId = order->ExchOrderId;
        for (int reason : reasons)
            msg.AddReason(static_cast<MsgReasons>(reason));
        if (std::string bytes = Encoded(msg); !bytes.empty())
            LoopPushFrame(bytes);
    });
}

void CPeerServer::PushGeneral(int code, std::string text)
{
    // No order is looked up here, so the message is built and pushed directly, without a post to
    // the hub.
    CGeneralMsg msg;
    msg.Action = code;
    msg.Value = text.c_str();
    PushFrame(Encoded(msg));
}

void CPeerServer::PushOrderConfirm(int recordId, std::string senderPid)
{
    m_hub.Post([this, recordId, senderPid = std::move(senderPid)] {
        CPeerMarket& market = m_hub.Market();
        // The lookup comes first, so an unknown id neither confirms anything nor sends a message.
        const COrderUpdateItem* order = market.OrderOf(recordId);
        if (order == nullptr)
            return;
        // The market confirms the order before the notice is built, so the message fields are read
        // from the order after that call.
        market.ConfirmOrder(recordId);
        COrderIdMsg msg;
        msg.Instrument = order->Instrument;
        msg.RecordId = order->RecordId;
        msg.Acct = order->Acct;
        msg.ClOrdId = order->ClOrdId;
        msg.ExchOrderId = order->ExchOrderId;
        msg.ExchClOrdId = order->ExchOrderId;
        msg.MsgConfirm = 'X';
        msg.SenderPid = senderPid.c_str();
        if (std::string bytes = Encoded(msg); !bytes.empty())
            LoopPushFrame(bytes);
    });
}

void CPeerServer::PushOrderEvent(int recordId, double triggerPrice)
{
    m_hub.Post([this, recordId, triggerPrice] {
        const COrderUpdateItem* order = m_hub.Market().OrderOf(recordId);
        if (order == nullptr)
            return;
        CGeneralEventMsg msg;
        // The event is addressed by the order's account; the order itself is named by
        // OrderRecordId.
        msg.Object = order->Acct;
        msg.Event = 1;
        msg.OrderRecordId = recordId;
        msg.TriggerPrice = triggerPrice;
        // Both optional values are flagged as present; a field added to this message needs its own
        // flag here if it has one.
        msg.ValidFields = CGeneralEventMsg::OrderRecordIdValid | CGeneralEventMsg::TriggerPriceValid;
        if (std::string bytes = Encoded(msg); !bytes.empty())
            LoopPushFrame(bytes);
    });
}
