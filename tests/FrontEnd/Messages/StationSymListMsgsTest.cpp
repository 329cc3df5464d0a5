/*
 * Checks the symbol list request and reply, which travel as tagged text, and the ETF/UTP list,
 * whose body is packed bytes. PlainBody switches compression off so that a body can be compared
 * directly, and hand-made frames then drive the readers through valid and broken input. The packed
 * body starts with a length byte and a mask, followed by a 16-bit count and length-prefixed
 * entries.
 */
#include "FrontEnd/Messages/StationSymListMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>


namespace {

CMsgCodecEntry EtfUtpListCodec()
{
    // Filled in by hand: the entries are not table fields, so filling and comparing need code of
    // their own.
    CMsgCodecEntry e;
    e.name = "CEtfUtpListMsg";
    e.compressible = true;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CEtfUtpListMsg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CEtfUtpListMsg(r)); };
    // The entries are bytes of a packed body: any byte may travel.
    e.fill = [](CBaseMsg& m) {
        // The explicit length 4 keeps the zero byte inside the third entry, which would otherwise
        // end the string there. The last entry has the greatest length that one length byte can
        // state.
        static_cast<CEtfUtpListMsg&>(m).EtfUtpList = {"SPY", "QQQ", std::string("A~\0B", 4), std::string(255, 'x')};
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        if (static_cast<const CEtfUtpListMsg&>(a).EtfUtpList == static_cast<const CEtfUtpListMsg&>(b).EtfUtpList)
            return true;
        *diff = "EtfUtpList";
        return false;
    };
    e.encode = [](CBaseMsg& m, CStringA& frame) { return m.QelEncode(frame); };
    return e;
}

