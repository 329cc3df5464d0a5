/*
 * Turns the bytes at the front of a receive buffer into one message, or into the reason why there
 * is none. CutFrame reads the header, compares the bytes held with the whole frame length, and
 * only then builds the message. Nothing here consumes bytes; header.FrameLen() tells the caller
 * how many the frame took.
 */
#include "FrontEnd/Manager/net/FrameCutter.h"

#include "FrontEnd/Manager/net/QuoteMsgPool.h"

int ReadFrameHeader(const char* data, int held, CFrameHeader& header)
{
    if (held < 1)
        return 1;
    if (data[0] == '1') {
        const int r = CBaseMsg::QelDecodeHeader(data, held, header.BodyLen, header.MsgType);
        if (r != 0)
            return r;
        header.HeaderLen = CBaseMsg::HeaderLen;
        header.Encoding = '1';
        return 0;
    }
    if (data[0] == '2') {
        if (held < 3)
            return 1;
        // The bytes '2', 5, 7 give body length 5, type 7 and a frame of 8 bytes. Without the
        // unsigned casts, values from 128 up would turn negative where char is signed.
        header.BodyLen = static_cast<unsigned char>(data[1]);
        header.MsgType = static_cast<unsigned char>(data[2]);
        header.HeaderLen = 3;
        header.Encoding = '2';
        return 0;
    }
    return -1;
}

std::unique_ptr<CBaseMsg> MakeFrameMsg(const char* data, const CFrameHeader& header)
{
    auto msg = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
    msg->MsgLen = header.FrameLen();
    msg->MsgBodyLen = header.BodyLen;
    msg->MsgType = header.MsgType;
    msg->Encoding = header.Encoding;
    msg->BodyOffset = header.HeaderLen;
    msg->RawMsg.Assign(data, header.FrameLen());
    if (header.BodyLen > 0) {
        if (header.Encoding == '1') {
            if (!msg->QelDecodeRoutingInfo())
                return nullptr;
        } else {
            msg->QelDecodeBase2();
        }
    }
    return msg;
}

FrameCut CutFrame(const char* data, int held, CFrameHeader& header, std::unique_ptr<CBaseMsg>& msg,
                  CQuoteMsgPool* quotes)
{
    const int read = ReadFrameHeader(data, held, header);
    if (read > 0)
        return FrameCut::ShortHeader;
    if (read < 0)
        return FrameCut::BadHeader;
    if (held < header.FrameLen())
        return FrameCut::ShortBody;
    // Null from the pool is no error: the frame then takes the ordinary path below.
    if (quotes != nullptr && (msg = quotes->Decode(data, header)) != nullptr)
        return FrameCut::Frame;
    msg = MakeFrameMsg(data, header);
    return msg ? FrameCut::Frame : FrameCut::BadRouting;
}
