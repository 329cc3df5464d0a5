/*
 * Builds and reads message frames in two forms: text, with a 16-character header, a routing part
 * ending in "12=1~" and a body, and binary, with a three-byte header and a base block. Encoding
 * leaves room for the header, writes routing and body, and fills in the lengths last, when they
 * are known. Decoding goes the other way: header, then routing part or base block, then the class
 * fields. BodyOffset links the steps, as each one leaves it where the next has to begin. The rest
 * passes received data between messages, turns requests into replies, extends a received frame and
 * keeps the reason lists.
 */
#include "FrontEnd/Messages/BaseMsg.h"

#include "Platform/Core/SecureWipe.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

using qel::fields::ParseInt;

namespace {

// Writes `v` as `width` decimal digits (the caller has checked it fits),
// two digits a step.
void PutFixed(char* p, unsigned long long v, int width)
{
    // The texts "00" to "99" stand back to back, so the digits of n begin at 2 * n: those of 45
    // are at index 90.
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    int i = width;
    // Works from the right end: 345 in a width of 6 writes 45, then 03, then 00, which gives
    // "000345". Leading zeros come out by themselves because v has reached 0.
    for (; i >= 2; i -= 2) {
        std::memcpy(p + i - 2, Pairs + 2 * (v % 100), 2);
        v /= 100;
    }
    // An odd width leaves one digit over at the front.
    if (i == 1)
        p[0] = static_cast<char>('0' + v % 10);
}

} // namespace

// ---------------------------------------------------------------------------
// Raw frame

void CRawFrame::Assign(const char* data, int length)
{
    // A null pointer or a negative length empties the frame instead of failing.
    if (!data || length < 0) {
        Reset();
        return;
    }
    // The copy is completed before the old buffer is let go, so data may point into the present
    // frame, and a failed allocation leaves that frame as it was.
    std::unique_ptr<char[]> copy(new char[static_cast<std::size_t>(length) + 1]);
    if (length)
        std::memcpy(copy.get(), data, static_cast<std::size_t>(length));
    // The zero behind the data is not counted in m_length. It lets the frame be handed to code
    // that reads up to a terminator.
    copy[static_cast<std::size_t>(length)] = '\0';
    m_data = std::move(copy);
    m_length = length;
}

// ---------------------------------------------------------------------------
// Construction

CBaseMsg::CBaseMsg(int msgType) : MsgType(msgType) {}

CBaseMsg::CBaseMsg(const CBaseMsg& other)
{
    CopyFrom(other);
}

