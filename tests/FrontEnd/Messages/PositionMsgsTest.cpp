/*
 * Checks position items, the position message, and the request and reply that page through
 * positions. Items are the building blocks of a reply: each stands between a 25 and a 26 marker,
 * and the reply's decoder reads them one after another until the body ends or an item fails. A
 * request announces compression, and a reply built from it compresses its items. Tests that expect
 * a decoding failure call ReceiveFrame and QelDecode themselves, so that the partly filled message
 * can be inspected.
 */
#include "FrontEnd/Messages/PositionMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CPositionMsg>("CPositionMsg")) &&
                        RegisterMsgCodec(TableCodec<CPositionRqstMsg>("CPositionRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CPositionRplyMsg>("CPositionRplyMsg", true));

std::string Body(const CStringA& frame)
{
    // A header such as 1=000032~2=0037~ has nine and seven characters, sixteen in all.
    return frame.Mid(16).Std();
}

// The reply's class fields as received after "12=1~".
std::string ReplyFrame(const std::string& fields)
{
    return TextFrame(MsgTypes::PositionRplyMsg, "690=1~12=1~" + fields);
}

} // namespace

TEST(PositionItem, WritesOnlyWhatDiffersFromItsDefaults)
{
    ASSERT_TRUE(registered);
    CStringA out;
    CPositionItem item;
    // The result is the number of characters written, so a default item gives zero and not an
    // error.
    EXPECT_EQ(item.QelEncode(out), 0);
    EXPECT_TRUE(out.IsEmpty());

    // The instrument travels after LocateBroker, and only when it is not 'E'.
    item.LocateBroker = "LB";
    item.Instrument = 'O';
    item.MarkToMkt = 2;
    // The three fields have 7 + 6 + 6 = 19 characters.
    EXPECT_EQ(item.QelEncode(out), 19);
    EXPECT_EQ(out, "444=LB~308=O~533=2~");
}

TEST(PositionMsgs, MoneyDigitsDifferBetweenItemAndMessage)
{
    // The message writes its money totals with ten digits, the item with
    // twelve; the long and short sale money has twelve in both.
    CPositionItem item;
    // The digits are significant digits, not decimals: 1234.56789012345 becomes 1234.56789 with
    // ten and 1234.56789012 with twelve.
    item.DollarsBot = 1234.56789012345;
    item.DollarsSldLong = 1234.56789012345;
    CStringA itemText;
    item.QelEncode(itemText);
    EXPECT_EQ(itemText, "158=1234.56789012~251=1234.56789012~");

    CPositionMsg m;
    m.DollarsBot = 1234.56789012345;
    m.Real = 1234.56789012345;
    m.DayPositionCost = 1234.56789012345;
    m.DollarsSldLong = 1234.56789012345;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "690=1~12=1~158=1234.56789~156=1234.56789~451=1234.56789~251=1234.56789012~");
}

TEST(PositionMsg, ObjectIsTheAccountAndTheInstrumentIsRouted)
{
    CPositionMsg m;
    m.Acct = "A1";
    m.Instrument = 'O';
    m.SharesBot = 100;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // A message puts its instrument into the routing part, before 12=1, unlike an item, which
    // writes 308 among its own fields. Field 3 repeats Acct as the object.
    EXPECT_EQ(Body(frame), "3=A1~308=O~690=1~12=1~54=A1~152=100~");

    auto back = Receive<CPositionMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Instrument, 'O');
    EXPECT_EQ(back->Acct, "A1");
    EXPECT_EQ(back->SharesBot, 100);
    CPositionMsg copy(*back);
    EXPECT_EQ(copy.SharesBot, 100);
}

