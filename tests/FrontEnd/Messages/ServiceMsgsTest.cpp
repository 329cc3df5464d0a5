/*
 * Tests the text codecs of general, event, acknowledgement, load and status messages, mostly by
 * comparing the body behind the frame header with an exact string. Codecs are registered during
 * static initialisation, with a special one for the event message, whose optional values lie
 * outside its field table. The decode tests show which defaults apply when a field is absent, and
 * how the position of field 239 decides whether the base or the derived class receives it.
 */
#include "FrontEnd/Messages/ServiceMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

CMsgCodecEntry GeneralEventCodec()
{
    // The table codec covers what Fields() lists. OrderRecordId and TriggerPrice are not among
    // those, so fill and equal are extended to handle them.
    CMsgCodecEntry e = TableCodec<CGeneralEventMsg>("CGeneralEventMsg");
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CGeneralEventMsg&>(base);
        FillFields(m);
        // The bits are added to whatever FillFields has set. Without them the encoder would leave
        // both values out and the comparison after a round trip would fail.
        m.ValidFields |= CGeneralEventMsg::OrderRecordIdValid | CGeneralEventMsg::TriggerPriceValid;
        m.OrderRecordId = 4711;
        m.TriggerPrice = 12.375;
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const CGeneralEventMsg&>(a);
        const auto& y = static_cast<const CGeneralEventMsg&>(b);
        if (!FieldsEqual(CGeneralEventMsg::Fields(), x, y, diff))
            return false;
        // An exact comparison of the price holds because 12.375 has an exact binary
        // representation.
        if (x.OrderRecordId != y.OrderRecordId || x.TriggerPrice != y.TriggerPrice) {
            *diff = "OrderRecordId or TriggerPrice";
            return false;
        }
        return true;
    };
    return e;
}

const bool registered = RegisterMsgCodec(TableCodec<CGeneralMsg>("CGeneralMsg")) &&
                        RegisterMsgCodec(GeneralEventCodec()) && RegisterMsgCodec(TableCodec<CAckMsg>("CAckMsg")) &&
                        RegisterMsgCodec(TableCodec<CStatusMsg>("CStatusMsg")) &&
                        RegisterMsgCodec(TableCodec<CConnectInfoMsg>("CConnectInfoMsg")) &&
                        RegisterMsgCodec(TableCodec<CLoadInfoMsg>("CLoadInfoMsg")) &&
                        RegisterMsgCodec(TableCodec<CCryptKeyMsg>("CCryptKeyMsg"));

// The frame behind the 16-character header.
std::string BodyOf(CBaseMsg& m)
{
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    // A failed encode can leave the frame empty, and substr throws when its start lies beyond the
    // end. The expectation above does not stop the function, so this check is needed.
    return frame.Std().substr(frame.GetLength() >= 16 ? 16 : 0);
}

} // namespace

