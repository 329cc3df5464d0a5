/*
 * Checks the exact text that the news headline and story messages write and what they read back
 * from frames built by hand. The encoding tests compare everything behind the 16-byte header; the
 * decoding ones pass a frame through ReceiveFrame and the class's own QelDecode. Registering the
 * five classes here also puts them through the registry's round trip and mutation tests.
 */
#include "FrontEnd/Messages/NewsMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// The chain goes on only while each call returns true, which RegisterMsgCodec does, so all five
// register. The two marked true also make the round trip compressed.
const bool registered = RegisterMsgCodec(TableCodec<CNewsHeadlineMsg>("CNewsHeadlineMsg")) &&
                        RegisterMsgCodec(TableCodec<CNewsHeadlineRqstMsg>("CNewsHeadlineRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CNewsHeadlineRplyMsg>("CNewsHeadlineRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CNewsStoryRqstMsg>("CNewsStoryRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CNewsStoryRplyMsg>("CNewsStoryRplyMsg", true));

} // namespace

TEST(NewsHeadlineMsg, EntitlementAlwaysTravels)
{
    ASSERT_TRUE(registered);
    CNewsHeadlineMsg m;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Field 261 is written even at its default of 127, and Mid(16) steps over the header, whose
    // length field varies with the body.
    EXPECT_EQ(frame.Mid(16), "3=-NEWS-~690=1~12=1~261=127~");

    // Unsigned in the message, signed in the list item.
    m.QuoteEntitlement0 = -1;
    ASSERT_TRUE(m.QelEncode(frame));
    // The same 32 bits read as unsigned: -1 becomes 2^32 - 1 = 4294967295.
    EXPECT_EQ(frame.Mid(16), "3=-NEWS-~690=1~12=1~261=4294967295~");
    CNewsHeadlineItem item;
    item.QuoteEntitlement0 = -1;
    CStringA out;
    // The result is the number of characters written: "261=-1~" has seven.
    EXPECT_EQ(item.QelEncode(out), 7);
    EXPECT_EQ(out, "261=-1~");
}

TEST(NewsHeadlineMsg, KeysAndHot)
{
    CNewsHeadlineMsg m;
    m.Service = "DJ";
    // The empty key in the middle writes no 181 field, so three keys go out as two and the list
    // read back is shorter than the one set.
    m.Keys = {"IBM", "", "MSFT"};
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-NEWS-~690=1~12=1~261=127~254=DJ~181=IBM~181=MSFT~");
    auto back = Receive<CNewsHeadlineMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Keys, (std::vector<CStringA>{"IBM", "MSFT"}));

    // A headline as the news server writes it; 255 is hot whatever its value.
    auto pushed = Receive<CNewsHeadlineMsg>(TextFrame(
        MsgTypes::NewsHeadlineMsg,
        "3=-NEWS-~12=1~261=5~254=RT~106=20240115~55=000123~107=093015~255=0~181=IBM~132=Q~94=IBM beats~"));
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->QuoteEntitlement0, 5);
    EXPECT_EQ(pushed->Service, "RT");
    EXPECT_EQ(pushed->Date, "20240115");
    EXPECT_EQ(pushed->SeqNo, "000123");
    EXPECT_EQ(pushed->Time, "093015");
    EXPECT_TRUE(pushed->Hot);
    EXPECT_EQ(pushed->Keys, std::vector<CStringA>{"IBM"});
    EXPECT_EQ(pushed->QuoteType, 'Q');
    EXPECT_EQ(pushed->Text, "IBM beats");
}

TEST(NewsHeadlineRqstMsg, Selection)
{
    CNewsHeadlineRqstMsg m;
    m.Key = "IBM";
    m.RqstRecordCnt = 50;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-NEWS-~690=1~12=1~181=IBM~130=50~");
}

