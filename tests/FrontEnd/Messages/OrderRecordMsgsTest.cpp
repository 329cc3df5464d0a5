/*
 * Checks how order record requests and replies become frame text and how they are read back. The
 * tests encode a message with QelEncode and compare the text after the first sixteen characters,
 * decode a frame through Receive and read the members, or do both. The codecs are registered
 * during static initialisation, and the first test asserts the shared result.
 */
#include "FrontEnd/Messages/OrderRecordMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The && stops at the first failure, so a false value can also mean that the reply's codec was not
// tried.
const bool registered = RegisterMsgCodec(TableCodec<COrderRecordRqstMsg>("COrderRecordRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<COrderRecordRplyMsg>("COrderRecordRplyMsg"));

} // namespace

TEST(OrderRecordRqstMsg, ObjectFromAccount)
{
    ASSERT_TRUE(registered);
    COrderRecordRqstMsg m;
    m.Acct = "A1";
    m.RecordId = 77;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Mid(16) drops fields 1 and 2, which open the frame. The object in field 3 comes from Acct,
    // so A1 appears twice: once before 12=1 and once as class field 54.
    EXPECT_EQ(frame.Mid(16), "3=A1~690=1~12=1~54=A1~70=77~");

    auto back = Receive<COrderRecordRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Acct, "A1");
    EXPECT_EQ(back->RecordId, 77);
    COrderRecordRqstMsg copy(*back);
    EXPECT_EQ(copy.RecordId, 77);
}

TEST(OrderRecordRplyMsg, FreshRecordWritesNoField)
{
    COrderRecordRplyMsg m;
    // Zero is a value of its own in these three fields, so -1 has to stand for "not set"; with a
    // default of 0 the two could not be told apart.
    EXPECT_EQ(m.MarketStructure, -1);
    EXPECT_EQ(m.OrderCompletion, -1);
    EXPECT_EQ(m.TargetPctVolume, -1.0);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~");
}

TEST(OrderRecordRplyMsg, FieldForms)
{
    struct Case {
        const char* what;
        std::function<void(COrderRecordRplyMsg&)> set;
        const char* body; // the class fields written
    };
    const Case cases[] = {
        {"MarketStructure 0 is sent", [](auto& m) { m.MarketStructure = 0; }, "454=0~"},
        {"OrderCompletion 0 is sent", [](auto& m) { m.OrderCompletion = 0; }, "455=0~"},
        {"TargetPctVolume 0", [](auto& m) { m.TargetPctVolume = 0; }, "457=0~"},
        {"TargetPctVolume 12.5", [](auto& m) { m.TargetPctVolume = 12.5; }, "457=12.5~"},
        {"TargetPctVolume below zero", [](auto& m) { m.TargetPctVolume = -3; }, ""},
        {"Tilt without the 1e-15", [](auto& m) { m.Tilt = 0.1; }, "452=0.1~"},
        {"AvgExecPrice at 15 digits", [](auto& m) { m.AvgExecPrice = 0.1; }, "103=0.100000000000001~"},
        {"Open", [](auto& m) { m.Open = true; }, "197=1~"},
        {"Moo", [](auto& m) { m.Moo = true; }, "467=1~"},
        {"in table order", [](auto& m) { m.Fix2 = "b"; m.Acct = "A"; m.RecordId = 3; },
         "54=A~70=3~712=b~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderRecordRplyMsg m;
        c.set(m);
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        // The reply takes no object from Acct: the table order case sets Acct, yet no field 3
        // comes before 690. The price 0.1 gains 1e-15 and reads 0.100000000000001 at fifteen
        // significant digits, while Tilt stays 0.1.
        EXPECT_EQ(frame.Mid(16), std::string("690=1~12=1~") + c.body);
    }
}

TEST(OrderRecordRplyMsg, DecodesAFrameOfTheServer)
{
    auto m = Receive<COrderRecordRplyMsg>(TextFrame(MsgTypes::OrderRecordRplyMsg,
        "3=CS1~690=1~12=1~54=A1~55=17~58=B~29=IBM~103=101.123456789012~197=0~60=500~61=200~"
        "62=101.25~66=D~70=77~323=5~452=0.5~457=12.5~467=0~468=N~552=2~712=x~999=unknown~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Acct, "A1");
    EXPECT_EQ(m->SeqNo, 17);
    EXPECT_EQ(m->Side, 'B');
    EXPECT_EQ(m->Sym, "IBM");
    EXPECT_DOUBLE_EQ(m->AvgExecPrice, 101.123456789012);
    EXPECT_FALSE(m->Open); // only "1" opens
    EXPECT_EQ(m->Qty, 500);
    EXPECT_EQ(m->LvsQty, 200);
    EXPECT_DOUBLE_EQ(m->LmtPrice, 101.25);
    EXPECT_EQ(m->Tif, 'D');
    EXPECT_EQ(m->RecordId, 77);
    EXPECT_EQ(m->OrderFlags, 5);
    EXPECT_DOUBLE_EQ(m->Tilt, 0.5);
    EXPECT_DOUBLE_EQ(m->TargetPctVolume, 12.5);
    EXPECT_TRUE(m->Moo); // any value
    EXPECT_TRUE(m->Moc);
    EXPECT_EQ(m->LegRatioQty, 2);
    EXPECT_EQ(m->Fix2, "x");
    // Tags the frame does not carry keep their defaults.
    EXPECT_EQ(m->MarketStructure, -1);
    EXPECT_EQ(m->OrderCompletion, -1);
    // Moc is already known to be true, so this holds only if TakeLiquidity stayed false.
    EXPECT_FALSE(m->Moc && m->TakeLiquidity);
}

TEST(OrderRecordRplyMsg, LongTextsAreWrittenWhole)
{
    // Values close to the field limit run past the usual working area.
    COrderRecordRplyMsg m;
    // Three such texts put more than 3000 characters of class fields into one frame.
    const std::string text(1000, 'x');
    m.ClOrdId = text.c_str();
    m.ExecInst = text.c_str();
    m.Fix1 = text.c_str();
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    auto back = Receive<COrderRecordRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ClOrdId.GetLength(), 1000);
    EXPECT_EQ(back->Fix1, m.Fix1);
}
