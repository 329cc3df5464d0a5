/*
 * Checks how the top ten and most active messages look on the wire, as text fields and as the
 * binary records of the most active reply. Codec entries go to the shared registry at start-up,
 * and the reply gets an adapted entry because its items are filled and compared apart from the
 * field table. The tests encode a message and compare the bytes, or decode a frame written by
 * hand, so a layout change shows even if encoder and decoder change together.
 */
#include "FrontEnd/Messages/TopTenMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

namespace {

// Each int is narrowed to one char and appended, so zero bytes and values above 0x7F stay in the
// string and count towards its length.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// The tuple holds references, so it must not outlive its item. Prices are compared exactly, with
// no tolerance, so test prices have to survive the scaling to integers.
auto Members(const CMostActiveItem& x)
{
    return std::tie(x.Text1, x.Number1, x.Number2, x.Price1, x.Price2, x.Number3, x.Number4, x.Number5, x.Price3,
                    x.Price4, x.Price5, x.Price6, x.Number6, x.Text2);
}

// Seed 0 gives IBM with Number1 0, Number2 -7 and Price1 10.25; seed 1 gives MSFT with 1, -8 and
// 11.25. As the two differ, swapped or repeated records fail the comparison.
CMostActiveItem* Filled(int seed)
{
    auto* item = new CMostActiveItem;
    item->Text1 = seed ? "MSFT" : "IBM";
    item->Number1 = seed;   // 0 is not the default 126, so it travels
    item->Number2 = -7 - seed;
    item->Price1 = 10.25 + seed;
    item->Price2 = -3.5;
    item->Number3 = 3;
    item->Number4 = 4;
    item->Number5 = 0x7FFFFFFF;
    item->Price3 = 0.01;
    item->Price4 = 4;
    item->Price5 = 5.5;
    item->Price6 = 6.75;
    item->Number6 = 6;
    item->Text2 = "second";
    return item;
}

CMsgCodecEntry MostActiveRplyCodec()
{
    CMsgCodecEntry e = TableCodec<CMostActiveRplyMsg>("CMostActiveRplyMsg", true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CMostActiveRplyMsg&>(base);
        // FillFields goes first, so that the PriceDisplay set after it is the one the items are
        // encoded with.
        FillFields(m);
        m.PriceDisplay = 12; // two decimals carry every price of the items
        m.AddMostActiveItem(Filled(0));
        m.AddMostActiveItem(Filled(1));
    };
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CMostActiveRplyMsg&>(a0);
        const auto& b = static_cast<const CMostActiveRplyMsg&>(b0);
        if (!FieldsEqual(CMostActiveRplyMsg::Fields(), a, b, diff))
            return false;
        // Counts have to match before the loop, which bounds its index by the first list but reads
        // both.
        if (a.GetMostActiveItemCount() != b.GetMostActiveItemCount()) {
            *diff = "item count";
            return false;
        }
        for (int i = 0; i < a.GetMostActiveItemCount(); ++i)
            if (Members(*a.Items.At(i)) != Members(*b.Items.At(i))) {
                *diff = "item " + std::to_string(i);
                return false;
            }
        return true;
    };
    return e;
}

