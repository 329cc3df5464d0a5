/*
 * Tests the messages that carry trade points, whose class fields travel as binary behind a text
 * routing part. A body starts with a count of mask bytes and the mask, and then holds just the
 * fields whose bits are set. Codec entries are built by small templates, with their own fill and
 * compare steps where a class has data to check. The tests compare bodies byte by byte, decode
 * ones written by hand, and feed the list reply damaged records.
 */
#include "FrontEnd/Messages/TradePointMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

auto Members(const CSorlItem& x)
{
    return std::tie(x.Sym, x.Price, x.Type, x.Sector, x.Subsector, x.Comment, x.Id);
}

auto Members(const CSorlPoint& x)
{
    return std::tie(x.PriceDisplay, x.Action, x.Sym, x.Price, x.Type, x.Sector, x.Subsector, x.Comment, x.Id);
}

// The price has to survive two scalings: it travels as 1012500 where ten-thousandths are fixed,
// and as 10125 where display type 12 applies.
void FillPoint(CSorlPoint& p)
{
    p.PriceDisplay = 12; // not the default: it travels in both classes
    p.Action = 'C';
    p.Sym = "IBM";
    p.Price = 101.25; // exact in hundredths and ten-thousandths
    p.Type = "T";
    p.Sector = "Tech";
    p.Subsector = "Hw";
    p.Comment = "a comment";
    p.Id = -7;
}

CSorlItem* FilledItem(int seed)
{
    auto* item = new CSorlItem;
    item->Sym = seed ? "MSFT" : "IBM";
    item->Price = 10.5 + seed;
    item->Type = "t";
    item->Sector = "s";
    item->Subsector = "ss";
    item->Comment = std::string(255, 'c');
    item->Id = 100 + seed;
    return item;
}

// The fill and equal steps are placeholders: nothing is filled and any two messages count as
// equal. That suits a class without fields of its own; entries for the other classes must replace
// both.
template <class T> CMsgCodecEntry Entry(const char* name, bool compressible)
{
    CMsgCodecEntry e;
    e.name = name;
    e.compressible = compressible;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new T()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new T(r)); };
    e.fill = [](CBaseMsg&) {};
    e.equal = [](const CBaseMsg&, const CBaseMsg&, std::string*) { return true; };
    e.encode = [](CBaseMsg& m, CStringA& frame) { return m.QelEncode(frame); };
    return e;
}

// T has to derive from CSorlPoint, since FillPoint and the matching Members overload both work on
// that base.
template <class T> CMsgCodecEntry PointEntry(const char* name, bool compressible)
{
    CMsgCodecEntry e = Entry<T>(name, compressible);
    e.fill = [](CBaseMsg& m) { FillPoint(static_cast<T&>(m)); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        if (Members(static_cast<const T&>(a)) == Members(static_cast<const T&>(b)))
            return true;
        *diff = "trade point fields";
        return false;
    };
    return e;
}

CMsgCodecEntry ListRplyEntry()
{
    CMsgCodecEntry e = Entry<CSorlListRplyMsg>("CSorlListRplyMsg", true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CSorlListRplyMsg&>(base);
        m.PriceDisplay = 12;
        m.AddItem(FilledItem(0));
        m.AddItem(FilledItem(1));
    };
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CSorlListRplyMsg&>(a0);
        const auto& b = static_cast<const CSorlListRplyMsg&>(b0);
        // Records do not carry the display type, so it is compared here along with the count,
        // before the loop indexes both lists.
        if (a.PriceDisplay != b.PriceDisplay || a.SorlItems.GetCount() != b.SorlItems.GetCount()) {
            *diff = "price display or item count";
            return false;
        }
        for (int i = 0; i < a.SorlItems.GetCount(); ++i)
            if (Members(*a.SorlItems.At(i)) != Members(*b.SorlItems.At(i))) {
                *diff = "item " + std::to_string(i);
                return false;
            }
        return true;
    };
    return e;
}

CMsgCodecEntry MaintRplyEntry()
{
    CMsgCodecEntry e = Entry<CSorlMaintRplyMsg>("CSorlMaintRplyMsg", false);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CSorlMaintRplyMsg&>(base);
        m.PriceDisplay = 14;
        m.Action = 'A';
    };
    // The text is written before the result is known, so it has meaning only when false is
    // returned.
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CSorlMaintRplyMsg&>(a0);
        const auto& b = static_cast<const CSorlMaintRplyMsg&>(b0);
        *diff = "reply fields";
        return a.PriceDisplay == b.PriceDisplay && a.Action == b.Action;
    };
    return e;
}

