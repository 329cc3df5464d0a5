/*
 * Checks how order group items and the requests and replies about them are written, read and
 * copied. Requests carry their items between 25 and 26 markers, so the tests cover both the exact
 * text and what remains after a broken item. Both message classes also register for the shared
 * round trip and mutation tests.
 */
#include "FrontEnd/Messages/OcoMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<COcoMaintRqstMsg>("COcoMaintRqstMsg", true)) &&
                        RegisterMsgCodec(TableCodec<COcoMaintRplyMsg>("COcoMaintRplyMsg"));

COcoItem* Order(int orderRecordId)
{
    auto* item = new COcoItem;
    item->OrderRecordId = orderRecordId;
    return item;
}

} // namespace

TEST(OcoItem, NamesItsInstrumentAlsoForEquities)
{
    ASSERT_TRUE(registered);
    CStringA out;
    COcoItem item;
    // The default instrument 'E' is written out, six characters in all; only an Instrument of 0
    // leaves the field away and the item empty.
    EXPECT_EQ(item.QelEncode(out), 6);
    EXPECT_EQ(out, "308=E~");
    item.Instrument = 0;
    out.Empty();
    EXPECT_EQ(item.QelEncode(out), 0);
}

TEST(OcoItem, APointerCopyLeavesTheGroupBehind)
{
    COcoItem a;
    a.Instrument = 'O';
    a.OrderRecordId = 101;
    a.OcoId = 9;
    // Two ways to copy: from a pointer OcoId starts again at 0, while the copy constructor below
    // keeps the 9.
    COcoItem fromPointer(&a);
    EXPECT_EQ(fromPointer.Instrument, 'O');
    EXPECT_EQ(fromPointer.OrderRecordId, 101);
    EXPECT_EQ(fromPointer.OcoId, 0);
    COcoItem copied(a);
    EXPECT_EQ(copied.OcoId, 9);
    // A typed null pointer picks the pointer constructor, which must then leave the defaults, such
    // as 'E', in place.
    const COcoItem* none = nullptr;
    COcoItem fromNull(none);
    EXPECT_EQ(fromNull.Instrument, 'E');
}

TEST(OcoMaintRqstMsg, CreateRequestForTwoOrders)
{
    COcoMaintRqstMsg m;
    m.Acct = "A1";
    m.Action = 'C';
    m.Items.Add(Order(101));
    m.Items.Add(Order(102));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The items have no group yet, so their OcoId of 0 writes no 534 field.
    EXPECT_EQ(frame.Mid(16).Std(), "3=A1~690=1~12=1~54=A1~146=C~"
                                   "25=36~308=E~108=101~26=36~25=36~308=E~108=102~26=36~");

    auto back = Receive<COcoMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Items.GetCount(), 2);
    EXPECT_EQ(back->Items.At(1)->OrderRecordId, 102);
    EXPECT_EQ(back->Items.At(1)->Instrument, 'E');
}

TEST(OcoMaintRqstMsg, ReadsARemoveRequestWithAnyMarkerValue)
{
    auto m = Receive<COcoMaintRqstMsg>(TextFrame(MsgTypes::OcoMaintRqstMsg,
                                                 "690=1~12=1~146=Dx~299=4~85=ST1~25=7~308=O~534=55~26=7~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Action, 'D');
    EXPECT_EQ(m->Flags, 4);
    EXPECT_EQ(m->OriginPid, "ST1");
    ASSERT_EQ(m->Items.GetCount(), 1);
    EXPECT_EQ(m->Items.At(0)->OcoId, 55);
    EXPECT_EQ(m->Items.At(0)->Instrument, 'O');

    // A broken item fails the request; the items before it stay.
    auto received = ReceiveFrame(TextFrame(MsgTypes::OcoMaintRqstMsg, "690=1~12=1~25=36~108=1~26=36~25=36~108~"));
    ASSERT_TRUE(received);
    COcoMaintRqstMsg broken(received.get());
    EXPECT_FALSE(broken.QelDecode());
    EXPECT_EQ(broken.Items.GetCount(), 1);
}

TEST(OcoMaintRplyMsg, ZeroResultAndNoTextLeaveOnlyActionAndGroup)
{
    COcoMaintRplyMsg m;
    m.Action = 'C';
    m.OcoId = 77;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Result 0 and the empty Text write no 243 or 94 field.
    EXPECT_EQ(frame.Mid(16).Std(), "690=1~12=1~146=C~534=77~"); // no Object of its own

    auto back = Receive<COcoMaintRplyMsg>(TextFrame(MsgTypes::OcoMaintRplyMsg, "690=1~12=1~243=-3~94=no such order~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Result, -3);
    EXPECT_EQ(back->Text, "no such order");
    COcoMaintRplyMsg copy(*back);
    EXPECT_EQ(copy.Text, "no such order");
}