// Registration happens while this constant is initialised. The && chain stops at the first call
// that returns false and leaves the later codecs out, which is why a test asserts the result.
const bool registered = RegisterMsgCodec(TableCodec<CTopTenRqstMsg>("CTopTenRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CTopTenRplyMsg>("CTopTenRplyMsg")) &&
                        RegisterMsgCodec(TableCodec<CTopTenMsg>("CTopTenMsg")) &&
                        RegisterMsgCodec(TableCodec<CMostActiveRqstMsg>("CMostActiveRqstMsg")) &&
                        RegisterMsgCodec(MostActiveRplyCodec());

// The body of a plain most active reply: its fields, then the records.
std::string MostActiveFrame(const std::string& fields, const std::string& records)
{
    return TextFrame(MsgTypes::MostActiveRplyMsg, "690=1~12=1~" + fields + records);
}

} // namespace

TEST(TopTenRqstMsg, RegistersForAListWithASnapshot)
{
    ASSERT_TRUE(registered);
    CTopTenRqstMsg m;
    m.Sym = "NYSE";
    m.Registering = 1;
    m.SnapQuote = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Mid(16) skips the 16 characters ahead of the body, so the expected text begins with the
    // first body field.
    EXPECT_EQ(frame.Mid(16), "3=-QUOTES-~690=1~12=1~29=NYSE~19=1~52=1~");

    m.Registering = 2; // neither registers nor ends: not sent
    m.SnapQuote = false;
    // Encoding fills an emptied Object in again: the frame below still carries 3=-QUOTES-.
    m.Object.Empty();
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-QUOTES-~690=1~12=1~29=NYSE~");

    auto back = Receive<CTopTenRqstMsg>(TextFrame(MsgTypes::TopTenRqstMsg, "3=-QUOTES.TO-~12=1~29=TSX~19=0~52=0~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Object, "-QUOTES.TO-");
    EXPECT_EQ(back->Registering, 0);
    EXPECT_TRUE(back->SnapQuote); // present is set, whatever the value
}

TEST(TopTenMsg, GoesToTheListsNameAndSkipsEmptyEntries)
{
    CTopTenMsg change;
    change.Sym = "NYSE";
    change.Exch = 'N';
    change.SymList = {"IBM", "", "MSFT"};
    CStringA frame;
    ASSERT_TRUE(change.QelEncode(frame));
    EXPECT_EQ(change.Object, "NYSE");
    EXPECT_EQ(frame.Mid(16), "3=NYSE~690=1~12=1~29=NYSE~36=N~332=IBM~332=MSFT~");
    auto back = Receive<CTopTenMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SymList, (std::vector<CStringA>{"IBM", "MSFT"}));

    // The reply goes where it is addressed, Object or not.
    CTopTenRplyMsg reply;
    reply.Sym = "NYSE";
    ASSERT_TRUE(reply.QelEncode(frame));
    EXPECT_TRUE(reply.Object.IsEmpty());
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~29=NYSE~");
}

TEST(MostActiveRqstMsg, DefaultsToTheMostActiveService)
{
    CMostActiveRqstMsg m;
    m.Sym = "NASDAQ";
    m.Object.Empty();
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-MA-~690=1~12=1~29=NASDAQ~");
}

TEST(MostActiveItem, RecordBytes)
{
    struct Case {
        const char* what;
        int priceDisplay;
        void (*set)(CMostActiveItem&);
        std::string want;
    };
    // A record opens with its total length in two bytes, low byte first, then the count of mask
    // bytes and the four mask bytes: 7 in all. Number1 is bit 1, so the mask holds 0x02 and four
    // bytes follow, 7 + 4 = 0x0B. The price 10.5 is 2688 in 256ths, 0x0A80, written 80 0A 00 00.
    // Text2 is bit 13, 0x20 in the second mask byte; with a length byte per text the record takes
    // 7 + 2 + 3 = 0x0C.
    const Case cases[] = {
        {"defaults: no field", 14, [](CMostActiveItem&) {}, Bytes({0x07, 0x00, 0x04, 0, 0, 0, 0})},
        {"number 1 travels when not 126", 14, [](CMostActiveItem& i) { i.Number1 = 0; },
         Bytes({0x0B, 0x00, 0x04, 0x02, 0, 0, 0, 0, 0, 0, 0})},
        {"price by the reply's code, 256ths", 0, [](CMostActiveItem& i) { i.Price1 = 10.5; },
         Bytes({0x0B, 0x00, 0x04, 0x08, 0, 0, 0, 0x80, 0x0A, 0, 0})},
        {"texts first and last", 14,
         [](CMostActiveItem& i) {
             i.Text1 = "A";
             i.Text2 = "BC";
         },
         Bytes({0x0C, 0x00, 0x04, 0x01, 0x20, 0, 0, 1, 'A', 2, 'B', 'C'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMostActiveItem item;
        c.set(item);
        // The leading x proves that encoding appends, while the returned count covers the new
        // record alone.
        std::string out = "x";
        EXPECT_EQ(item.QelEncode(out, c.priceDisplay), static_cast<int>(c.want.size()));
        EXPECT_EQ(out, "x" + c.want);

        CMostActiveItem back;
        back.Number6 = 99; // decoding starts from the defaults
        const BYTE* p = reinterpret_cast<const BYTE*>(c.want.data());
        EXPECT_EQ(back.QelDecode(p, p + c.want.size(), c.priceDisplay), static_cast<int>(c.want.size()));
        EXPECT_EQ(Members(back), Members(item));
    }

    // A text of a record is cut to 255 characters.
    CMostActiveItem longText;
    longText.Text1 = CStringA(std::string(300, 'x'));
    std::string out;
    ASSERT_EQ(longText.QelEncode(out, 14), 7 + 1 + 255);
    CMostActiveItem back;
    const BYTE* p = reinterpret_cast<const BYTE*>(out.data());
    ASSERT_GT(back.QelDecode(p, p + out.size(), 14), 0);
    EXPECT_EQ(back.Text1.GetLength(), 255);
}

TEST(MostActiveRplyMsg, RecordsFollowTheCountField)
{
    // No records: "25=0~" ends the body, and PriceDisplay 14 is not sent.
    CMostActiveRplyMsg empty;
    empty.Compressed = false;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~25=0~");

    // Two records written by hand, priced with two decimals; bytes behind
    // the records are not read.
    const std::string first = Bytes({0x0F, 0x00, 0x04, 0x0C, 0, 0, 0, 5, 0, 0, 0, 0xD2, 0x04, 0, 0}); // 5, 12.34
    const std::string second = Bytes({0x07, 0x00, 0x04, 0, 0, 0, 0});
    auto back = Receive<CMostActiveRplyMsg>(MostActiveFrame("29=Movers~253=12~25=2~", first + second + "29=X~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Sym, "Movers");
    EXPECT_EQ(back->PriceDisplay, 12);
    ASSERT_EQ(back->GetMostActiveItemCount(), 2);
    const CMostActiveItem* a = back->GetFirstMostActiveItem();
    EXPECT_EQ(a->Number1, 126);
    EXPECT_EQ(a->Number2, 5);
    EXPECT_DOUBLE_EQ(a->Price1, 12.34);

    // A count below 1 reads no records.
    auto none = Receive<CMostActiveRplyMsg>(MostActiveFrame("25=-1~", first));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetMostActiveItemCount(), 0);

    // The walks in both directions.
    const CMostActiveItem* b = back->GetNextMostActiveItem();
    EXPECT_NE(b, a);
    EXPECT_EQ(back->GetNextMostActiveItem(), nullptr);
    EXPECT_EQ(back->GetLastMostActiveItem(), b);
    EXPECT_EQ(back->GetPrevMostActiveItem(), a);
    EXPECT_EQ(back->GetPrevMostActiveItem(), nullptr);
}

TEST(MostActiveRplyMsg, BrokenRecordsFailTheDecode)
{
    const std::string good = Bytes({0x0B, 0x00, 0x04, 0x02, 0, 0, 0, 1, 0, 0, 0});
    struct Case {
        const char* what;
        std::string fields;
        std::string records;
    };
    // Among the lengths, 0x40 claims 64 bytes where 7 exist, 0x02 is less than the 7 bytes of the
    // header, and 0x09 leaves two bytes for a Number1 that needs four.
    const Case cases[] = {
        {"fewer records than counted", "25=2~", good},
        {"a record's length runs past the frame", "25=1~", Bytes({0x40, 0x00, 0x04, 0, 0, 0, 0})},
        {"a length shorter than the record's header", "25=2~", good + Bytes({0x02, 0x00, 0x04, 0, 0, 0, 0})},
        {"a zero length cannot step on", "25=1~", Bytes({0x00, 0x00, 0x00})},
        {"a field runs past its record's length", "25=1~", Bytes({0x09, 0x00, 0x04, 0x02, 0, 0, 0, 1, 0, 0, 0})},
        {"a count far beyond the frame", "25=2000000000~", good},
        {"more records than a list holds", "25=70000~", [] {
             std::string many;
             // All 70000 records are present, 490000 bytes, so a shortage of data cannot be what
             // fails this case.
             for (int i = 0; i < 70000; ++i)
                 many += Bytes({0x07, 0x00, 0x04, 0, 0, 0, 0});
             return many;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ReceiveFrame leaves the body undecoded, so QelDecode can be called here and the items
        // left after its failure counted.
        auto received = ReceiveFrame(MostActiveFrame(c.fields, c.records));
        ASSERT_TRUE(received);
        CMostActiveRplyMsg m(received.get());
        EXPECT_FALSE(m.QelDecode());
        EXPECT_LE(m.GetMostActiveItemCount(), 1); // only whole records before the broken one stay
    }
}