TEST(PositionRqstMsg, WritesOnlyWhatDiffersFromTheFirstFullRequest)
{
    // The fields string holds just what follows 34=S1 for a member that is not at its default. In
    // the next page case the type is '>' and is left out, while 70=7 and 128=1000 are written.
    struct Case {
        const char* what;
        char rqstType;
        int recordId;
        int recordCnt;
        const char* fields;
    };
    const Case cases[] = {
        {"defaults: the station alone", '>', 0, CPositionRqstMsg::AllRecords, "34=S1~"},
        {"a first page of 1000", 'B', 0, 1000, "34=S1~127=B~128=1000~"},
        {"the next page", '>', 7, 1000, "34=S1~70=7~128=1000~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPositionRqstMsg m;
        m.Station = "S1";
        m.RqstType = c.rqstType;
        m.RecordId = c.recordId;
        m.RecordCnt = c.recordCnt;
        CStringA frame;
        // Neither Compressed nor the object is set above: a request asks for compression by itself
        // and forms the object S1-S from its Station.
        ASSERT_TRUE(m.QelEncode(frame));
        // Compression is announced for the reply; the request's body is plain.
        EXPECT_EQ(Body(frame), std::string("267=0000000000~266=1~3=S1-S~690=1~12=1~") + c.fields);

        auto back = Receive<CPositionRqstMsg>(frame.Std());
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->Compressed);
        EXPECT_EQ(back->RqstType, c.rqstType);
        EXPECT_EQ(back->RecordId, c.recordId);
        EXPECT_EQ(back->RecordCnt, c.recordCnt);
    }
}

TEST(PositionRplyMsg, ReadsHandWrittenReplies)
{
    // Markers of another list type still make items; an item without its
    // closing 26 takes the rest of the body.
    auto m = Receive<CPositionRplyMsg>(ReplyFrame("34=S1~127=B~229=5~130=1000~233=C:\\POS1.tmp~"
                                                  "25=3~54=A1~29=IBM~152=100~158=1234.5~308=O~26=3~"
                                                  "25=17~54=A2~29=MSFT~34=S9~"));
    ASSERT_TRUE(m);
    // The 34=S9 at the end of the body does not reach the reply. It falls into the second item,
    // which has no closing 26.
    EXPECT_EQ(m->Station, "S1");
    EXPECT_EQ(m->RqstType, 'B');
    EXPECT_EQ(m->RqstRecordId, 5);
    EXPECT_EQ(m->RqstRecordCnt, 1000);
    EXPECT_EQ(m->FileName, "C:\\POS1.tmp");
    ASSERT_EQ(m->GetPositionItemCount(), 2);
    const CPositionItem* first = m->GetFirstPositionItem();
    EXPECT_EQ(first->Acct, "A1");
    EXPECT_EQ(first->SharesBot, 100);
    EXPECT_DOUBLE_EQ(first->DollarsBot, 1234.5);
    EXPECT_EQ(first->Instrument, 'O');
    // The call takes no position, so the reply itself remembers where the walk stands;
    // GetFirstPositionItem starts it again.
    const CPositionItem* second = m->GetNextPositionItem();
    EXPECT_EQ(second->Sym, "MSFT");
    // The 'O' of the first item does not carry over; each item starts from its own defaults.
    EXPECT_EQ(second->Instrument, 'E');
    EXPECT_EQ(m->GetNextPositionItem(), nullptr);

    // Defaults of a reply that echoes nothing.
    auto bare = Receive<CPositionRplyMsg>(ReplyFrame("34=S1~"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->RqstType, '>');
    EXPECT_EQ(bare->RqstRecordCnt, CPositionRqstMsg::AllRecords);
    EXPECT_EQ(bare->GetFirstPositionItem(), nullptr);
}

TEST(PositionRplyMsg, ABrokenItemFailsTheReplyAndKeepsTheItemsBefore)
{
    auto received = ReceiveFrame(ReplyFrame("25=17~54=A1~26=17~25=17~54=A2~x=1~26=17~"));
    ASSERT_TRUE(received);
    // Decoding by hand keeps the message in reach after a false result. The second item breaks at
    // x=1, whose tag is not a number, and is not added.
    CPositionRplyMsg m(received.get());
    EXPECT_FALSE(m.QelDecode());
    ASSERT_EQ(m.GetPositionItemCount(), 1);
    EXPECT_EQ(m.GetFirstPositionItem()->Acct, "A1");
}

TEST(PositionRplyMsg, AnEmptyCompressedReplyCompressesNothing)
{
    // The routing part written for compression stays; nothing follows it.
    CPositionRplyMsg m;
    m.Compressed = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Encoding itself clears the flag when there are no items, so the sender's message changes.
    // The 000032 in the frame is the length after the header: 15 + 6 + 6 + 5.
    EXPECT_FALSE(m.Compressed);
    EXPECT_EQ(frame, "1=000032~2=0037~267=0000000000~266=1~690=1~12=1~");
    auto back = Receive<CPositionRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPositionItemCount(), 0);
}

