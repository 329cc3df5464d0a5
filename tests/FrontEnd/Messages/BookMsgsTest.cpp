/*
 * Checks the book messages in their wire forms: entry records led by a length byte, text frames of
 * tag=value fields, and an update that travels either in a text frame or in a binary one with a
 * bitmap. The helpers turn records into member dumps for comparison and register codec entries
 * that join a filler, an encoder and an equality check. The tests then encode a message, compare
 * its bytes and receive the frame again. A form may leave members out, so what comes back can
 * differ from what was set.
 */
#include "FrontEnd/Messages/BookMsgs.h"

#include "MemberDump.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {


// Points into the string's own storage, so s must outlive the pointer and stay unchanged while it
// is used.
const BYTE* B(const std::string& s)
{
    return reinterpret_cast<const BYTE*>(s.data());
}

// Comparison sees only the members listed here; one added to CBookItem needs a line here and in
// FillItem, or a loss on the wire goes unnoticed.
CMemberDump Dump(const CBookItem& i)
{
    CMemberDump d;
    d("Side", i.Side)("Size", i.Size)("Price", i.Price)("Time", i.Time)("Origin", i.Origin)("TextB", i.TextB)(
        "Number", i.Number);
    return d;
}

// Values differ by seed, so entries that change places show up as a difference. Seed 0 gives side
// 'B', size 100, price 10.25, text "MM0" and number 0.
void FillItem(CBookItem& i, int seed)
{
    i.Side = seed % 2 ? 'S' : 'B';
    i.Size = 100 * (seed + 1);
    i.Price = 10.25 + seed;
    i.Time = "093005";
    i.Origin = "NSDQ";
    i.TextB = "MM" + CStringA(std::to_string(seed).c_str());
    i.Number = seed;
}

// Every member the frames carry (the bitmap is the frame's own).
CMemberDump Dump(const CBookUpdateMsg& m)
{
    CMemberDump d;
    d("ExchangeId", m.ExchangeId)("Action", m.Action)("Sym", m.Sym)("Side", m.Side)("Size", m.Size)("Price", m.Price)(
        "Time", m.Time)("Origin", m.Origin)("PriceDisplay", m.PriceDisplay)("DisplayType", m.DisplayType)(
        "Text", m.Text)("Number", m.Number)("KeyInObject", m.KeyInObject);
    return d;
}

void FillUpdate(CBookUpdateMsg& m, bool binary)
{
    m.ExchangeId = 9;
    m.Action = 'A';
    m.Sym = "IBM";
    m.Side = 'S';
    m.Size = 300;
    m.Price = 101.25;
    m.Time = "093005";
    m.Origin = "ARCA";
    m.PriceDisplay = 12;
    m.DisplayType = 4;
    m.Text = "X1";
    // The text form does not carry Number, which comes back as -1; set for that form, it would
    // make the round trip differ.
    if (binary) {
        m.Number = 7;
        m.KeyInObject = 0; // the Object "OBJ-1" holds no key
    }
}

// Has the signature of a codec entry's encode, so the cast down is unchecked: pass only a
// CBookUpdateMsg. The bytes are copied by length because a frame may hold zeros.
bool WriteBinary(CBaseMsg& m, CStringA& frame)
{
    BYTE buf[CBinCode::MaxFrame];
    const int n = static_cast<CBookUpdateMsg&>(m).QelEncode2(buf);
    frame.Std().assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    return n > 0;
}

// One class is registered twice, once for each wire form; the name and the binary flag tell the
// entries apart.
CMsgCodecEntry Update(bool binary)
{
    CMsgCodecEntry e;
    e.name = binary ? "CBookUpdateMsg binary" : "CBookUpdateMsg";
    e.binary = binary;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CBookUpdateMsg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CBookUpdateMsg(r)); };
    // Captures binary by value, since the entry is used after this function has returned.
    e.fill = [binary](CBaseMsg& m) { FillUpdate(static_cast<CBookUpdateMsg&>(m), binary); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        return SameMembers(Dump(static_cast<const CBookUpdateMsg&>(a)), Dump(static_cast<const CBookUpdateMsg&>(b)),
                           diff);
    };
    if (binary)
        e.encode = WriteBinary;
    else
        e.encode = [](CBaseMsg& m, CStringA& f) { return m.QelEncode(f); };
    return e;
}

