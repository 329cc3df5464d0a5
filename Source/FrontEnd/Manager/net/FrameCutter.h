// How every socket of the protocol cuts its receive buffer into frames:
// text frames "1=%06d~2=%04d~" + body (body length 0..999999), binary frames
// '2', body length byte, type byte + body.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <memory>

class CQuoteMsgPool;

struct CFrameHeader {
    int BodyLen = 0;
    int MsgType = 0;
    int HeaderLen = 0;
    char Encoding = '1';
    int FrameLen() const { return BodyLen + HeaderLen; }
};

// The header of the frame at `data` (`held` bytes there): 0 read, 1 more
// bytes needed, -1 no frame header (a bad text header or a first byte other
// than '1' and '2').
int ReadFrameHeader(const char* data, int held, CFrameHeader& header);

// The message of type 0 made of the complete frame at `data`: header fields,
// a zero-terminated copy of the frame, and the routing part (text) or the base
// block (binary, whose result is the receiver's to find) decoded. Null when
// the routing part of a text frame is invalid.
std::unique_ptr<CBaseMsg> MakeFrameMsg(const char* data, const CFrameHeader& header);

// What stands at the start of a receive buffer.
enum class FrameCut {
    Frame,       // a complete frame, made into its message
    ShortHeader, // the header is not all there yet
    ShortBody,   // the header is read; the frame is not all there yet
    BadHeader,   // no frame header: nothing further can be framed
    BadRouting,  // a complete text frame whose routing part is invalid
};

// Reads the header at `data` (`held` bytes there) and, when the whole frame
// is held, makes its message into `msg` (MakeFrameMsg). `header` is read for
// every answer but ShortHeader and BadHeader. With a pool, a quote the pool
// decodes is its message instead (QuoteMsgPool.h).
FrameCut CutFrame(const char* data, int held, CFrameHeader& header, std::unique_ptr<CBaseMsg>& msg,
                  CQuoteMsgPool* quotes = nullptr);
