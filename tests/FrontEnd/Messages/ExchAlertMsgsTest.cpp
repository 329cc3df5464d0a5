/*
 * Pins the packed byte layout of the alert list request, its reply and the records inside the
 * reply, by comparing encoder output with hand-written bytes and by decoding good and broken
 * bodies. A frame has a 16-character head, routing text that ends in 12=1~, and a binary body that
 * opens with a counted bitmap saying which parts follow. The helpers build bodies, frames and
 * filled records; the tests take them through QelEncode and QelDecode. Codec entries for both
 * messages are registered during static initialization.
 */
#include "FrontEnd/Messages/ExchAlertMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

namespace {

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// The tuple holds references, so the item must outlive it. The reply codec's comparison and the
// price test both rely on this list: a field left out here could be lost on the way without either
// of them noticing.
auto Members(const CMdx2Item& x)
{
    return std::tie(x.PriceDisplay, x.Number1, x.Sym, x.FinancialStatus, x.CorporateActions, x.StatusCode,
                    x.HaltReason, x.DueToRelated, x.HighPrice, x.Number2, x.LowPrice, x.Number3, x.BuyVolume,
                    x.SellVolume, x.TransactionTime, x.InViewOfCommon, x.Adjustment, x.Time2, x.Text,
                    x.ImbalanceSide, x.CrossType, x.Price3, x.Price4, x.Number4, x.Price5, x.Price6, x.Number5,
                    x.FlagBits);
}

// The caller owns the returned record: the codec hands it to a reply's Items, the price test keeps
// it in a unique_ptr. The display code is a parameter because it decides how, and whether, prices
// are sent. The fixed prices are whole, half or quarter values, which the 1/256 steps of code 0
// hold exactly.
CMdx2Item* Alert(int priceDisplay, double high)
{
    auto* item = new CMdx2Item;
    item->PriceDisplay = priceDisplay;
    item->Number1 = 11;
    item->Sym = "IBM";
    item->FinancialStatus = "12";
    item->CorporateActions = "AE";
    item->StatusCode = 2;
    item->HaltReason = 'I';
    item->DueToRelated = 'Y';
    item->HighPrice = high;
    item->Number2 = 9;
    item->LowPrice = 0.5;
    item->Number3 = 13;
    item->BuyVolume = 5000;
    item->SellVolume = 7000;
    item->TransactionTime = "093015";
    item->InViewOfCommon = 'Y';
    item->Adjustment = 3;
    item->Time2 = "160000";
    item->Text = "halted";
    item->ImbalanceSide = 'B';
    item->CrossType = 'O';
    item->Price3 = 1.5;
    // Unlike HighPrice, LowPrice, Price5 and Price6, this price has to survive the round trip when
    // negative.
    item->Price4 = -2.5;
    item->Number4 = 24;
    item->Price5 = 25.75;
    item->Price6 = 26;
    item->Number5 = -27;
    item->FlagBits = 0x3129;
    return item;
}

// Supplies the functions that do not depend on the members of T. The caller has to add fill and
// equal, as the two functions below do.
template <class T> CMsgCodecEntry BodyCodec(const char* name, bool compressible)
{
    CMsgCodecEntry e;
    e.name = name;
    e.compressible = compressible;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new T()); };
    e.fromReceived = [](CBaseMsg* received) { return std::unique_ptr<CBaseMsg>(new T(received)); };
    e.encode = [](CBaseMsg& m, CStringA& frame) { return m.QelEncode(frame); };
    return e;
}

CMsgCodecEntry RqstCodec()
{
    CMsgCodecEntry e = BodyCodec<CMdxListRqst2Msg>("CMdxListRqst2Msg", false);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CMdxListRqst2Msg&>(base);
        m.TextList = {"NYSE", "", "AMEX"};
        m.Flag = true;
        m.Value2 = 200;
        m.Value1 = 7;
    };
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CMdxListRqst2Msg&>(a0);
        const auto& b = static_cast<const CMdxListRqst2Msg&>(b0);
        *diff = "request members";
        return std::tie(a.TextList, a.Flag, a.Value2, a.Value1) == std::tie(b.TextList, b.Flag, b.Value2, b.Value1);
    };
    return e;
}

