/*
 * Covers the request and reply pairs for trade lists and trade queries. Requests are compared as
 * exact text, which fixes the field order and shows which defaults are left off the wire. Replies
 * carry trades between 25 and 26 markers and are checked both as plain text and compressed. Frames
 * written by hand test what a reader accepts beyond what the encoder itself writes.
 */
#include "FrontEnd/Messages/TradeListMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CTradeListRqstMsg>("CTradeListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CTradeListRplyMsg>("CTradeListRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CTradeQueryRqstMsg>("CTradeQueryRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CTradeQueryRplyMsg>("CTradeQueryRplyMsg", true));

CTradeUpdateItem* Trade(const char* acct, int recordId)
{
    auto* item = new CTradeUpdateItem;
    item->Acct = acct;
    item->RecordId = recordId;
    return item;
}

} // namespace

TEST(TradeListRqstMsg, ObjectAndFields)
{
    ASSERT_TRUE(registered);
    CTradeListRqstMsg m;
    m.Station = "ST1";
    m.Acct = "A1";
    m.PriorTradingDate = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Object is not set by the test: encoding derives ST1-S from the station. Field 266 asks for
    // compression, though the request itself travels as plain text.
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~3=ST1-S~690=1~12=1~34=ST1~54=A1~115=1~");

    // The first element names std::pair to give the list its type; the others are braced into it.
    // PriorTradingDate is true for exactly 1, so Y reads as false just as 0 does.
    for (const auto& [value, prior] : {std::pair{"1", true}, {"0", false}, {"Y", false}}) {
        SCOPED_TRACE(value);
        auto back = Receive<CTradeListRqstMsg>(TextFrame(MsgTypes::TradeListRqstMsg,
            std::string("266=1~12=1~34=ST1~127=<~70=250~128=250~115=") + value + "~"));
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->Compressed);
        EXPECT_EQ(back->PriorTradingDate, prior);
        EXPECT_EQ(back->RqstType, '<');
        EXPECT_EQ(back->RecordId, 250);
        EXPECT_EQ(back->RecordCnt, 250);
    }
    auto all = Receive<CTradeListRqstMsg>(TextFrame(MsgTypes::TradeListRqstMsg, "12=1~34=ST1~"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->RecordCnt, CTradeListRqstMsg::AllRecords);
}

TEST(TradeListRplyMsg, RecordCountAndItems)
{
    CTradeListRplyMsg m;
    m.AddTradeUpdateItem(Trade("A1", 7));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // RqstRecordCnt is still at its default here, and the default is not written. Once it is set
    // to 250 the field appears, as the second encode shows.
    EXPECT_EQ(frame.Find("130="), -1);
    EXPECT_NE(frame.Find("~25=14~54=A1~"), -1);
    EXPECT_EQ(frame.Right(6), "26=14~");
    m.RqstRecordCnt = 250;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_NE(frame.Find("~130=250~"), -1);

    // Any 25 value starts a trade; a frame without 130 asks for no limit.
    auto back = Receive<CTradeListRplyMsg>(TextFrame(MsgTypes::TradeListRplyMsg,
        "690=1~12=1~34=ST1~239=2~25=12~54=A1~70=8~26=12~25=14~54=A2~70=9~26=14~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RqstRecordCnt, CTradeListRqstMsg::AllRecords);
    EXPECT_EQ(back->DbsNo, 2);
    ASSERT_EQ(back->GetTradeUpdateItemCount(), 2);
    EXPECT_EQ(back->GetFirstTradeUpdateItem()->RecordId, 8);
    EXPECT_EQ(back->GetNextTradeUpdateItem()->Acct, "A2");
    EXPECT_EQ(back->GetNextTradeUpdateItem(), nullptr);
}

TEST(TradeListRplyMsg, ReplyToARequestIsCompressed)
{
    CTradeListRqstMsg rqst;
    rqst.Station = "ST1";
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    auto received = ReceiveFrame(frame);
    ASSERT_TRUE(received);
    // The reply is built from the received request and takes over its wish for compression,
    // whereas the reply made from nothing in the test above goes out plain. MsgType is set
    // afterwards because the message started out as a request.
    CTradeListRplyMsg reply(received.get());
    reply.GetDestFromSource();
    reply.MsgType = MsgTypes::TradeListRplyMsg;
    reply.Station = "ST1";
    reply.AddTradeUpdateItem(Trade("A1", 1));
    reply.AddTradeUpdateItem(Trade("A2", 2));
    ASSERT_TRUE(reply.QelEncode(frame));
    EXPECT_EQ(frame.Find("54=A1"), -1); // inside the compressed block
    auto back = Receive<CTradeListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Compressed);
    ASSERT_EQ(back->GetTradeUpdateItemCount(), 2);
    EXPECT_EQ(back->GetFirstTradeUpdateItem()->Acct, "A1");
    EXPECT_EQ(back->GetNextTradeUpdateItem()->Acct, "A2");
}

TEST(TradeQueryRqstMsg, DateFirst)
{
    CTradeQueryRqstMsg m;
    m.Date = "20240105";
    m.Acct = "A1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~3=A1~690=1~12=1~106=20240105~54=A1~");
    // Registering 1 and RqstType '>' are the defaults and were absent from the first frame. Other
    // values are written, and Clear on the copy brings the defaults back.
    m.Registering = 0;
    m.RqstType = '<';
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~3=A1~690=1~12=1~106=20240105~54=A1~127=<~19=0~");
    CTradeQueryRqstMsg copy(m);
    copy.Clear();
    EXPECT_EQ(copy.Registering, 1);
    EXPECT_EQ(copy.RqstType, '>');
}

TEST(TradeQueryRplyMsg, AccountsAndMainBody)
{
    CTradeQueryRplyMsg m;
    m.Date = "20240105";
    m.TradeUpdateList.Add(Trade("A1", 1));
    m.TradeUpdateList.Add(Trade("A2", 2));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Find("24=20~"), -1);
    auto received = ReceiveFrame(frame);
    ASSERT_TRUE(received);
    // DecodeMainBody reads the date but stops short of the trades, so TradeUpdateList stays empty
    // although the frame holds two.
    CTradeQueryRplyMsg main(received.get());
    ASSERT_TRUE(main.DecodeMainBody());
    EXPECT_EQ(main.Date, "20240105");
    EXPECT_TRUE(main.AcctList.empty());
    EXPECT_EQ(main.TradeUpdateList.GetCount(), 0);

    m.AcctList = {"A1", "A2"};
    ASSERT_TRUE(m.QelEncode(frame));
    // Tag 54 names an account in the list and also the account of each trade. The 24=20 marker
    // closes the list between the two uses, and is written only when there are accounts. The 50
    // characters compared end inside the first trade.
    EXPECT_EQ(frame.Mid(16, 50), "690=1~12=1~106=20240105~54=A1~54=A2~24=20~25=14~54");
    auto back = Receive<CTradeQueryRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->AcctList, (std::vector<CStringA>{"A1", "A2"}));
    ASSERT_EQ(back->TradeUpdateList.GetCount(), 2);
    EXPECT_EQ(back->TradeUpdateList.At(1)->RecordId, 2);
}
