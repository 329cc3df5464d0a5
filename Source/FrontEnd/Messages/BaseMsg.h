// CBaseMsg: what every message of the protocol shares: the frame header, the
// routing part, the reason lists, the raw frame a received message came in,
// and the text and binary codecs of those parts. Message classes derive from
// it and describe their own fields with a field table (FieldTable.h); see
// docs/MESSAGES.md.
//
// Text frame: "1=%06d~2=%04d~" (body length, message type), the routing part
// up to "12=1~", the reasons, the class fields. Binary frame: '2', body
// length byte, type byte, base block, class fields (BinCode.h).
//
// Numbers are formatted and read with locale-free conversions, so no codec
// touches the C library's locale and threads never disturb each other; the
// per-thread locale switch of the old constructors is therefore not needed
// and not done.
#pragma once

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/BinCode.h"
#include "FrontEnd/Messages/FieldTable.h"
#include "Platform/Core/String.h"

#include <memory>
#include <string_view>
#include <vector>

// The received frame, zero-terminated, with its length.
class CRawFrame {
public:
    CRawFrame() = default;
    CRawFrame(const CRawFrame& other) { Assign(other.Data(), other.Length()); }
    CRawFrame& operator=(const CRawFrame& other)
    {
        if (this != &other)
            Assign(other.Data(), other.Length());
        return *this;
    }
    CRawFrame(CRawFrame&& other) noexcept : m_data(std::move(other.m_data)), m_length(other.m_length)
    {
        other.m_length = 0;
    }
    CRawFrame& operator=(CRawFrame&& other) noexcept
    {
        if (this != &other) {
            m_data = std::move(other.m_data);
            m_length = other.m_length;
            other.m_length = 0;
        }
        return *this;
    }

    // Copies `length` bytes (a null `data` or a length below 0 empties it).
    void Assign(const char* data, int length);
    void Reset()
    {
        m_data.reset();
        m_length = 0;
    }
    const char* Data() const { return m_data.get(); }
    const char* End() const { return m_data ? m_data.get() + m_length : nullptr; }
    int Length() const { return m_length; }
    bool IsEmpty() const { return !m_data; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    std::unique_ptr<char[]> m_data;
    int m_length = 0;
};

// Options of a class's text codec (EncodeMessage/DecodeMessage).
struct CBodyOptions {
    // The class compresses its body when `Compressed` is set (list replies);
    // other classes write a plain body whatever the flag says.
    bool compressible = false;
    // Decode: a block that inflates to fewer characters than its stated
    // length is read as far as it goes (the administrative messages); by
    // default it fails the decode.
    bool shortBodyRead = false;
    int zlibLevel = 9;       // COrderListRplyMsg uses -1 (zlib's default)
    int itemReserve = 0;     // characters reserved per item before the items
    int areaReserve = 2048;  // working area of the class fields; grows as needed
    // Decode: from the end of the routing part (BodyOffset) or from the first
    // character of the frame (then the header and routing fields are simply
    // not claimed by the class rows).
    bool fromFrameStart = false;
    int valueLimit = 1024;   // longest value the decoder accepts
    // Decode: a field with an empty value ("563=~") is skipped; by default
    // it is malformed and fails the decode.
    bool skipEmptyValues = false;
    // Decode: a message that holds no frame (built with the default
    // constructor) has nothing to read and decodes; by default it fails.
    bool noFrameIsEmpty = false;
};

class CBaseMsg {
public:
    static constexpr int HeaderLen = 16;          // "1=%06d~2=%04d~"
    static constexpr int MaxBodyLen = 999999;
    static constexpr int MaxTextType = 9999;
    static constexpr int WorkArea = 2048;         // routing part and class fields
    static constexpr int LegWorkArea = 512;       // one order leg
    // A compressed body may not announce more than this, nor more than deflate
    // can expand its block to.
    static constexpr int MaxOrigBodyLen = 32 * 1024 * 1024;
    static constexpr int MaxInflateRatio = 1032;

    explicit CBaseMsg(int msgType = MsgTypes::Unknown);
    CBaseMsg(const CBaseMsg& other);
    CBaseMsg& operator=(const CBaseMsg& other);
    virtual ~CBaseMsg();

    // Members of the table to their defaults, MsgType to 0 included; the raw
    // frame is freed only when `freeRawMsg` is true.
    void Clear(bool freeRawMsg);
    // This message takes over what `received` received: header, routing
    // members, flags, reasons and the raw frame (which `received` loses).
    void TransferData(CBaseMsg* received);
    // The same for a `received` that is dropped afterwards: its strings and
    // lists are moved, not copied (it keeps its header numbers and is left
    // with empty strings and lists), and this message's buffers are kept.
    void TakeData(CBaseMsg* received);