const bool registered = RegisterMsgCodec(Entry<CSorlListRqstMsg>("CSorlListRqstMsg", false)) &&
                        RegisterMsgCodec(ListRplyEntry()) &&
                        RegisterMsgCodec(PointEntry<CSorlMaintRqstMsg>("CSorlMaintRqstMsg", false)) &&
                        RegisterMsgCodec(PointEntry<CSorlUpdateMsg>("CSorlUpdateMsg", true)) &&
                        RegisterMsgCodec(MaintRplyEntry());

std::string BodyOf(CBaseMsg& m)
{
    CStringA frame;
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(m.QelEncode(frame));
    return ClassFields(frame);
}

// A text frame of `type` whose routing part says binary, with `body` behind it.
std::string BinaryFrame(int type, const std::string& body)
{
    return TextFrame(type, "273=1~12=1~" + body);
}

} // namespace

TEST(SorlMsgs, BodiesOfDefaultMessages)
{
    ASSERT_TRUE(registered);
    CSorlListRqstMsg list;
    EXPECT_TRUE(list.QelDecode(nullptr)) << "the list request has nothing to read";
    CSorlMaintRqstMsg maint;
    CSorlUpdateMsg update;
    CSorlMaintRplyMsg rply;
    CSorlListRplyMsg listRply;
    listRply.Compressed = false;
    struct Case {
        const char* what;
        CBaseMsg& m;
        std::string want;
    };
    // The first byte counts the mask bytes: one for the list messages and the maintenance reply,
    // two for the point messages. The same default PriceDisplay of 14 is dropped by the
    // maintenance request but sent by the update, which therefore sets bit 0 and adds the byte 14.
    const Case cases[] = {
        {"list request: an empty mask", list, ByteString({1, 0})},
        {"maintenance request: PriceDisplay 14 is left out", maint, ByteString({2, 0, 0})},
        {"update: only a zero PriceDisplay is left out", update, ByteString({2, 1, 0, 14})},
        {"maintenance reply", rply, ByteString({1, 0})},
        {"list reply without items", listRply, ByteString({1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HexOf(BodyOf(c.m)), HexOf(c.want));
    }
    EXPECT_EQ(list.Object, "-SORL-");
    EXPECT_EQ(maint.Object, "-SORL-");
    EXPECT_EQ(update.Object, "-SORL-");
    EXPECT_EQ(rply.Object, "");
    CStringA frame;
    ASSERT_TRUE(list.QelEncode(frame));
    EXPECT_NE(frame.Find("273=1~"), -1);
}

TEST(SorlMaintRqst, PriceAlwaysInTenThousandths)
{
    // Display type 12 travels but does not scale the price: 1.5 is sent as 15000, where the update
    // in the next test holds it as 150.
    CSorlMaintRqstMsg m;
    m.PriceDisplay = 12;
    m.Price = 1.5;
    // Bits 0 and 3: the display type 12, then 15000 (1.5 in ten-thousandths).
    EXPECT_EQ(HexOf(BodyOf(m)), HexOf(ByteString({2, 9, 0, 12, 0x98, 0x3A, 0, 0})));
    auto r = Receive<CSorlMaintRqstMsg>(BinaryFrame(MsgTypes::EpMaintRqstMsg, ByteString({2, 9, 0, 12, 0x98, 0x3A, 0, 0})));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PriceDisplay, 12);
    EXPECT_DOUBLE_EQ(r->Price, 1.5);
}

TEST(SorlUpdate, PriceInItsOwnDisplayType)
{
    // PriceDisplay 12 (hundredths), Action 'D', Price 150, Id 9.
    const std::string body = ByteString({2, 0x0B, 1, 12, 'D', 150, 0, 0, 0, 9, 0, 0, 0});
    // Mask byte 0x0B sets bits 0, 1 and 3 for the display type, action and price; the 1 in the
    // second byte is bit 8, the id. The price 150 in hundredths gives 1.5.
    auto r = Receive<CSorlUpdateMsg>(BinaryFrame(MsgTypes::EpUpdateMsg, body));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PriceDisplay, 12);
    EXPECT_EQ(r->Action, 'D');
    EXPECT_DOUBLE_EQ(r->Price, 1.5);
    EXPECT_EQ(r->Id, 9);
    // Reasons written in front of the body are read as reasons.
    auto withReason = Receive<CSorlUpdateMsg>(BinaryFrame(MsgTypes::EpUpdateMsg, "27=3~" + body));
    ASSERT_TRUE(withReason);
    EXPECT_TRUE(withReason->IsReason(MsgReasons::Create));
    EXPECT_EQ(withReason->Id, 9);
}