const bool registered =
    RegisterMsgCodec(TableCodec<CStationSymListRqstMsg>("CStationSymListRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CStationSymListRplyMsg>("CStationSymListRplyMsg", true)) &&
    RegisterMsgCodec(EtfUtpListCodec());

// The body of a plain (uncompressed) frame of `m` behind "12=1~".
std::string PlainBody(CBaseMsg& m)
{
    // This changes the caller's message, which stays uncompressed afterwards.
    m.Compressed = false;
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    // The body begins right after the first "12=1~", which is 5 characters long; if it is not
    // found, the empty result makes the caller's comparison fail.
    const std::size_t at = frame.Std().find("12=1~");
    return at == std::string::npos ? std::string() : frame.Std().substr(at + 5);
}

} // namespace

TEST(StationSymListMsgs, RequestAndReply)
{
    ASSERT_TRUE(registered);
    CStationSymListRqstMsg rqst;
    EXPECT_TRUE(rqst.Object.IsEmpty());
    rqst.Station = "DESK1";
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    // The first 16 characters of the frame are left out of the comparison. Object was empty, so
    // the service name in tag 3 was put in by the encoder.
    EXPECT_EQ(frame.Mid(16), "3=-STATIONSYMLIST-~690=1~12=1~34=DESK1~");

    CStationSymListRplyMsg rply;
    EXPECT_TRUE(rply.Compressed);
    auto* item = new CStationSymItem;
    item->Station = "DESK1";
    item->Sym = "IBM";
    rply.Items.Add(item);
    EXPECT_EQ(PlainBody(rply), "34=DESK1~29=IBM~");

    // Each 34 starts an item; fields before the first one are ignored.
    auto back = Receive<CStationSymListRplyMsg>(
        TextFrame(137, "12=1~29=LOST~299=9~34=DESK1~29=IBM~355=PB1~299=6~34=DESK2~29=MSFT~27=3~"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Items.GetCount(), 2);
    const CStationSymItem& first = *back->Items.At(0);
    EXPECT_EQ(first.Sym, "IBM");
    EXPECT_EQ(first.PrimeBkr, "PB1");
    EXPECT_EQ(first.Flags, 6);
    EXPECT_EQ(back->Items.At(1)->Station, "DESK2");
    // Flags did not carry over from the item before: a new 34 starts with fresh fields.
    EXPECT_EQ(back->Items.At(1)->Flags, 0);
    // The 27 stands behind the second item's fields but goes to the message's reasons, not to the
    // item.
    EXPECT_EQ(back->Reasons.size(), 1u);

    // A malformed field fails the decode; the items before it stay.
    auto received = ReceiveFrame(TextFrame(137, "12=1~34=A~29=X~34=B~29=~"));
    ASSERT_TRUE(received);
    CStationSymListRplyMsg failed(received.get());
    EXPECT_FALSE(failed.QelDecode());
    // The count is 2 because 34=B had already opened the second item when the empty 29 failed.
    EXPECT_EQ(failed.Items.GetCount(), 2);
}

TEST(StationSymListRplyMsg, RefusesItemsThatCannotBeRead)
{
    for (const char* missing : {"Station", "Sym"}) {
        SCOPED_TRACE(missing);
        CStationSymListRplyMsg m;
        auto* item = new CStationSymItem;
        item->Station = "DESK1";
        item->Sym = "IBM";
        (std::string(missing) == "Sym" ? item->Sym : item->Station).Empty();
        m.Items.Add(item);
        // The old content must be gone after a refusal, so that a caller cannot send it by
        // mistake.
        CStringA frame("stale");
        EXPECT_FALSE(m.QelEncode(frame));
        EXPECT_TRUE(frame.IsEmpty());
    }
}

TEST(EtfUtpListMsg, PackedBody)
{
    struct Case {
        const char* what;
        std::vector<CStringA> entries;
        std::string body;
    };
    // In the second body, 01 is the mask length and the next 01 the mask, whose low bit announces
    // a list. 02 00 is the count 2, low byte first, and each 03 gives the length of the three
    // letters behind it. The empty list has mask 00 and no count at all.
    const Case cases[] = {
        {"empty", {}, ByteString({0x01, 0x00})},
        {"two entries", {"SPY", "QQQ"}, ByteString({0x01, 0x01, 0x02, 0x00, 0x03, 'S', 'P', 'Y', 0x03, 'Q', 'Q', 'Q'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEtfUtpListMsg m;
        EXPECT_TRUE(m.Compressed);
        m.EtfUtpList = c.entries;
        EXPECT_EQ(PlainBody(m), c.body);
        auto back = Receive<CEtfUtpListMsg>(TextFrame(84, "12=1~" + c.body));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->EtfUtpList, c.entries);
    }

    // Entries are cut to 255 characters.
    CEtfUtpListMsg longEntry;
    longEntry.EtfUtpList = {CStringA(std::string(300, 'e'))};
    CStringA frame;
    ASSERT_TRUE(longEntry.QelEncode(frame));
    auto cut = Receive<CEtfUtpListMsg>(frame.Std());
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->EtfUtpList.size(), 1u);
    EXPECT_EQ(cut->EtfUtpList[0].GetLength(), 255);

    // Reasons written in front of a plain body are read, then the body.
    auto withReasons = Receive<CEtfUtpListMsg>(TextFrame(84, "12=1~27=3~28=5~" + cases[1].body));
    ASSERT_TRUE(withReasons);
    EXPECT_EQ(withReasons->Reasons.size(), 1u);
    EXPECT_EQ(withReasons->RejectReasons.size(), 1u);
    EXPECT_EQ(withReasons->EtfUtpList.size(), 2u);

    // The count's 16 bits hold at most 65535 entries.
    CEtfUtpListMsg tooMany;
    // One entry too many makes encoding fail outright; unlike an overlong entry, the list is not
    // cut to fit.
    tooMany.EtfUtpList.assign(CEtfUtpListMsg::MaxEntries + 1, "X");
    frame = "stale";
    EXPECT_FALSE(tooMany.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
    tooMany.Clear();
    EXPECT_TRUE(tooMany.EtfUtpList.empty());
}

TEST(EtfUtpListMsg, BodiesCutShort)
{
    struct Case {
        const char* what;
        std::string body;
        bool decodes;
        std::size_t entries;
    };
    // Entries are stored as they are read, so a failed decode keeps those that were complete. With
    // a count of 3 and a single entry "A", the result is false with one entry; an entry that
    // claims 9 bytes when 2 are left is not stored. In "a longer mask" the second mask byte FF is
    // skipped, and the count starts after it.
    const Case cases[] = {
        {"no body: no entries", "", true, 0},
        {"a longer mask", ByteString({0x02, 0x01, 0xFF, 0x01, 0x00, 0x01, 'A'}), true, 1},
        {"no mask", ByteString({0x00}), true, 0},
        {"bytes behind the entries are ignored", ByteString({0x01, 0x01, 0x01, 0x00, 0x01, 'A', 0x7F}), true, 1},
        {"the mask missing", ByteString({0x01}), false, 0},
        {"a mask longer than the body", ByteString({0x05, 0x01}), false, 0},
        {"the count cut", ByteString({0x01, 0x01, 0x02}), false, 0},
        {"fewer entries than counted", ByteString({0x01, 0x01, 0x03, 0x00, 0x01, 'A'}), false, 1},
        {"an entry longer than the body", ByteString({0x01, 0x01, 0x01, 0x00, 0x09, 'A', 'B'}), false, 0},
        {"a huge count", ByteString({0x01, 0x01, 0xFF, 0xFF, 0x01, 'A'}), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(TextFrame(84, "12=1~" + c.body));
        ASSERT_TRUE(received);
        CEtfUtpListMsg m(received.get());
        EXPECT_EQ(m.QelDecode(), c.decodes);
        EXPECT_EQ(m.EtfUtpList.size(), c.entries);
    }
}