CBaseMsg& CBaseMsg::operator=(const CBaseMsg& other)
{
    // Assigning a message to itself must change nothing, whereas CopyFrom would set BodyOffset
    // back to HeaderLen and forget RoutingTags.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CBaseMsg::~CBaseMsg() = default;

void CBaseMsg::CopyFrom(const CBaseMsg& o)
{
    MsgLen = o.MsgLen;
    MsgBodyLen = o.MsgBodyLen;
    MsgType = o.MsgType;
    Object = o.Object;
    SourceHostName = o.SourceHostName;
    SourceIp = o.SourceIp;
    SourcePort = o.SourcePort;
    SourceThreadId = o.SourceThreadId;
    DestHostName = o.DestHostName;
    DestIp = o.DestIp;
    DestPort = o.DestPort;
    DestThreadId = o.DestThreadId;
    Reasons = o.Reasons;
    RejectReasons = o.RejectReasons;
    // The whole frame as received (its own length, not MsgBodyLen, which a
    // sender may have set to anything).
    RawMsg = o.RawMsg;
    // The copy starts as if its routing part had not been read. QelDecodeRoutingInfo has to run on
    // it before a decode that starts at BodyOffset, or that decode would begin in the routing
    // part.
    BodyOffset = HeaderLen;
    Compressed = o.Compressed;
    OrigBodyLen = o.OrigBodyLen;
    Binary = o.Binary;
    Instrument = o.Instrument;
    MsgVersion = o.MsgVersion;
    BaseFlags = o.BaseFlags;
    DbsNo = o.DbsNo;
    Encoding = o.Encoding;
    BaseBlockLen = o.BaseBlockLen;
    PresenceBits = o.PresenceBits;
    RoutingTags = 0; // BodyOffset is not copied
}

void CBaseMsg::Clear(bool freeRawMsg)
{
    MsgLen = 0;
    MsgBodyLen = 0;
    MsgType = MsgTypes::Unknown;
    Object.Empty();
    SourceHostName.Empty();
    SourceIp.Empty();
    SourcePort = 0;
    SourceThreadId = 0;
    DestHostName.Empty();
    DestIp.Empty();
    DestPort = 0;
    DestThreadId = 0;
    Reasons.clear();
    RejectReasons.clear();
    // With freeRawMsg false the received frame survives the reset and can be decoded again from
    // its header on.
    if (freeRawMsg)
        RawMsg.Reset();
    BodyOffset = HeaderLen;
    Compressed = false;
    OrigBodyLen = 0;
    Binary = false;
    // 'E' here and '1' for Encoding are the values StartFrame leaves out, so a field missing from
    // a received routing part means the value set here.
    Instrument = 'E';
    MsgVersion = 0;
    BaseFlags = 0;
    DbsNo = 0;
    Encoding = '1';
    BaseBlockLen = 0;
    PresenceBits = 0;
    RoutingTags = 0;
}

namespace {

// What TransferData copies and TakeData moves: a string moved keeps the
// buffers of both sides, a list is swapped into an emptied one. Most of a
// received frame's routing strings and lists are empty: those only empty the
// taker's, without a copy.
template <bool Take> void PassOn(CStringA& to, CStringA& from)
{
    // An empty source must still empty the target, or a reused message would keep the previous
    // frame's text.
    if (from.IsEmpty())
        to.Empty();
    else if constexpr (Take)
        to = std::move(from);
    else
        to = from;
}
template <bool Take, class T> void PassOn(std::vector<T>& to, std::vector<T>& from)
{
    // The target is emptied first, so after the swap the source holds an empty list along with the
    // target's old buffer.
    to.clear();
    if (from.empty())
        return;
    if constexpr (Take)
        to.swap(from);
    else
        to = from;
}

// Serves both TransferData and TakeData; Take decides whether strings and lists are copied or
// moved. Every routing value is overwritten, so nothing of an earlier message in the target
// remains.
template <bool Take> void AdoptReceived(CBaseMsg& to, CBaseMsg& r)
{
    to.MsgLen = r.MsgLen;
    to.MsgBodyLen = r.MsgBodyLen;
    to.MsgType = r.MsgType;
    PassOn<Take>(to.Object, r.Object);
    PassOn<Take>(to.SourceHostName, r.SourceHostName);
    PassOn<Take>(to.SourceIp, r.SourceIp);
    to.SourcePort = r.SourcePort;
    to.SourceThreadId = r.SourceThreadId;
    PassOn<Take>(to.DestHostName, r.DestHostName);
    PassOn<Take>(to.DestIp, r.DestIp);
    to.DestPort = r.DestPort;
    to.DestThreadId = r.DestThreadId;
    to.Compressed = r.Compressed;
    to.OrigBodyLen = r.OrigBodyLen;
    to.Binary = r.Binary;
    to.Instrument = r.Instrument;
    to.MsgVersion = r.MsgVersion;
    to.BaseFlags = r.BaseFlags;
    to.DbsNo = r.DbsNo;
    to.Encoding = r.Encoding;
    to.BaseBlockLen = r.BaseBlockLen;
    to.PresenceBits = r.PresenceBits;
    // BodyOffset and RoutingTags describe the frame that is handed over below, so they go with it,
    // and the routing part need not be read a second time.
    to.BodyOffset = r.BodyOffset;
    to.RoutingTags = r.RoutingTags;
    PassOn<Take>(to.Reasons, r.Reasons);
    PassOn<Take>(to.RejectReasons, r.RejectReasons);
    // The frame is moved in both modes. After TransferData too, the source can no longer be
    // counted on to hold it.
    to.RawMsg = std::move(r.RawMsg);
}

} // namespace

void CBaseMsg::TransferData(CBaseMsg* r)
{
    // A null source leaves this message as it is. Passing the message to itself has to be caught
    // because PassOn empties the target list before it looks at the source.
    if (r != nullptr && r != this)
        AdoptReceived<false>(*this, *r);
}

void CBaseMsg::TakeData(CBaseMsg* r)
{
    if (r != nullptr && r != this)
        AdoptReceived<true>(*this, *r);
}

// ---------------------------------------------------------------------------
// Text form

namespace {
using qel::fields::CTagEq;
// The routing part's "tag=" texts.
constexpr CTagEq ObjectEq(MsgTags::Object), SourceHostNameEq(MsgTags::SourceHostName),
    SourceIpEq(MsgTags::SourceIp), SourcePortEq(MsgTags::SourcePort), SourceThreadIdEq(MsgTags::SourceThreadId),
    DestHostNameEq(MsgTags::DestHostName), DestIpEq(MsgTags::DestIp), DestPortEq(MsgTags::DestPort),
    DestThreadIdEq(MsgTags::DestThreadId), InstrumentEq(MsgTags::Instrument), EncodingEq(MsgTags::Encoding),
    MsgVersionEq(MsgTags::MsgVersion), BaseFlagsEq(MsgTags::BaseFlags), DbsNoEq(MsgTags::DbsNo),
    MsgReasonEq(MsgTags::MsgReason), MsgRejectReasonEq(MsgTags::MsgRejectReason);
} // namespace

bool CBaseMsg::QelEncode(CStringA& frame)
{
    CFieldWriter w(frame.Std());
    w.InPlace();
    // On failure the text is emptied, so a caller never finds half a routing part in it.
    if (!StartFrame(frame.Std(), w)) {
        w.Settle();
        frame.Std().clear();
        return false;
    }
    return true;
}

// Writes the blank header, the routing fields that differ from their defaults, "12=1~" and the
// reasons. The lengths and the type are missing until QelFinalEncode runs.
bool CBaseMsg::StartFrame(std::string& out, CFieldWriter& w)
{
    out.clear();
    if (MsgType == MsgTypes::PingMsg) {
        // A ping is the bare header: no routing part.
        out.assign(HeaderLen, ' ');
        BodyOffset = HeaderLen;
        return true;
    }
    // From here on BaseFlags is not zero, so its field goes out in every frame but a ping. The bit
    // also stays set in the message after the call.
    BaseFlags |= 1;
    out.reserve(WorkArea);
    // Sixteen blanks hold the place of the header, which can be written once the body length is
    // known.
    out.assign(HeaderLen, ' ');
    // This has to come first: QelFinalEncode expects "267=" directly behind the header and
    // overwrites its ten digits there.
    if (Compressed)
        out += "267=0000000000~266=1~"; // OrigBodyLen: fixed width, filled in by QelFinalEncode
    if (Binary)
        out += "273=1~";
    if (!Object.IsEmpty())
        w.String(ObjectEq, Object.Std());
    if (!SourceHostName.IsEmpty())
        w.String(SourceHostNameEq, SourceHostName.Std());
    if (!SourceIp.IsEmpty())
        w.String(SourceIpEq, SourceIp.Std());
    if (SourcePort)
        w.Int(SourcePortEq, SourcePort);
    if (SourceThreadId)
        w.Int(SourceThreadIdEq, SourceThreadId);
    if (!DestHostName.IsEmpty())
        w.String(DestHostNameEq, DestHostName.Std());
    if (!DestIp.IsEmpty())
        w.String(DestIpEq, DestIp.Std());
    if (DestPort)
        w.Int(DestPortEq, DestPort);
    if (DestThreadId)
        w.Int(DestThreadIdEq, DestThreadId);
    // Both the default 'E' and an unset zero are left out. Encoding below follows the same rule
    // with '1'.
    if (Instrument != 'E' && Instrument != '\0')
        w.Char(InstrumentEq, Instrument);
    if (Encoding != '1' && Encoding != '\0')
        w.Char(EncodingEq, Encoding);
    if (MsgVersion)
        w.Int(MsgVersionEq, MsgVersion);
    if (BaseFlags)
        w.Int(BaseFlagsEq, BaseFlags);
    if (DbsNo)
        w.Int(DbsNoEq, DbsNo);
    w.Literal("12=1~");
    // BodyOffset points right behind "12=1~". The reasons written next therefore belong to the
    // body part of the frame, and BodyText has to step over them before it inflates a block.
    BodyOffset = static_cast<int>(w.Length());
    for (MsgReasons r : Reasons)
        w.Int(MsgReasonEq, r);
    for (MsgRejectReasons r : RejectReasons)
        w.Int(MsgRejectReasonEq, r);
    return w.Ok();
}

// The last step of a text frame: it writes the real header over the blanks. Anything appended
// later would make the stated length wrong, which is why AppendField patches the length again.
bool CBaseMsg::QelFinalEncode(CStringA& frame)
{
    std::string& out = frame.Std();
    if (out.size() < static_cast<std::size_t>(HeaderLen))
        return false;
    // The stated length leaves out the header: a frame of 116 characters announces 100.
    const std::size_t body = out.size() - HeaderLen;
    if (body > static_cast<std::size_t>(MaxBodyLen) || MsgType < 0 || MsgType > MaxTextType)
        return false; // the header's six and four digits cannot hold it
    // The placeholder "267=0000000000~" of a compressed body sits right
    // behind the header.
    if (Compressed && (out.size() < 31 || out.compare(HeaderLen, 4, "267=") != 0 || OrigBodyLen < 0))
        return false;
    // Over characters of the same count.
    char* header = out.data();
    // The digits of the length begin at 2 and those of the type at 11. A body of 100 characters
    // and type 57 give "1=000100~2=0057~".
    std::memcpy(header, "1=000000~2=0000~", HeaderLen);
    PutFixed(header + 2, body, 6);
    PutFixed(header + 11, static_cast<unsigned>(MsgType), 4);
    if (Compressed) {
        // The ten digits of the uncompressed length start four characters into the field, behind
        // "267=". The field's width never changes, so nothing behind it moves.
        std::memcpy(header + HeaderLen, "267=0000000000~", 15);
        PutFixed(header + HeaderLen + 4, static_cast<unsigned>(OrigBodyLen), 10);
    }
    MsgBodyLen = static_cast<int>(body);
    return true;
}

bool CBaseMsg::QelDecode(const char* text)
{
    if (!text || !*text)
        return false;
    CFieldCursor in(text, text + std::strlen(text));
    bool sawLen = false;
    bool sawType = false;
    int r;
    while ((r = in.Next()) > 0) {
        // Follows the end of each field read, so after a header alone BodyOffset stands at the
        // first character behind it.
        BodyOffset = static_cast<int>(in.Pos() - text);
        if (in.Tag() == MsgTags::MsgBodyLen) {
            // The range is checked before the value is stored, so MsgLen, which adds HeaderLen,
            // cannot overflow.
            const int len = ParseInt(in.Value());
            if (len < 0 || len > MaxBodyLen)
                return false;
            MsgBodyLen = len;
            MsgLen = len + HeaderLen;
            sawLen = true;
        } else if (in.Tag() == MsgTags::MsgType) {
            MsgType = ParseInt(in.Value());
            sawType = true;
        }
    }
    // Reading must have stopped at the end of the text, not at a malformed field, and both header
    // fields must have been seen. Values stored before a failure stay in the message.
    return r == 0 && sawLen && sawType;
}

int CBaseMsg::QelFieldParse(const char* p, MsgTags& tag, CStringA& value, int maxValueLen)
{
    // The outputs are reset first, so a caller that gets no field sees Unknown and an empty value,
    // not the previous field.
    tag = MsgTags::Unknown;
    value.Empty();
    if (!p)
        return 0;
    if (maxValueLen < 0)
        maxValueLen = 0;
    // A field is at most six digits, "=", the value and "~".
    const std::size_t longest = 8 + static_cast<std::size_t>(maxValueLen);
    // Looks no further than one field can reach: with maxValueLen 10 that is 18 characters, six
    // digits, "=", ten of value and "~". The text therefore needs no terminator if that many
    // characters are readable.
    const char* end = p + strnlen(p, longest);
    int t = 0;
    std::string_view v;
    const int n = CFieldCursor::Parse(p, end, maxValueLen, t, v);
    if (n > 0) {
        tag = static_cast<MsgTags>(t);
        value.Std().assign(v.data(), v.size());
    }
    return n;
}

bool CBaseMsg::QelDecodeRoutingInfo()
{
    // Stays zero unless the closing "12=1~" is reached, so DecodeBody can take a value other than
    // zero as proof of a complete routing part.
    RoutingTags = 0;
    // A message without a frame has nothing to read, which counts as success.
    if (!RawMsg)
        return true;
    if (RawMsg.Length() < HeaderLen)
        return false;
    // Starts behind the header without looking at it. The header must have been checked before,
    // for example by QelDecodeHeader.
    CFieldCursor in(RawMsg.Data() + HeaderLen, RawMsg.End(), qel::fields::RoutingValueLimit);
    std::uint32_t seen = 0;
    while (in.Next() > 0) {
        const std::string_view v = in.Value();
        seen |= qel::fields::RoutingTagBit(in.Tag());
        switch (in.Tag()) {
        case MsgTags::Object: Object = v; break;
        case MsgTags::SourceHostName: SourceHostName = v; break;
        case MsgTags::SourceIp: SourceIp = v; break;
        case MsgTags::SourcePort: SourcePort = ParseInt(v); break;
        case MsgTags::SourceThreadId: SourceThreadId = ParseInt(v); break;
        case MsgTags::DestHostName: DestHostName = v; break;
        case MsgTags::DestIp: DestIp = v; break;
        case MsgTags::DestPort: DestPort = ParseInt(v); break;
        case MsgTags::DestThreadId: DestThreadId = ParseInt(v); break;
        // Success has this one exit. What follows belongs to the class fields and is left alone.
        case MsgTags::EndOfRoutingInfo:
            BodyOffset = static_cast<int>(in.Pos() - RawMsg.Data());
            RoutingTags = seen;
            return true;
        case MsgTags::Compressed: Compressed = true; break;
        case MsgTags::OrigBodyLen: OrigBodyLen = ParseInt(v); break;
        case MsgTags::Binary: Binary = true; break;
        case MsgTags::Instrument: Instrument = v[0]; break;
        // A tag unknown there as well is skipped, because the result is not looked at. Routing
        // parts with additional fields can still be read.
        default: QelDecodeCommonInfo(in.Tag(), v); break;
        }
    }
    return false; // malformed, or the frame ended before "12=1~"
}

bool CBaseMsg::QelDecodeCommonInfo(int tag, std::string_view v)
{
    switch (tag) {
    // Reasons are added in the order received, and a repeated one is kept twice. Reading the same
    // fields again without Clear would therefore double the lists.
    case MsgTags::MsgReason: Reasons.push_back(static_cast<MsgReasons>(ParseInt(v))); return true;
    case MsgTags::MsgRejectReason: RejectReasons.push_back(static_cast<MsgRejectReasons>(ParseInt(v))); return true;
    case MsgTags::DbsNo: DbsNo = ParseInt(v); return true;
    // An empty value gives zero, which StartFrame leaves out just like '1'.
    case MsgTags::Encoding: Encoding = v.empty() ? '\0' : v[0]; return true;
    case MsgTags::MsgVersion: MsgVersion = ParseInt(v); return true;
    case MsgTags::BaseFlags: BaseFlags = ParseInt(v); return true;
    default: return false;
    }
}

bool CBaseMsg::QelDecodeObject(const char* frame, CStringA& object, int limit)
{
    object.Empty();
    if (!frame)
        return false;
    // With a limit below 1 the text must end in a zero. Otherwise at most limit characters are
    // looked at.
    const std::size_t n = limit >= 1 ? strnlen(frame, static_cast<std::size_t>(limit)) : std::strlen(frame);
    const std::string_view text(frame, n);
    // The leading "~" keeps other tags that end in 3 from matching: "273=1~" holds "3=" but not
    // "~3=". For the first field behind the header, that "~" is the header's last character.
    const std::size_t at = text.find("~3=");
    if (at == std::string_view::npos)
        return false;
    const std::string_view rest = text.substr(at + 3);
    // Without a closing "~" the value runs to the end of the text looked at, so a small limit can
    // cut it short.
    object = rest.substr(0, rest.find('~'));
    return !object.IsEmpty();
}

// Returns 0 for a complete header, 1 when more data is needed and -1 when the data cannot be a
// text header. The two outputs are written for 0 alone.
int CBaseMsg::QelDecodeHeader(const char* data, int count, int& bodyLen, int& msgType)
{
    if (!data || count < 1)
        return 1;
    // Tested before the length, so a stream that does not begin with '1' is refused after one
    // character instead of waiting for sixteen.
    if (data[0] != '1')
        return -1;
    if (count < HeaderLen)
        return 1;
    // "1=" digits "~2=" digits "~", exactly 16 characters.
    auto digits = [&](int& i, int& value) {
        // Reads digits up to a "~" and leaves i on that "~". No digits at all, or digits running
        // to the end of the header, count as failure.
        const int start = i;
        long long v = 0;
        while (i < HeaderLen && data[i] >= '0' && data[i] <= '9') {
            v = v * 10 + (data[i] - '0');
            ++i;
        }
        value = static_cast<int>(v);
        return i > start && i < HeaderLen && data[i] == '~';
    };
    if (data[1] != '=')
        return -1;
    int i = 2;
    int len = 0;
    int type = 0;
    if (!digits(i, len))
        return -1;
    ++i;
    if (i + 2 > HeaderLen || data[i] != '2' || data[i + 1] != '=')
        return -1;
    i += 2;
    // The closing "~" must be the sixteenth character. The two numbers then share ten digits,
    // split in any way, as in "1=12345~2=00057~". Neither can have more than nine, so both fit an
    // int.
    if (!digits(i, type) || i != HeaderLen - 1)
        return -1;
    if (len < 0 || len > MaxBodyLen)
        return -1;
    bodyLen = len;
    msgType = type;
    return 0;
}

namespace {

// A compressed body may hold a secret (the login's password): zlib's working
// memory is wiped before it goes back to the heap.
constexpr std::size_t ZlibHeader = alignof(std::max_align_t);

voidpf WipingAlloc(voidpf, uInt items, uInt size)
{
    // The product is formed in size_t, since two uInt values multiplied as they are could
    // overflow.
    const std::size_t bytes = static_cast<std::size_t>(items) * size;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes + ZlibHeader));
    if (block == nullptr)
        return Z_NULL;
    // zlib hands back just the address when it frees a block. The size is therefore kept in front
    // of it, where WipingFree finds it.
    std::memcpy(block, &bytes, sizeof bytes);
    // ZlibHeader is the strictest ordinary alignment, so the address zlib gets is aligned like the
    // one from malloc.
    return block + ZlibHeader;
}

