/*
 * Covers the messages that open, describe and end a session: login with its server list, login
 * status, logout, identify and ping. Codecs are registered during static initialisation; ping gets
 * a hand-made entry because it has no fields. The tests fix the exact frames, then the reading
 * rules, which differ by field: some flags need a leading 1, others are set by any value. Item
 * lists come in two shapes, bracketed by 25 and 26 for servers and opened by each field 34 for
 * login status.
 */
#include "FrontEnd/Messages/SessionMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CLoginMsg>("CLoginMsg")) &&
                        RegisterMsgCodec(TableCodec<CLoginStatusMsg>("CLoginStatusMsg")) &&
                        RegisterMsgCodec(TableCodec<CLogoutMsg>("CLogoutMsg")) &&
                        RegisterMsgCodec(TableCodec<CIdentifyMsg>("CIdentifyMsg")) && [] {
                            // This part runs only if the four registrations before it succeeded. A
                            // ping has nothing to fill or compare, so fill does nothing and equal
                            // accepts any pair.
                            CMsgCodecEntry ping;
                            ping.name = "CPingMsg";
                            ping.make = [] { return std::unique_ptr<CBaseMsg>(new CPingMsg()); };
                            ping.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CPingMsg(r)); };
                            ping.fill = [](CBaseMsg&) {};
                            ping.equal = [](const CBaseMsg&, const CBaseMsg&, std::string*) { return true; };
                            ping.encode = [](CBaseMsg& m, CStringA& f) { return m.QelEncode(f); };
                            return RegisterMsgCodec(ping);
                        }();

} // namespace

TEST(LoginMsg, RequestObjectAndBody)
{
    ASSERT_TRUE(registered);
    CLoginMsg m;
    m.Pid = "user1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The length field counts what follows the 16-character header: 10 + 6 + 5 + 9 = 30. Object is
    // built from Pid plus "-S" because it was blank.
    EXPECT_EQ(frame, "1=000030~2=0002~3=user1-S~690=1~12=1~13=user1~");
    // An Object already set stays.
    CLoginMsg other;
    other.Pid = "user1";
    other.Object = "X";
    ASSERT_TRUE(other.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16, 4), "3=X~");
}

TEST(LoginMsg, FieldRulesOfTheReply)
{
    struct Case {
        const char* what;
        const char* body;
        bool (*check)(const CLoginMsg&);
    };
    // Flags follow two rules: 211 is true only for 1, while 240 is true whenever it is present,
    // even as 0. The entitlements use the full 32 bits, up to 4294967295, which a signed int could
    // not hold. Character fields keep the first character, so "Qx" gives Q.
    const Case cases[] = {
        {"AllowAcctMaint only from 1", "211=1~", [](const CLoginMsg& m) { return m.AllowAcctMaint; }},
        {"AllowAcctMaint not from Y", "211=Y~", [](const CLoginMsg& m) { return !m.AllowAcctMaint; }},
        {"Chart from any value", "240=0~", [](const CLoginMsg& m) { return m.Chart; }},
        {"entitlements over the unsigned range", "261=4294967295~264=2147483648~793=3000000000~",
         [](const CLoginMsg& m) {
             return m.QuoteEntitlement0 == 4294967295u && m.QuoteEntitlement3 == 2147483648u &&
                    m.EntitlementStatus == 3000000000u;
         }},
        {"characters", "241=Qx~205=T~", [](const CLoginMsg& m) { return m.QuoteProvider == 'Q' && m.StationType == 'T'; }},
        {"reasons go to the base", "27=1~13=u~", [](const CLoginMsg& m) {
             return m.IsReason(MsgReasons::LoginOk) && m.Pid == "u";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Receive<CLoginMsg>(TextFrame(2, std::string("690=1~12=1~") + c.body));
        ASSERT_TRUE(m);
        EXPECT_TRUE(c.check(*m));
    }
    // Encoding must treat the value as unsigned too; printed as a signed int it would come out as
    // -1.
    CLoginMsg e;
    e.QuoteEntitlement0 = 4294967295u;
    CStringA frame;
    ASSERT_TRUE(e.QelEncode(frame));
    EXPECT_NE(frame.Find("261=4294967295~"), -1);
}

TEST(LoginMsg, ServerList)
{
    CLoginMsg m;
    m.Object = "S";
    for (const char* station : {"CS1", "QCS1"}) {
        auto* s = new CLoginServerItem;
        s->Station = station;
        s->Ip = "10.1.1.1";
        s->Port = 19050;
        s->RecordId = 77;
        // The message takes over the item and deletes it in Clear, so the caller must not delete
        // it.
        m.AddLoginServerItem(s);
    }
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=S~690=1~12=1~25=39~34=CS1~612=10.1.1.1~613=19050~70=77~26=39~"
                             "25=39~34=QCS1~612=10.1.1.1~613=19050~70=77~26=39~");
    auto back = Receive<CLoginMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetLoginServerItemCount(), 2);
    // GetFirst and GetNext share a position kept in the message, and GetNext returns null behind
    // the last item.
    const CLoginServerItem* first = back->GetFirstLoginServerItem();
    EXPECT_EQ(first->Station, "CS1");
    EXPECT_EQ(first->Port, 19050);
    EXPECT_EQ(first->RecordId, 0); // sent, never read back
    EXPECT_EQ(back->GetNextLoginServerItem()->Station, "QCS1");
    EXPECT_EQ(back->GetNextLoginServerItem(), nullptr);

    // A malformed field inside the second item fails the decode; the first stays.
    auto bad = ReceiveFrame(TextFrame(2, "690=1~12=1~25=39~34=A~26=39~25=39~613=~26=39~"));
    ASSERT_TRUE(bad);
    // The message is built by hand because Receive gives null on failure and would hide what was
    // kept.
    CLoginMsg failed(bad.get());
    EXPECT_FALSE(failed.QelDecode());
    EXPECT_EQ(failed.GetLoginServerItemCount(), 1);

    // Clear deletes the items.
    m.Clear();
    EXPECT_EQ(m.GetLoginServerItemCount(), 0);
}

