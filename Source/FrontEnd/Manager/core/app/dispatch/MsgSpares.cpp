#include "FrontEnd/Manager/core/app/dispatch/MsgSpares.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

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

// The spare taken out, as the constructor from a received frame leaves it:
// the frame's part taken over (moved: the frame is dropped after), every
// member of the class back to its default (the strings keep their buffers).
template <class M> CBaseMsg* TakeSpare(std::unique_ptr<M>& spare, CBaseMsg* frame)
{
    if (!spare)
        return nullptr;
    M* msg = spare.release();
    msg->TakeData(frame);
    msg->Clear();
    return msg;
}

// Keeps `msg` as the spare when there is none and it is of the class itself
// (not one derived from it); false when the caller is to delete it.
template <class M> bool KeepSpare(std::unique_ptr<M>& spare, CBaseMsg* msg)
{
    if (spare || typeid(*msg) != typeid(M))
        return false;
    msg->RawMsg.Reset();
    spare.reset(static_cast<M*>(msg));
    return true;
}

} // namespace

CMsgSpares::CMsgSpares() = default;
CMsgSpares::~CMsgSpares() = default;

CBaseMsg* CMsgSpares::Take(CBaseMsg* frame)
{
    if (frame == nullptr)
        return nullptr;
    switch (frame->MsgType) {
    case MsgTypes::QuoteMsg: return TakeSpare(m_quote, frame);
    case MsgTypes::Quote2Msg: return TakeSpare(m_quote2, frame);
    case MsgTypes::BookUpdateMsg: return TakeSpare(m_bookUpdate, frame);
    default: return IsOrderUpdateType(frame->MsgType) ? TakeSpare(m_orderUpdate, frame) : nullptr;
    }
}

CQuoteMsg* CMsgSpares::TakeQuote()
{
    return m_quote ? m_quote.release() : new CQuoteMsg;
}

void CMsgSpares::Give(CBaseMsg* msg)
{
    if (msg == nullptr)
        return;
    bool kept = false;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg: kept = KeepSpare(m_quote, msg); break;
    case MsgTypes::Quote2Msg: kept = KeepSpare(m_quote2, msg); break;
    case MsgTypes::BookUpdateMsg: kept = KeepSpare(m_bookUpdate, msg); break;
    default: kept = KeepSpare(m_orderUpdate, msg); break;
    }
    if (!kept)
        delete msg;
}