void WipingFree(voidpf, voidpf address)
{
    if (address == nullptr)
        return;
    // Steps back to the address malloc returned, the one that free accepts.
    unsigned char* block = static_cast<unsigned char*>(address) - ZlibHeader;
    std::size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    // The wipe must come before free: afterwards the memory no longer belongs to this code.
    SecureWipe(address, bytes);
    std::free(block);
}

// compress2's stream, with the wiping allocator: the same bytes out.
int CompressWiped(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen, int level)
{
    // Sets all members to zero before the allocators go in. deflateInit reads them, so they have
    // to be in place before that call.
    z_stream stream{};
    stream.zalloc = WipingAlloc;
    stream.zfree = WipingFree;
    stream.opaque = Z_NULL;
    int rc = deflateInit(&stream, level);
    if (rc != Z_OK)
        return rc;
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = static_cast<uInt>(sourceLen);
    stream.next_out = dest;
    stream.avail_out = static_cast<uInt>(*destLen);
    // One call with Z_FINISH has to do all the work. It reaches Z_STREAM_END if the output has
    // room, and the caller provides compressBound bytes.
    rc = deflate(&stream, Z_FINISH);
    *destLen = stream.total_out;
    // Runs after a failed deflate too, since this is what sends the working memory through
    // WipingFree.
    deflateEnd(&stream);
    // Z_OK from a Z_FINISH call means that the output ran full before the end of the stream, so it
    // is reported as Z_BUF_ERROR and not as success.
    return rc == Z_STREAM_END ? Z_OK : (rc == Z_OK ? Z_BUF_ERROR : rc);
}

} // namespace

