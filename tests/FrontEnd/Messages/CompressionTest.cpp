/*
 * Checks how message bodies are compressed, using a small list reply defined here and the message
 * that switches compression on or off. A compressed frame states the original body length in tag
 * 267, then carries its routing fields as text and the class fields as one zlib block. A stated
 * length of zero means that the body behind it is plain text. Hand-built frames cover blocks that
 * are damaged or disagree with their stated length, which must fail without losing the received
 * frame.
 */
#include "FrontEnd/Messages/CompressionMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace {

// A list reply of the compressible kind, for the scheme alone.
struct CTestItem {
    CTestItem() = default;
    virtual ~CTestItem() = default;
    static const CFieldTable& Fields()
    {
        static const CFieldTable table = {FieldString(MsgTags::Acct, &CTestItem::Value)};
        return table;
    }
    CStringA Value;
};

// Uses the type number of the log list reply, which is why HandFrame writes 27. Compression is
// preset in the sending constructor, while the receiving one starts from the data of the received
// message.
class CTestListRplyMsg : public CBaseMsg {
public:
    static constexpr CBodyOptions Codec{.compressible = true, .itemReserve = 16};
    CTestListRplyMsg() : CBaseMsg(MsgTypes::LogListRplyMsg) { Compressed = true; }
    explicit CTestListRplyMsg(CBaseMsg* received) { TransferData(received); }
    static const CFieldTable& Fields()
    {
        static const CFieldTable table = {
            FieldString(MsgTags::Station, &CTestListRplyMsg::Station),
            FieldItems(ListTypes::LogItem, &CTestListRplyMsg::Items),
        };
        return table;
    }
    bool QelEncode(CStringA& frame) override { return EncodeMessage(frame, *this, Codec); }
    bool QelDecode(const char* = nullptr) override { return DecodeMessage(*this, Codec); }
    CStringA Station;
    CItemList<CTestItem> Items;
};

const bool registered = RegisterMsgCodec(TableCodec<CTestListRplyMsg>("CTestListRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CCompressionMsg>("CCompressionMsg"));

CTestListRplyMsg Sample()
{
    CTestListRplyMsg m;
    m.Station = "x";
    auto* item = new CTestItem;
    item->Value = "a";
    m.Items.Add(item);
    return m;
}

std::string FrameBytes(const CStringA& f)
{
    return f.Std();
}

// Builds a compressed frame by hand: routing part, then `block` as the body.
std::string HandFrame(int origLen, const std::string& block, const std::string& routing = "266=1~12=1~")
{
    const std::string len = std::to_string(origLen);
    // Pads the length to the ten digits of the real field: 22 becomes "0000000022". The min keeps
    // the unsigned subtraction from wrapping when a number has more than ten digits.
    return TextFrame(27, "267=" + std::string(10 - std::min<std::size_t>(10, len.size()), '0') + len + "~" +
                             routing + block);
}

std::string Deflate(const std::string& text)
{
    uLongf n = compressBound(static_cast<uLong>(text.size()));
    std::string out(n, '\0');
    // On entry n is the room given by compressBound; on return it is the size of the block, to
    // which out is then cut.
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    out.resize(n);
    return out;
}

std::unique_ptr<CTestListRplyMsg> Decode(const std::string& frame)
{
    return Receive<CTestListRplyMsg>(frame);
}

} // namespace

TEST(Compression, ListBodyRoundTrip)
{
    ASSERT_TRUE(registered);
    CTestListRplyMsg m = Sample();
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The class field text "34=x~25=10~54=a~26=10~" is 22 characters.
    EXPECT_EQ(frame.Mid(16, 15), "267=0000000022~");
    EXPECT_EQ(m.OrigBodyLen, 22);
    EXPECT_NE(frame.Find("266=1~"), -1);
    // The header counts the compressed bytes.
    EXPECT_EQ(m.MsgBodyLen, frame.GetLength() - 16);
    // A block can hold any byte, "~" and zero included, so the frame is handled by its length and
    // not as terminated text.
    std::string raw = FrameBytes(frame);
    auto back = Decode(raw);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Station, "x");
    ASSERT_EQ(back->Items.GetCount(), 1);
    EXPECT_EQ(back->Items.At(0)->Value, "a");

    // The same object uncompressed decodes to the same list.
    CTestListRplyMsg plain = Sample();
    plain.Compressed = false;
    ASSERT_TRUE(plain.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~34=x~25=10~54=a~26=10~");
    auto back2 = Decode(FrameBytes(frame));
    ASSERT_TRUE(back2);
    // Both ways of sending must give the same fields, so the compressed result is compared with
    // the plain one.
    EXPECT_TRUE(FieldsEqual(CTestListRplyMsg::Fields(), *back, *back2));
}

TEST(Compression, EmptyBodyKeepsThePlaceholder)
{
    CTestListRplyMsg m;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The body is 15 + 6 + 6 + 5 = 32 characters, as the header states. With no class fields there
    // is nothing to compress: 267 stays at zero and the encode clears Compressed on the sender's
    // object.
    EXPECT_EQ(frame, "1=000032~2=0027~267=0000000000~266=1~690=1~12=1~");
    EXPECT_FALSE(m.Compressed);
    auto back = Decode(FrameBytes(frame));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Items.GetCount(), 0);
}

