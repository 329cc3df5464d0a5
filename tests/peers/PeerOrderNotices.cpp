// Notices a test has the connect server push as its own: an order-id
// message for one of the market's orders (35 an indication of interest) and
// the general codes that reach every window (9 and 10 change the latest open
// order, 13 shows the open orders).
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/ServiceMsgs.h"

namespace {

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
    m_hub.Post([this, recordId, reasons = std::move(reasons)] {
        const COrderUpdateItem* order = nullptr;
        for (char instrument : {'E', 'F', 'O', 'X'})
            for (const COrderUpdateItem* o : m_hub.Market().Orders(instrument, recordId - 1, 1))
                if (o->RecordId == recordId)
                    order = o;
        if (order == nullptr)
            return;
        COrderIdMsg msg;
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
    CGeneralMsg msg;
    msg.Action = code;
    msg.Value = text.c_str();
    PushFrame(Encoded(msg));
}