TEST(NewsHeadlineRplyMsg, ItemsAndAFailingItem)
{
    CNewsHeadlineRplyMsg m;
    // A new reply starts out compressed; the flag is cleared so that the body can be compared as
    // plain text.
    m.Compressed = false;
    m.Key = "IBM";
    auto* item = new CNewsHeadlineItem;
    item->Service = "DJ";
    item->Keys = {"IBM"};
    m.AddItem(item);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Each item stands between 25=28 and 26=28. Inside, it writes its own 261 and keys, so 181
    // occurs once for the reply and once for the item.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~181=IBM~25=28~261=127~254=DJ~181=IBM~26=28~");

    // An item's malformed field fails the decode; the item before it stays.
    auto received = ReceiveFrame(TextFrame(MsgTypes::NewsHeadlineRplyMsg,
                                           "12=1~181=IBM~25=28~254=DJ~26=28~25=28~254=RT~94~26=28~"));
    ASSERT_TRUE(received);
    CNewsHeadlineRplyMsg back(received.get());
    EXPECT_FALSE(back.QelDecode());
    ASSERT_EQ(back.GetItemCount(), 1);
    EXPECT_EQ(back.GetFirstItem()->Service, "DJ");
    EXPECT_EQ(back.GetNextItem(), nullptr);
    back.Clear();
    EXPECT_EQ(back.GetItemCount(), 0);
    EXPECT_TRUE(back.Key.IsEmpty());
}

TEST(NewsStoryRplyMsg, TextUpToTheStoryLimit)
{
    struct Case {
        const char* what;
        int length;
        bool ok;
    };
    // The two lengths sit on either side of MaxValueLen, so a limit that is off by one in either
    // direction fails one of the cases.
    const Case cases[] = {
        {"at the limit", CNewsStoryRplyMsg::MaxValueLen, true},
        {"one over", CNewsStoryRplyMsg::MaxValueLen + 1, false},
    };
    for (const Case& c : cases) {
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (compressed ? " compressed" : " plain"));
            CNewsStoryRplyMsg m;
            m.Compressed = compressed;
            m.Service = "DJ";
            m.Text = CStringA(std::string(static_cast<std::size_t>(c.length), 'x'));
            CStringA frame;
            // Encoding succeeds even one character over the limit; it is Receive that returns
            // null. Running both forms shows that the limit holds for text that arrived compressed
            // too.
            ASSERT_TRUE(m.QelEncode(frame));
            auto back = Receive<CNewsStoryRplyMsg>(frame.Std());
            EXPECT_EQ(back != nullptr, c.ok);
            if (back) {
                EXPECT_EQ(back->Text.GetLength(), c.length);
            }
        }
    }

    // A story as the server writes it.
    auto story = Receive<CNewsStoryRplyMsg>(TextFrame(
        MsgTypes::NewsStoryRplyMsg,
        "12=1~254=DJ~106=20240115~55=7~107=1200~255=1~256=DJN~257=WSJ~258=P~259=24~181=IBM~181=HPQ~94=Body~299=3~"));
    ASSERT_TRUE(story);
    EXPECT_EQ(story->NewsSource, "DJN");
    EXPECT_EQ(story->OrigSource, "WSJ");
    EXPECT_EQ(story->TempPerm, 'P');
    EXPECT_EQ(story->HeadlineLen, 24);
    EXPECT_EQ(story->Keys, (std::vector<CStringA>{"IBM", "HPQ"}));
    EXPECT_EQ(story->Flags, 3);
    EXPECT_TRUE(story->Hot);
}

TEST(NewsStoryRqstMsg, AsksByServiceDateAndNumber)
{
    CNewsStoryRqstMsg m;
    m.Service = "DJ";
    m.Date = "20240115";
    m.SeqNo = "7";
    // Emptying Object changes nothing in the frame: the encoder still writes 3=-NEWS-.
    m.Object.Empty();
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-NEWS-~690=1~12=1~254=DJ~106=20240115~55=7~");
}