// ---------------------------------------------------------------------------
// Text bodies of the table-driven classes

bool CBaseMsg::EncodeBody(CStringA& frame, const CFieldTable& table, const void* self, const CBodyOptions& opt)
{
    std::string& out = frame.Std();
    // A compressed body is first built apart, since its plain length and whole text are needed
    // before packing. A plain body takes the shorter way below, without a second buffer.
    if (opt.compressible && Compressed) {
        // The qualified call is needed: QelEncode is virtual, and a class whose override calls
        // EncodeBody would otherwise end up here again without end.
        if (!CBaseMsg::QelEncode(frame))
            return false;
        // One buffer for each thread, kept between calls, so encoding many messages does not
        // allocate each time and needs no lock.
        thread_local std::string body;
        body.clear();
        body.reserve(static_cast<std::size_t>(opt.areaReserve));
        CFieldWriter w(body);
        if (!qel::fields::EncodeRows(table, self, w, opt.itemReserve)) {
            out.clear();
            return false;
        }
        const bool ok = AppendBodyAndFinish(frame, body, opt);
        // The plain text of a compressed body (a login's password among it)
        // does not stay behind in the scratch buffer.
        SecureWipe(body.data(), body.size());
        body.clear();
        if (body.capacity() > (1u << 20))
            std::string().swap(body); // a rare huge list: do not keep its memory
        return ok;
    }
    bool ok;
    {
        // The routing part and the fields go straight into the reserved area.
        out.clear();
        out.reserve(static_cast<std::size_t>(WorkArea + opt.areaReserve));
        CFieldWriter w(out);
        w.InPlace();
        ok = StartFrame(out, w) && qel::fields::EncodeRows(table, self, w, opt.itemReserve);
        w.Settle();
    }
    // A frame that could not be completed is emptied, so the caller never holds one with a blank
    // header.
    if (!ok || !QelFinalEncode(frame)) {
        out.clear();
        return false;
    }
    return true;
}