    // --- Text form -------------------------------------------------------
    // Replaces `frame` with the 16-blank header placeholder, the routing part
    // and the reasons. A ping is the bare placeholder. False (and `frame`
    // emptied) when a routing value holds "~" or a zero byte.
    virtual bool QelEncode(CStringA& frame);
    // Writes the real header over the placeholder. False when the body is
    // longer than 999999 characters or the type does not fit four digits:
    // such a frame cannot be framed, and `frame` is left unchanged.
    bool QelFinalEncode(CStringA& frame);
    // Base: reads tags 1 and 2 of `text` (all of it must be well-formed
    // fields). Message classes read their own RawMsg and ignore the argument.
    virtual bool QelDecode(const char* text = nullptr);
    // One field at `p`: characters consumed through the "~", 0 at the end of
    // the text, -1 for a malformed field.
    static int QelFieldParse(const char* p, MsgTags& tag, CStringA& value, int maxValueLen = 1024);
    // Reads the routing part of RawMsg and sets BodyOffset behind "12=1~".
    bool QelDecodeRoutingInfo();
    // Tags that any part of a body may carry (reasons, DbsNo, Encoding,
    // MsgVersion, BaseFlags); false for all others.
    bool QelDecodeCommonInfo(int tag, std::string_view value);
    // The Object of a raw text frame, without decoding it; only the first
    // `limit` characters are searched when limit is 1 or more.
    static bool QelDecodeObject(const char* frame, CStringA& object, int limit = 0);
    // The socket's view of a text header: 0 a complete header (bodyLen and
    // msgType set), 1 fewer than 16 bytes, -1 not a header of this form or a
    // body length outside 0..999999.
    static int QelDecodeHeader(const char* data, int count, int& bodyLen, int& msgType);

    // --- Binary form -----------------------------------------------------
    // Writes '2', the type byte and the base block (Object, Instrument);
    // returns BodyOffset (3 + block length), 0 when the writer overflowed.
    int QelEncode2(CBinWriter& out);
    // Writes the body length at offset 1; false when the body is longer than
    // 255 bytes or the writer overflowed.
    bool QelFinalEncode2(CBinWriter& out);
    // 2: not a binary frame; 1: fewer than 3 bytes; 0: header read.
    int QelDecodeHeader2(const BYTE* bytes, int count);
    // Reads the base block of RawMsg at BodyOffset; false when it is
    // malformed or runs past the frame.
    bool QelDecodeBase2();
    // The Object of a base block [block, end) without building a message.
    static bool QelDecodeObject2(const BYTE* block, const BYTE* end, CStringA& object);
    // The header and base block of a binary frame read in place from the
    // received bytes [frame, frame + length), of which the header's body
    // length counts: the message keeps no copy (RawMsg is left as it is) and
    // BodyOffset is where the class fields start. False for a text frame, a
    // frame shorter than its header says or a malformed base block.
    bool QelDecodeFrame2(const BYTE* frame, int length);

    // --- Replies and forwarding ------------------------------------------
    void GetDestFromSource();
    void GetDestFromSource(const CBaseMsg* request);
    // Appends a ready field to the raw text frame and updates the header's
    // body length; false without a text frame or when the body would exceed
    // 999999 characters.
    bool AppendField(std::string_view field);
    bool AppendTagValue(int tag, std::string_view value); // false also for "~" or a zero byte
    bool AppendTagValue(int tag, int value);
    bool AppendTagValue(int tag, double value);

    // --- Reasons ---------------------------------------------------------
    void AddReason(MsgReasons r) { Reasons.push_back(r); }
    void AddRejectReason(MsgRejectReasons r) { RejectReasons.push_back(r); }
    void RemoveReason(MsgReasons r);
    void RemoveRejectReason(MsgRejectReasons r);
    void SetReason(MsgReasons r) { Reasons.assign(1, r); }
    void SetRejectReason(MsgRejectReasons r) { RejectReasons.assign(1, r); }
    void ClearReason() { Reasons.clear(); }
    void ClearRejectReason() { RejectReasons.clear(); }
    bool IsReason(MsgReasons r) const;
    bool IsRejectReason(MsgRejectReasons r) const;
    bool IsReject() const { return !RejectReasons.empty(); }
    // "" for an empty list, else "*Create*Trade*".
    CStringA GetReasonString() const;
    CStringA GetRejectReasonString() const;

