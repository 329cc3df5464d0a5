/*
 * Checks the text form of the exchange report: which fields are sent, in what order and form, and
 * how each is read back. A frame is a 16-character head, a routing part that ends in 12=1~, and
 * then the report's own tag=value~ fields, which most tests look at alone. Encoding goes through
 * QelEncode, decoding through Receive or through ReceiveFrame and QelDecode. The last tests cover
 * failed decoding, clearing and copying.
 */
#include "FrontEnd/Messages/ExchMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CExchMsg>("CExchMsg"));

// The class part of an encoded report whose Object is set (so the routing
// part is "3=X~690=1~12=1~").
std::string ClassPart(CExchMsg& m)
{
    // A fixed Object makes the routing part the same 15 characters each time, so the class part
    // starts at 16 + 15 = 31.
    m.Object = "X";
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    const std::string text = frame.Std();
    const std::string routing = "3=X~690=1~12=1~";
    EXPECT_EQ(text.compare(16, routing.size(), routing), 0) << text;
    return text.substr(16 + routing.size());
}

} // namespace

TEST(ExchMsg, EncodesTheTradeExample)
{
    ASSERT_TRUE(registered);
    CExchMsg m;
    m.Acct = "A1";
    m.SeqNo = 5;
    m.ClOrdId = "C1";
    m.Side = 'B';
    m.ExecQty = 100;
    m.Qty = 100;
    m.Sym = "IBM";
    m.ExecPrice = 25.5;
    m.CumExecQty = 100;
    m.AvgExecPrice = 25.5;
    m.AddReason(MsgReasons::Trade);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The 000090 in the head counts the characters behind the 16-character head: the whole frame
    // has 106. Tags do not ascend (117 comes before 60), so the order is part of what is checked.
    // The Trade reason is sent as 27=9, ahead of the report's fields.
    EXPECT_EQ(frame, "1=000090~2=0011~3=A1~690=1~12=1~27=9~54=A1~55=5~56=C1~58=B~117=100~60=100~29=IBM~"
                     "89=25.5~102=100~103=25.5~");
    EXPECT_EQ(m.Object, "A1"); // the account stays the report's object
}

TEST(ExchMsg, DefaultsThatAreNotSent)
{
    CExchMsg m;
    // These defaults mean "not set" and are left out of the frame. That is why 0 and false, which
    // differ from them, can be sent.
    EXPECT_TRUE(m.ClearFlag);
    EXPECT_EQ(m.MarketStructure, -1);
    EXPECT_EQ(m.OrderCompletion, -1);
    EXPECT_EQ(m.TargetPctVolume, -1.0);
    EXPECT_EQ(ClassPart(m), "");
}

TEST(ExchMsg, FieldForms)
{
    struct Case {
        const char* what;
        std::function<void(CExchMsg&)> set;
        const char* want; // the whole class part
    };
    // Each row starts from a fresh report, so the wanted text holds nothing but the fields the row
    // sets. A third ends in 4 where plain rounding to fifteen digits would give 3, so the number's
    // formatting is pinned to its last digit, while Tilt 0.1 stays 0.1. The old terms row shows
    // tags in the order 29, 71, 121, 714.
    const Case cases[] = {
        {"Clear false is sent as 0", [](CExchMsg& m) { m.ClearFlag = false; }, "206=0~"},
        {"TargetPctVolume 0 is sent", [](CExchMsg& m) { m.TargetPctVolume = 0; }, "457=0~"},
        {"TargetPctVolume 0.5", [](CExchMsg& m) { m.TargetPctVolume = 0.5; }, "457=0.5~"},
        {"TargetPctVolume below zero is not", [](CExchMsg& m) { m.TargetPctVolume = -0.5; }, ""},
        {"MarketStructure and OrderCompletion 0 are sent",
         [](CExchMsg& m) { m.MarketStructure = 0; m.OrderCompletion = 0; }, "454=0~455=0~"},
        {"Tilt without the epsilon", [](CExchMsg& m) { m.Tilt = 0.1; }, "452=0.1~"},
        {"CumExecQty", [](CExchMsg& m) { m.CumExecQty = 300; }, "102=300~"},
        {"AvgExecPrice in fifteen digits", [](CExchMsg& m) { m.AvgExecPrice = 1.0 / 3; }, "103=0.333333333333334~"},
        {"flags", [](CExchMsg& m) { m.PossDupe = m.CxlBal = m.ValidLvsQty = m.Moo = true; },
         "97=1~100=1~365=1~467=1~"},
        {"the body's own DbsNo", [](CExchMsg& m) { m.DbsNo = 4; }, "239=4~"},
        {"old terms in their place",
         [](CExchMsg& m) { m.Sym = "IBM"; m.OldSeqNo = 7; m.OldExecInst = "G"; m.OldFix2 = "f"; },
         "29=IBM~71=7~121=G~714=f~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExchMsg m;
        c.set(m);
        EXPECT_EQ(ClassPart(m), c.want);
    }
}

TEST(ExchMsg, AccountBecomesTheObject)
{
    CExchMsg m;
    m.Acct = "ACC1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=ACC1~690=1~12=1~54=ACC1~");
}

