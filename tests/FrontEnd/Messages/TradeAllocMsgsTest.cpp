/*
 * Tests the trade allocation request and its lines, from the text of a single line up to whole
 * frames in both directions. A line is encoded on its own to check number formatting; a request is
 * encoded, compared as text and read back, then frames written by hand cover looser input and
 * input that must be refused. The codec registered at start-up also puts the request into the
 * shared registry.
 */
#include "FrontEnd/Messages/TradeAllocMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CTradeAllocRqstMsg>("CTradeAllocRqstMsg", true));

std::string ItemText(const CTradeAllocItem& item)
{
    CStringA out;
    item.QelEncode(out);
    return out.Std();
}

} // namespace

TEST(TradeAllocItem, ThePriceKeepsFifteenDigits)
{
    ASSERT_TRUE(registered);
    struct Case {
        const char* what;
        double execPrice;
        double strike;
        const char* text;
    };
    // Fields at their defaults are left out, so the first text is empty. The same 15 digit number
    // goes into both prices: ExecPrice keeps every digit, while StrikePrice is rounded to ten,
    // 12.34567890, and loses its trailing zero.
    const Case cases[] = {
        {"a default line writes nothing", 0, 0, ""},
        {"a plain price", 10.125, 0, "89=10.125~"},
        {"more than ten digits in the price only", 12.3456789012345, 12.3456789012345,
         "89=12.3456789012345~475=12.3456789~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeAllocItem item;
        item.ExecPrice = c.execPrice;
        item.StrikePrice = c.strike;
        EXPECT_EQ(ItemText(item), c.text);
    }
}

TEST(TradeAllocRqstMsg, OrderIdsComeBeforeTheLines)
{
    CTradeAllocRqstMsg m;
    m.Acct = "A1";
    m.OldClear = true;
    m.Source = 'M';
    m.OrderRecordIds = {7, 0, 9}; // a zero id is written as well
    auto* line = new CTradeAllocItem;
    line->Acct = "B2";
    line->Side = 'B';
    line->Qty = 100;
    line->ExecPrice = 10.125;
    m.Items.Add(line);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16).Std(), "3=A1~690=1~12=1~54=A1~394=1~95=M~108=7~108=0~108=9~"
                                   "25=32~54=B2~58=B~60=100~89=10.125~26=32~");

    auto back = Receive<CTradeAllocRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OrderRecordIds, (std::vector<int>{7, 0, 9}));
    ASSERT_EQ(back->Items.GetCount(), 1);
    EXPECT_EQ(back->Items.At(0)->Side, 'B');
    EXPECT_DOUBLE_EQ(back->Items.At(0)->ExecPrice, 10.125);
}

TEST(TradeAllocRqstMsg, ReadsHandWrittenRequests)
{
    // Clearing flags from any value, the first character of Source, lines
    // under any marker value.
    auto m = Receive<CTradeAllocRqstMsg>(TextFrame(MsgTypes::TradeAllocRqstMsg,
                                                   "690=1~12=1~394=0~395=x~95=Sx~25=1~476=O~477=C~478=U~26=1~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->OldClear);
    EXPECT_TRUE(m->NewClear);
    EXPECT_EQ(m->Source, 'S');
    ASSERT_EQ(m->Items.GetCount(), 1);
    EXPECT_EQ(m->Items.At(0)->OpenClose, 'O');
    EXPECT_EQ(m->Items.At(0)->PutCall, 'C');
    EXPECT_EQ(m->Items.At(0)->CoverUncover, 'U');

    // The first line is complete; the second holds a field without a tag number. Decoding fails
    // there, but the line already read stays in Items.
    auto received = ReceiveFrame(TextFrame(MsgTypes::TradeAllocRqstMsg, "690=1~12=1~25=32~60=1~26=32~25=32~=1~"));
    ASSERT_TRUE(received);
    CTradeAllocRqstMsg broken(received.get());
    EXPECT_FALSE(broken.QelDecode());
    EXPECT_EQ(broken.Items.GetCount(), 1);

    std::string many = "690=1~12=1~";
    // The bound is inclusive, so the frame carries one id more than MaxOrderIds and Receive
    // returns null.
    for (int i = 0; i <= CTradeAllocRqstMsg::MaxOrderIds; ++i)
        many += "108=1~";
    EXPECT_FALSE(Receive<CTradeAllocRqstMsg>(TextFrame(MsgTypes::TradeAllocRqstMsg, many)));
}