CMsgCodecEntry RplyCodec()
{
    CMsgCodecEntry e = BodyCodec<CMdxListRply2Msg>("CMdxListRply2Msg", true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CMdxListRply2Msg&>(base);
        m.Binary = true; // as a reply built from its request has it
        m.Text = "list";
        m.Value2 = 3;
        m.Value1 = 9;
        m.Items.Add(Alert(12, 10.25));
        m.Items.Add(Alert(0, 99.125));
    };
    // Binary and Compressed are not compared, only the sent members and the records.
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CMdxListRply2Msg&>(a0);
        const auto& b = static_cast<const CMdxListRply2Msg&>(b0);
        if (std::tie(a.Text, a.Value2, a.Value1) != std::tie(b.Text, b.Value2, b.Value1)) {
            *diff = "reply members";
            return false;
        }
        if (a.Items.GetCount() != b.Items.GetCount()) {
            *diff = "item count";
            return false;
        }
        for (int i = 0; i < a.Items.GetCount(); ++i)
            if (Members(*a.Items.At(i)) != Members(*b.Items.At(i))) {
                *diff = "item " + std::to_string(i);
                return false;
            }
        return true;
    };
    return e;
}

// Runs during static initialization, so the entries are in place by the time the tests run.
// Because of the &&, the reply is registered only if registering the request returned true.
const bool registered = RegisterMsgCodec(RqstCodec()) && RegisterMsgCodec(RplyCodec());

const char RqstRouting[] = "273=1~3=-ALERT-~690=1~12=1~";

std::string ReplyFrame(const std::string& body)
{
    return TextFrame(MsgTypes::MdxListRply2Msg, "273=1~12=1~" + body);
}

std::string Record(const CMdx2Item& item)
{
    std::string out;
    EXPECT_GT(item.QelEncode(out), 0);
    return out;
}

} // namespace

TEST(MdxListRqst2Msg, PackedBodies)
{
    ASSERT_TRUE(registered);
    struct Case {
        const char* what;
        void (*set)(CMdxListRqst2Msg&);
        std::string body;
    };
    // Bit 0 of the bitmap is the text list, bit 1 value 1, bit 2 the flag, bit 3 value 2. The
    // defaults give 0x0E: an empty list is left out, but a zero value 1 and a false flag are sent.
    // The second row gives 0x0F: a two-byte count of 2, low byte first, each text behind its
    // length, value 1 as a counted block (1, 5), the flag as a character and value 2 as one byte.
    const Case cases[] = {
        {"defaults", [](CMdxListRqst2Msg&) {}, Bytes({0x01, 0x0E, 0x01, 0x00, '0', 0x02})},
        {"texts, value 1, flag, value 2",
         [](CMdxListRqst2Msg& m) {
             m.TextList = {"A", "BC"};
             m.Value1 = 5;
             m.Flag = true;
             m.Value2 = 7;
         },
         Bytes({0x01, 0x0F, 0x02, 0x00, 1, 'A', 2, 'B', 'C', 0x01, 0x05, '1', 0x07})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMdxListRqst2Msg m;
        c.set(m);
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        EXPECT_EQ(frame.Mid(16).Std(), RqstRouting + c.body);

        auto back = Receive<CMdxListRqst2Msg>(TextFrame(MsgTypes::NasdaqMdxListRqstMsg, RqstRouting + c.body));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->MsgType, MsgTypes::NasdaqMdxListRqstMsg);
        EXPECT_TRUE(back->Binary);
        EXPECT_EQ(std::tie(back->TextList, back->Flag, back->Value2, back->Value1),
                  std::tie(m.TextList, m.Flag, m.Value2, m.Value1));
    }
}