bool CBaseMsg::AppendBodyAndFinish(CStringA& frame, std::string_view body, const CBodyOptions& opt)
{
    std::string& out = frame.Std();
    if (opt.compressible && Compressed) {
        if (body.size() > static_cast<std::size_t>(MaxOrigBodyLen)) {
            out.clear(); // more than any receiver accepts to inflate
            return false;
        }
        // The length before packing goes into the "267=" field through QelFinalEncode, so it has
        // to be set before that call.
        OrigBodyLen = static_cast<int>(body.size());
        if (body.empty()) {
            // Nothing to compress: the flag goes, the placeholder stays and the
            // header is the plain 16 characters.
            Compressed = false;
        } else {
            const std::size_t at = out.size();
            // The output is first grown to the worst case for this input and cut back to the real
            // size after packing. The block thus stands directly behind the routing part and the
            // reasons.
            uLongf packed = compressBound(static_cast<uLong>(body.size()));
            out.resize(at + packed);
            const int rc = CompressWiped(reinterpret_cast<Bytef*>(out.data() + at), &packed,
                                     reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()),
                                     opt.zlibLevel);
            if (rc != Z_OK) {
                out.clear();
                return false;
            }
            out.resize(at + packed);
        }
    } else {
        out.append(body);
    }
    if (!QelFinalEncode(frame)) {
        out.clear();
        return false;
    }
    return true;
}

