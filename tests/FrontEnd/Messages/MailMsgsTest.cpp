#include "FrontEnd/Messages/MailMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CMailMsg>("CMailMsg")) &&
                        RegisterMsgCodec(TableCodec<CNewMailMsg>("CNewMailMsg")) &&
                        RegisterMsgCodec(TableCodec<CMailListRqstMsg>("CMailListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CMailListRplyMsg>("CMailListRplyMsg", true));

} // namespace

TEST(NewMailMsg, Bodies)
{
    ASSERT_TRUE(registered);
    CNewMailMsg plain;
    CNewMailMsg noPropagate;
    noPropagate.Propagate = false;
    CNewMailMsg mail;
    mail.Id = "M1";
    mail.Stations = {"T1", "T2"};
    mail.Text = "hello";
    struct Case {
        const char* what;
        CNewMailMsg& m;
        const char* body;
    };
    const Case cases[] = {
        {"default", plain, "294=1~"},
        {"Propagate false is sent too", noPropagate, "294=0~"},
        {"recipients at their place", mail, "234=M1~34=T1~34=T2~94=hello~294=1~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStringA frame;
        ASSERT_TRUE(c.m.QelEncode(frame));
        EXPECT_EQ(ClassFields(frame), c.body);
    }
    // A "~" in the text cannot travel.
    mail.Text = "a~b";
    CStringA frame;
    EXPECT_FALSE(mail.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
}

TEST(NewMailMsg, PropagateFromTheFirstCharacter)
{
    struct Case {
        const char* body;
        bool want;
    };
    const Case cases[] = {{"294=1x~", true}, {"294=yes~", false}, {"294=0~", false}, {"34=T1~", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto m = Receive<CNewMailMsg>(TextFrame(MsgTypes::NewMailMsg, std::string("12=1~") + c.body));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Propagate, c.want);
    }
}

TEST(MailMsg, StationsEndTheBody)
{
    CMailMsg m;
    m.Text = "hi";
    m.Flags = 2;
    m.Stations = {"T1", "T2"};
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame), "94=hi~299=2~504=T1~504=T2~");
    auto r = Receive<CMailMsg>(frame.Std());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Stations.size(), 2u);
    EXPECT_EQ(r->Stations[1], "T2");
}

TEST(MailListMsgs, RequestAndReply)
{
    CMailListRqstMsg rqst;
    rqst.Station = "T1";
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(rqst.Object, "T1-S");
    EXPECT_NE(frame.Find("267=0000000000~266=1~"), -1);
    EXPECT_EQ(ClassFields(frame), "34=T1~");

    auto r = Receive<CMailListRplyMsg>(
        TextFrame(MsgTypes::MailListRplyMsg, "12=1~34=T1~25=3~94=one~70=5~26=3~25=27~94=two~26=27~"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->GetMailItemCount(), 2);
    CMailItem* first = r->GetFirstMailItem();
    EXPECT_EQ(first->Text, "one");
    EXPECT_EQ(first->RecordId, 5);
    EXPECT_EQ(r->GetNextMailItem()->Text, "two");
    EXPECT_EQ(r->GetNextMailItem(), nullptr);

    CMailListRplyMsg m;
    m.Compressed = true;
    for (const char* text : {"a", "b", "c"}) {
        auto* item = new CMailItem;
        item->Text = text;
        m.AddMailItem(item);
    }
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.OrigBodyLen, 3 * static_cast<int>(std::string("25=27~94=a~26=27~").size()));
    auto back = Receive<CMailListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetMailItemCount(), 3);
    EXPECT_EQ(back->MailItems.At(2)->Text, "c");
}