TEST(MdxListRqst2Msg, ReadsPartsByTheirBits)
{
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        bool flag;
        int value1;
        int value2;
    };
    // Failing rows still state Flag and Value1, since parts read before the failure stay in the
    // message: with value 2 missing, the flag '1' has already been read. Value 1 is a block with
    // its own length, so 3, 4, 5, 6 gives 4 and skips 5 and 6. Bitmap bytes after the first are
    // passed over, so 2, 0x08, 0xFF announces value 2 alone.
    const Case cases[] = {
        {"only value 2", Bytes({0x01, 0x08, 0x09}), true, false, 0, 9},
        {"flag only for '1'", Bytes({0x01, 0x0C, 'Y', 0x03}), true, false, 0, 3},
        {"a longer value 1 block is stepped over", Bytes({0x01, 0x0E, 0x03, 4, 5, 6, '1', 0x03}), true, true, 4, 3},
        {"an empty value 1 block", Bytes({0x01, 0x0E, 0x00, '1', 0x03}), true, true, 0, 3},
        {"a longer bitmap: its first byte counts", Bytes({0x02, 0x08, 0xFF, 0x04}), true, false, 0, 4},
        {"value 2 missing", Bytes({0x01, 0x0E, 0x01, 0x00, '1'}), false, true, 0, 2},
        {"more texts than the body holds", Bytes({0x01, 0x01, 0xFF, 0xFF, 1, 'A'}), false, false, 0, 2},
        {"a bitmap longer than the body", Bytes({0x09, 0x0E}), false, false, 0, 2},
        {"no body at all", "", false, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(TextFrame(MsgTypes::MdxListRqst2Msg, "273=1~12=1~" + c.body));
        ASSERT_TRUE(received);
        CMdxListRqst2Msg m(received.get());
        EXPECT_EQ(m.QelDecode(), c.ok);
        EXPECT_EQ(m.Flag, c.flag);
        EXPECT_EQ(m.Value1, c.value1);
        if (c.ok) {
            EXPECT_EQ(m.Value2, c.value2);
        }
    }
}

TEST(MdxListRply2Msg, PackedBodyAroundTheRecords)
{
    CMdxListRply2Msg empty;
    // Compression is turned off so that the body can be compared byte for byte.
    empty.Compressed = false;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16).Std(), "690=1~12=1~" + Bytes({0x01, 0x01, 0x01, 0x00}));

    CMdxListRply2Msg one;
    one.Compressed = false;
    one.Value2 = 5;
    one.Text = "T";
    one.Items.Add(new CMdx2Item);
    ASSERT_TRUE(one.QelEncode(frame));
    const std::string record = Record(CMdx2Item());
    // Bitmap 0x0F: bit 0 is a two-byte 1, which the empty reply sent too, bit 1 a four-byte count
    // with the records, bit 2 the counted text and bit 3 value 2 in one byte.
    EXPECT_EQ(frame.Mid(16).Std(),
              "690=1~12=1~" + Bytes({0x01, 0x0F, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}) + record + Bytes({1, 'T', 5}));

    // The other markets' replies read alike; reasons are not sent in front
    // of the body, which is read from right behind "12=1~".
    one.MsgType = MsgTypes::TmxMdxListRplyMsg;
    one.AddReason(MsgReasons::Create);
    ASSERT_TRUE(one.QelEncode(frame));
    EXPECT_EQ(frame.Find("~27="), -1);
    auto back = Receive<CMdxListRply2Msg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MsgType, MsgTypes::TmxMdxListRplyMsg);
    EXPECT_TRUE(back->Binary);
    EXPECT_EQ(back->Text, "T");
    EXPECT_EQ(back->Value2, 5);
    ASSERT_EQ(back->Items.GetCount(), 1);
}