// Finds the text the rows are read from and returns it as a range. The range points into RawMsg or
// into inflated, so both must outlive it.
bool CBaseMsg::BodyText(std::string& inflated, const char*& begin, const char*& end, const CBodyOptions& opt)
{
    if (!RawMsg)
        return false;
    const char* data = RawMsg.Data();
    const char* frameEnd = RawMsg.End();
    // Such a class reads the header and the routing fields as well, so BodyOffset does not matter
    // here and the body is not inflated.
    if (opt.fromFrameStart) {
        begin = data;
        end = frameEnd;
        return true;
    }
    if (BodyOffset < 0 || BodyOffset > RawMsg.Length())
        return false;
    const char* p = data + BodyOffset;
    // The plain range still includes the reasons, which stand in front of the class fields.
    if (!opt.compressible || !Compressed) {
        begin = p;
        end = frameEnd;
        return true;
    }
    // Reasons stand between "12=1~" and the compressed block. A zlib block
    // never begins with a digit (its first byte is 0x?8).
    p = DecodeReasonFields(p, frameEnd);
    // AppendBodyAndFinish leaves the placeholder at ten zeros when there was nothing to pack, and
    // such a frame ends up here.
    if (OrigBodyLen == 0) {
        begin = end = p; // an empty compressed body
        return true;
    }
    const std::size_t packed = static_cast<std::size_t>(frameEnd - p);
    if (OrigBodyLen < 0 || packed == 0)
        return false;
    // No block inflates past what deflate can expand it to; a stated length
    // beyond that (or beyond the cap) cannot be what the sender packed.
    const unsigned long long reachable =
        std::min<unsigned long long>(static_cast<unsigned long long>(packed) * MaxInflateRatio + 64, MaxOrigBodyLen);
    // The announced length comes from the frame, so it is held against what the block could
    // produce before any memory is taken for it.
    unsigned long long room = static_cast<unsigned long long>(OrigBodyLen);
    if (room > reachable) {
        // A class that reads a short body reads what the block holds; the
        // buffer need not be larger than the block can fill.
        if (!opt.shortBodyRead)
            return false;
        room = reachable;
    }
    // One character more than the text, for the zero written behind it below.
    inflated.resize(static_cast<std::size_t>(room) + 1);
    uLongf got = static_cast<uLongf>(room);
    const int rc = uncompress(reinterpret_cast<Bytef*>(inflated.data()), &got, reinterpret_cast<const Bytef*>(p),
                              static_cast<uLong>(packed));
    // More than announced gives Z_BUF_ERROR; less is caught by the length
    // unless the class reads what was produced.
    if (rc != Z_OK || got > static_cast<uLongf>(room) ||
        (got < static_cast<uLongf>(OrigBodyLen) && !opt.shortBodyRead))
        return false;
    // got can be smaller than room when the class reads short bodies, so the zero goes behind what
    // was really produced.
    inflated[static_cast<std::size_t>(got)] = '\0';
    begin = inflated.data();
    end = begin + got;
    return true;
}

// Reads the reasons at p into the lists and returns the position of the first thing that is not
// one. That field or block is not consumed.
const char* CBaseMsg::DecodeReasonFields(const char* p, const char* end)
{
    for (;;) {
        int tag = 0;
        std::string_view v;
        const int n = CFieldCursor::Parse(p, end, 1024, tag, v);
        if (n <= 0 || (tag != MsgTags::MsgReason && tag != MsgTags::MsgRejectReason))
            return p;
        QelDecodeCommonInfo(tag, v);
        p += n;
    }
}

namespace {

// Whether the 16 characters at p are a header as the encoder writes it,
// "1=" six digits "~2=" four digits "~" (QelDecodeHeader reads any other
// split of the digits too).
bool IsFixedHeader(const char* p)
{
    // Two eight-character loads cover the sixteen characters. memcpy is used because p need not be
    // aligned.
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    // The constants assume that the first character lands in the lowest byte. Elsewhere the answer
    // is false, and the caller falls back on QelDecodeHeader with the same outcome.
    if constexpr (std::endian::native != std::endian::little)
        return false;
    // The marks in their places, and digits elsewhere: a digit's high half
    // is 3 before and after adding 6 (a byte that carries is no digit, and
    // fails the first test).
    constexpr std::uint64_t marksA = 0x000000000000FFFFULL, wantA = 0x0000000000003D31ULL; // "1="
    constexpr std::uint64_t marksB = 0xFF00000000FFFFFFULL, wantB = 0x7E000000003D327EULL; // "~2=" ... "~"
    constexpr std::uint64_t highs = 0xF0F0F0F0F0F0F0F0ULL, threes = 0x3030303030303030ULL;
    // '9' is 0x39 and becomes 0x3F, so its high half stays 3. ':' is 0x3A, becomes 0x40 and is
    // refused. Positions in marks are left out of both tests.
    const auto digits = [&](std::uint64_t w, std::uint64_t marks) {
        return ((w & highs & ~marks) == (threes & ~marks)) && (((w + 0x0606060606060606ULL) & highs & ~marks) == (threes & ~marks));
    };
    return (a & marksA) == wantA && (b & marksB) == wantB && digits(a, marksA) && digits(b, marksB);
}

} // namespace

bool CBaseMsg::DecodeBody(const CFieldTable& table, void* self, const CBodyOptions& opt)
{
    std::string inflated;
    const char* begin = nullptr;
    const char* end = nullptr;
    // Reset for each decode, so a failure left by an earlier one is not taken for a failure of
    // this one.
    ItemDecodeFailed = false;
    // Without a frame, a class with this option counts as decoded and its fields keep the values
    // they have.
    if (!RawMsg && opt.noFrameIsEmpty)
        return true;
    if (!BodyText(inflated, begin, end, opt))
        return false;
    // Read from the frame's first character, the header's two fields claim
    // nothing unless the table reads their tags: a well-formed header is
    // stepped over instead of read field by field.
    if (opt.fromFrameStart && end - begin >= HeaderLen && opt.valueLimit >= HeaderLen && !table.ReadsHeaderTags()) {
        int bodyLen = 0;
        int type = 0;
        // The quick test comes first and settles the usual header. If neither test accepts the
        // header, begin stays put and the cursor reads those characters as ordinary fields.
        if (IsFixedHeader(begin) || QelDecodeHeader(begin, HeaderLen, bodyLen, type) == 0) {
            // The second step needs the routing part to have been read from this very frame, and
            // none of its tags to be read by the table. The comparison starts six characters
            // before BodyOffset: with an empty routing part BodyOffset is 21, and the first "~"
            // compared is the header's last character.
            begin += HeaderLen;
            // The routing part this message read (it ends at BodyOffset
            // with "12=1~") read once more would change nothing: the class
            // fields start behind it.
            if (RoutingTags != 0 && (RoutingTags & table.RoutingTagsRead()) == 0
                && opt.valueLimit >= qel::fields::RoutingValueLimit
                && !opt.skipEmptyValues && begin == RawMsg.Data() + HeaderLen && BodyOffset >= HeaderLen + 5
                && BodyOffset <= end - RawMsg.Data() && std::memcmp(RawMsg.Data() + BodyOffset - 6, "~12=1~", 6) == 0)
                begin = RawMsg.Data() + BodyOffset;
        }
    }
    CFieldCursor in(begin, end, opt.valueLimit);
    in.SkipEmptyValues(opt.skipEmptyValues);
    return qel::fields::DecodeRows(table, self, in, this);
}