TEST(ExchMsg, DecodesFieldsByTheirRules)
{
    struct Case {
        const char* what;
        const char* body; // behind "12=1~"
        std::function<bool(const CExchMsg&)> check;
    };
    // Each flag has its own reading rule, and the rows keep them apart: 206 and 365 look at the
    // first character, so 1x is true; 97 needs exactly 1, so 11 is false; 467 is true even for 0.
    // In the last row 18, 9 and 13 become OrderConfirm, Trade and Reject in the order received,
    // although other fields stand between them.
    const Case cases[] = {
        {"206=0~ clears", "206=0~", [](const CExchMsg& m) { return !m.ClearFlag; }},
        {"206 true from its first character", "206=1x~", [](const CExchMsg& m) { return m.ClearFlag; }},
        {"no 206 keeps true", "54=A~", [](const CExchMsg& m) { return m.ClearFlag && m.Acct == "A"; }},
        {"PossDupe only from 1", "97=11~", [](const CExchMsg& m) { return !m.PossDupe; }},
        {"CxlBal from 1", "100=1~", [](const CExchMsg& m) { return m.CxlBal; }},
        {"ValidLvsQty from its first character", "365=1x~", [](const CExchMsg& m) { return m.ValidLvsQty; }},
        {"Moo from any value", "467=0~", [](const CExchMsg& m) { return m.Moo; }},
        {"old instructions apart from the current", "121=G~",
         [](const CExchMsg& m) { return m.OldExecInst == "G" && m.ExecInst.IsEmpty(); }},
        {"numbers", "102=300~103=25.5~457=0~454=0~",
         [](const CExchMsg& m) {
             return m.CumExecQty == 300 && m.AvgExecPrice == 25.5 && m.TargetPctVolume == 0 && m.MarketStructure == 0 &&
                    m.OrderCompletion == -1;
         }},
        {"reasons anywhere, in order; unknown tags skipped", "27=18~54=A~27=9~999=x~28=3~60=5~27=13~",
         [](const CExchMsg& m) {
             return m.Reasons == std::vector<MsgReasons>{MsgReasons::OrderConfirm, MsgReasons::Trade,
                                                         MsgReasons::Reject} &&
                    m.RejectReasons.size() == 1 && m.Acct == "A" && m.Qty == 5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Receive<CExchMsg>(TextFrame(MsgTypes::ExchMsg, std::string("3=A~690=1~12=1~") + c.body));
        ASSERT_TRUE(m);
        EXPECT_TRUE(c.check(*m));
    }
}

TEST(ExchMsg, RoutingDbsNoIsNotTheReportsOwn)
{
    auto m = Receive<CExchMsg>(TextFrame(MsgTypes::ExchMsg, "3=A~239=7~12=1~239=9~"));
    ASSERT_TRUE(m);
    // The report's DbsNo hides the one in CBaseMsg, so the base member needs its qualified name.
    // Tag 239 goes to the base when it stands before 12=1~ and to the report when behind it.
    EXPECT_EQ(m->CBaseMsg::DbsNo, 7);
    EXPECT_EQ(m->DbsNo, 9);
    auto none = Receive<CExchMsg>(TextFrame(MsgTypes::ExchMsg, "3=A~239=7~12=1~"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->DbsNo, 0);
}

TEST(ExchMsg, MalformedFieldFailsAfterTheFieldsBeforeIt)
{
    const std::string frame = TextFrame(MsgTypes::ExchMsg, "12=1~54=A~60=x");
    auto received = ReceiveFrame(frame.data(), static_cast<int>(frame.size()));
    ASSERT_TRUE(received);
    CExchMsg m(received.get());
    // The value x is no number for tag 60. Decoding stops there, but Acct, read earlier, keeps its
    // value.
    EXPECT_FALSE(m.QelDecode());
    EXPECT_EQ(m.Acct, "A");
    CExchMsg empty;
    EXPECT_FALSE(empty.QelDecode()); // no raw frame
}

TEST(ExchMsg, ClearAlsoEmptiesTheReasons)
{
    CExchMsg m;
    m.AddReason(MsgReasons::Trade);
    m.AddRejectReason(static_cast<MsgRejectReasons>(3));
    m.Acct = "A";
    m.ClearFlag = false;
    m.Object = "O";
    m.Clear();
    EXPECT_TRUE(m.Reasons.empty());
    EXPECT_TRUE(m.RejectReasons.empty());
    EXPECT_TRUE(m.Acct.IsEmpty());
    EXPECT_TRUE(m.ClearFlag);
    EXPECT_EQ(m.Object, "O"); // the routing part is not the report's to clear
}

TEST(ExchMsg, CopyKeepsTypeAndFields)
{
    CExchMsg m;
    FillFields(m);
    m.AddReason(MsgReasons::Trade);
    CExchMsg copy(m);
    EXPECT_EQ(copy.MsgType, MsgTypes::ExchMsg);
    // The field table drives this comparison; the reason gets a check of its own.
    EXPECT_TRUE(FieldsEqual(CExchMsg::Fields(), m, copy));
    EXPECT_TRUE(copy.IsReason(MsgReasons::Trade));
}
