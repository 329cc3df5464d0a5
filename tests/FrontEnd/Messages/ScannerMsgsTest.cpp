/*
 * Pins down the wire forms of scanner hits: a single hit as a binary frame with a stop-bit bitmap,
 * and a list of hits as length-prefixed records behind a count in a text frame. Shared helpers
 * fill and compare a hit in either form, which lets the codec registrations and the tests use the
 * same values. The tests compare exact bytes, then feed shortened or oversized input to see which
 * decodes fail and what remains afterwards. Requests and the symbol list are checked as plain text
 * fields.
 */
#include "FrontEnd/Messages/ScannerMsgs.h"

#include "FrontEnd/Messages/BinCode.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>


namespace {

// The members a hit has in both forms.
template <class A, class B> bool SameHit(const A& a, const B& b)
{
    // Prices are compared exactly, so a decoded price has to be the same double as the one set.
    // Object and FieldBits are left out, since just one of the two forms is known here to have
    // them.
    return a.Sym == b.Sym && a.ByteCode == b.ByteCode && a.CharCode == b.CharCode && a.HighPrice == b.HighPrice &&
           a.LowPrice == b.LowPrice && a.High52Week == b.High52Week && a.Low52Week == b.Low52Week &&
           a.Text == b.Text && a.Number == b.Number && a.PriceFlags == b.PriceFlags;
}

// The number n makes hits distinguishable, so swapped hits show up in a comparison. The four price
// flags are set because a price without its flag is not sent in a packed record. The values cover
// a negative price and one that needs four decimals, 210.0001.
template <class Hit> void FillHit(Hit& h, int n)
{
    h.Sym = "SYM" + std::to_string(n);
    h.ByteCode = 200 + n;
    h.CharCode = 'N';
    h.PriceFlags = ScannerPrices::High | ScannerPrices::Low | ScannerPrices::High52Week | ScannerPrices::Low52Week;
    h.HighPrice = 150.25 + n;
    h.LowPrice = -2.5;
    h.High52Week = 210.0001;
    h.Low52Week = 0.5;
    h.Text = "new high";
    h.Number = n;
}

CMsgCodecEntry ScannerRplyCodec()
{
    // The table codec supplies the message handling; fill and equal are replaced so that the hits
    // themselves are created and compared.
    CMsgCodecEntry e = TableCodec<CScannerRplyMsg>("CScannerRplyMsg", true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CScannerRplyMsg&>(base);
        for (int n = 0; n < 2; ++n) {
            auto* hit = new CScannerItem;
            FillHit(*hit, n);
            m.AddScannerItem(hit);
        }
        m.AddScannerItem(new CScannerItem); // all defaults
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const CScannerRplyMsg&>(a);
        const auto& y = static_cast<const CScannerRplyMsg&>(b);
        // Equal counts are established first, which keeps the index into y within its list in the
        // loop below.
        if (x.GetScannerItemCount() != y.GetScannerItemCount()) {
            *diff = "hit counts differ";
            return false;
        }
        for (int i = 0; i < x.GetScannerItemCount(); ++i) {
            if (!SameHit(*x.Items.At(i), *y.Items.At(i))) {
                *diff = "hit " + std::to_string(i) + " differs";
                return false;
            }
        }
        return true;
    };
    return e;
}

// Adapts QelEncode2, which writes to a byte buffer and returns the length, to an encoder that
// fills a string. The explicit length keeps zero bytes inside the frame. A result of 0 or less
// gives an empty frame and false; without the clamp a negative value would turn into a huge size.
// The message must really be a CScannerMsg, because the cast is unchecked.
bool EncodeBinary(CBaseMsg& m, CStringA& frame)
{
    BYTE buffer[CBinCode::MaxFrame];
    const int n = static_cast<CScannerMsg&>(m).QelEncode2(buffer);
    frame.Std().assign(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n > 0 ? n : 0));
    return n > 0;
}

CMsgCodecEntry ScannerMsgCodec()
{
    // Starts from a blank entry instead of a table codec, because the binary form needs QelEncode2
    // and QelDecode2 in place of the text pair.
    CMsgCodecEntry e;
    e.name = "CScannerMsg";
    e.binary = true;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CScannerMsg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CScannerMsg(r)); };
    e.fill = [](CBaseMsg& m) { FillHit(static_cast<CScannerMsg&>(m), 3); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        if (SameHit(static_cast<const CScannerMsg&>(a), static_cast<const CScannerMsg&>(b)))
            return true;
        *diff = "hit differs";
        return false;
    };
    e.encode = EncodeBinary;
    e.decode = [](CBaseMsg& m) { return static_cast<CScannerMsg&>(m).QelDecode2(); };
    return e;
}