// ---------------------------------------------------------------------------
// Binary form

int CBaseMsg::QelEncode2(CBinWriter& w)
{
    // '2', the body length (by QelFinalEncode2), the type, the block length,
    // the bitmap, the Object and the instrument.
    const std::string& object = Object.Std();
    // Just 'E' is left out here. A zero instrument is sent, while the text form omits it.
    const bool instrument = Instrument != 'E';
    PresenceBits = static_cast<BYTE>(0x80 | (object.empty() ? 0 : 0x40) | (instrument ? 0x20 : 0));
    // The block counts its own length byte and the bitmap. An Object of three characters with
    // instrument 'E' gives 5, so the fields start at 8.
    const std::size_t block = 2 + object.size() + (instrument ? 1 : 0);
    // The length of the block has a single byte. Fail marks the writer, so QelFinalEncode2 refuses
    // the frame even if the 0 returned here is overlooked.
    if (block > 255) {
        w.Fail();
        return 0;
    }
    BYTE* p = w.Append(3 + block);
    if (!p)
        return 0;
    p[0] = '2';
    // The length stays 0 until QelFinalEncode2 knows how many bytes the fields took.
    p[1] = 0;
    p[2] = static_cast<BYTE>(static_cast<unsigned>(MsgType) & 0xFF);
    p[3] = static_cast<BYTE>(block);
    p[4] = PresenceBits;
    CBinRoom room(p + 5);
    room.PutHighBitString(object);
    if (!room.Ok()) {
        w.Fail();
        return 0;
    }
    if (instrument)
        room.PutByte(static_cast<unsigned char>(Instrument));
    BaseBlockLen = static_cast<BYTE>(block);
    // The position of the first class field, three header bytes plus the block. It is never 0 on
    // success, so 0 can stand for failure.
    BodyOffset = 3 + static_cast<int>(block);
    return BodyOffset;
}

bool CBaseMsg::QelFinalEncode2(CBinWriter& w)
{
    const std::size_t total = w.Size();
    if (total < 3)
        return false;
    // The marker, the length and the type are not counted: 48 bytes in all are announced as 45.
    const std::size_t body = total - 3;
    MsgBodyLen = static_cast<int>(body);
    // The length has one byte, so a body above 255 bytes cannot be sent in this form.
    if (!w.Ok() || body > 255)
        return false;
    w.PatchByte(1, static_cast<unsigned>(body));
    return w.Ok();
}

// Returns 0 when the header was read, 1 when more bytes are needed and 2 when this is not a binary
// frame. Encoding is already set in the case of 1.
int CBaseMsg::QelDecodeHeader2(const BYTE* bytes, int count)
{
    if (!bytes || count < 1 || bytes[0] != '2')
        return 2;
    Encoding = '2';
    if (count < 3)
        return 1;
    MsgBodyLen = bytes[1];
    MsgLen = bytes[1] + 3;
    MsgType = bytes[2];
    BodyOffset = 3;
    return 0;
}

bool CBaseMsg::QelDecodeBase2()
{
    if (!RawMsg)
        return true;
    // Reading starts at BodyOffset, which QelDecodeHeader2 must have set to 3. Clear and CopyFrom
    // leave it at the text header's length.
    const BYTE* data = reinterpret_cast<const BYTE*>(RawMsg.Data());
    return ReadBaseBlock(data, data + RawMsg.Length());
}

bool CBaseMsg::QelDecodeFrame2(const BYTE* frame, int length)
{
    // The announced frame must be there in full. Bytes beyond MsgLen may belong to the next frame
    // and are not touched.
    if (QelDecodeHeader2(frame, length) != 0 || MsgLen > length)
        return false;
    // An empty body has no base block: the fields, if the class needs any, are missing.
    return MsgBodyLen == 0 || ReadBaseBlock(frame, frame + MsgLen);
}

// Meant to run once for each frame: it starts at BodyOffset and moves it to the first class field,
// so a second run would take fields for a base block.
bool CBaseMsg::ReadBaseBlock(const BYTE* data, const BYTE* end)
{
    if (BodyOffset < 0 || BodyOffset >= end - data)
        return false;
    const BYTE* block = data + BodyOffset;
    const BYTE len = block[0];
    if (len < 2 || static_cast<std::size_t>(end - block) < len)
        return false; // the block must hold its length and bitmap and lie in the frame
    // The reader ends with the block and not with the frame, so a string without a proper end
    // cannot run on into the class fields.
    CBinReader in(block + 1, block + len);
    BYTE bits = 0;
    int count = 0;
    if (!in.GetBitmap(&bits, 1, count))
        return false;
    BaseBlockLen = len;
    PresenceBits = bits;
    // A clear bit leaves Object as it was, and the next one does the same for Instrument. A reused
    // message should be cleared first.
    if (bits & 0x40) {
        if (!in.GetHighBitString(Object))
            return false;
    }
    if (bits & 0x20) {
        BYTE instrument;
        if (!in.GetByte(instrument))
            return false;
        Instrument = static_cast<char>(instrument);
    }
    // Goes by the stated length and not by what was read, so additional bytes at the end of the
    // block are skipped.
    BodyOffset = static_cast<int>(block - data) + len;
    return true;
}

