/*
 * Pins down the binary form byte by byte: first the writers and readers for single values, then
 * whole frames built from them. Values with no length of their own end at a byte with bit 7 set,
 * which is why text that already carries that bit is refused. Writers and readers share one
 * failure rule: a value is handled whole or not at all, and after the first failure the object
 * stays failed, so a caller may do several calls and ask Ok once. Frames put a three-byte header
 * and a base block before the body.
 */
#include "FrontEnd/Messages/BaseMsg.h"

#include <gtest/gtest.h>

namespace {

std::string Hex(const BYTE* p, std::size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before each byte but the first, giving text such as 00 C0.
        if (i)
            s += ' ';
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::string Hex(const std::string& s)
{
    return Hex(reinterpret_cast<const BYTE*>(s.data()), s.size());
}

const BYTE* Bytes(const std::string& s)
{
    // The pointer looks into the string itself, so the string has to outlive the reader and stay
    // unchanged.
    return reinterpret_cast<const BYTE*>(s.data());
}

} // namespace

TEST(BinCode, StopBitIntegers)
{
    struct Case {
        int value;
        const char* bytes;
    };
    // Seven bits go into each byte, highest group first, and bit 7 marks the last byte. Bit 6 of
    // the first byte is the sign, so 64 cannot be the single byte C0, which means -64, and gets a
    // leading 00. Example: 3D 04 C0 is 61 * 16384 + 4 * 128 + 64 = 1000000. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {0, "80"},          {1, "81"},           {63, "BF"},
        {64, "00 C0"},      {100, "00 E4"},      {-1, "FF"},
        {-64, "C0"},        {-65, "7F BF"},      {8191, "3F FF"},
        {8192, "00 40 80"}, {-8192, "40 80"},    {1000000, "3D 04 C0"},
        {134217728, "00 40 00 00 80"},           {2147483647, "07 7F 7F 7F FF"},
        {-2147483647 - 1, "78 00 00 00 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string out;
        CBinWriter w(out);
        w.PutInt(c.value);
        EXPECT_EQ(Hex(out), c.bytes);
        EXPECT_EQ(static_cast<int>(out.size()), CBinCode::IntSize(c.value));
        BYTE fixed[8];
        CBinWriter f(fixed, sizeof fixed); // the inline path of a fixed buffer
        f.PutInt(c.value);
        EXPECT_EQ(Hex(fixed, f.Size()), c.bytes);
        CBinReader r(Bytes(out), Bytes(out) + out.size());
        int back = 0;
        ASSERT_TRUE(r.GetInt(back));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(r.Left(), 0u);
    }
    // Each edge of a group count and its neighbours, both signs.
    for (int edge : {63, 8191, 1048575, 134217727}) {
        // For edge 63 these are 63, 64, -64 and -65: the last value of one byte and the first of
        // two, on either side of zero. The negative range reaches one further, as in two's
        // complement.
        for (int v : {edge, edge + 1, -edge - 1, -edge - 2}) {
            SCOPED_TRACE(v);
            std::string out;
            CBinWriter w(out);
            w.PutInt(v);
            EXPECT_EQ(static_cast<int>(out.size()), CBinCode::IntSize(v));
            BYTE fixed[8];
            CBinWriter f(fixed, sizeof fixed);
            f.PutInt(v);
            EXPECT_EQ(Hex(fixed, f.Size()), Hex(out));
            CBinReader r(Bytes(out), Bytes(out) + out.size());
            int back = 0;
            EXPECT_TRUE(r.GetInt(back) && back == v);
        }
    }
    // Truncated, or no stop bit within five bytes.
    const std::string cut("\x00\x40", 2);
    CBinReader r1(Bytes(cut), Bytes(cut) + cut.size());
    int v = 5;
    EXPECT_FALSE(r1.GetInt(v));
    EXPECT_EQ(v, 5);
    EXPECT_EQ(r1.Pos(), Bytes(cut));
    // A 32-bit value needs at most five groups of seven bits, so the reader gives up although a
    // sixth byte is there.
    const std::string endless("\x01\x01\x01\x01\x01\x01", 6);
    CBinReader r2(Bytes(endless), Bytes(endless) + endless.size());
    EXPECT_FALSE(r2.GetInt(v));
}

TEST(BinCode, StringsTimesAndDates)
{
    std::string out;
    CBinWriter w(out);
    w.PutString("IBM");
    EXPECT_EQ(Hex(out), "03 49 42 4D");
    out.clear();
    // The length is a single byte, so the text is cut to 255 characters without an error: 1 + 255
    // = 256.
    w.PutString(std::string(300, 'a'));
    EXPECT_EQ(out.size(), 256u);
    EXPECT_EQ(static_cast<BYTE>(out[0]), 0xFF);
    out.clear();
    w.PutTime("093005");
    // Each pair of digits becomes one binary byte: 30 minutes is 1E. Dates work the same way, with
    // 2024 split into 20 and 24, written 14 18.
    EXPECT_EQ(Hex(out), "09 1E 05");
    out.clear();
    w.PutDate("20240115");
    EXPECT_EQ(Hex(out), "14 18 01 0F");
    out.clear();
    w.PutHighBitString("IBM");
    // No length is sent; M, 4D, becomes CD to mark the end.
    EXPECT_EQ(Hex(out), "49 42 CD");
    out.clear();
    w.PutLongString("ab");
    // Four length bytes, lowest first, lift the 255-character limit.
    EXPECT_EQ(Hex(out), "02 00 00 00 61 62");

    // The literal is split before abc because these letters are hex digits and would otherwise be
    // read as part of the \x03 escape.
    const std::string data = std::string("\x09\x1E\x05") + "\x14\x18\x01\x0F" + "IB\xCD" + "\x03" "abc";
    CBinReader r(Bytes(data), Bytes(data) + data.size());
    CStringA s;
    ASSERT_TRUE(r.GetTime(s));
    EXPECT_EQ(s, "093005");
    ASSERT_TRUE(r.GetDate(s));
    EXPECT_EQ(s, "20240115");
    ASSERT_TRUE(r.GetHighBitString(s));
    EXPECT_EQ(s, "IBM");
    ASSERT_TRUE(r.GetString(s));
    EXPECT_EQ(s, "abc");
    EXPECT_FALSE(r.GetByte(*reinterpret_cast<BYTE*>(&s)));
}

TEST(BinCode, TimesThatAreNotSixDigits)
{
    // Each pair is read as a number is: digits up to the first other
    // character, a sign, leading blanks; the byte keeps the low 8 bits.
    struct Case {
        const char* what;
        const char* time;
        const char* want;
    };
    // Pairs are cut by position before they are read. In 09x105 they are 09, x1 and 05, and x1
    // gives 0 because it starts with no digit. Missing pairs give 0 as well, so 93 becomes 5D 00
    // 00, and -1 keeps its low 8 bits, FF.
    const Case cases[] = {
        {"six digits", "235959", "17 3B 3B"},
        {"more than six digits", "0931059", "09 1F 05"},
        {"a letter among six", "09x105", "09 00 05"},
        {"a short time", "93", "5D 00 00"},
        {"an odd length", "09310", "09 1F 00"},
        {"a letter ends a pair", "9a3b5c", "09 03 05"},
        {"a sign", "-1+2 3", "FF 02 03"},
        {"empty", "", "00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        CBinWriter w(out);
        w.PutTime(c.time);
        EXPECT_EQ(Hex(out), c.want);
    }
}

TEST(BinCode, ReadersStopAtTheirEnd)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool (*read)(CBinReader&);
    };
    // The long string claims 2147483647 characters with two present, so its length has to be
    // checked against what is left before it is used. Lambdas without captures convert to the
    // plain function pointer in the table.
    const Case cases[] = {
        {"string longer than the data", std::string("\x05" "ab"), [](CBinReader& r) { CStringA s; return r.GetString(s); }},
        {"long string longer than the data", std::string("\xFF\xFF\xFF\x7F" "ab", 6),
         [](CBinReader& r) { CStringA s; return r.GetLongString(s); }},
        {"high-bit string without its end", std::string("abc"), [](CBinReader& r) { CStringA s; return r.GetHighBitString(s); }},
        {"bitmap without its end", std::string("\x01\x02"), [](CBinReader& r) { BYTE b[2]; int n; return r.GetBitmap(b, 2, n); }},
        {"time cut short", std::string("\x09\x1E"), [](CBinReader& r) { CStringA s; return r.GetTime(s); }},
        {"double cut short", std::string("1234567"), [](CBinReader& r) { double d; return r.GetDouble(d); }},
        {"skip past the end", std::string("ab"), [](CBinReader& r) { return r.Skip(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBinReader r(Bytes(c.bytes), Bytes(c.bytes) + c.bytes.size());
        EXPECT_FALSE(c.read(r));
        EXPECT_FALSE(r.Ok());
        // The position goes back to the start of the value even if its length or first bytes had
        // been read.
        EXPECT_EQ(r.Pos(), Bytes(c.bytes));
        // A failed reader reads nothing more.
        BYTE b;
        // Bytes are still there to be read, but the earlier failure blocks them.
        EXPECT_FALSE(r.GetByte(b));
    }
    BYTE bits[3] = {9, 9, 9};
    const std::string map("\x41\x02\x83\x44", 4);
    CBinReader r(Bytes(map), Bytes(map) + map.size());
    int count = 0;
    // The map ends at 83, the first byte with bit 7 set. All three bytes are consumed and counted,
    // while the third is not stored, as the caller keeps two; 44 is left for the next read.
    ASSERT_TRUE(r.GetBitmap(bits, 2, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(bits[0], 0x41);
    EXPECT_EQ(bits[1], 0x02);
    EXPECT_EQ(bits[2], 9); // only `keep` bytes are written
    EXPECT_EQ(r.Left(), 1u);
}

TEST(BinCode, FixedBufferRefusesToOverflow)
{
    BYTE buf[4] = {};
    CBinWriter w(buf, 3);
    w.PutByte(1);
    w.PutString("abc"); // 4 bytes do not fit in the 2 left
    EXPECT_FALSE(w.Ok());
    EXPECT_EQ(w.Size(), 1u);
    // Not even the length byte of the refused string was written.
    EXPECT_EQ(buf[1], 0);
    // This byte would fit, but the writer has already failed.
    w.PutByte(2);
    EXPECT_EQ(w.Size(), 1u);
}

TEST(BinCode, WritesFillTheBufferToItsLastByteAndNoFurther)
{
    struct Case {
        const char* what;
        void (*write)(CBinWriter&, int i); // the i-th write of one byte
    };
    // The three kinds of write produce the same bytes, A0 to A4: 24 with bit 7 set is A4, for
    // example. One set of expectations therefore serves them all.
    const Case cases[] = {
        {"bytes", [](CBinWriter& w, int i) { w.PutByte(0xA0u + static_cast<unsigned>(i)); }},
        {"one-byte blocks", [](CBinWriter& w, int i) {
             const BYTE b = static_cast<BYTE>(0xA0 + i);
             w.PutBytes(&b, 1);
         }},
        {"one-character high-bit strings", [](CBinWriter& w, int i) {
             w.PutHighBitString(std::string(1, static_cast<char>(0x20 + i)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last byte lies outside the capacity of 5 and shows any write that goes too far.
        BYTE buf[6] = {0, 0, 0, 0, 0, 0x5A};
        CBinWriter w(buf, 5);
        for (int i = 0; i < 5; ++i)
            c.write(w, i);
        EXPECT_TRUE(w.Ok());
        EXPECT_EQ(w.Size(), 5u);
        EXPECT_EQ(buf[4], 0xA4);
        c.write(w, 5);
        EXPECT_FALSE(w.Ok());
        EXPECT_EQ(w.Size(), 5u);
        EXPECT_EQ(buf[5], 0x5A) << "nothing past the capacity";
        w.PutByte(1);
        w.PutBytes("xy", 2);
        EXPECT_EQ(w.Size(), 5u) << "a failed writer writes no more";
    }
    // A growing writer appends behind what the string held, until it fails.
    std::string out = "head";
    CBinWriter g(out);
    g.PutByte(0x81);
    g.PutBytes("\x02\x03", 2);
    // Size counts what this writer added, not the four characters of head that were there before.
    EXPECT_EQ(g.Size(), 3u);
    EXPECT_EQ(out, std::string("head\x81\x02\x03"));
    g.PutHighBitString("\xC1"); // refused: bit 7 would end the string early
    EXPECT_FALSE(g.Ok());
    g.PutByte(4);
    EXPECT_EQ(out.size(), 7u);
}

TEST(BinCode, HighBitStringsOfEveryLength)
{
    // Strings are checked and copied a word at a time: every length up to
    // past two words, clean or with bit 7 set at any one place.
    for (std::size_t n = 1; n <= 20; ++n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>('a' + i);
        std::string want = s;
        want.back() = static_cast<char>(want.back() | 0x80);
        // The last round, high == n, leaves the text clean. Bit 7 is refused on the last character
        // too, although the encoder would set it there anyway.
        for (std::size_t high = 0; high <= n; ++high) {
            SCOPED_TRACE(testing::Message() << n << " characters, bit 7 at " << high);
            std::string text = s;
            if (high < n)
                text[high] = static_cast<char>(text[high] | 0x80);
            BYTE fixed[24];
            CBinWriter w(fixed, n); // room for exactly the string
            w.PutHighBitString(text);
            BYTE at[24];
            // Gets no capacity, unlike the writer above, so the caller must provide enough space;
            // 24 bytes cover the longest string of 20.
            CBinRoom room(at);
            room.PutHighBitString(text);
            if (high < n) {
                EXPECT_FALSE(w.Ok());
                EXPECT_EQ(w.Size(), 0u);
                EXPECT_FALSE(room.Ok());
                EXPECT_EQ(room.Pos(), at);
            } else {
                EXPECT_TRUE(w.Ok());
                EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed), w.Size()), want);
                EXPECT_TRUE(room.Ok());
                EXPECT_EQ(std::string(reinterpret_cast<char*>(at), static_cast<std::size_t>(room.Pos() - at)), want);
            }
        }
    }
}

TEST(BinaryForm, BaseBlock)
{
    struct Case {
        const char* what;
        const char* object;
        char instrument;
        const char* frame;
    };
    // The second byte counts everything behind the three-byte header. The fourth is the base
    // block's length including itself, and the fifth a bitmap: bit 7 ends it, bit 6 announces an
    // object, bit 5 an instrument. IBM with O gives E0 and a block of 1 + 1 + 3 + 1 = 6 bytes.
    // Instrument E is not sent and comes back as the default.
    const Case cases[] = {
        {"object", "IBM", 'E', "32 05 0D 05 C0 49 42 CD"},
        {"object and instrument", "IBM", 'O', "32 06 0D 06 E0 49 42 CD 4F"},
        {"neither", "", 'E', "32 02 0D 02 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBaseMsg m(MsgTypes::QuoteMsg);
        m.Object = c.object;
        m.Instrument = c.instrument;
        BYTE buf[CBinCode::MaxFrame];
        CBinWriter w(buf, sizeof buf);
        const int offset = m.QelEncode2(w);
        // The returned offset is where the body would start, and no body has been written yet.
        EXPECT_EQ(offset, static_cast<int>(w.Size()));
        ASSERT_TRUE(m.QelFinalEncode2(w));
        EXPECT_EQ(Hex(buf, w.Size()), c.frame);

        CBaseMsg r;
        ASSERT_EQ(r.QelDecodeHeader2(buf, static_cast<int>(w.Size())), 0);
        EXPECT_EQ(r.MsgType, MsgTypes::QuoteMsg);
        EXPECT_EQ(r.Encoding, '2');
        // The length is passed on because binary data may contain zero bytes.
        r.RawMsg.Assign(reinterpret_cast<const char*>(buf), r.MsgLen);
        ASSERT_TRUE(r.QelDecodeBase2());
        EXPECT_EQ(r.Object, c.object);
        EXPECT_EQ(r.Instrument, c.instrument);
        EXPECT_EQ(r.BodyOffset, offset);
        CStringA object;
        // The search starts behind the three header bytes. It reports false when the block has no
        // object, and the output is then empty.
        EXPECT_EQ(CBaseMsg::QelDecodeObject2(buf + 3, buf + w.Size(), object), *c.object != 0);
        EXPECT_EQ(object, c.object);
    }
}

TEST(BinaryForm, FrameLimitsAndHeader)
{
    CBaseMsg m(MsgTypes::QuoteMsg);
    BYTE buf[CBinCode::MaxFrame + 8] = {};
    {
        CBinWriter w(buf, CBinCode::MaxFrame);
        m.QelEncode2(w);
        // 258 is the largest frame: 3 header bytes and the 255 that one length byte can state.
        while (w.Size() < 258)
            w.PutByte(0x80);
        EXPECT_TRUE(m.QelFinalEncode2(w));
        EXPECT_EQ(buf[1], 255);
    }
    {
        // This writer is given the whole buffer, so the refusal at 259 bytes comes from the frame
        // limit and not from a full writer.
        CBinWriter w(buf, sizeof buf);
        m.QelEncode2(w);
        while (w.Size() < 259)
            w.PutByte(0x80);
        EXPECT_FALSE(m.QelFinalEncode2(w));
    }
    {
        // A 258-byte buffer cannot even be written past.
        CBinWriter w(buf, CBinCode::MaxFrame);
        m.QelEncode2(w);
        for (int i = 0; i < 300; ++i)
            w.PutByte(1);
        EXPECT_FALSE(w.Ok());
        // A failed writer must not become a frame, even though the bytes it holds would fit.
        EXPECT_FALSE(m.QelFinalEncode2(w));
    }
    // An Object whose characters carry bit 7 cannot be told apart on the far side.
    CBaseMsg high(MsgTypes::QuoteMsg);
    high.Object = "\xC9" "BM";
    CBinWriter w(buf, CBinCode::MaxFrame);
    // Zero stands for failure; a real offset is at least 5, the header plus the smallest block. C9
    // would end the object after its first character.
    EXPECT_EQ(high.QelEncode2(w), 0);

    CBaseMsg r;
    // 2 means the data is not in this form, here because it starts with the character 1 of the
    // text form or is empty. 1 means the start fits and more bytes are needed.
    EXPECT_EQ(r.QelDecodeHeader2(reinterpret_cast<const BYTE*>("1=000000"), 8), 2);
    EXPECT_EQ(r.QelDecodeHeader2(nullptr, 0), 2);
    EXPECT_EQ(r.QelDecodeHeader2(reinterpret_cast<const BYTE*>("\x32\x05"), 2), 1);
}

TEST(BinaryForm, MalformedBaseBlocks)
{
    struct Case {
        const char* what;
        std::string frame;
    };
    // The header length is right in each row, so the fault is left for the base block's own
    // checks. A block needs at least 2 bytes, for its length and its bitmap. In the last row the
    // block covers 03, C0 and I, so the byte that ends the object lies in the body and must not be
    // used.
    const Case cases[] = {
        {"block longer than the frame", std::string("\x32\x03\x0D\x09\xC0" "A", 6)},
        {"block length below 2", std::string("\x32\x01\x0D\x01", 4)},
        {"object without its last byte", std::string("\x32\x05\x0D\x05\xC0" "IBM", 8)},
        {"bitmap without its last byte", std::string("\x32\x03\x0D\x03\x40\x40", 6)},
        {"instrument missing", std::string("\x32\x02\x0D\x02\xA0", 5)},
        {"object runs past the block into the body", std::string("\x32\x06\x0D\x03\xC0" "IB\xCD", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBaseMsg m;
        ASSERT_EQ(m.QelDecodeHeader2(Bytes(c.frame), static_cast<int>(c.frame.size())), 0);
        m.RawMsg.Assign(c.frame.data(), static_cast<int>(c.frame.size()));
        EXPECT_FALSE(m.QelDecodeBase2());
        CStringA object;
        EXPECT_FALSE(CBaseMsg::QelDecodeObject2(Bytes(c.frame) + 3, Bytes(c.frame) + c.frame.size(), object));
    }
}