TEST(MdxListRply2Msg, BrokenBodiesFailAndKeepWholeRecords)
{
    const std::string good = Record(CMdx2Item());
    struct Case {
        const char* what;
        std::string body;
        int items;
    };
    // Counts and lengths have the low byte first. The first row claims 2 records, holds 1 and
    // keeps it. The second claims 0x7FFFFFFF and keeps none although a whole record follows, so
    // the count is judged before reading. Length 0xFF, 0x00 means 255 bytes where 3 remain, and
    // length 2 covers just the length field, with no room for the bitmap count.
    const Case cases[] = {
        {"fewer records than counted", Bytes({0x01, 0x03, 0x01, 0x00, 0x02, 0, 0, 0}) + good, 1},
        {"a count far beyond the body", Bytes({0x01, 0x03, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}) + good, 0},
        {"a record's length runs past the body", Bytes({0x01, 0x03, 0x01, 0x00, 0x01, 0, 0, 0, 0xFF, 0x00, 0x04}), 0},
        {"a record too short for its header", Bytes({0x01, 0x03, 0x01, 0x00, 0x01, 0, 0, 0, 0x02, 0x00, 0x00}), 0},
        {"a text part past the end", Bytes({0x01, 0x05, 0x01, 0x00, 0x05, 'a'}), 0},
        {"the count cut short", Bytes({0x01, 0x03, 0x01, 0x00, 0x01, 0x00}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(ReplyFrame(c.body));
        ASSERT_TRUE(received);
        CMdxListRply2Msg m(received.get());
        EXPECT_FALSE(m.QelDecode());
        EXPECT_EQ(m.Items.GetCount(), c.items);
    }

    // Records of the smallest form: a list of many is read, one of more than
    // a list can hold is refused before anything is allocated for it.
    for (std::int32_t count : {1000, 200000}) {
        SCOPED_TRACE(count);
        std::string body = Bytes({0x01, 0x03, 0x01, 0x00}) + std::string(reinterpret_cast<const char*>(&count), 4);
        // Three bytes make a whole record: length 3 and a bitmap count of 0. The body for 200000
        // really holds its 600000 bytes of records, so the refusal comes from the list's limit and
        // not from a short body.
        for (std::int32_t i = 0; i < count; ++i)
            body += Bytes({0x03, 0x00, 0x00});
        auto received = ReceiveFrame(ReplyFrame(body));
        ASSERT_TRUE(received);
        CMdxListRply2Msg m(received.get());
        EXPECT_EQ(m.QelDecode(), count == 1000);
        EXPECT_EQ(m.Items.GetCount(), count == 1000 ? 1000 : 0);
    }

    // A count below 1 reads no records, whatever follows.
    auto none = Receive<CMdxListRply2Msg>(ReplyFrame(Bytes({0x01, 0x03, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})));
    // The count in this body is -1, and decoding still succeeds with an empty list.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Items.GetCount(), 0);
}

TEST(Mdx2Item, DefaultRecordCarriesTheFieldsSentAtZero)
{
    // Bits 8-13, 16, 18 and 24-27: the zero prices and numbers, the flag
    // bits and number 5.
    std::string want = Bytes({0x36, 0x00, 0x04, 0x00, 0x3F, 0x05, 0x0F});
    // Length 0x36 is 54: 2 for the length itself, 1 for the bitmap count, 4 bitmap bytes, 24 for
    // bits 8-13, 4 for bit 16, 3 for the counted flag bits and 16 for bits 24-27.
    want += std::string(6 * 4, '\0');
    want += std::string(4, '\0');
    want += Bytes({0x02, 0x00, 0x00});
    want += std::string(4 * 4, '\0');
    EXPECT_EQ(Record(CMdx2Item()), want);

    // Negative values leave those fields out.
    CMdx2Item sparse;
    sparse.HighPrice = sparse.LowPrice = sparse.Price5 = sparse.Price6 = -1;
    sparse.Number2 = sparse.Number3 = sparse.BuyVolume = sparse.SellVolume = sparse.Adjustment = sparse.Number4 = -1;
    sparse.Number5 = -1; // always travels
    // Just bits 18 and 27 remain, so the length drops to 14: 7 header bytes, 3 for the flag bits
    // and 4 for number 5.
    EXPECT_EQ(Record(sparse), Bytes({0x0E, 0x00, 0x04, 0x00, 0x00, 0x04, 0x08, 0x02, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The record read back has the fields left out at 0.
    const std::string bytes = Record(sparse);
    CMdx2Item back;
    const BYTE* p = reinterpret_cast<const BYTE*>(bytes.data());
    ASSERT_EQ(back.QelDecode(p, p + bytes.size()), static_cast<int>(bytes.size()));
    EXPECT_EQ(back.HighPrice, 0);
    EXPECT_EQ(back.Number5, -1);
}

TEST(Mdx2Item, PricesUseEachRecordsOwnCode)
{
    std::unique_ptr<CMdx2Item> fours(Alert(4, 10.5)); // code 4 carries no price
    std::unique_ptr<CMdx2Item> dec(Alert(14, 10.5));
    std::unique_ptr<CMdx2Item> sixths(Alert(0, 10.5));
    CMdxListRply2Msg m;
    m.Compressed = false;
    m.Binary = true;
    m.Items.Add(new CMdx2Item(*fours));
    m.Items.Add(new CMdx2Item(*dec));
    m.Items.Add(new CMdx2Item(*sixths));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Code 0: 10.5 is 10 << 8 | 128, right behind the code byte's record
    // header and the fields before the high price.
    EXPECT_NE(frame.Std().find(Bytes({0x80, 0x0A, 0x00, 0x00})), std::string::npos);

    auto back = Receive<CMdxListRply2Msg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Items.GetCount(), 3);
    EXPECT_EQ(back->Items.At(0)->PriceDisplay, 4);
    EXPECT_EQ(back->Items.At(0)->HighPrice, 0);
    EXPECT_EQ(back->Items.At(1)->PriceDisplay, 14);
    EXPECT_DOUBLE_EQ(back->Items.At(1)->HighPrice, 10.5);
    EXPECT_EQ(back->Items.At(2)->PriceDisplay, 0);
    EXPECT_DOUBLE_EQ(back->Items.At(2)->HighPrice, 10.5);
    // This record comes last, so a full match also shows that the reader stayed in step through
    // the two before it, one of them without prices.
    EXPECT_EQ(Members(*back->Items.At(2)), Members(*sixths));
}

TEST(Mdx2Item, FlagBitsAndOversizedRecords)
{
    // The flag bits as a counted block: a longer one keeps two bytes and is
    // stepped over, a shorter one leaves the second byte at zero.
    struct Case {
        const char* what;
        std::string block;
        WORD want;
    };
    const Case cases[] = {
        {"two bytes", Bytes({2, 0x29, 0x31}), 0x3129},
        {"three bytes", Bytes({3, 0x29, 0x31, 0x77}), 0x3129},
        {"one byte", Bytes({1, 0x29}), 0x0029},
        {"none", Bytes({0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bit 18, then bit 19 (the text) to show the reader is in step.
        std::string rec = Bytes({0, 0, 0x04, 0x00, 0x00, 0x0C, 0x00}) + c.block + Bytes({1, 'z'});
        // The length is filled in once the block's size is known. Setting the low byte is enough
        // for records this short: the two-byte row makes 7 + 3 + 2 = 12.
        rec[0] = static_cast<char>(rec.size());
        CMdx2Item item;
        const BYTE* p = reinterpret_cast<const BYTE*>(rec.data());
        ASSERT_EQ(item.QelDecode(p, p + rec.size()), static_cast<int>(rec.size()));
        EXPECT_EQ(item.FlagBits, c.want);
        EXPECT_EQ(item.Text, "z");
    }

    // A record longer than its 16-bit length can say is refused, and so is
    // the reply that holds it.
    CMdx2Item huge;
    huge.FinancialStatus = CStringA(std::string(70000, '1'));
    std::string out = "keep";
    // The limit is 65535 bytes. A refusal must leave what the output string already held.
    EXPECT_EQ(huge.QelEncode(out), -1);
    EXPECT_EQ(out, "keep");
    CMdxListRply2Msg m;
    m.Items.Add(new CMdx2Item(huge));
    CStringA frame;
    EXPECT_FALSE(m.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
}