// Reasons are read from the text in front of the block, so inflating the body must not drop what
// was already read there.
TEST(Compression, ReasonsBeforeTheBlockAreRead)
{
    CTestListRplyMsg m = Sample();
    m.AddReason(MsgReasons::Create);
    m.AddRejectReason(static_cast<MsgRejectReasons>(2));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    auto back = Decode(FrameBytes(frame));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetReasonString(), "*Create*");
    EXPECT_EQ(back->RejectReasons.size(), 1u);
    EXPECT_EQ(back->Items.GetCount(), 1);
}

TEST(Compression, BadBlocksFailAndKeepTheFrame)
{
    const std::string text = "34=x~25=10~54=a~26=10~";
    const std::string good = Deflate(text);
    std::string damaged = good;
    // XOR with a nonzero value is certain to change the byte.
    damaged[good.size() / 2] ^= 0x5A;
    const std::string bigText(4000, 'A');
    struct Case {
        const char* what;
        std::string frame;
    };
    // The good block inflates to 22 characters, so 21 and 23 miss by one on either side. Cutting 3
    // bytes removes part of the four-byte checksum that ends a zlib stream. The negative length
    // replaces the 15 characters of field 267 by 15 others, which keeps the header's body length
    // right. "34=x~x" has the 6 characters it states, so it fails on its last field and not on its
    // length.
    const Case cases[] = {
        {"damaged block", HandFrame(22, damaged)},
        {"truncated block", HandFrame(22, good.substr(0, good.size() - 3))},
        {"inflates past its stated length", HandFrame(21, good)},
        {"inflates short of its stated length", HandFrame(23, good)},
        {"negative length", HandFrame(0, good).replace(16, 15, "267=-000000022~")},
        {"stated length beyond the cap", HandFrame(CBaseMsg::MaxOrigBodyLen + 1, good)},
        {"stated length beyond what deflate can expand the block to", HandFrame(22 * 1000 * 1000, good)},
        {"no block at all", HandFrame(22, "")},
        {"not zlib", HandFrame(4000, std::string(50, 'Z'))},
        {"inflates to a malformed field", HandFrame(6, Deflate("34=x~x"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Received and decoded in two steps, so that the message is still there after the failure
        // and its raw frame can be compared byte for byte.
        auto received = ReceiveFrame(c.frame.data(), static_cast<int>(c.frame.size()));
        ASSERT_TRUE(received);
        CTestListRplyMsg m(received.get());
        EXPECT_FALSE(m.QelDecode());
        ASSERT_TRUE(m.RawMsg);
        EXPECT_EQ(std::string(m.RawMsg.Data(), static_cast<std::size_t>(m.RawMsg.Length())), c.frame);
    }
    // The same hand-made frame with a sound block decodes.
    auto ok = Decode(HandFrame(22, good));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Items.GetCount(), 1);
    // A large body within the ratio decodes as well.
    std::string many;
    // Each item takes 24 characters, 12000 in all. Such repetitive text shrinks a lot, so this
    // guards against a limit on expansion that would refuse honest lists.
    for (int i = 0; i < 500; ++i)
        many += "25=10~54=abcdefgh~26=10~";
    auto big = Decode(HandFrame(static_cast<int>(many.size()), Deflate(many)));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Items.GetCount(), 500);
}

TEST(Compression, ClassesThatDoNotCompressWriteAPlainBody)
{
    // A request whose constructor presets the flag carries the placeholder
    // and a plain body, and reads that body as text.
    CCompressionMsg m;
    m.Compressed = true;
    m.CompressMsgs = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // 267 stays at zero although Compressed was set, and this tells the reader to take "543=1~" as
    // text.
    EXPECT_EQ(frame, "1=000038~2=0170~267=0000000000~266=1~690=1~12=1~543=1~");
    auto back = DecodeAs(TableCodec<CCompressionMsg>("CCompressionMsg"), frame.GetString(), frame.GetLength());
    ASSERT_TRUE(back);
    EXPECT_TRUE(static_cast<CCompressionMsg&>(*back).CompressMsgs);
}

TEST(CompressionMsg, FlagTextAndReading)
{
    CCompressionMsg on;
    on.CompressMsgs = true;
    CStringA frame;
    ASSERT_TRUE(on.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~543=1~");
    CCompressionMsg off;
    ASSERT_TRUE(off.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~543=0~");

    struct Case {
        const char* value;
        bool want;
    };
    // "1x" counts as set and "2" does not, so the value is not tested for being merely nonzero.
    for (const Case& c : {Case{"1x", true}, Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
        SCOPED_TRACE(c.value);
        const std::string f = TextFrame(170, std::string("690=1~12=1~543=") + c.value + "~");
        auto received = ReceiveFrame(f.data(), static_cast<int>(f.size()));
        ASSERT_TRUE(received);
        CCompressionMsg m(received.get());
        ASSERT_TRUE(m.QelDecode());
        EXPECT_EQ(m.CompressMsgs, c.want);
    }
}