TEST(PositionRplyMsg, AReplyToARequestCompressesAndPagesOn)
{
    CPositionRqstMsg rqst;
    rqst.Station = "S1";
    rqst.RqstType = 'B';
    rqst.RecordCnt = 2;
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    auto received = ReceiveFrame(frame);
    ASSERT_TRUE(received);
    CPositionRqstMsg asked(received.get());
    ASSERT_TRUE(asked.QelDecode());

    // The reply starts from the received request and takes over its wish for compression:
    // Compressed is not set in this test, yet the reply arrives with it set.
    CPositionRplyMsg reply(&asked);
    // Set explicitly because the reply was built from a message of another type.
    reply.MsgType = MsgTypes::PositionRplyMsg;
    reply.GetDestFromSource();
    // The request's values are echoed so that the receiver can tell which page this is and, from
    // RqstRecordCnt, whether it is full.
    reply.Station = asked.Station;
    reply.RqstType = asked.RqstType;
    reply.RqstRecordId = asked.RecordId;
    reply.RqstRecordCnt = asked.RecordCnt;
    // Two items match the RecordCnt of 2 and make a full page.
    for (int id : {11, 12}) {
        auto* item = new CPositionItem;
        item->Acct = "A1";
        item->RecordId = id;
        reply.AddPositionItem(item);
    }
    ASSERT_TRUE(reply.QelEncode(frame));
    EXPECT_EQ(frame.Find("54=A1"), -1); // inside the compressed block

    auto back = Receive<CPositionRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Compressed);
    EXPECT_EQ(back->RqstRecordCnt, 2);
    // A full page: the next request starts from the last item's RecordId.
    ASSERT_EQ(back->GetPositionItemCount(), back->RqstRecordCnt);
    const CPositionItem* last = nullptr;
    for (const CPositionItem* p = back->GetFirstPositionItem(); p; p = back->GetNextPositionItem())
        last = p;
    // A following request would carry this 12 as its RecordId, with '>' as the type.
    EXPECT_EQ(last->RecordId, 12);
}

TEST(PositionRplyMsg, RefusesMorePositionsThanItsLimit)
{
    // Only a compressed body can hold that many; plain frames end sooner.
    CPositionRplyMsg m;
    m.Compressed = true;
    // The <= adds one item more than MaxItems. Encoding accepts it; the limit applies in decoding,
    // which keeps the first MaxItems and then fails.
    for (int i = 0; i <= CPositionRplyMsg::MaxItems; ++i)
        m.AddPositionItem(new CPositionItem);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    auto received = ReceiveFrame(frame);
    ASSERT_TRUE(received);
    CPositionRplyMsg back(received.get());
    EXPECT_FALSE(back.QelDecode());
    EXPECT_EQ(back.GetPositionItemCount(), CPositionRplyMsg::MaxItems);
}

TEST(PositionItem, CopiesFromReferenceAndPointer)
{
    CPositionItem a;
    a.Sym = "IBM";
    a.Instrument = 'F';
    CPositionItem byPointer(&a);
    EXPECT_EQ(byPointer.Sym, "IBM");
    EXPECT_EQ(byPointer.Instrument, 'F');
    // The typed variable selects the pointer constructor, which turns null into a default item.
    const CPositionItem* none = nullptr;
    CPositionItem fromNull(none);
    EXPECT_EQ(fromNull.Instrument, 'E');

    // Item decode: up to and including the closing 26.
    const char text[] = "29=X~999=y~26=17~54=Z~";
    CPositionItem read;
    // The count is 5 + 6 + 6 = 17: the unknown field 999 is skipped but counted, and 54=Z after
    // the closing 26 is left for the caller.
    EXPECT_EQ(read.QelDecode(text), 17);
    EXPECT_EQ(read.Sym, "X");
    EXPECT_TRUE(read.Acct.IsEmpty());
    // A piece without an equals sign is malformed and fails the item, unlike an unknown tag.
    EXPECT_EQ(read.QelDecode("29=X~bad~"), -1);
}
