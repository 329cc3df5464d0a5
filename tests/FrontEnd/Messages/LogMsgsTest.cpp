#include "FrontEnd/Messages/LogMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CLogMsg>("CLogMsg")) &&
                        RegisterMsgCodec(TableCodec<CLogListRqstMsg>("CLogListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CLogListRplyMsg>("CLogListRplyMsg", true));

CLogItem* Item(const char* text, int recordId)
{
    auto* item = new CLogItem;
    item->LogMsg = text;
    item->RecordId = recordId;
    item->Instrument = 'O';
    return item;
}

} // namespace

TEST(LogMsg, NewEntryCarriesEntitlement127)
{
    ASSERT_TRUE(registered);
    CLogMsg m;
    m.Acct = "A1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame, "1=000030~2=0025~3=A1~690=1~12=1~54=A1~338=127~");
    m.Entitlement = 0;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=A1~690=1~12=1~54=A1~");

    auto back = Receive<CLogMsg>(TextFrame(MsgTypes::LogMsg, "690=1~12=1~105=filled~146=Dx~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LogMsg, "filled");
    EXPECT_EQ(back->Action, 'D'); // a character, unlike CGeneralMsg's Action
    EXPECT_EQ(back->Entitlement, 127);
    CLogMsg copy(*back);
    EXPECT_EQ(copy.LogMsg, "filled");
}

TEST(LogListRqstMsg, AnnouncesCompressionButSendsAPlainBody)
{
    CLogListRqstMsg m;
    m.Station = "S1";
    m.Origin = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "S1-S");
    EXPECT_EQ(frame.Mid(16), "267=0000000000~266=1~3=S1-S~690=1~12=1~34=S1~84=1~");

    auto back = Receive<CLogListRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Compressed);
    EXPECT_EQ(back->Station, "S1");
    EXPECT_TRUE(back->Origin);

    // Origin is true only for exactly "1".
    for (const char* value : {"2", "1x", "0"}) {
        SCOPED_TRACE(value);
        auto other = Receive<CLogListRqstMsg>(TextFrame(MsgTypes::LogListRqstMsg, std::string("12=1~84=") + value + "~"));
        ASSERT_TRUE(other);
        EXPECT_FALSE(other->Origin);
    }
}

TEST(LogListRplyMsg, ItemsInOrderWhetherOrNotCompressed)
{
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        CLogListRplyMsg m;
        m.Station = "S1";
        m.Compressed = compressed;
        m.AddLogItem(Item("first", 1));
        m.AddLogItem(Item("second", 2));
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        if (!compressed) {
            EXPECT_EQ(frame.Mid(16), "690=1~12=1~34=S1~25=10~105=first~70=1~308=O~26=10~"
                                     "25=10~105=second~70=2~308=O~26=10~");
        }
        auto back = Receive<CLogListRplyMsg>(frame.Std());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Compressed, compressed);
        ASSERT_EQ(back->GetLogItemCount(), 2);
        EXPECT_EQ(back->GetFirstLogItem()->LogMsg, "first");
        const CLogItem* second = back->GetNextLogItem();
        EXPECT_EQ(second->LogMsg, "second");
        EXPECT_EQ(second->Instrument, 'O');
        EXPECT_EQ(back->GetNextLogItem(), nullptr);
    }
}

TEST(LogListRplyMsg, ReplyToARequestCompresses)
{
    CLogListRqstMsg rqst;
    rqst.Station = "S1";
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    auto received = ReceiveFrame(frame);
    ASSERT_TRUE(received);
    CLogListRplyMsg reply(received.get());
    reply.GetDestFromSource();
    reply.MsgType = MsgTypes::LogListRplyMsg;
    reply.AddLogItem(Item("x", 3));
    ASSERT_TRUE(reply.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16, 6), "267=00"); // the real original length follows, then 266=1
    EXPECT_EQ(frame.Find("105=x"), -1);     // the item text is inside the compressed block
    auto back = Receive<CLogListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetLogItemCount(), 1);
    EXPECT_EQ(back->GetFirstLogItem()->RecordId, 3);
}

TEST(LogItem, CopiesFromReferenceAndPointer)
{
    std::unique_ptr<CLogItem> a(Item("t", 9));
    CLogItem byPointer(a.get());
    EXPECT_EQ(byPointer.RecordId, 9);
    CLogItem assigned;
    assigned = a.get();
    EXPECT_EQ(assigned.LogMsg, "t");
    const CLogItem* none = nullptr;
    CLogItem fromNull(none);
    EXPECT_TRUE(fromNull.LogMsg.IsEmpty());
}
