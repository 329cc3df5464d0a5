/*
 * Checks the frames of order list and order query messages in both directions, plain and
 * compressed. Requests go out with plain fields but carry the compression flag; a reply built from
 * such a received request inherits it and packs its body. Helpers make orders, cut the class
 * fields out of a frame and play the server's part. The last test also inspects the field tables
 * of the trade list replies.
 */
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<COrderListRqstMsg>("COrderListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<COrderListRplyMsg>("COrderListRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<COrderQueryRqstMsg>("COrderQueryRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<COrderQueryRplyMsg>("COrderQueryRplyMsg", true));

// Allocates the order with new; each caller hands the pointer straight to a reply's list, and no
// test deletes it.
COrderUpdateItem* Order(const char* acct, int recordId)
{
    auto* item = new COrderUpdateItem;
    item->Acct = acct;
    item->Sym = "IBM";
    item->RecordId = recordId;
    return item;
}

// What follows "12=1~": the class fields, plain or compressed.
std::string AfterRouting(const CStringA& frame)
{
    // Finds the end of the routing part and skips the five characters of the marker. A frame
    // without the marker gives an empty string.
    const int at = frame.Find("12=1~");
    return at < 0 ? std::string() : frame.Mid(at + 5).Std();
}

// The reply the server builds from a received request (Compressed comes
// with the routing part).
template <class Rply, class Rqst> std::unique_ptr<Rply> ReplyTo(Rqst& rqst, int replyType)
{
    CStringA frame;
    // These are EXPECT checks because gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns a reply.
    EXPECT_TRUE(rqst.QelEncode(frame));
    auto received = ReceiveFrame(frame);
    EXPECT_TRUE(received);
    auto reply = std::make_unique<Rply>(received.get());
    reply->GetDestFromSource();
    reply->MsgType = replyType;
    return reply;
}

} // namespace

TEST(OrderListRqstMsg, PageRequestFrames)
{
    ASSERT_TRUE(registered);
    struct Case {
        const char* what;
        char rqstType;
        int recordCnt;
        const char* date;
        const char* body;
    };
    // A field is left out when it holds its default: '>' drops 127, AllRecords drops 128 and an
    // empty date drops 106. The second case therefore writes 128 and 106 but still no 127.
    const Case cases[] = {
        {"defaults left out", '>', COrderListRqstMsg::AllRecords, "", "34=ST1~"},
        {"a page of 250 of a day", '>', 250, "20240105", "34=ST1~128=250~106=20240105~"},
        {"another request type", '<', 250, "20240105", "34=ST1~127=<~128=250~106=20240105~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderListRqstMsg m;
        m.Station = "ST1";
        m.RqstType = c.rqstType;
        m.RecordCnt = c.recordCnt;
        m.Date = c.date;
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        // The ten zeros in 267 mean that nothing was packed, although 266=1 is set and the body is
        // not empty. Object is the station with "-S" added.
        EXPECT_EQ(frame.Mid(16), std::string("267=0000000000~266=1~3=ST1-S~690=1~12=1~") + c.body);

        auto back = Receive<COrderListRqstMsg>(frame.Std());
        ASSERT_TRUE(back);
        // The flag is read from 266 even though this body came as plain text; this is how a reply
        // learns that it may compress.
        EXPECT_TRUE(back->Compressed);
        EXPECT_EQ(back->Station, "ST1");
        EXPECT_EQ(back->RqstType, c.rqstType);
        EXPECT_EQ(back->RecordCnt, c.recordCnt);
        EXPECT_EQ(back->Date, c.date);
    }
}

TEST(OrderListRplyMsg, ReplyToARequestIsCompressedAtTheDefaultLevel)
{
    COrderListRqstMsg rqst;
    rqst.Station = "ST1";
    auto reply = ReplyTo<COrderListRplyMsg>(rqst, MsgTypes::OrderListRplyMsg);
    ASSERT_TRUE(reply->Compressed);
    reply->Station = "ST1";
    for (int i = 1; i <= 40; ++i)
        reply->AddOrderUpdateItem(Order(i % 2 ? "A1" : "A2", i));
    CStringA frame;
    ASSERT_TRUE(reply->QelEncode(frame));

    // Encoding the same reply again without the flag gives the plain body, which is the reference
    // for both the packed bytes and the announced length.
    reply->Compressed = false;
    CStringA plain;
    ASSERT_TRUE(reply->QelEncode(plain));
    const std::string body = AfterRouting(plain);
    // Eight characters cover the station field and the first digit of the tag that opens the first
    // order.
    ASSERT_EQ(body.compare(0, 8, "34=ST1~2"), 0);

    // The block is what zlib's default level makes of the plain body.
    std::string packed(compressBound(static_cast<uLong>(body.size())), '\0');
    // On input n is the room in the buffer, which compressBound makes large enough for the worst
    // case; on return it is the size of the packed block.
    uLongf n = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(body.data()),
                        static_cast<uLong>(body.size()), Z_DEFAULT_COMPRESSION),
              Z_OK);
    // Cuts off the unused tail, which would otherwise make the comparison fail.
    packed.resize(n);
    EXPECT_EQ(AfterRouting(frame), packed);
    CStringA announced;
    announced.Format("267=%010d~266=1~", static_cast<int>(body.size()));
    // Twenty-one characters are "267=" (4), ten digits, "~" (1) and "266=1~" (6). The length
    // announced is that of the plain body, not of the packed block.
    EXPECT_EQ(frame.Mid(16, 21), announced);

    auto back = Receive<COrderListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Compressed);
    EXPECT_EQ(back->Station, "ST1");
    EXPECT_EQ(back->RqstRecordCnt, COrderListRqstMsg::AllRecords); // not set by the server
    ASSERT_EQ(back->GetOrderUpdateItemCount(), 40);
    int expected = 1;
    // GetFirst starts the walk and GetNext continues it until null. The ids 1 to 40 must come back
    // in the order they were added.
    for (const COrderUpdateItem* item = back->GetFirstOrderUpdateItem(); item; item = back->GetNextOrderUpdateItem())
        EXPECT_EQ(item->RecordId, expected++);
}