    // --- Members (routing part and frame state) --------------------------
    int MsgLen = 0;
    int MsgBodyLen = 0;
    int MsgType = 0;
    CStringA Object;
    CStringA SourceHostName;
    CStringA SourceIp;
    int SourcePort = 0;
    int SourceThreadId = 0;
    CStringA DestHostName;
    CStringA DestIp;
    int DestPort = 0;
    int DestThreadId = 0;
    std::vector<MsgReasons> Reasons;
    std::vector<MsgRejectReasons> RejectReasons;
    CRawFrame RawMsg;
    int BodyOffset = HeaderLen;
    bool Compressed = false;
    int OrigBodyLen = 0;
    bool Binary = false;
    char Instrument = 'E';
    int MsgVersion = 0;
    int BaseFlags = 0;
    int DbsNo = 0;
    char Encoding = '1';
    BYTE BaseBlockLen = 0;
    BYTE PresenceBits = 0;
    // The tags of the routing part QelDecodeRoutingInfo read, a bit each
    // (qel::fields::RoutingTagBit; OtherTagsBit for reasons and any other
    // tag), 0 when none was read. A class that reads from the frame's start
    // starts at BodyOffset instead when its table reads none of them: the
    // second reading would change nothing.
    std::uint32_t RoutingTags = 0;
    // The last table decode of the class fields failed on one of its items
    // (not on a field of the message itself).
    bool ItemDecodeFailed = false;

protected:
    // The whole text encode of a table-driven class: routing part, class
    // fields (compressed when the class compresses and Compressed is set),
    // header. False, with `frame` emptied, when a value was refused or the
    // frame cannot be framed.
    template <class Self> bool EncodeMessage(CStringA& frame, const Self& self, const CBodyOptions& opt = {})
    {
        return EncodeMessageWith(frame, Self::Fields(), self, opt);
    }
    template <class Self>
    bool EncodeMessageWith(CStringA& frame, const CFieldTable& table, const Self& self, const CBodyOptions& opt)
    {
        if (table.ClassId() != &qel::fields::ClassId<Self>)
            qel::fields::WrongClass(table);
        return EncodeBody(frame, table, &self, opt);
    }
    // The whole text decode: the class fields of RawMsg (inflated first when
    // the class compresses and the frame says so); unclaimed tags go to
    // QelDecodeCommonInfo. False without a raw frame or on a malformed field,
    // a failing item or a body that does not inflate to its stated length.
    template <class Self> bool DecodeMessage(Self& self, const CBodyOptions& opt = {})
    {
        return DecodeMessageWith(Self::Fields(), self, opt);
    }
    template <class Self> bool DecodeMessageWith(const CFieldTable& table, Self& self, const CBodyOptions& opt)
    {
        if (table.ClassId() != &qel::fields::ClassId<Self>)
            qel::fields::WrongClass(table);
        return DecodeBody(table, &self, opt);
    }

public:
    // The pieces EncodeMessage and DecodeMessage are made of, for classes
    // whose bodies are partly hand-written (binary tails, paged lists).
    //
    // Appends `body` (the class field text) to a frame that holds the routing
    // part, compressing it when `compressible` and Compressed are set; ends
    // with QelFinalEncode.
    bool AppendBodyAndFinish(CStringA& frame, std::string_view body, const CBodyOptions& opt);
    // The class field text of RawMsg as a span: inflated into `inflated` when
    // the frame is compressed and the class compresses, else the raw frame
    // from BodyOffset (or from its start). Reason fields in front of a
    // compressed block are read first. False when the frame cannot be read.
    bool BodyText(std::string& inflated, const char*& begin, const char*& end, const CBodyOptions& opt);
    // Reads the reason fields (27, 28) at `p` into the reason lists and
    // returns where they end: where a compressed block or a binary tail,
    // neither of which begins with a digit, starts behind the routing part.
    const char* DecodeReasonFields(const char* p, const char* end);

private:
    // QelEncode's text through `w`, a writer of `out` that may write in
    // place: false when a routing value was refused.
    bool StartFrame(std::string& out, CFieldWriter& w);
    // The base block at BodyOffset of the frame [data, end).
    bool ReadBaseBlock(const BYTE* data, const BYTE* end);
    bool EncodeBody(CStringA& frame, const CFieldTable& table, const void* self, const CBodyOptions& opt);
    bool DecodeBody(const CFieldTable& table, void* self, const CBodyOptions& opt);
    void CopyFrom(const CBaseMsg& other);
};

// A set of reasons the programs keep for themselves (no message holds one).
class CMsgReason {
public:
    CMsgReason() = default;
    CMsgReason(const CMsgReason&) = default;
    CMsgReason& operator=(const CMsgReason&) = default;
    virtual ~CMsgReason() = default;

    void AddReason(MsgReasons r) { m_reasons.push_back(r); }
    void RemoveReason(MsgReasons r);
    bool IsSet(MsgReasons r) const;
    void RemoveAll() { m_reasons.clear(); }
    // "*" before each name and one closing "*"; an empty set gives "*".
    CStringA ToString() const;

private:
    std::vector<MsgReasons> m_reasons;
};