TEST(LoginServerItem, OwnCodec)
{
    CLoginServerItem item;
    item.Station = "A";
    item.PingTime = 20;
    CStringA text("25=39~");
    // The item appends to the text and returns the length of its own part, 5 + 7 = 12, without the
    // 6 characters already there.
    EXPECT_EQ(item.QelEncode(text), 12); // "34=A~614=20~"
    text += "26=39~99=x~";
    CLoginServerItem back;
    // The opening bracket is the caller's to consume, so decoding starts behind its 6 characters.
    // The pointer is taken after the append, which may move the buffer.
    const char* p = text.GetString() + 6;
    EXPECT_EQ(back.QelDecode(p), 18); // through the 26 field
    EXPECT_EQ(back.PingTime, 20);
    CLoginServerItem copy(&back);
    EXPECT_EQ(copy.Station, "A");
    CLoginServerItem bad;
    EXPECT_EQ(bad.QelDecode("34=A~613=~26=39~"), -1);
    // A '~' ends a field, so a value containing one would be read as two fields. The encoder
    // refuses it with -1 and adds nothing.
    bad.Station = "A~B";
    CStringA out;
    EXPECT_EQ(bad.QelEncode(out), -1);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(LoginStatusMsg, UnbracketedItems)
{
    CLoginStatusMsg empty;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    // Field 297 is sent even when Reconcile is false and there are no items.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~297=0~");

    CLoginStatusMsg one;
    auto* item = new CLoginStatusItem;
    item->Station = "A1";
    item->LoggedIn = true;
    one.AddLoginStatusItem(item);
    ASSERT_TRUE(one.QelEncode(frame));
    // With Object blank, the station of the item supplies it, again with the suffix "-S".
    EXPECT_EQ(frame.Mid(16), "3=A1-S~690=1~12=1~297=0~34=A1~295=1~");
    EXPECT_EQ(one.Object, "A1-S");

    // Each 34 starts a new item and the fields behind it belong to that item until the next 34.
    // The 15=9 comes too early, so ProcessType of the first item stays 0. "1x" counts as logged in
    // because its first character is 1, and the final 27 goes to the base, not to the last item.
    auto m = Receive<CLoginStatusMsg>(
        TextFrame(97, "690=1~12=1~295=1~15=9~297=1~34=A1~295=0~268=5~34=B2~295=1x~319=1.2.3.4~624=Br~27=2~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Reconcile);
    ASSERT_EQ(m->GetLoginStatusItemCount(), 2); // the 295 and 15 before any 34 are ignored
    const CLoginStatusItem* a = m->GetFirstLoginStatusItem();
    EXPECT_EQ(a->Station, "A1");
    EXPECT_FALSE(a->LoggedIn);
    EXPECT_EQ(a->Version, 5);
    EXPECT_EQ(a->ProcessType, 0);
    const CLoginStatusItem* b = m->GetNextLoginStatusItem();
    EXPECT_EQ(b->Station, "B2");
    EXPECT_TRUE(b->LoggedIn);
    EXPECT_EQ(b->QcsIp, "1.2.3.4");
    EXPECT_EQ(b->Brand, "Br");
    EXPECT_TRUE(m->IsReason(MsgReasons::PropagateRegistration));

    // An item with an empty Station cannot be read back: "34=~" is malformed.
    CLoginStatusMsg blank;
    // The encoder does not reject the blank station, so such a frame can be sent but fails as a
    // whole on the receiving side.
    blank.AddLoginStatusItem(new CLoginStatusItem);
    ASSERT_TRUE(blank.QelEncode(frame));
    EXPECT_NE(frame.Find("34=~"), -1);
    EXPECT_FALSE(Receive<CLoginStatusMsg>(frame.Std()));
}

TEST(LogoutMsg, FieldsAndInjection)
{
    CLogoutMsg m;
    m.LogoutReason = 2;
    m.Station = "ST1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The length is 6 + 5 + 6 + 7 = 24. No field 3 appears, because a logout does not derive an
    // Object from its station.
    EXPECT_EQ(frame, "1=000024~2=0004~690=1~12=1~616=2~34=ST1~");
    CLogoutMsg copy(m);
    EXPECT_EQ(copy.Station, "ST1");

    // The decoder walks the frame from its start.
    auto back = Receive<CLogoutMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LogoutReason, 2);
    EXPECT_EQ(back->Station, "ST1");

    // A station typed with a field of its own must not reach the wire.
    m.Station = "X~54=OTHER";
    // The old content shows that a refused encode also empties the frame, so a caller cannot send
    // a leftover by mistake.
    frame = "stale";
    EXPECT_FALSE(m.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
}

TEST(IdentifyMsg, FieldsOfASatellite)
{
    CIdentifyMsg m;
    m.Pid = "user1";
    m.ProcessType = CIdentifyMsg::ChartProcess;
    m.ThreadId = 1234;
    m.CompressMsgs = true;
    m.DbsNo = 4;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The 239 stands behind field 12 and is therefore the DbsNo of the class. ChartProcess travels
    // as 118.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~13=user1~15=118~33=1234~239=4~543=1~");

    struct Case {
        const char* what;
        const char* body;
        bool (*check)(const CIdentifyMsg&);
    };
    // CompressMsgs looks at the first character, so "1x" is true and "0" false. Multicast,
    // OneQuoteOneMsg and SuperUser become true by the mere presence of their field, even with 0 or
    // N; false is expressed by leaving the field out.
    const Case cases[] = {
        {"CompressMsgs from a leading 1", "543=1x~", [](const CIdentifyMsg& m) { return m.CompressMsgs; }},
        {"CompressMsgs not from 0", "543=0~", [](const CIdentifyMsg& m) { return !m.CompressMsgs; }},
        {"Multicast from any value", "569=0~", [](const CIdentifyMsg& m) { return m.Multicast; }},
        {"OneQuoteOneMsg from any value", "636=N~", [](const CIdentifyMsg& m) { return m.OneQuoteOneMsg; }},
        {"SuperUser from any value", "298=0~", [](const CIdentifyMsg& m) { return m.SuperUser; }},
        {"the body's 239 is the class's", "239=7~", [](const CIdentifyMsg& m) {
             return m.DbsNo == 7 && m.CBaseMsg::DbsNo == 5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The routing part carries a 239 of its own, so the last case can tell the base's 5 from
        // the class's 7.
        auto back = Receive<CIdentifyMsg>(TextFrame(5, std::string("690=1~239=5~12=1~") + c.body));
        ASSERT_TRUE(back);
        EXPECT_TRUE(c.check(*back));
    }
}

TEST(PingMsg, BareHeader)
{
    CPingMsg ping;
    CStringA frame;
    ASSERT_TRUE(ping.QelEncode(frame));
    // The length is 0 because a ping omits even the routing fields 690 and 12 that the other
    // messages send. Decoding must accept a frame that ends right after the header.
    EXPECT_EQ(frame, "1=000000~2=0001~");
    auto back = Receive<CPingMsg>("1=000000~2=0001~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MsgType, MsgTypes::PingMsg);
    CPingMsg copy(ping);
    EXPECT_EQ(copy.MsgType, MsgTypes::PingMsg);
}