// Starts from the generic table codec and replaces fill and equal, because the field table does
// not reach the list of entries.
CMsgCodecEntry Reply()
{
    CMsgCodecEntry e = TableCodec<CBookRplyMsg>("CBookRplyMsg", true);
    e.fill = [](CBaseMsg& m) {
        auto& r = static_cast<CBookRplyMsg&>(m);
        FillFields(r);
        // Has to follow FillFields, which could otherwise overwrite it.
        r.PriceDisplay = 12; // a code that carries prices
        for (int i = 0; i < 3; ++i) {
            auto* item = new CBookItem;
            FillItem(*item, i);
            r.AddBookItem(item);
        }
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const CBookRplyMsg&>(a);
        const auto& y = static_cast<const CBookRplyMsg&>(b);
        if (!FieldsEqual(CBookRplyMsg::Fields(), x, y, diff))
            return false;
        // Compared first because the loop below indexes both lists by x's count.
        if (x.GetBookItemCount() != y.GetBookItemCount()) {
            if (diff)
                *diff = "entry counts differ";
            return false;
        }
        for (int i = 0; i < x.GetBookItemCount(); ++i)
            if (!SameMembers(Dump(*x.Items.At(i)), Dump(*y.Items.At(i)), diff))
                return false;
        return true;
    };
    return e;
}

// Runs before the tests, during static initialisation. The first registration that returns false
// stops those after it and leaves the flag false, which the first test asserts.
const bool registered = RegisterMsgCodec(TableCodec<CBookRqstMsg>("CBookRqstMsg")) && RegisterMsgCodec(Reply()) &&
                        RegisterMsgCodec(Update(false)) && RegisterMsgCodec(Update(true));

// Gives what follows the first "12=1~", so the fields in front of it, Object among them, stay out
// of the comparisons.
std::string Body(const std::string& frame)
{
    const std::size_t at = frame.find("12=1~");
    return at == std::string::npos ? std::string() : frame.substr(at + 5);
}

std::string Binary(CBookUpdateMsg& m)
{
    CStringA frame;
    EXPECT_TRUE(WriteBinary(m, frame));
    return frame.Std();
}

// Encoding may change the message, filling Object or lowering PriceDisplay, so m is not const and
// tests look at it afterwards.
std::string Text(CBaseMsg& m)
{
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    return frame.Std();
}

// The two bitmap bytes of a binary book update.
unsigned BitmapOf(const std::string& frame)
{
    // Byte 3 decides where the bitmap starts: a value of 8 puts it at byte 11. The cast keeps a
    // value of 128 or more from turning negative.
    const std::size_t at = 3 + static_cast<unsigned char>(frame[3]);
    // The first bitmap byte becomes the high one, so 0x0280 stands for the bytes 02 80.
    return static_cast<unsigned char>(frame[at]) << 8 | static_cast<unsigned char>(frame[at + 1]);
}

} // namespace

// ---------------------------------------------------------------------------
// CBookItem

TEST(BookItem, EntryRecord)
{
    ASSERT_TRUE(registered);
    CBookItem i;
    i.Side = 'S';
    i.Size = 100;
    i.Price = 10.5;
    i.Time = "093005";
    i.Origin = "NSDQ";
    i.Number = 0; // 0 or more travels
    std::string rec;
    ASSERT_EQ(i.QelEncode(rec, 14), 25);
    // 0x19 is the length, 25, counting itself; 02 is the size of the flag area, 5F 00. Flags count
    // from the lowest bit, and in 5F only bit 5, the empty TextB, is clear below bit 7. The price
    // is 105000, 10.5 at four decimals; the time is 9, 30 and 5 as one byte each; "NSDQ" follows
    // its count.
    EXPECT_EQ(HexOf(rec), "19 02 5F 00 53 64 00 00 00 28 9A 01 00 09 1E 05 04 4E 53 44 51 00 00 00 00");
    CBookItem back;
    EXPECT_EQ(back.QelDecode(B(rec), B(rec) + rec.size(), 14), 25);
    std::string diff;
    EXPECT_TRUE(SameMembers(Dump(i), Dump(back), &diff)) << diff;
    EXPECT_TRUE(SameMembers(Dump(i), Dump(CBookItem(&back)), &diff)) << diff;

    CBookItem none; // number -1: no bit 6
    std::string empty;
    ASSERT_EQ(none.QelEncode(empty, 14), 4);
    // The smallest record: length, flag size and two empty flag bytes.
    EXPECT_EQ(HexOf(empty), "04 02 00 00");
}

TEST(BookItem, RecordsItsLengthByteCannotSayAreRefused)
{
    CBookItem i;
    // Each string fits a count byte of its own, but together they push the record past 255, the
    // most a length byte can say.
    i.Origin = CStringA('o', 200);
    i.TextB = CStringA('t', 200);
    // Earlier content shows that a refused record neither adds to the output nor clears it.
    std::string out = "keep";
    EXPECT_EQ(i.QelEncode(out, 14), -1);
    EXPECT_EQ(out, "keep");
}