// Takes the Object out of a base block without changing a message. block points at the length
// byte, and a block without an Object gives false and an empty text.
bool CBaseMsg::QelDecodeObject2(const BYTE* block, const BYTE* end, CStringA& object)
{
    object.Empty();
    if (!block || !end || end <= block)
        return false;
    const std::size_t len = block[0];
    if (len < 2 || static_cast<std::size_t>(end - block) < len)
        return false;
    CBinReader in(block + 1, block + len);
    BYTE bits = 0;
    int count = 0;
    if (!in.GetBitmap(&bits, 1, count) || !(bits & 0x40))
        return false;
    return in.GetHighBitString(object);
}

// ---------------------------------------------------------------------------
// Replies and forwarding

void CBaseMsg::GetDestFromSource()
{
    DestHostName = SourceHostName;
    DestIp = SourceIp;
    DestPort = SourcePort;
    DestThreadId = SourceThreadId;
    // The source is emptied so that the reply does not carry the requester as its sender. A second
    // call would therefore empty the destination too.
    SourceHostName.Empty();
    SourceIp.Empty();
    SourcePort = 0;
    SourceThreadId = 0;
}

void CBaseMsg::GetDestFromSource(const CBaseMsg* request)
{
    if (!request)
        return;
    // The request stays unchanged, and so do this message's own source fields, unlike in the
    // version without an argument.
    DestHostName = request->SourceHostName;
    DestIp = request->SourceIp;
    DestPort = request->SourcePort;
    DestThreadId = request->SourceThreadId;
}

bool CBaseMsg::AppendField(std::string_view field)
{
    // Text frames alone can be extended this way. A binary one begins with '2' and keeps its
    // length elsewhere.
    if (!RawMsg || RawMsg.Length() < HeaderLen || RawMsg.Data()[0] != '1')
        return false;
    const std::size_t total = static_cast<std::size_t>(RawMsg.Length()) + field.size();
    if (total - HeaderLen > static_cast<std::size_t>(MaxBodyLen))
        return false;
    // The frame's buffer has no spare room, so the longer frame is built apart and then replaces
    // it.
    std::string frame(RawMsg.Data(), static_cast<std::size_t>(RawMsg.Length()));
    frame.append(field);
    // The header must state the new length: a field of 9 characters on a frame of 116 changes
    // 000100 to 000109. BodyOffset stays right, as the addition goes to the end.
    PutFixed(frame.data() + 2, total - HeaderLen, 6);
    frame[8] = '~';
    RawMsg.Assign(frame.data(), static_cast<int>(frame.size()));
    MsgBodyLen = static_cast<int>(total - HeaderLen);
    return true;
}

bool CBaseMsg::AppendTagValue(int tag, std::string_view value)
{
    if (!RawMsg)
        return false;
    std::string field;
    CFieldWriter w(field);
    w.String(tag, value);
    // If the writer rejects the value, the frame stays as it was.
    return w.Ok() && AppendField(field);
}

bool CBaseMsg::AppendTagValue(int tag, int value)
{
    if (!RawMsg)
        return false;
    std::string field;
    // Same path as for text, with the field built first and then appended as a whole. The number
    // needs no check by the writer.
    CFieldWriter(field).Int(tag, value);
    return AppendField(field);
}

bool CBaseMsg::AppendTagValue(int tag, double value)
{
    if (!RawMsg)
        return false;
    std::string field;
    // Uses the writer's usual form for doubles, with no precision of its own.
    CFieldWriter(field).Double(tag, value);
    return AppendField(field);
}

// ---------------------------------------------------------------------------
// Reasons

namespace {

// Takes out the first match and keeps the order of the others. If a reason is there twice,
// IsReason is still true after one removal. A value not in the list changes nothing.
template <class T> void RemoveFirst(std::vector<T>& list, T value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

template <class T> CStringA ReasonText(const std::vector<T>& list, bool emptyIsStar)
{
    if (list.empty())
        return emptyIsStar ? CStringA("*") : CStringA();
    std::string s;
    // Each reason has a star on both sides: two reasons A and B give "*A*B*". A search for "*A*"
    // thus finds the whole name and not a part of a longer one.
    for (T r : list) {
        s += '*';
        s += ToString(r);
    }
    s += '*';
    return CStringA(s);
}

} // namespace

void CBaseMsg::RemoveReason(MsgReasons r)
{
    RemoveFirst(Reasons, r);
}

void CBaseMsg::RemoveRejectReason(MsgRejectReasons r)
{
    RemoveFirst(RejectReasons, r);
}

bool CBaseMsg::IsReason(MsgReasons r) const
{
    return std::find(Reasons.begin(), Reasons.end(), r) != Reasons.end();
}

bool CBaseMsg::IsRejectReason(MsgRejectReasons r) const
{
    return std::find(RejectReasons.begin(), RejectReasons.end(), r) != RejectReasons.end();
}

CStringA CBaseMsg::GetReasonString() const
{
    // No reasons give an empty text here, while CMsgReason::ToString gives "*".
    return ReasonText(Reasons, false);
}

CStringA CBaseMsg::GetRejectReasonString() const
{
    return ReasonText(RejectReasons, false);
}

// Works on the list of this class, which is separate from the Reasons of a message, by the same
// first-match rule.
void CMsgReason::RemoveReason(MsgReasons r)
{
    RemoveFirst(m_reasons, r);
}

bool CMsgReason::IsSet(MsgReasons r) const
{
    return std::find(m_reasons.begin(), m_reasons.end(), r) != m_reasons.end();
}

CStringA CMsgReason::ToString() const
{
    // An empty list becomes a single "*", so the text is never empty.
    return ReasonText(m_reasons, true);
}
