/*
 * Decodes quote frames into message objects that are used again instead of being allocated for
 * each frame. Decode takes an object from the list for the frame's type, fills it and passes
 * ownership to the caller; GiveBack returns it to its list, up to MaxKept in each. The mutex
 * covers the lists alone, so decoding runs without it.
 */
#include "FrontEnd/Manager/net/QuoteMsgPool.h"

#include <typeinfo>

namespace {

bool DecodeBinary(CQuoteMsg& m, const BYTE* frame, int length) { return m.QelDecode2(frame, length); }
bool DecodeBinary(CQuote2Msg& m, const BYTE* frame, int length) { return m.QelDecode2(frame, length); }

// The text frame as the frame cutter and the factory read it: header,
// routing part, then the class fields, here into the one message.
bool DecodeText(CQuoteMsg& m, const char* data, const CFrameHeader& header)
{
    // A reused message still carries its last frame, so both the base part and the class's own
    // fields are cleared before the header values go in.
    m.CBaseMsg::Clear(true);
    m.Clear();
    m.MsgLen = header.FrameLen();
    m.MsgBodyLen = header.BodyLen;
    m.MsgType = header.MsgType;
    m.Encoding = header.Encoding;
    m.BodyOffset = header.HeaderLen;
    m.RawMsg.Assign(data, header.FrameLen());
    // The decoders take no buffer: the frame and its offsets must already be in the message. An
    // empty body fails before either decoder runs.
    return header.BodyLen > 0 && m.QelDecodeRoutingInfo() && m.QelDecode();
}

} // namespace

// Gives the object returned last, with its old contents, or a new one when the list is empty. The
// allocation happens after the lock is released.
template <class M> std::unique_ptr<M> CQuoteMsgPool::Take(std::vector<std::unique_ptr<M>>& kept)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!kept.empty()) {
            std::unique_ptr<M> m = std::move(kept.back());
            kept.pop_back();
            return m;
        }
    }
    return std::make_unique<M>();
}

std::unique_ptr<CBaseMsg> CQuoteMsgPool::Decode(const char* data, const CFrameHeader& header)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(data);
    const int length = header.FrameLen();
    if (header.MsgType == MsgTypes::QuoteMsg) {
        std::unique_ptr<CInPlaceQuoteMsg> m = Take(m_quotes);
        const bool ok = header.Encoding == '2' ? DecodeBinary(*m, bytes, length) : DecodeText(*m, data, header);
        if (!ok) {
            // GiveBack takes a base pointer, hence the move. The partly filled object is kept for
            // reuse, and the caller gets null.
            std::unique_ptr<CBaseMsg> back(std::move(m));
            GiveBack(back);
            return nullptr;
        }
        if (header.Encoding == '2')
            m->RawMsg.Assign(data, length);
        return m;
    }
    // This type is decoded in encoding '2' alone; with any other it ends in the null below, as
    // unknown types do.
    if (header.MsgType == MsgTypes::Quote2Msg && header.Encoding == '2') {
        std::unique_ptr<CInPlaceQuote2Msg> m = Take(m_quotes2);
        if (!DecodeBinary(*m, bytes, length)) {
            std::unique_ptr<CBaseMsg> back(std::move(m));
            GiveBack(back);
            return nullptr;
        }
        m->RawMsg.Assign(data, length);
        return m;
    }
    return nullptr;
}

// Sorts by exact dynamic type. A message of another type stays with the caller, untouched; for the
// pool's own two types `msg` is null afterwards.
void CQuoteMsgPool::GiveBack(std::unique_ptr<CBaseMsg>& msg)
{
    if (!msg)
        return;
    const CBaseMsg& object = *msg;
    const std::type_info& type = typeid(object);
    std::lock_guard<std::mutex> lock(m_lock);
    if (type == typeid(CInPlaceQuoteMsg)) {
        if (m_quotes.size() < MaxKept)
            m_quotes.emplace_back(static_cast<CInPlaceQuoteMsg*>(msg.release()));
        // Deletes the object when the list was full; after a release there is nothing left to
        // delete.
        msg.reset();
    } else if (type == typeid(CInPlaceQuote2Msg)) {
        if (m_quotes2.size() < MaxKept)
            m_quotes2.emplace_back(static_cast<CInPlaceQuote2Msg*>(msg.release()));
        msg.reset();
    }
}

bool CQuoteMsgPool::IsDecoded(const CBaseMsg* msg)
{
    if (msg == nullptr)
        return false;
    const CBaseMsg& object = *msg;
    const std::type_info& type = typeid(object);
    // A frame as the sockets hand it over is told at once by its type's own
    // name (the comparisons below may compare names character by character).
    if (type.name() == typeid(CBaseMsg).name())
        return false;
    return type == typeid(CInPlaceQuoteMsg) || type == typeid(CInPlaceQuote2Msg);
}

// Both sizes are read under one lock, so the sum fits a single moment; it can be out of date once
// returned.
std::size_t CQuoteMsgPool::Kept() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_quotes.size() + m_quotes2.size();
}