TEST(BookItem, MalformedRecordsFail)
{
    CBookItem i;
    i.Origin = "NSDQ";
    std::string good;
    i.QelEncode(good, 14);
    struct Case {
        const char* what;
        std::string rec;
        std::size_t have;
    };
    // The good record has 9 bytes: a header of 4, a count and "NSDQ". tiny claims 3, less than the
    // header. cut claims 8, which leaves three bytes for a string of four. wideFlags claims 9 flag
    // bytes, though only 7 follow that byte.
    std::string tiny = good;
    tiny[0] = 3;
    std::string cut = good;
    cut[0] = static_cast<char>(good.size() - 1);
    std::string wideFlags = good;
    wideFlags[1] = static_cast<char>(good.size());
    const Case cases[] = {
        {"shorter than the header", tiny, tiny.size()},
        {"length past the end", good, good.size() - 1},
        {"string past the record", cut, cut.size()},
        {"flag area past the record", wideFlags, wideFlags.size()},
        {"no bytes", good, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookItem back;
        // have sets the end of the readable bytes apart from the length the record claims, so
        // either can be the one that is too small.
        EXPECT_EQ(back.QelDecode(B(c.rec), B(c.rec) + c.have, 14), -1);
    }
}

// ---------------------------------------------------------------------------
// CBookRqstMsg and CBookRplyMsg

TEST(BookRqstMsg, FieldsLeftOutAtTheirDefaults)
{
    struct Case {
        const char* what;
        void (*set)(CBookRqstMsg&);
        const char* body;
    };
    // Registering has an unset state besides 0 and 1: both values are written, and only the
    // default leaves field 19 out.
    const Case cases[] = {
        {"defaults", [](CBookRqstMsg&) {}, ""},
        {"subscribe", [](CBookRqstMsg& m) { m.Registering = 1; }, "19=1~"},
        {"end", [](CBookRqstMsg& m) { m.Registering = 0; }, "19=0~"},
        {"snapshot", [](CBookRqstMsg& m) { m.SnapQuote = true; }, "52=1~"},
        {"all", [](CBookRqstMsg& m) { m.Origin = "NSDQ"; m.Sym = "ABC"; m.DisplayType = 3; }, "84=NSDQ~29=ABC~269=3~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookRqstMsg m;
        m.Object = "-TOTALVIEW-";
        c.set(m);
        EXPECT_EQ(Body(Text(m)), c.body);
    }
    // The x after the 1 does not keep field 52 from reading as set, and the field behind it is
    // still read.
    auto m = Receive<CBookRqstMsg>(TextFrame(MsgTypes::BookRqstMsg, "12=1~52=1x~19=1~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->SnapQuote);
    EXPECT_EQ(m->Registering, 1);
}

TEST(BookRplyMsg, EmptyReplyAndEntries)
{
    CBookRplyMsg m;
    EXPECT_TRUE(m.Compressed);
    // Compression is on by default; it is turned off so that the body can be compared byte for
    // byte.
    m.Compressed = false;
    EXPECT_EQ(Body(Text(m)), "261=127~25=0~");

    // Entries follow "25=n~" at once, with the reply's code.
    auto* item = new CBookItem;
    item->Side = 'B';
    item->Price = 1.5;
    m.PriceDisplay = 12;
    m.AddBookItem(item);
    // Length 9, flags 05 for side and price, then 'B' and 150, which is 1.5 at two decimals. The
    // literal is split around "B" because a hex escape would take the B as one more digit, and the
    // length is given because the record holds zeros.
    const std::string rec("\x09\x02\x05\x00"
                          "B"
                          "\x96\x00\x00\x00",
                          9);
    EXPECT_EQ(HexOf(Body(Text(m))), HexOf("261=127~253=12~25=1~" + rec));
}

TEST(BookRplyMsg, PriceCodeLoweredForEveryEntry)
{
    CBookRplyMsg m;
    m.Compressed = false;
    m.PriceDisplay = 19;
    // One code serves the whole reply. At nine decimals 1.5 still fits 32 bits, but 5000 fits only
    // from five decimals down (500,000,000), hence code 15. The larger price comes second, so the
    // code has to be settled before the first entry is written.
    for (double price : {1.5, 5000.0}) {
        auto* item = new CBookItem;
        item->Price = price;
        m.AddBookItem(item);
    }
    const std::string frame = Text(m);
    EXPECT_EQ(m.PriceDisplay, 15);
    auto back = Receive<CBookRplyMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PriceDisplay, 15);
    ASSERT_EQ(back->GetBookItemCount(), 2);
    EXPECT_DOUBLE_EQ(back->GetFirstBookItem()->Price, 1.5);
    EXPECT_DOUBLE_EQ(back->GetNextBookItem()->Price, 5000.0);
    EXPECT_EQ(back->GetNextBookItem(), nullptr);
}

TEST(BookRplyMsg, DamagedEntriesFail)
{
    CBookItem a, b;
    FillItem(a, 0);
    FillItem(b, 1);
    std::string ra, rb;
    a.QelEncode(ra, 12);
    b.QelEncode(rb, 12);
    struct Case {
        const char* what;
        std::string body;
        int items;
    };
    // Entries read before the damage are kept, so the first case ends with one. In the second the
    // only record is whole, yet a count of 100 leaves none.
    const Case cases[] = {
        {"second entry cut short", "253=12~25=2~" + ra + rb.substr(0, 6), 1},
        {"more entries than the body holds", "25=100~" + ra, 0},
        {"an entry shorter than its header", "25=1~" + std::string("\x02\x02\x00\x00", 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string frame = TextFrame(MsgTypes::BookRplyMsg, "12=1~" + c.body);
        auto received = ReceiveFrame(frame.data(), static_cast<int>(frame.size()));
        ASSERT_TRUE(received);
        CBookRplyMsg m(received.get());
        // Decoded by hand instead of through Receive, so the message can still be examined after
        // the failure.
        EXPECT_FALSE(m.QelDecode());
        EXPECT_EQ(m.GetBookItemCount(), c.items);
    }
}

// ---------------------------------------------------------------------------
// CBookUpdateMsg

TEST(BookUpdateMsg, TextFrameAlwaysCarriesTheFeed)
{
    CBookUpdateMsg m;
    m.Action = 'A';
    m.Sym = "AB";
    m.Side = 'B';
    m.Size = 100;
    m.Price = 1.5;
    m.Number = 3; // not in the text form
    const std::string frame = Text(m);
    // Encoding builds Object as symbol, "@", source, "-", display type; an empty source and type 0
    // give "@-0".
    EXPECT_EQ(m.Object, "AB@-0");
    // The two flag bytes 3D 02 set bits 0, 2 to 5 and 9: action, symbol, side, size, price and
    // feed. The price is 0x3A98, 15000 at four decimals. The closing 7F is the feed's default of
    // 127, which the binary form would leave out.
    EXPECT_EQ(HexOf(Body(frame)), "02 3D 02 41 02 41 42 42 64 00 00 00 98 3A 00 00 7F");
    auto back = Receive<CBookUpdateMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Sym, "AB");
    EXPECT_EQ(back->ExchangeId, 127);
    EXPECT_EQ(back->Number, -1);
    EXPECT_TRUE(back->Origin.IsEmpty()); // the text form restores nothing
}

TEST(BookUpdateMsg, BinaryFormLeavesTheKeyToTheObject)
{
    CBookUpdateMsg m;
    m.Sym = "ABC";
    m.Origin = "N";
    m.DisplayType = 4;
    m.Action = 'C';
    m.Side = 'B';
    m.Price = 10;
    const std::string frame = Binary(m);
    EXPECT_EQ(m.Object, "ABC@N-4");
    // The price alone: bit 5 (byte 0, mask 0x40 >> 5), the stop bit on byte 1.
    EXPECT_EQ(BitmapOf(frame), 0x0280u);
    auto back = Receive<CBookUpdateMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Sym, "ABC");
    EXPECT_EQ(back->Origin, "N");
    EXPECT_EQ(back->DisplayType, 4);
    // Only the price has its bit set, so Action and Side travel outside the bitmap.
    EXPECT_EQ(back->Action, 'C');
    EXPECT_EQ(back->Side, 'B');
    EXPECT_EQ(back->ExchangeId, 127); // not sent at 127
    EXPECT_DOUBLE_EQ(back->Price, 10);
    // Records that symbol, source and display type were taken from Object.
    EXPECT_EQ(back->KeyInObject, 1);

    m.ExchangeId = 5;
    EXPECT_NE(BitmapOf(Binary(m)) & 0x0010u, 0u); // bit 9: byte 1, mask 0x40 >> 2
}

TEST(BookUpdateMsg, KeyTakenFromTheObject)
{
    struct Case {
        const char* object;
        const char* sym;
        const char* origin;
        int type;
    };
    // The text before "@" is the symbol, that up to "-" the source, and the rest the display type.
    // In "A-B@N-5" the first "-" counts, so the type stays 0 despite the "-5".
    const Case cases[] = {
        {"ABC@NSDQ-2", "ABC", "NSDQ", 2},
        {"ABC@NSDQ", "ABC", "", 0},
        {"NOAT-3", "", "", 0},     // no "@": the symbol stays empty
        {"A-B@N-5", "A-B", "", 0}, // a "-" before the "@" leaves the source empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        CBookUpdateMsg m;
        // Sym stays empty, so Object goes out as given instead of being built from the members.
        m.Object = c.object;
        m.Size = 1;
        auto back = Receive<CBookUpdateMsg>(Binary(m));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Sym, c.sym);
        EXPECT_EQ(back->Origin, c.origin);
        EXPECT_EQ(back->DisplayType, c.type);
    }
}
