/*
 * Checks the wire text of the trade record request and reply: which fields are written, in what
 * form, and how they are read back. Encoded replies go through ReplyClassPart, which cuts off the
 * header and routing fields so that an expectation names the reply's own fields only. Frames to
 * decode are built by TextFrame and read by Receive. Both codecs are registered once, during
 * static initialisation.
 */
#include "FrontEnd/Messages/TradeRecordMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The && stops at the first registration that returns false, so one flag answers for both codecs.
const bool registered = RegisterMsgCodec(TableCodec<CTradeRecordRqstMsg>("CTradeRecordRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CTradeRecordRplyMsg>("CTradeRecordRplyMsg"));

// Changes the caller's message: Object must be one letter, or the cut at 16 + 15 would land inside
// a field. The 16 are the "1=......~2=....~" header. ASSERT_TRUE needs a void function, hence the
// EXPECT_TRUE here.
std::string ReplyClassPart(CTradeRecordRplyMsg& m)
{
    m.Object = "A";
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    return frame.Std().substr(16 + 15); // behind "3=A~690=1~12=1~"
}

} // namespace

TEST(TradeRecordRqstMsg, EncodesTheRequestExample)
{
    ASSERT_TRUE(registered);
    CTradeRecordRqstMsg m;
    m.Acct = "A1";
    m.Date = "20240105";
    m.RecordId = 77;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Field 1 counts the characters behind the 16-character header: 5 + 6 + 5 + 6 + 13 + 6 = 41.
    // Field 3 repeats Acct, as no Object was set.
    EXPECT_EQ(frame, "1=000041~2=0052~3=A1~690=1~12=1~54=A1~106=20240105~70=77~");

    auto back = Receive<CTradeRecordRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Acct, "A1");
    EXPECT_EQ(back->Date, "20240105");
    EXPECT_EQ(back->RecordId, 77);
    EXPECT_EQ(back->SeqNo, 0);
}

TEST(TradeRecordRplyMsg, CommAmtIsSentUnlessZero)
{
    CTradeRecordRplyMsg fresh;
    EXPECT_EQ(fresh.CommAmt, -1.0);
    EXPECT_EQ(ReplyClassPart(fresh), "198=-1~");

    auto without = Receive<CTradeRecordRplyMsg>(TextFrame(MsgTypes::TradeRecordRplyMsg, "3=A~12=1~54=A~"));
    ASSERT_TRUE(without);
    EXPECT_EQ(without->CommAmt, -1.0);

    auto zero = Receive<CTradeRecordRplyMsg>(TextFrame(MsgTypes::TradeRecordRplyMsg, "3=A~12=1~198=0~"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->CommAmt, 0.0);
    // Zero is the one amount left out, and a frame without 198 decodes to -1, so a zero does not
    // survive encoding and decoding.
    EXPECT_EQ(ReplyClassPart(*zero), "");
}

TEST(TradeRecordRplyMsg, FieldForms)
{
    struct Case {
        const char* what;
        std::function<void(CTradeRecordRplyMsg&)> set;
        const char* want;
    };
    // Rows that leave CommAmt alone still carry its default, 198=-1. Fields are not sorted by tag
    // number, as 112, 91, 174, 198 shows, so the order in the text is part of the expectation.
    const Case cases[] = {
        {"Marketable and Deleted", [](CTradeRecordRplyMsg& m) { m.Marketable = m.Deleted = true; },
         "175=1~198=-1~207=1~"},
        {"Clear and EcnFee false", [](CTradeRecordRplyMsg& m) { m.ClearFlag = m.EcnFee = false; },
         "198=-1~206=0~228=0~"},
        {"trade flag words", [](CTradeRecordRplyMsg& m) { m.TradeFlags3 = 5; m.TradeFlags4 = 6; },
         "198=-1~731=5~732=6~"},
        {"record fields of their own", [](CTradeRecordRplyMsg& m) {
             m.ExecId = "E1"; m.Dif = 'd'; m.RecCreateTime = "09:30"; m.CommAmt = 1.5; },
         "112=E1~91=d~174=09:30~198=1.5~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeRecordRplyMsg m;
        c.set(m);
        EXPECT_EQ(ReplyClassPart(m), c.want);
    }
}

TEST(TradeRecordRplyMsg, DecodesFieldsByTheirRules)
{
    struct Case {
        const char* what;
        const char* body;
        std::function<bool(const CTradeRecordRplyMsg&)> check;
    };
    const Case cases[] = {
        {"Deleted only from 1", "207=yes~", [](const CTradeRecordRplyMsg& m) { return !m.Deleted; }},
        {"flags from 1", "175=1~207=1~97=1~", [](const CTradeRecordRplyMsg& m) {
             return m.Marketable && m.Deleted && m.PossDupe;
         }},
        {"Clear and EcnFee false unless 1", "206=0~228=x~",
         [](const CTradeRecordRplyMsg& m) { return !m.ClearFlag && !m.EcnFee; }},
        {"CoverPos from any value", "289=0~", [](const CTradeRecordRplyMsg& m) { return m.CoverPos; }},
        {"trade flag words", "731=5~732=6~",
         [](const CTradeRecordRplyMsg& m) { return m.TradeFlags3 == 5 && m.TradeFlags4 == 6; }},
        {"the routing DbsNo stays the base's", "54=A~",
         [](const CTradeRecordRplyMsg& m) { return m.DbsNo == 7 && m.Acct == "A"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 239=7 goes in front of each body, for the row that expects DbsNo to come from the
        // routing fields.
        auto m = Receive<CTradeRecordRplyMsg>(
            TextFrame(MsgTypes::TradeRecordRplyMsg, std::string("3=A~239=7~12=1~") + c.body));
        ASSERT_TRUE(m);
        EXPECT_TRUE(c.check(*m));
    }
}

TEST(TradeRecordRplyMsg, CopyAndAssignment)
{
    CTradeRecordRplyMsg m;
    FillFields(m);
    m.Instrument = 'O';
    CTradeRecordRplyMsg copy(m);
    CTradeRecordRplyMsg assigned;
    assigned = m;
    // Instrument and MsgType are checked by name, in addition to the comparison over Fields().
    for (const CTradeRecordRplyMsg* other : {&copy, &assigned}) {
        EXPECT_TRUE(FieldsEqual(CTradeRecordRplyMsg::Fields(), m, *other));
        EXPECT_EQ(other->Instrument, 'O');
        EXPECT_EQ(other->MsgType, MsgTypes::TradeRecordRplyMsg);
    }
    assigned.Clear();
    EXPECT_EQ(assigned.CommAmt, -1.0);
    EXPECT_TRUE(assigned.ClearFlag && assigned.EcnFee);
    EXPECT_EQ(assigned.Instrument, 'O'); // the routing part is not cleared
}
