// The local clients that keep pending orders (application type 156) are
// told when a pending order goes: an order update of the pending record,
// under the order update type of its instrument.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {
constexpr int PendingOrderClientKind = 156;

int UpdateTypeOf(char instrument)
{
    switch (instrument) {
    case 'F': return MsgTypes::FuturesOrderUpdateMsg;
    case 'O': return MsgTypes::OptionsOrderUpdateMsg;
    case 'X': return MsgTypes::ForexOrderUpdateMsg;
    default: return MsgTypes::OrderUpdateMsg;
    }
}
} // namespace

void CGlobal::BroadcastPendingOrderUpdate(const COrderUpdateItem& record, char action)
{
    COrderUpdateMsg update;
    FillUpdateMsgFromItem(&update, &record);
    update.Action = action;
    update.MsgType = UpdateTypeOf(record.Instrument);
    CStringA encoded;
    if (!update.QelEncode(encoded))
        return;
    update.RawMsg.Assign(encoded.GetString(), encoded.GetLength());
    SendToClientsOfType(&update, PendingOrderClientKind, 0);
}
