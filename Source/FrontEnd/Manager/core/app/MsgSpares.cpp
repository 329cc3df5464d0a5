#include "FrontEnd/Manager/core/app/MsgSpares.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <typeinfo>

namespace {

bool IsOrderUpdateType(int type)
{
    switch (type) {
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::BulletOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: return true;
    default: return false;
    }
}

} // namespace

CMsgSpares::CMsgSpares() = default;
CMsgSpares::~CMsgSpares() = default;

CBaseMsg* CMsgSpares::Take(CBaseMsg* frame)
{
    if (frame == nullptr || !IsOrderUpdateType(frame->MsgType) || !m_orderUpdate)
        return nullptr;
    COrderUpdateMsg* msg = m_orderUpdate.release();
    // As the constructor from a received frame does it: the frame's part
    // taken over, every member of the table back to its default (the
    // strings keep their buffers).
    msg->TransferData(frame);
    msg->Clear();
    return msg;
}

void CMsgSpares::Give(CBaseMsg* msg)
{
    if (msg == nullptr)
        return;
    if (!m_orderUpdate && typeid(*msg) == typeid(COrderUpdateMsg)) {
        msg->RawMsg.Reset();
        m_orderUpdate.reset(static_cast<COrderUpdateMsg*>(msg));
        return;
    }
    delete msg;
}
