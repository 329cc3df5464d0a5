/*
 * Checks the trade update in its two forms: a whole message with header and routing fields, and an
 * item that is appended to text already begun and read back up to its closing 26 field. Both write
 * the same trade fields, but the item returns a character count, or -1 on failure, where the
 * message fills a frame. The message tests also cover the four trade types that share one class
 * and the two places a DbsNo can come from. Tables of cases pin down how flags are read, which
 * differs from field to field.
 */
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CTradeUpdateMsg>("CTradeUpdateMsg"));

// The text starts with 6 characters, "25=14~", which are cut off again. An encoder that replaced
// the text instead of appending to it would therefore give a wrong result here.
std::string Encoded(const CTradeUpdateItem& item, int* appended = nullptr)
{
    CStringA text = "25=14~"; // appended to what the reply wrote before
    const int n = item.QelEncode(text);
    if (appended)
        *appended = n;
    return text.Std().substr(6);
}

} // namespace

TEST(TradeUpdateMsg, EncodesTheExampleAsMessageAndItem)
{
    ASSERT_TRUE(registered);
    CTradeUpdateMsg m;
    m.Acct = "A1";
    m.Side = 'S';
    m.Qty = 200;
    m.Sym = "MSFT";
    m.ExecPrice = 30.25;
    m.RecordId = 42;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // 63 is 22 characters of routing and action fields (5 + 6 + 5 + 6) plus the 41 of the trade
    // fields, the same 41 the item reports below.
    EXPECT_EQ(frame, "1=000063~2=0020~3=A1~690=1~12=1~146=C~54=A1~58=S~60=200~29=MSFT~89=30.25~70=42~");
    // Encoding itself fills Object from Acct; the test never sets it.
    EXPECT_EQ(m.Object, "A1");

    CTradeUpdateItem item;
    item.Acct = "A1";
    item.Side = 'S';
    item.Qty = 200;
    item.Sym = "MSFT";
    item.ExecPrice = 30.25;
    item.RecordId = 42;
    int appended = 0;
    EXPECT_EQ(Encoded(item, &appended), "54=A1~58=S~60=200~29=MSFT~89=30.25~70=42~");
    // The count covers only what this call added, without the 6 characters already in the text.
    EXPECT_EQ(appended, 41);
}

TEST(TradeUpdateMsg, DefaultMessageCarriesTheActionOnly)
{
    CTradeUpdateMsg m;
    EXPECT_EQ(m.Action, 'C');
    EXPECT_TRUE(m.ClearFlag);
    EXPECT_TRUE(m.EcnFee);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // With no Acct there is no field 3. ClearFlag and EcnFee are true by default and are sent only
    // when false, so 6 + 5 + 6 = 17 characters remain.
    EXPECT_EQ(frame, "1=000017~2=0020~690=1~12=1~146=C~");
}

TEST(TradeUpdateMsg, EveryTradeTypeIsReadAndKeptByTheOneClass)
{
    for (int type : {MsgTypes::TradeUpdateMsg, MsgTypes::FuturesTradeUpdateMsg, MsgTypes::OptionsTradeUpdateMsg,
                     MsgTypes::ForexTradeUpdateMsg}) {
        SCOPED_TRACE(type);
        auto m = Receive<CTradeUpdateMsg>(
            TextFrame(type, "3=A1~308=F~690=1~12=1~146=D~54=A1~58=B~60=10~29=ESH4~89=4810.25~70=9~"));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->MsgType, type);
        EXPECT_EQ(m->Action, 'D');
        EXPECT_EQ(m->Instrument, 'F');
        EXPECT_EQ(m->Qty, 10);
        EXPECT_EQ(m->Sym, "ESH4");
        EXPECT_EQ(m->ExecPrice, 4810.25);
        EXPECT_EQ(m->RecordId, 9);
        CStringA frame;
        ASSERT_TRUE(m->QelEncode(frame));
        CStringA header;
        // The expected header is built from the received type, so a class that wrote one fixed
        // type would fail for the other three.
        header.Format("1=%06d~2=%04d~", frame.GetLength() - 16, type);
        EXPECT_EQ(frame.Left(16), header);
        auto again = Receive<CTradeUpdateMsg>(frame.Std());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->MsgType, type);
        EXPECT_TRUE(FieldsEqual(CTradeUpdateMsg::Fields(), *m, *again));
    }
}

