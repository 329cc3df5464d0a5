/*
 * Encodes opening position and conversion messages and compares the text after the
 * sixteen-character header, then decodes frames to see the values come back. The account does
 * double duty: it is written as a class field, and the encode also copies it into Object, which
 * goes out in the routing part.
 */
#include "FrontEnd/Messages/OpeningPositionMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// The chain stops at the first registration that fails, so one flag answers for all four codecs.
// It is evaluated during static initialization, before a test runs.
const bool registered =
    RegisterMsgCodec(TableCodec<COpeningPositionMaintRqstMsg>("COpeningPositionMaintRqstMsg")) &&
    RegisterMsgCodec(TableCodec<COpeningPositionMaintRplyMsg>("COpeningPositionMaintRplyMsg")) &&
    RegisterMsgCodec(TableCodec<CConversionMaintRqstMsg>("CConversionMaintRqstMsg")) &&
    RegisterMsgCodec(TableCodec<CConversionMaintRplyMsg>("CConversionMaintRplyMsg"));

} // namespace

TEST(OpeningPositionMaintRqstMsg, APositionSetToZeroTravelsAsNoField)
{
    ASSERT_TRUE(registered);
    // What the convert command sends after the conversion: position 0 with
    // the closing price and mark-to-market value, for an option position.
    COpeningPositionMaintRqstMsg m;
    m.Acct = "A1";
    m.Sym = "IBM";
    m.Instrument = 'O';
    m.ClosePrice = 101.25;
    m.MarkToMkt = 99.5;
    m.OriginPid = "ST1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Mid(16) drops "1=", six digits, "~2=", four digits and "~". Acct gives both 3=A1 and 54=A1.
    EXPECT_EQ(frame.Mid(16).Std(), "3=A1~308=O~690=1~12=1~54=A1~29=IBM~46=101.25~85=ST1~533=99.5~");

    m.Position = 500;
    ASSERT_TRUE(m.QelEncode(frame));
    auto back = Receive<COpeningPositionMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Position, 500);
    EXPECT_EQ(back->Instrument, 'O');
    // With no position field in the frame the member reads as 0, so a position set to zero and one
    // never set look the same to the receiver.
    auto zero = Receive<COpeningPositionMaintRqstMsg>(TextFrame(MsgTypes::OpeningPositionMaintRqstMsg, "690=1~12=1~54=A1~"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->Position, 0);
}

TEST(OpeningPositionMsgs, ObjectIsTheAccountWhereThereIsOne)
{
    struct Case {
        const char* what;
        CBaseMsg* msg;
        const char* object;
    };
    COpeningPositionMaintRplyMsg reply;
    reply.Acct = "A1";
    COpeningPositionMaintRplyMsg emptyReply;
    CConversionMaintRqstMsg conversion;
    conversion.Acct = "A2";
    CConversionMaintRplyMsg conversionReply;
    conversionReply.Text = "done";
    const Case cases[] = {
        {"opening position reply", &reply, "A1"},
        {"opening position reply without account", &emptyReply, ""},
        {"conversion request", &conversion, "A2"},
        {"conversion reply keeps its Object alone", &conversionReply, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStringA frame;
        ASSERT_TRUE(c.msg->QelEncode(frame));
        // Object is compared after the encode because the encode is what fills it from Acct.
        EXPECT_EQ(c.msg->Object, c.object);
    }
}

TEST(ConversionMaintRqstMsg, CarriesANegativeConversion)
{
    CConversionMaintRqstMsg m;
    m.Acct = "A1";
    m.Sym = "IBM";
    m.Conversion = -100;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16).Std(), "3=A1~690=1~12=1~54=A1~29=IBM~310=-100~");
    auto back = Receive<CConversionMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Conversion, -100);
}