TEST(SorlItem, RecordBytes)
{
    CSorlItem item;
    item.Sym = "AB";
    item.Id = 7;
    std::string out;
    // The 12 bytes are two for the length, one for the mask count, two of mask, three for Sym with
    // its length byte and four for Id. The first 65 is the mask, 64 + 1 for Id and Sym; the second
    // is the letter A.
    EXPECT_EQ(item.QelEncode(out, 14), 12);
    EXPECT_EQ(HexOf(out), HexOf(ByteString({12, 0, 2, 65, 0, 2, 65, 66, 7, 0, 0, 0})));

    CSorlItem back;
    const BYTE* p = reinterpret_cast<const BYTE*>(out.data());
    EXPECT_EQ(back.QelDecode(p, p + out.size(), 14), 12);
    EXPECT_EQ(back.Sym, "AB");
    EXPECT_EQ(back.Id, 7);

    CSorlItem longText;
    longText.Comment = std::string(300, 'x');
    out.clear();
    // The comment is cut to 255 characters, the most its single length byte can count, which makes
    // a record of 261 bytes.
    EXPECT_EQ(longText.QelEncode(out, 14), 2 + 1 + 2 + 1 + 255);
    EXPECT_EQ(back.QelDecode(reinterpret_cast<const BYTE*>(out.data()),
                             reinterpret_cast<const BYTE*>(out.data()) + out.size(), 14),
              261);
    EXPECT_EQ(back.Comment, std::string(255, 'x'));
}

TEST(SorlListRply, ItemsPlainAndCompressed)
{
    CSorlListRplyMsg m;
    EXPECT_TRUE(m.Compressed);
    auto* item = new CSorlItem;
    item->Sym = "AB";
    item->Price = 2.5;
    m.AddItem(item);
    m.PriceDisplay = 12;
    // List replies are compressed by default; with that turned off the body can be compared byte
    // by byte.
    m.Compressed = false;
    // PriceDisplay 12, one item, then the record priced in hundredths (250).
    EXPECT_EQ(HexOf(BodyOf(m)), HexOf(ByteString({1, 3, 12, 1, 0, 12, 0, 2, 3, 0, 2, 'A', 'B', 250, 0, 0, 0})));

    CSorlListRplyMsg empty;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    EXPECT_TRUE(empty.Compressed); // two bytes are a body: they are compressed too
    EXPECT_EQ(empty.OrigBodyLen, 2);
    auto back = Receive<CSorlListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PriceDisplay, 14);
    EXPECT_EQ(back->SorlItems.GetCount(), 0);
}

TEST(SorlListRply, HostileBodiesFail)
{
    struct Case {
        const char* what;
        std::string body;
    };
    // Each body breaks one length rule. The count takes two bytes, so a lone 5 is not enough, and
    // 65535 items cannot fit in three bytes. In the last case the record has 7 bytes, 5 of them
    // header and mask, which leaves two for a price that needs four.
    const Case cases[] = {
        {"no body", ""},
        {"mask longer than the body", ByteString({2, 3})},
        {"count without its bytes", ByteString({1, 2, 5})},
        {"more items than bytes", ByteString({1, 2, 0xFF, 0xFF, 3, 0, 0})},
        {"record longer than the body", ByteString({1, 2, 1, 0, 40, 0, 2, 1, 0, 2, 'A', 'B'})},
        {"record shorter than its own header", ByteString({1, 2, 1, 0, 2, 0, 2, 0, 0})},
        {"text past the record", ByteString({1, 2, 1, 0, 7, 0, 2, 1, 0, 9, 'A', 'B', 'C', 'D', 'E'})},
        {"price cut short", ByteString({1, 2, 1, 0, 7, 0, 2, 2, 0, 1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Receive<CSorlListRplyMsg>(BinaryFrame(MsgTypes::EpListRplyMsg, c.body)));
    }
    // A record may be longer than its fields: the reader steps by its length.
    auto r = Receive<CSorlListRplyMsg>(
        BinaryFrame(MsgTypes::EpListRplyMsg, ByteString({1, 2, 2, 0, 9, 0, 2, 1, 0, 2, 'A', 'B', 0xEE, 5, 0, 2, 0, 0})));
    // The first record declares 9 bytes while its fields end after 8, so 0xEE is skipped. The
    // second is 5 bytes with an empty mask and gives an item with default values.
    ASSERT_TRUE(r);
    ASSERT_EQ(r->SorlItems.GetCount(), 2);
    EXPECT_EQ(r->SorlItems.At(0)->Sym, "AB");
    EXPECT_EQ(r->SorlItems.At(1)->Sym, "");
}