TEST(OrderListRplyMsg, EmptyBodyIsNotCompressed)
{
    COrderListRplyMsg m;
    m.Compressed = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Nothing is compressed and the sender's flag goes; the routing part still
    // announces an empty body, which reads as an empty reply.
    EXPECT_FALSE(m.Compressed);
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~690=1~12=1~");
    auto back = Receive<COrderListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OrigBodyLen, 0);
    EXPECT_EQ(back->GetOrderUpdateItemCount(), 0);
}

TEST(OrderListRplyMsg, ServerFrames)
{
    // Any 25 value starts an order; the body's 239 is the reply's own.
    auto m = Receive<COrderListRplyMsg>(TextFrame(MsgTypes::OrderListRplyMsg,
        "3=ST1-S~690=1~12=1~27=2~34=ST1~127=>~229=500~130=250~233=orders.dat~239=3~"
        "25=12~54=A1~70=501~26=12~25=14~54=A2~70=502~26=14~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->IsReason(MsgReasons::PropagateRegistration));
    EXPECT_EQ(m->RqstRecordId, 500);
    EXPECT_EQ(m->RqstRecordCnt, 250);
    EXPECT_EQ(m->FileName, "orders.dat");
    EXPECT_EQ(m->DbsNo, 3);
    ASSERT_EQ(m->GetOrderUpdateItemCount(), 2);
    EXPECT_EQ(m->GetFirstOrderUpdateItem()->Acct, "A1");
    // GetNext carries on from the GetFirst call on the line before, so these two checks cannot
    // change places.
    EXPECT_EQ(m->GetNextOrderUpdateItem()->RecordId, 502);

    // A malformed field in the second order fails the decode; the first stays.
    auto received = ReceiveFrame(TextFrame(MsgTypes::OrderListRplyMsg,
        "690=1~12=1~25=12~70=1~26=12~25=12~70=~26=12~"));
    ASSERT_TRUE(received);
    COrderListRplyMsg failed(received.get());
    EXPECT_FALSE(failed.QelDecode());
    // "70=~" has no value and stops the decode inside the second order, which is not added to the
    // list.
    EXPECT_EQ(failed.GetOrderUpdateItemCount(), 1);
}

TEST(OrderQueryRqstMsg, FieldsAndDefaults)
{
    COrderQueryRqstMsg m;
    m.Acct = "A1";
    m.Open = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~3=A1~690=1~12=1~54=A1~197=1~");
    // Registering defaults to 1, so here it is 0 that has to be written; an absent 19 reads back
    // as 1.
    m.Registering = 0;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~3=A1~690=1~12=1~54=A1~19=0~197=1~");

    auto back = Receive<COrderQueryRqstMsg>(TextFrame(MsgTypes::OrderQueryRqstMsg, "12=1~54=A1~197=0~234=q7~"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Open); // whatever the value
    EXPECT_EQ(back->Registering, 1);
    EXPECT_EQ(back->RqstType, '>');
    EXPECT_EQ(back->Id, "q7");
    COrderQueryRqstMsg copy(*back);
    copy.Clear();
    EXPECT_FALSE(copy.Open);
    EXPECT_TRUE(copy.Id.IsEmpty());
}

TEST(OrderQueryRplyMsg, AccountListThenOrders)
{
    COrderQueryRplyMsg m;
    m.Id = "q7";
    m.AcctList = {"A1", "A2"};
    m.OrderUpdateList.Add(Order("A1", 5));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // 24 is the divider between the account list and the orders, needed because both use tag 54.
    // It is written only when there are accounts, as the next encode shows.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~234=q7~54=A1~54=A2~24=20~25=12~54=A1~29=IBM~70=5~26=12~");

    m.AcctList.clear();
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~234=q7~25=12~54=A1~29=IBM~70=5~26=12~");

    // The orders' own 54 fields never reach AcctList.
    auto back = Receive<COrderQueryRplyMsg>(
        TextFrame(MsgTypes::OrderQueryRplyMsg, "690=1~12=1~54=A1~54=A2~24=20~25=12~54=A3~26=12~197=0~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->AcctList, (std::vector<CStringA>{"A1", "A2"}));
    ASSERT_EQ(back->OrderUpdateList.GetCount(), 1);
    EXPECT_EQ(back->OrderUpdateList.At(0)->Acct, "A3");
    // The 197 stands behind the 26 that closes the order, so it belongs to the reply again.
    EXPECT_TRUE(back->Open);
    back->Clear();
    EXPECT_TRUE(back->AcctList.empty());
    EXPECT_EQ(back->OrderUpdateList.GetCount(), 0);
}

TEST(OrderQueryRplyMsg, DecodeMainBodyStopsBeforeTheOrders)
{
    struct Case {
        const char* what;
        const char* body;
        std::vector<CStringA> accounts;
    };
    // The 54=X behind 24 is bait: it would turn up in AcctList if the decode ran past its stop.
    // Without a 24 the first 25 is the stop.
    const Case cases[] = {
        {"stops at 24", "229=4~130=9~234=q7~54=A1~54=A2~24=20~54=X~25=12~54=A3~26=12~", {"A1", "A2"}},
        {"no accounts: stops at the first order", "229=4~130=9~234=q7~25=12~54=A3~26=12~", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(TextFrame(MsgTypes::OrderQueryRplyMsg, std::string("690=1~12=1~") + c.body));
        ASSERT_TRUE(received);
        COrderQueryRplyMsg m(received.get());
        ASSERT_TRUE(m.DecodeMainBody());
        EXPECT_EQ(m.RqstRecordId, 4);
        EXPECT_EQ(m.RqstRecordCnt, 9);
        EXPECT_EQ(m.Id, "q7");
        EXPECT_EQ(m.AcctList, c.accounts);
        EXPECT_EQ(m.OrderUpdateList.GetCount(), 0);
    }

    // A compressed reply is inflated first; a malformed field before the stop fails.
    COrderQueryRqstMsg rqst;
    rqst.Acct = "A1";
    auto reply = ReplyTo<COrderQueryRplyMsg>(rqst, MsgTypes::OrderQueryRplyMsg);
    reply->Id = "q8";
    reply->AcctList = {"A1"};
    reply->OrderUpdateList.Add(Order("A1", 6));
    CStringA frame;
    ASSERT_TRUE(reply->QelEncode(frame));
    // The id cannot be found as plain text, which shows that the body really was packed before
    // DecodeMainBody has to read it.
    EXPECT_EQ(frame.Find("234=q8"), -1);
    auto received = ReceiveFrame(frame);
    ASSERT_TRUE(received);
    COrderQueryRplyMsg m(received.get());
    ASSERT_TRUE(m.DecodeMainBody());
    EXPECT_EQ(m.Id, "q8");
    EXPECT_EQ(m.AcctList, (std::vector<CStringA>{"A1"}));
    EXPECT_EQ(m.OrderUpdateList.GetCount(), 0);

    auto bad = ReceiveFrame(TextFrame(MsgTypes::OrderQueryRplyMsg, "690=1~12=1~234=q9~54x~25=12~"));
    ASSERT_TRUE(bad);
    COrderQueryRplyMsg failed(bad.get());
    // "54x" has no equals sign and stands before the first order, so the partial decode does reach
    // it. The id read earlier stays.
    EXPECT_FALSE(failed.DecodeMainBody());
    EXPECT_EQ(failed.Id, "q9");
}

TEST(ListReplies, BoundTheirItems)
{
    // The bound itself is the framework's; each reply must ask for it, or a
    // few kilobytes of compressed text inflate to millions of orders.
    for (const CFieldTable* table : {&COrderListRplyMsg::Fields(), &COrderQueryRplyMsg::Fields(),
                                     &CTradeListRplyMsg::Fields(), &CTradeQueryRplyMsg::Fields()}) {
        int lists = 0;
        for (const CFieldDef& d : table->Rows()) {
            if (d.kind == FieldKind::Items) {
                ++lists;
                EXPECT_EQ(d.maxItems, qel::orderlists::MaxListItems);
            }
        }
        // Without this count a table that has no Items row would pass, as the check in the loop
        // would never run.
        EXPECT_EQ(lists, 1);
    }
}