TEST(GeneralMsg, CommandAndLongValues)
{
    ASSERT_TRUE(registered);
    CGeneralMsg m;
    m.Action = 101;
    m.Value = "NoSave";
    EXPECT_EQ(BodyOf(m), "690=1~12=1~146=101~147=NoSave~");
    CGeneralMsg copy(m);
    EXPECT_EQ(copy.Value, "NoSave");
    EXPECT_EQ(copy.Action, 101);

    // Values far beyond the usual 1024 characters, up to 131072.
    struct Case {
        const char* what;
        std::size_t length;
        bool decodes;
    };
    // The limit applies on receipt: the encoder accepts 131073 characters as well, and that frame
    // is then refused as a whole, giving null instead of a shortened value.
    const Case cases[] = {
        {"2000 characters", 2000, true},
        {"exactly the limit", CGeneralMsg::ValueLimit, true},
        {"one past the limit", CGeneralMsg::ValueLimit + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeneralMsg big;
        big.Action = 7;
        big.Value = std::string(c.length, 'v');
        CStringA frame;
        ASSERT_TRUE(big.QelEncode(frame));
        auto back = Receive<CGeneralMsg>(frame.Std());
        EXPECT_EQ(back != nullptr, c.decodes);
        if (back) {
            EXPECT_EQ(back->Value.GetLength(), static_cast<int>(c.length));
            EXPECT_EQ(back->Action, 7);
        }
    }
}

TEST(GeneralEventMsg, OptionalFieldsFollowValidFields)
{
    struct Case {
        const char* what;
        int validFields;
        int orderRecordId;
        double triggerPrice;
        const char* body;
    };
    // Field 432 carries ValidFields: bit 0 stands for 108 and bit 1 for 431, so 3 sends both. The
    // two differ at zero: a valid id of 0 is sent, a valid price of 0 is not, although its bit
    // still travels. A value without its bit is dropped.
    const Case cases[] = {
        {"nothing valid: the two bit fields still travel", 0, 0, 0, "433=0~432=0~"},
        {"bit 0 sends 108 also when 0", 1, 0, 0, "433=0~432=1~108=0~"},
        {"108 without bit 0 stays home", 0, 55, 0, "433=0~432=0~"},
        {"bit 1 sends the price itself, no 1e-15", 2, 0, 0.7, "433=0~432=2~431=0.7~"},
        {"bit 1 with price 0 sends nothing", 2, 0, 0, "433=0~432=2~"},
        {"both", 3, 9, 1.25, "433=0~432=3~108=9~431=1.25~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeneralEventMsg m;
        m.ValidFields = c.validFields;
        m.OrderRecordId = c.orderRecordId;
        m.TriggerPrice = c.triggerPrice;
        EXPECT_EQ(BodyOf(m), std::string("690=1~12=1~") + c.body);
    }

    // Whatever fields are present are read; ValidFields only from its own field.
    auto back = Receive<CGeneralEventMsg>(TextFrame(MsgTypes::GeneralEventMsg, "690=1~12=1~433=4~108=7~431=0.7~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Event, 4);
    EXPECT_EQ(back->ValidFields, 0);
    EXPECT_EQ(back->OrderRecordId, 7);
    // The exact comparison requires the text 0.7 to be parsed to the same double as the literal.
    EXPECT_EQ(back->TriggerPrice, 0.7);

    // Clear has to reset these two members as well, though they are outside the field table.
    back->Clear();
    EXPECT_EQ(back->OrderRecordId, 0);
    EXPECT_EQ(back->TriggerPrice, 0);
}

TEST(AckMsg, ObjectFromAcctAndTheBodysDbsNo)
{
    CAckMsg m;
    m.Acct = "A1";
    m.DbsNo = 4;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Object is taken from Acct while encoding. The 239 behind 12 is the DbsNo of the class; the
    // base has its own member of that name, which was not set and so adds no 239 to the routing
    // part.
    EXPECT_EQ(frame.Mid(16), "3=A1~690=1~12=1~54=A1~239=4~");

    // Field 239 occurs twice: the 5 before field 12 goes to the base, the 7 after it to the class.
    // Field 230 keeps the first character of "Yes".
    auto back = Receive<CAckMsg>(TextFrame(MsgTypes::AckMsg, "690=1~239=5~12=1~239=7~230=Yes~62=10.5~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DbsNo, 7);
    EXPECT_EQ(back->CBaseMsg::DbsNo, 5);
    EXPECT_EQ(back->MsgConfirm, 'Y');
    EXPECT_EQ(back->LmtPrice, 10.5);
}

TEST(LoadInfoMsg, StatusDefaultsToThree)
{
    CLoadInfoMsg m;
    EXPECT_EQ(m.Status, 3);
    // The default 3 is left out and a missing 101 reads back as 3. A status of 0 is therefore a
    // real value and must be sent.
    EXPECT_EQ(BodyOf(m), "690=1~12=1~");
    m.Status = 0;
    EXPECT_EQ(BodyOf(m), "690=1~12=1~101=0~");

    auto back = Receive<CLoadInfoMsg>(TextFrame(MsgTypes::LoadInfoMsg, "690=1~239=2~12=1~524=40~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Status, 3);
    EXPECT_EQ(back->Clients, 40);
    EXPECT_EQ(back->DbsNo, 0); // the routing part's 239 is the base's
    // Moves the status off its default so that Clear visibly restores 3, not 0.
    back->Status = 1;
    back->Clear();
    EXPECT_EQ(back->Status, 3);
}

TEST(StatusMsg, ReadFromTheFrameStart)
{
    // The Object from the routing part and the class fields behind it are filled by a single
    // decode.
    auto back = Receive<CStatusMsg>(
        TextFrame(MsgTypes::StatusMsg, "3=QS1~690=1~12=1~149=2~203=3~150=09:30:00~151=4~94=up~299=1~673=6~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Object, "QS1");
    EXPECT_EQ(back->ProcessState, 2);
    EXPECT_EQ(back->LinkState, LinkStates::Ok);
    EXPECT_EQ(back->ProcessStartTime, "09:30:00");
    EXPECT_EQ(back->ActiveLinkCount, 4);
    EXPECT_EQ(back->Text, "up");
    EXPECT_EQ(back->Gaps, 6);
}