const bool registered = RegisterMsgCodec(TableCodec<CScannerRqstMsg>("CScannerRqstMsg")) &&
                        RegisterMsgCodec(ScannerRplyCodec()) &&
                        RegisterMsgCodec(TableCodec<CScannerListRqstMsg>("CScannerListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CScannerListRplyMsg>("CScannerListRplyMsg")) &&
                        RegisterMsgCodec(ScannerMsgCodec());

// Returns null both when the bytes are not accepted as a frame and when the hit in them does not
// decode. The received message is destroyed on return, so the result must not depend on it.
std::unique_ptr<CScannerMsg> ReceiveBinary(const std::string& frame)
{
    auto received = ReceiveFrame(frame.data(), static_cast<int>(frame.size()));
    if (!received)
        return nullptr;
    auto m = std::make_unique<CScannerMsg>(received.get());
    if (!m->QelDecode2())
        return nullptr;
    return m;
}

} // namespace

TEST(ScannerMsg, BinaryHit)
{
    ASSERT_TRUE(registered);
    CScannerMsg m;
    EXPECT_TRUE(m.Binary);
    m.Sym = "IBM";
    m.PriceFlags = ScannerPrices::High;
    m.HighPrice = 150.25;
    m.Number = 5;
    BYTE buffer[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buffer);
    ASSERT_GT(n, 0);
    const std::string frame(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    EXPECT_EQ(m.Object, "-SCANNER-");
    ASSERT_GE(frame.size(), 4u);
    // The header is three bytes: the character '2', the number of bytes behind the header, and the
    // type 186. The length is a single byte, so at most 255 bytes can follow.
    EXPECT_EQ(HexOf(frame.substr(0, 3)), HexOf(ByteString({'2', n - 3, 186})));
    // Behind the base block: bitmap, "IBM", byte code, price flags, the high
    // price 1502500 as a stop-bit integer, the number.
    const std::size_t body = 3u + static_cast<BYTE>(frame[3]);
    // In the bitmap, 6C marks symbol (40), byte code (20), price flags (08) and high price (04);
    // 90 is the stop bit plus the number (10). "IBM" ends with CD, which is 'M' (4D) with bit 7
    // set. 7F is the default byte code 127, and 01 01 is a one-byte flags value. The price gives
    // 91 * 16384 + 90 * 128 + 36 = 1502500, that is 150.25 * 10000. The number 5 with its stop bit
    // is 85.
    EXPECT_EQ(HexOf(frame.substr(body)), "6C 90 49 42 CD 7F 01 01 00 5B 5A A4 85");
    EXPECT_EQ(m.FieldBits[0], 0x6C);
    EXPECT_EQ(m.FieldBits[1], 0x90);

    auto back = ReceiveBinary(frame);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SameHit(m, *back));
    EXPECT_EQ(back->Object, "-SCANNER-");
    EXPECT_EQ(back->FieldBits[0], 0x6C);

    // The text form carries nothing.
    CStringA text("stale");
    EXPECT_TRUE(m.QelEncode(text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ScannerMsg, FramesThatDoNotFitOrEndEarly)
{
    CScannerMsg big;
    // Symbol and text take 249 bytes, which leaves 6 of the possible 255 for the base block,
    // bitmap and remaining fields. The encoder reports the misfit with 0.
    big.Sym = std::string(240, 'S');
    big.Text = "some text";
    BYTE buffer[CBinCode::MaxFrame];
    EXPECT_EQ(big.QelEncode2(buffer), 0);
    CScannerMsg high;
    high.Sym = "\xC9T";
    EXPECT_EQ(high.QelEncode2(buffer), 0); // bit 7 would end the symbol early

    // Behind a base block 02 80 (no Object).
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because one of the bodies contains a zero byte
        // that would cut it short.
        std::string body;
        bool decodes;
    };
    // A0 is the stop bit plus the byte code bit, so 7F is read as the byte code. Each bitmap byte
    // describes seven fields: the ten known ones use the first byte and the top three bits of the
    // second, so 0F and FF name unknown fields. In the flags case, 02 announces two bytes but one
    // follows.
    const Case cases[] = {
        {"a one-byte bitmap", ByteString({0xA0, 0x7F}), true},
        {"fields past the known ten are ignored", ByteString({0x20, 0x0F, 0xFF, 0x7F}), true},
        {"no stop bit in the bitmap", ByteString({0x20, 0x10}), false},
        {"the symbol without its last byte", ByteString({0xC0, 'I', 'B'}), false},
        {"the byte code missing", ByteString({0xA0}), false},
        {"price flags cut", ByteString({0x08, 0x80, 0x02, 0x01}), false},
        {"a price cut", ByteString({0x04, 0x80, 0x00, 0x5B}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The length byte matches the shortened body, so framing succeeds and a failure can come
        // only from QelDecode2.
        const std::string frame = ByteString({'2', static_cast<int>(2 + c.body.size()), 186, 0x02, 0x80}) + c.body;
        auto received = ReceiveFrame(frame.data(), static_cast<int>(frame.size()));
        ASSERT_TRUE(received);
        CScannerMsg m(received.get());
        EXPECT_EQ(m.QelDecode2(), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(m.ByteCode, 0x7F);
        }
    }
    EXPECT_FALSE(CScannerMsg().QelDecode2());
}

TEST(ScannerMsg, TheGenericDecodeReadsTheBinaryHitAndItsFeed)
{
    // Receivers decode every message through QelDecode: a hit must bring
    // its symbol and feed there, not the defaults (feed 127 passes every
    // entitlement check).
    CScannerMsg m;
    m.Sym = "GLDX";
    // Any value other than the default 127 would do; with the default, a decode that read nothing
    // could go unnoticed.
    m.ByteCode = 40;
    BYTE buffer[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buffer);
    ASSERT_GT(n, 0);
    auto received = ReceiveFrame(reinterpret_cast<const char*>(buffer), n);
    ASSERT_TRUE(received);
    CScannerMsg back(received.get());
    ASSERT_TRUE(back.QelDecode());
    EXPECT_EQ(back.Sym, "GLDX");
    EXPECT_EQ(back.ByteCode, 40);
    EXPECT_FALSE(CScannerMsg().QelDecode()); // no binary frame: nothing to read
}

TEST(ScannerItem, PackedRecord)
{
    struct Case {
        const char* what;
        void (*set)(CScannerItem&);
        const char* bytes;
    };
    // A record is its total length, the mask size 04, four mask bytes, then the values. The
    // defaults take 1 + 1 + 4 + 2 for the flags + 4 for the number = 12, hence 0C. Dropping the
    // number saves four bytes and its mask bit 02 in the second byte. The low price 1.5 travels as
    // 15000, hex 3A98, with the low byte first.
    const Case cases[] = {
        {"defaults: price flags and the number 0", [](CScannerItem&) {}, "0C 04 08 02 00 00 01 00 00 00 00 00"},
        {"a negative number is not sent", [](CScannerItem& h) { h.Number = -1; }, "08 04 08 00 00 00 01 00"},
        {"byte and character codes beside their defaults", [](CScannerItem& h) {
             h.Number = -1;
             h.ByteCode = 0;
             h.CharCode = 'O';
         },
         "0A 04 0E 00 00 00 00 4F 01 00"},
        {"a valid low price", [](CScannerItem& h) {
             h.Number = -1;
             h.PriceFlags = ScannerPrices::Low;
             h.LowPrice = 1.5;
             h.HighPrice = 99; // not valid: not sent
         },
         "0C 04 28 00 00 00 01 02 98 3A 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScannerItem hit;
        c.set(hit);
        std::string rec;
        const int len = hit.QelEncode(rec);
        // The returned length, the bytes appended and the first byte of the record agree; decoding
        // must consume the same number.
        EXPECT_EQ(len, static_cast<int>(rec.size()));
        EXPECT_EQ(HexOf(rec), c.bytes);
        CScannerItem back;
        const BYTE* p = reinterpret_cast<const BYTE*>(rec.data());
        EXPECT_EQ(back.QelDecode(p, p + rec.size()), len);
        // What was not sent reads back as its default.
        CScannerItem want = hit;
        if (want.Number < 0)
            want.Number = 0;
        if (!(want.PriceFlags & ScannerPrices::High))
            want.HighPrice = 0;
        EXPECT_TRUE(SameHit(want, back));
    }

    // More than 255 bytes cannot be framed.
    CScannerItem big;
    // The two strings take 260 bytes, beyond what the one-byte length can state. The output is
    // left as it was, so a caller can go on using what it had collected.
    big.Sym = std::string(200, 'S');
    big.Text = std::string(60, 'T');
    std::string out = "keep";
    EXPECT_EQ(big.QelEncode(out), -1);
    EXPECT_EQ(out, "keep");
}

TEST(ScannerRplyMsg, HitsBehindTheCount)
{
    CScannerRplyMsg m;
    EXPECT_TRUE(m.Compressed);
    // Compression is switched off to make the body readable. The first 16 characters skipped below
    // are the frame header. Field 25 holds the number of hits here, not a bracket kind.
    m.Compressed = false;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~25=0~");

    // Just the flags and the number 5 are sent, so the byte code reads back as its default 127.
    const std::string hit = ByteString({0x0C, 0x04, 0x08, 0x02, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00});
    struct Case {
        const char* what;
        std::string tail;
        bool decodes;
        int hits;
    };
    // The cut record claims 12 bytes but has 8. The short mask record is 5 bytes long with a
    // one-byte mask 08, followed by the flags 01 01. A count of 40 with a single record fails and
    // leaves no hits, not even the readable one. In the first case the 27 behind the hits must not
    // reach Reasons.
    const Case cases[] = {
        {"two hits, fields behind them unread", "2~" + hit + hit + "27=3~", true, 2},
        {"a record running past the frame", "1~" + hit.substr(0, 8), false, 0},
        {"a mask shorter than four bytes", "1~" + ByteString({0x05, 0x01, 0x08, 0x01, 0x01}), true, 1},
        {"a count beyond the frame", "40~" + hit, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(TextFrame(104, "12=1~25=" + c.tail));
        ASSERT_TRUE(received);
        CScannerRplyMsg back(received.get());
        EXPECT_EQ(back.QelDecode(), c.decodes);
        EXPECT_EQ(back.GetScannerItemCount(), c.hits);
        EXPECT_TRUE(back.Reasons.empty());
    }
    auto two = Receive<CScannerRplyMsg>(TextFrame(104, "12=1~25=2~" + hit + hit));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->GetFirstScannerItem()->Number, 5);
    EXPECT_EQ(two->GetFirstScannerItem()->ByteCode, 127);
}

TEST(ScannerRqstMsgs, RegisteringAndWatchedList)
{
    CScannerRqstMsg rqst;
    EXPECT_EQ(rqst.Object, "-SCANNER-");
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-SCANNER-~690=1~12=1~");
    auto left = Receive<CScannerRqstMsg>(frame.Std());
    ASSERT_TRUE(left);
    // A missing field 19 reads as 2. The value 0 therefore has to be sent explicitly, or the round
    // trip below would bring back 2.
    EXPECT_EQ(left->Registering, 2);
    rqst.Registering = 1;
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-SCANNER-~690=1~12=1~19=1~");
    rqst.Registering = 0;
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(Receive<CScannerRqstMsg>(frame.Std())->Registering, 0);

    // The list request reads every field behind its routing part to the end.
    auto list = Receive<CScannerListRqstMsg>(TextFrame(105, "3=X~12=1~27=3~239=4~29=IBM~28=1~"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Reasons.size(), 1u);
    EXPECT_EQ(list->RejectReasons.size(), 1u);
    EXPECT_EQ(list->DbsNo, 4);
    CScannerListRqstMsg empty;
    // Encoding fills a blank Object with the scanner's name again.
    empty.Object.Empty();
    ASSERT_TRUE(empty.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-SCANNER-~690=1~12=1~");

    CScannerListRplyMsg rply;
    // The empty symbol is skipped when encoding, so three entries come back as two and positions
    // in the list are not preserved.
    rply.Syms = {"IBM", "", "MSFT"};
    ASSERT_TRUE(rply.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~29=IBM~29=MSFT~");
    auto back = Receive<CScannerListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Syms, (std::vector<CStringA>{"IBM", "MSFT"}));
}