TEST(TradeUpdateMsg, RoutingDbsNoIsTakenUnlessTheTradeHasOne)
{
    // Position decides: a 239 before 12 is the routing number, one behind it belongs to the trade.
    // Without the second, the trade takes over the routing value.
    auto routed = Receive<CTradeUpdateMsg>(TextFrame(MsgTypes::TradeUpdateMsg, "3=A~690=1~239=7~12=1~54=A~"));
    ASSERT_TRUE(routed);
    EXPECT_EQ(routed->DbsNo, 7);
    // The trade's DbsNo hides the member of the same name in CBaseMsg, so the routing value needs
    // the qualified name.
    EXPECT_EQ(routed->CBaseMsg::DbsNo, 7);
    auto own = Receive<CTradeUpdateMsg>(TextFrame(MsgTypes::TradeUpdateMsg, "3=A~690=1~239=7~12=1~54=A~239=9~"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->DbsNo, 9);
    EXPECT_EQ(own->CBaseMsg::DbsNo, 7);
}

TEST(TradeUpdateMsg, DecodesFlagsByTheirRules)
{
    struct Case {
        const char* what;
        const char* body;
        std::function<bool(const CTradeUpdateMsg&)> check;
    };
    // Flags compare the whole value: 97=11 and 206=10 begin with a 1 but do not count as 1.
    // CoverPos differs, since the presence of 289 sets it, even with 0.
    const Case cases[] = {
        {"PossDupe only from 1", "97=11~", [](const CTradeUpdateMsg& m) { return !m.PossDupe; }},
        {"Clear and EcnFee only stay true from 1", "206=10~228=0~",
         [](const CTradeUpdateMsg& m) { return !m.ClearFlag && !m.EcnFee; }},
        {"CoverPos from any value", "289=0~", [](const CTradeUpdateMsg& m) { return m.CoverPos; }},
        {"message-only fields", "105=log~109=3~300=T~311=s~299=5~152=100~153=50~435=u1~",
         [](const CTradeUpdateMsg& m) {
             return m.LogMsg == "log" && m.LogRecordId == 3 && m.Type == 'T' && m.SubType == 's' && m.Flags == 5 &&
                    m.SharesBot == 100 && m.SharesSld == 50 && m.AcctUser1 == "u1";
         }},
        {"reasons go to the base", "27=9~58=B~", [](const CTradeUpdateMsg& m) {
             return m.IsReason(MsgReasons::Trade) && m.Side == 'B';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Receive<CTradeUpdateMsg>(TextFrame(MsgTypes::TradeUpdateMsg, std::string("690=1~12=1~") + c.body));
        ASSERT_TRUE(m);
        EXPECT_TRUE(c.check(*m));
    }
}

TEST(TradeUpdateItem, EncodesItsOwnRules)
{
    struct Case {
        const char* what;
        std::function<void(CTradeUpdateItem&)> set;
        const char* want;
    };
    const Case cases[] = {
        {"a default item writes nothing", [](CTradeUpdateItem&) {}, ""},
        {"the instrument first", [](CTradeUpdateItem& i) { i.Instrument = 'O'; i.Acct = "A"; }, "308=O~54=A~"},
        {"no instrument code is not sent", [](CTradeUpdateItem& i) { i.Instrument = 0; }, ""},
        {"Clear and EcnFee false", [](CTradeUpdateItem& i) { i.ClearFlag = i.EcnFee = false; }, "206=0~228=0~"},
        {"CoverPos", [](CTradeUpdateItem& i) { i.CoverPos = true; }, "289=1~"},
        {"the last market last", [](CTradeUpdateItem& i) { i.LastMkt = "ARCA"; i.User5 = "u5"; }, "345=u5~571=ARCA~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeUpdateItem item;
        c.set(item);
        // Starts at -2 because 0 (nothing written) and -1 (refused) are both real results.
        int appended = -2;
        EXPECT_EQ(Encoded(item, &appended), c.want);
        EXPECT_EQ(appended, static_cast<int>(std::strlen(c.want)));
    }
    CTradeUpdateItem refused;
    // The ~ inside the value would end field 29 early and make the rest read as a separate 54
    // field. The encoder refuses the whole item and leaves the text as it was.
    refused.Sym = "X~54=OTHER";
    CStringA text = "keep";
    EXPECT_EQ(refused.QelEncode(text), -1);
    EXPECT_EQ(text, "keep");
}

TEST(TradeUpdateItem, DecodesUpToItsEnd)
{
    struct Case {
        const char* what;
        const char* text;
        int consumed;
        std::function<bool(const CTradeUpdateItem&)> check;
    };
    // The count includes the closing 26 field: 6 + 8 + 7 + 6 = 27 in the first row, so 58=B stays
    // unread and Side stays 0. Unknown tags are skipped but counted. A malformed last field gives
    // -1, yet fields read before it keep their values, as Acct does.
    const Case cases[] = {
        {"stops behind 26", "34=S1~54=ACC1~60=100~26=14~58=B~", 27,
         [](const CTradeUpdateItem& i) { return i.Station == "S1" && i.Acct == "ACC1" && i.Qty == 100 && i.Side == 0; }},
        {"no 26: what was read", "54=A~60=5~", 10, [](const CTradeUpdateItem& i) { return i.Qty == 5; }},
        {"206=1 keeps true", "206=1~", 6, [](const CTradeUpdateItem& i) { return i.ClearFlag; }},
        {"206=0", "206=0~", 6, [](const CTradeUpdateItem& i) { return !i.ClearFlag; }},
        {"206=10 is not 1", "206=10~", 7, [](const CTradeUpdateItem& i) { return !i.ClearFlag; }},
        {"no 206 keeps true", "54=A~", 5, [](const CTradeUpdateItem& i) { return i.ClearFlag && i.EcnFee; }},
        {"CoverPos from 0", "289=0~", 6, [](const CTradeUpdateItem& i) { return i.CoverPos; }},
        {"instrument and unknown tags", "308=X~146=D~27=9~", 17,
         [](const CTradeUpdateItem& i) { return i.Instrument == 'X'; }},
        {"last field without ~", "54=A~60=5", -1, [](const CTradeUpdateItem& i) { return i.Acct == "A"; }},
        {"last field without =", "54=A~60~", -1, [](const CTradeUpdateItem&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeUpdateItem item;
        EXPECT_EQ(item.QelDecode(c.text), c.consumed);
        EXPECT_TRUE(c.check(item));
    }
}

TEST(TradeUpdateItem, RoundTripAndCopies)
{
    CTradeUpdateItem item;
    FillFields(item);
    item.Instrument = 'O';
    CStringA text;
    ASSERT_GT(item.QelEncode(text), 0);
    // The item does not write its own end; whoever encodes it adds the 26 field. Decoding then
    // consumes the text to its full length.
    text += "26=14~";
    CTradeUpdateItem back;
    EXPECT_EQ(back.QelDecode(text.GetString()), text.GetLength());
    std::string diff;
    EXPECT_TRUE(FieldsEqual(CTradeUpdateItem::Fields(), item, back, &diff)) << diff;
    EXPECT_EQ(back.Instrument, 'O');

    CTradeUpdateItem fromPointer(&back);
    EXPECT_TRUE(FieldsEqual(CTradeUpdateItem::Fields(), item, fromPointer));
    EXPECT_EQ(fromPointer.Instrument, 'O');
    fromPointer.Clear();
    // Clear puts an item's Instrument back to 'E', unlike the trade record reply, whose Clear
    // leaves it alone.
    EXPECT_EQ(fromPointer.Instrument, 'E');
    EXPECT_TRUE(fromPointer.ClearFlag);
    EXPECT_TRUE(fromPointer.Acct.IsEmpty());
}
