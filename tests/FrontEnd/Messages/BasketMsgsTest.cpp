/*
 * Checks which fields the basket messages send, which they leave out, and what a receiver makes of
 * the gap. Frames are encoded and compared as text behind the header, and decoding goes through
 * the codecs registered below, so the registration has to succeed first. A field left out means
 * its default to the receiver, which is why the two sides must agree on defaults such as Status 3.
 * The replies add item lists, whose entries stand between a 25 and a 26 field with the same
 * number.
 */
#include "FrontEnd/Messages/BasketMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// Runs during static initialization, before the tests. The && chain stops at the first codec that
// is refused and leaves the rest unregistered, which the first test reports.
const bool registered = RegisterMsgCodec(TableCodec<CBasketOrderMsg>("CBasketOrderMsg")) &&
                        RegisterMsgCodec(TableCodec<CBasketUpdateMsg>("CBasketUpdateMsg")) &&
                        RegisterMsgCodec(TableCodec<CBasketListRqstMsg>("CBasketListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CBasketListRplyMsg>("CBasketListRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CBasketOrderListRqstMsg>("CBasketOrderListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CBasketOrderListRplyMsg>("CBasketOrderListRplyMsg", true));

std::string Body(const CStringA& frame)
{
    // Skips the 16 header characters, so that expectations need not repeat length and type.
    return frame.Mid(16).Std();
}

std::string ItemText(const CBasketItem& item)
{
    CStringA out;
    item.QelEncode(out);
    return out.Std();
}

} // namespace

TEST(BasketItem, StatusThreeIsTheDefaultThatIsNotSent)
{
    ASSERT_TRUE(registered);
    CBasketItem item;
    EXPECT_EQ(item.Status, 3);
    EXPECT_EQ(ItemText(item), "");
    // Zero is a real status and has to be sent, because a receiver would read a missing 101 as 3.
    item.Status = 0;
    EXPECT_EQ(ItemText(item), "101=0~");
}

TEST(BasketOrderMsg, SizesTravelOnlyWhenPositive)
{
    struct Case {
        const char* what;
        int issues;
        int qty;
        int delta;
        const char* fields;
    };
    // Issues and Qty are left out at zero or below, but Delta is left out at zero only: in the
    // second row -1 issues disappear and a delta of -1 is sent as 507=-1.
    const Case cases[] = {
        {"positive sizes", 5, 500, 0, "514=5~60=500~"},
        {"negative issues, negative delta", -1, 0, -1, "507=-1~"},
        {"zero sizes", 0, 0, 2, "507=2~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBasketOrderMsg m;
        m.Issues = c.issues;
        m.Qty = c.qty;
        m.Delta = c.delta;
        m.OriginPid = "ST1";
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        // The Object in field 3 was never set here; it is built from OriginPid, ST1 becoming
        // ST1-S.
        EXPECT_EQ(Body(frame), std::string("3=ST1-S~690=1~12=1~") + c.fields + "85=ST1~");
    }
    // What is received is kept, negative sizes included.
    auto back = Receive<CBasketOrderMsg>(TextFrame(MsgTypes::BasketOrderMsg, "690=1~12=1~514=-2~60=-300~506=B1~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Issues, -2);
    EXPECT_EQ(back->Qty, -300);
    EXPECT_EQ(back->BasketName, "B1");
    back->Clear();
    EXPECT_EQ(back->Issues, 0);
}

TEST(BasketUpdateMsg, StateThenLogEntryUnderTheStation)
{
    CBasketUpdateMsg m;
    m.Station = "S1";
    m.Multiplier = 2;
    m.LogMsg = "sent";
    m.Type = 'O';
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Station serves twice, as S1-S in the routing part and as 34 in the body. Status is still 3
    // and therefore not sent.
    EXPECT_EQ(Body(frame), "3=S1-S~690=1~12=1~34=S1~508=2~105=sent~300=O~");
    auto back = Receive<CBasketUpdateMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Status, 3);
    EXPECT_EQ(back->Type, 'O');
    // The copy must carry the derived class's fields, not just the base part.
    CBasketUpdateMsg copy(*back);
    EXPECT_EQ(copy.LogMsg, "sent");
}

TEST(BasketListRplyMsg, ListsBasketsAndCompressesByDefault)
{
    CBasketListRplyMsg m;
    EXPECT_TRUE(m.Compressed);
    m.Station = "S1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame)); // nothing but the station: compressed
    EXPECT_TRUE(m.Compressed);

    CBasketListRplyMsg empty;
    empty.Object = "X";
    // Object is set by hand because there is no station to build it from. With no body field to
    // write, encoding itself switches Compressed off, so the call changes the message and not just
    // the frame.
    ASSERT_TRUE(empty.QelEncode(frame));
    EXPECT_FALSE(empty.Compressed); // nothing to compress
    EXPECT_EQ(Body(frame), "267=0000000000~266=1~3=X~690=1~12=1~");

    // List types 9 and 35 both yield basket items. The second item has no 101 and so gets status
    // 3.
    auto back = Receive<CBasketListRplyMsg>(TextFrame(MsgTypes::BasketListRplyMsg,
                                                      "690=1~12=1~34=S1~106=20240105~25=9~506=B1~101=1~26=9~25=35~506=B2~26=35~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Date, "20240105");
    ASSERT_EQ(back->Items.GetCount(), 2);
    EXPECT_EQ(back->Items.At(0)->Status, 1);
    EXPECT_EQ(back->Items.At(1)->BasketName, "B2");
    EXPECT_EQ(back->Items.At(1)->Status, 3);

    CBasketListRqstMsg rqst;
    rqst.Station = "S1";
    rqst.Date = "20240105";
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(Body(frame), "3=S1-S~690=1~12=1~34=S1~106=20240105~");
}

TEST(BasketOrderListRqstMsg, OrdersAndTradesFlags)
{
    CBasketOrderListRqstMsg m;
    m.Station = "S1";
    m.BasketRecordId = 8;
    m.Orders = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(Body(frame), "3=S1-S~690=1~12=1~34=S1~513=8~518=1~");

    // The presence of 519 sets Trades, whatever its value, so even 519=0 reads as true. A sender
    // says no by leaving the field out, as the request above does.
    auto back = Receive<CBasketOrderListRqstMsg>(TextFrame(MsgTypes::BasketOrderListRqstMsg, "690=1~12=1~519=0~"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Orders);
    EXPECT_TRUE(back->Trades);
}

TEST(BasketOrderListRplyMsg, OrdersFirstThenTrades)
{
    CBasketOrderListRplyMsg m;
    // Off at first, so that the body can be searched as plain text.
    m.Compressed = false;
    m.Station = "S1";
    auto* trade = new CTradeUpdateItem;
    trade->RecordId = 3;
    // The trade is added before the orders to show that the output order comes from the encoder
    // and not from the calls.
    m.TradeList.Add(trade);
    for (int id : {1, 2}) {
        auto* order = new COrderUpdateItem;
        order->RecordId = id;
        m.OrderList.Add(order);
    }
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    const std::string body = Body(frame);
    const auto first = body.find("25=12~");
    // Starts one past the first hit. Were there no first hit, npos + 1 would wrap to 0 and this
    // search would fail too, so checking the second covers both.
    const auto second = body.find("25=12~", first + 1);
    const auto tradeAt = body.find("25=14~");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(tradeAt, std::string::npos);
    EXPECT_LT(second, tradeAt);
    // 12=1~ is five characters long, so the reply's own fields start directly behind the routing
    // part, ahead of the lists.
    EXPECT_EQ(body.find("34=S1~"), body.find("12=1~") + 5);

    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        m.Compressed = compressed;
        ASSERT_TRUE(m.QelEncode(frame));
        auto back = Receive<CBasketOrderListRplyMsg>(frame.Std());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->OrderList.GetCount(), 2);
        EXPECT_EQ(back->OrderList.At(1)->RecordId, 2);
        ASSERT_EQ(back->TradeList.GetCount(), 1);
        EXPECT_EQ(back->TradeList.At(0)->RecordId, 3);
    }
}

TEST(BasketOrderListRplyMsg, AnUnknownListTypeMakesNoItem)
{
    // The fields behind "25=13~" are the reply's own: its Station is replaced.
    auto m = Receive<CBasketOrderListRplyMsg>(TextFrame(
        MsgTypes::BasketOrderListRplyMsg, "690=1~12=1~34=S1~513=4~25=13~34=S2~26=13~25=14~70=5~26=14~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Station, "S2");
    EXPECT_EQ(m->BasketRecordId, 4);
    EXPECT_EQ(m->OrderList.GetCount(), 0);
    ASSERT_EQ(m->TradeList.GetCount(), 1);
    EXPECT_EQ(m->TradeList.At(0)->RecordId, 5);

    // A broken item fails the reply and keeps what was read before it.
    auto received = ReceiveFrame(
        TextFrame(MsgTypes::BasketOrderListRplyMsg, "690=1~12=1~25=12~70=1~26=12~25=14~70=x~7a=1~26=14~"));
    ASSERT_TRUE(received);
    CBasketOrderListRplyMsg broken(received.get());
    EXPECT_FALSE(broken.QelDecode());
    EXPECT_EQ(broken.OrderList.GetCount(), 1);
    EXPECT_EQ(broken.TradeList.GetCount(), 0);
}
