#include "FrontEnd/Messages/OrderMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<COrderMsg>("COrderMsg"));

// The class fields of an encoded frame: everything behind "12=1~" and the
// reasons.
std::string ClassFields(const CStringA& frame)
{
    const std::string& f = frame.Std();
    std::size_t at = f.find("~12=1~");
    if (at == std::string::npos)
        return "";
    at += 6;
    while (f.compare(at, 3, "27=") == 0)
        at = f.find('~', at) + 1;
    return f.substr(at);
}

// A new order of three fields: "54=ACC1~60=500~29=IBM~".
void FillSmallOrder(COrderMsg& m)
{
    m.AddReason(MsgReasons::Create);
    m.Acct = "ACC1";
    m.Qty = 500;
    m.Sym = "IBM";
}

// A message whose encode is refused leaves no frame behind.
void ExpectRefused(COrderMsg& m)
{
    CStringA frame("old");
    EXPECT_FALSE(m.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
}

COrderLegItem* Leg(const char* sym, char side, int ratio)
{
    auto* leg = new COrderLegItem;
    leg->LegInstrument = 'O';
    leg->LegSym = sym;
    leg->LegSide = side;
    leg->LegRatioQty = ratio;
    return leg;
}

} // namespace

TEST(OrderMsg, NewOrderFrame)
{
    ASSERT_TRUE(registered);
    COrderMsg m;
    m.AddReason(MsgReasons::Create);
    m.Side = 'B';
    m.Qty = 100;
    m.Sym = "IBM";
    m.LmtPrice = 10.05;
    m.PriceType = PriceTypes::Lmt;
    m.Tif = 'D';
    m.Acct = "ACC1";
    m.SeqNo = 7;
    m.Dest = "ROUTE1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame, "1=000084~2=0006~3=ACC1~690=1~12=1~27=3~54=ACC1~55=7~58=B~60=100~29=IBM~62=10.05~64=5~66=D~"
                     "68=ROUTE1~");

    // Object is filled in from Acct only when it is empty.
    COrderMsg acctOnly;
    acctOnly.Acct = "ACC1";
    ASSERT_TRUE(acctOnly.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=ACC1~690=1~12=1~54=ACC1~");
    COrderMsg addressed;
    addressed.Acct = "ACC1";
    addressed.Object = "IBM";
    ASSERT_TRUE(addressed.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=IBM~690=1~12=1~54=ACC1~");
    EXPECT_EQ(addressed.Object, "IBM");
}

TEST(OrderMsg, FieldsWithTheirOwnDefaultsAndForms)
{
    struct Case {
        const char* what;
        std::function<void(COrderMsg&)> set;
        const char* fields; // the class fields written (Acct is always set)
    };
    const Case cases[] = {
        {"defaults send no 145, 454, 455, 457", [](COrderMsg&) {}, "54=A~"},
        {"Display 0 is sent", [](COrderMsg& m) { m.Display = 0; }, "54=A~145=0~"},
        {"MarketStructure and OrderCompletion 0 are sent",
         [](COrderMsg& m) { m.MarketStructure = m.OrderCompletion = 0; }, "54=A~454=0~455=0~"},
        {"TargetPctVolume 0 without the epsilon", [](COrderMsg& m) { m.TargetPctVolume = 0; }, "54=A~457=0~"},
        {"TargetPctVolume 12.5", [](COrderMsg& m) { m.TargetPctVolume = 12.5; }, "54=A~457=12.5~"},
        {"TargetPctVolume below zero is none", [](COrderMsg& m) { m.TargetPctVolume = -0.5; }, "54=A~"},
        {"Tilt without the epsilon", [](COrderMsg& m) { m.Tilt = 0.3; }, "54=A~452=0.3~"},
        {"Tilt 1/3 shows no added epsilon", [](COrderMsg& m) { m.Tilt = 1.0 / 3; }, "54=A~452=0.3333333333~"},
        {"LmtPrice 10.05", [](COrderMsg& m) { m.LmtPrice = 10.05; }, "54=A~62=10.05~"},
        {"OldDisplay 0 is not sent", [](COrderMsg& m) { m.OldDisplay = 0; }, "54=A~"},
        {"starred flags as 1", [](COrderMsg& m) { m.PossDupe = m.PriceQtyOverride = m.PriceCheck = true; },
         "54=A~97=1~201=1~202=1~"},
        {"the order's own DbsNo among its fields", [](COrderMsg& m) { m.DbsNo = 4; }, "54=A~239=4~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg m;
        m.Acct = "A";
        c.set(m);
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        EXPECT_EQ(ClassFields(frame), c.fields);
    }
}

// A new order message is not cleared when it is built: its members'
// initializers must be every row's default, for a message made here and one
// built from a received frame alike.
TEST(OrderMsg, ANewMessageHoldsTheTableDefaults)
{
    COrderMsg cleared;
    FillFields(cleared, 3);
    cleared.Clear();
    CBaseMsg received(MsgTypes::OrderMsg);
    const COrderMsg made;
    const COrderMsg fromFrame(&received);
    for (const COrderMsg* fresh : {&made, &fromFrame}) {
        std::string diff;
        EXPECT_TRUE(FieldsEqual(COrderMsg::Fields(), *fresh, cleared, &diff)) << diff;
    }
    COrderMsg fresh;
    fresh.Acct = cleared.Acct = "ACC1";
    CStringA a, b;
    ASSERT_TRUE(fresh.QelEncode(a));
    ASSERT_TRUE(cleared.QelEncode(b));
    EXPECT_EQ(a, b);
}

TEST(OrderMsg, DecodeRules)
{
    struct Case {
        const char* what;
        const char* body;
        std::function<bool(const COrderMsg&)> check;
    };
    const Case cases[] = {
        {"PossDupe only from 1", "12=1~97=Y~", [](const COrderMsg& m) { return !m.PossDupe; }},
        {"PossDupe from 1", "12=1~97=1~", [](const COrderMsg& m) { return m.PossDupe; }},
        {"PriceQtyOverride and PriceCheck only from 1", "12=1~201=10~202=1~",
         [](const COrderMsg& m) { return !m.PriceQtyOverride && m.PriceCheck; }},
        {"CoverPos and the algorithm flags from any value", "12=1~289=0~467=0~468=N~469=0~470=x~",
         [](const COrderMsg& m) { return m.CoverPos && m.Moo && m.Moc && m.OpportunisticTrade && m.TakeLiquidity; }},
        {"the routing part's 239 is the order's", "239=5~12=1~",
         [](const COrderMsg& m) { return m.DbsNo == 5; }},
        {"a 239 among the class fields comes later and wins", "239=5~12=1~239=7~",
         [](const COrderMsg& m) { return m.DbsNo == 7; }},
        {"chars from the first character, -1 defaults kept", "12=1~58=Buy~66=DAY~",
         [](const COrderMsg& m) { return m.Side == 'B' && m.Tif == 'D' && m.Display == -1 && m.TargetPctVolume == -1; }},
        {"Display 0 read back", "12=1~145=0~", [](const COrderMsg& m) { return m.Display == 0; }},
        {"reasons and the instrument go to the base", "308=O~12=1~27=5~27=42~",
         [](const COrderMsg& m) {
             return m.Instrument == 'O' && m.IsReason(MsgReasons::Replace) && m.IsReason(MsgReasons::WashTrades);
         }},
        {"unknown tags are skipped", "12=1~9999=x~60=5~", [](const COrderMsg& m) { return m.Qty == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Receive<COrderMsg>(TextFrame(MsgTypes::OrderMsg, c.body));
        ASSERT_TRUE(m);
        EXPECT_TRUE(c.check(*m));
    }
    // A malformed field fails the decode; what came before it stays.
    auto received = ReceiveFrame(TextFrame(MsgTypes::OrderMsg, "12=1~60=5~29=~62=1~"));
    ASSERT_TRUE(received);
    COrderMsg bad(received.get());
    EXPECT_FALSE(bad.QelDecode());
    EXPECT_EQ(bad.Qty, 5);
    EXPECT_EQ(bad.LmtPrice, 0);
}

TEST(OrderMsg, LegsTravelInOrderWithTheirReasons)
{
    COrderMsg m;
    m.Object = "O";
    m.Acct = "A";
    m.LegList.Add(Leg("IBM1", 'B', 1));
    COrderLegItem* second = Leg("IBM2", 'S', 2);
    second->AddReason(MsgReasons::Create);
    second->AddReason(static_cast<MsgReasons>(55));
    m.LegList.Add(second);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame), "54=A~25=37~544=O~546=IBM1~551=B~552=1~26=37~"
                                  "25=37~544=O~546=IBM2~551=S~552=2~27=3~27=55~26=37~");

    auto back = Receive<COrderMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->LegList.GetCount(), 2);
    EXPECT_EQ(back->LegList.At(0)->LegSym, "IBM1");
    EXPECT_TRUE(back->LegList.At(0)->Reasons.empty());
    const COrderLegItem* leg = back->LegList.At(1);
    EXPECT_EQ(leg->LegSym, "IBM2");
    EXPECT_EQ(leg->LegRatioQty, 2);
    ASSERT_EQ(leg->Reasons.size(), 2u);
    EXPECT_EQ(leg->Reasons[0], MsgReasons::Create);
    EXPECT_EQ(leg->Reasons[1], 55);
    // The legs' reasons are theirs, not the order's.
    EXPECT_TRUE(back->Reasons.empty());

    // Clear deletes the legs.
    m.Clear();
    EXPECT_EQ(m.LegList.GetCount(), 0);
    EXPECT_EQ(m.Acct, "");
    EXPECT_EQ(m.Object, "O"); // the base part stays
}

TEST(OrderMsg, HostileLegs)
{
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        int legs; // legs held after the decode
    };
    auto repeat = [](const char* text, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += text;
        return s;
    };
    auto legs = [&](int n) { return repeat("25=37~546=X~26=37~", n); };
    const Case cases[] = {
        {"any 25 value starts a leg", "12=1~25=99~546=X~26=5~", true, 1},
        {"a leg without its 26 ends at the end of the frame", "12=1~25=37~546=X~", true, 1},
        {"a malformed field in the second leg fails; the first stays", "12=1~" + legs(1) + "25=37~546=~26=37~", false,
         1},
        {"the most legs an order may have", "12=1~" + legs(COrderMsg::MaxLegs), true, COrderMsg::MaxLegs},
        {"one leg more is refused", "12=1~" + legs(COrderMsg::MaxLegs + 1), false, COrderMsg::MaxLegs},
        {"a flood of empty legs is refused", "12=1~" + repeat("25=1~26=1~", 50000), false, COrderMsg::MaxLegs},
        {"a 25 inside a leg is one of its ignored tags", "12=1~" + repeat("25=1~", 1000), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(TextFrame(MsgTypes::OrderMsg, c.body));
        ASSERT_TRUE(received);
        COrderMsg m(received.get());
        EXPECT_EQ(m.QelDecode(), c.ok);
        EXPECT_EQ(m.LegList.GetCount(), c.legs);
    }
}

TEST(OrderLegItem, OwnCodec)
{
    COrderLegItem leg;
    leg.LegSym = "IBM";
    leg.LegStrikePrice = 150;
    leg.AddReason(static_cast<MsgReasons>(52));
    leg.AddReason(static_cast<MsgReasons>(55));
    CStringA text("25=37~");
    EXPECT_EQ(leg.QelEncode(text), 28);
    EXPECT_EQ(text, "25=37~546=IBM~548=150~27=52~27=55~");
    text += "26=37~60=9~";
    COrderLegItem back;
    EXPECT_EQ(back.QelDecode(text.GetString() + 6), 34); // through the 26 field
    EXPECT_EQ(back.LegStrikePrice, 150);
    EXPECT_TRUE(back.IsReason(static_cast<MsgReasons>(55)));
    // Other tags are ignored, also an order's tags inside a leg.
    COrderLegItem other;
    EXPECT_EQ(other.QelDecode("60=5~546=A~26=37~"), 17);
    EXPECT_EQ(other.LegSym, "A");
    EXPECT_EQ(other.QelDecode("546=A~548=~26=37~"), -1);
    // A value that would end the field cannot travel.
    other.LegSym = "A~60=1";
    CStringA out;
    EXPECT_EQ(other.QelEncode(out), -1);
    EXPECT_TRUE(out.IsEmpty());
    other.Clear();
    EXPECT_TRUE(other.Reasons.empty());
}

TEST(OrderMsg, AnOrderBuiltFromFieldsSurvivesTheReceivePath)
{
    // An order as a window fills it, through the socket's receipt.
    COrderMsg m;
    m.Instrument = 'O';
    m.AddReason(MsgReasons::Create);
    m.Acct = "ACC1";
    m.Sym = "SPRD";
    m.Side = 'B';
    m.Qty = 5;
    m.PriceType = PriceTypes::Lmt;
    m.LmtPrice = 1.35;
    m.Tif = 'D';
    m.OrderFlags2 = 0x8;
    m.TargetPctVolume = 0;
    m.Display = 0;
    m.DbsNo = 2;
    m.Tilt = 0.1;
    m.StrikePrice = 1.0 / 3;
    m.LegList.Add(Leg("IBM  240119C00150000", 'B', 1));
    m.LegList.Add(Leg("IBM  240119C00160000", 'S', 1));
    m.LegList.At(1)->AddReason(MsgReasons::Create);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    auto back = Receive<COrderMsg>(frame.Std());
    ASSERT_TRUE(back);
    std::string diff;
    EXPECT_TRUE(FieldsEqual(COrderMsg::Fields(), m, *back, &diff)) << diff;
    EXPECT_EQ(back->Instrument, 'O');
    EXPECT_EQ(back->Reasons, m.Reasons);
    EXPECT_EQ(back->MsgType, MsgTypes::OrderMsg);
    CStringA again;
    ASSERT_TRUE(back->QelEncode(again));
    EXPECT_EQ(again, frame);
}

// A frame read from its first character: the class fields start behind the
// routing part when reading that part again could change nothing, and the
// message comes out as the reading of the whole frame makes it.
TEST(OrderMsg, TheRoutingPartIsReadAgainOnlyWhereItMatters)
{
    const auto field = [](int tag, const char* value) { return std::to_string(tag) + "=" + value + "~"; };
    const std::string body = field(MsgTags::MsgReason, "3") + field(MsgTags::Acct, "ACC") + field(MsgTags::Sym, "IBM")
                             + field(MsgTags::Qty, "100");
    struct Case {
        const char* what;
        std::string routing;
        bool skipped;
    };
    const Case cases[] = {
        {"routing fields only", field(MsgTags::Object, "ACC") + field(MsgTags::BaseFlags, "1"), true},
        {"the base's own fields", field(MsgTags::Encoding, "2") + field(MsgTags::MsgVersion, "4"), true},
        {"a DbsNo the order reads", field(MsgTags::DbsNo, "7"), false},
        {"a reason", field(MsgTags::MsgReason, "5"), false},
        {"a class field", field(MsgTags::Sym, "MSFT") + field(MsgTags::Text, "early"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rest = c.routing + field(MsgTags::EndOfRoutingInfo, "1") + body;
        char header[32];
        std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(rest.size()), MsgTypes::OrderMsg);
        const std::string frame = header + rest;
        const auto decode = [&](bool forget) {
            CBaseMsg received;
            received.RawMsg.Assign(frame.data(), static_cast<int>(frame.size()));
            EXPECT_TRUE(received.QelDecodeRoutingInfo());
            EXPECT_EQ(received.RoutingTags != 0 && (received.RoutingTags & COrderMsg::Fields().RoutingTagsRead()) == 0,
                      c.skipped);
            if (forget)
                received.RoutingTags = 0; // as a message whose routing part was not read: the whole frame
            auto m = std::make_unique<COrderMsg>(&received);
            EXPECT_TRUE(m->QelDecode());
            return m;
        };
        const auto fast = decode(false);
        const auto whole = decode(true);
        std::string diff;
        EXPECT_TRUE(FieldsEqual(COrderMsg::Fields(), *whole, *fast, &diff)) << diff;
        EXPECT_EQ(fast->Reasons, whole->Reasons);
        EXPECT_EQ(fast->Object, whole->Object);
        EXPECT_EQ(fast->BaseFlags, whole->BaseFlags);
        EXPECT_EQ(fast->Encoding, whole->Encoding);
        EXPECT_EQ(fast->MsgVersion, whole->MsgVersion);
        EXPECT_EQ(fast->CBaseMsg::DbsNo, whole->CBaseMsg::DbsNo);
    }
}

TEST(OrderMsg, TheRoutingPartAndTheFieldsShareOneFrameAtAnyLength)
{
    // The routing part, the reasons and the fields go through one writer:
    // routing values shorter and longer than a field's room and than the
    // writer's area each give the base's routing part, then the fields.
    for (const std::size_t n : {0u, 1u, 60u, 95u, 96u, 600u, 2100u, 5000u}) {
        SCOPED_TRACE(n);
        COrderMsg m;
        m.Object = CStringA(std::string(n, 'o'));
        m.DestHostName = CStringA(std::string(n / 2, 'h'));
        m.SourcePort = 4021;
        FillSmallOrder(m);
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));

        CBaseMsg base(MsgTypes::OrderMsg);
        base.Object = m.Object;
        base.DestHostName = m.DestHostName;
        base.SourcePort = 4021;
        base.AddReason(MsgReasons::Create);
        CStringA routing;
        ASSERT_TRUE(base.QelEncode(routing));
        ASSERT_TRUE(base.QelFinalEncode(routing));

        const std::string fields = "54=ACC1~60=500~29=IBM~";
        EXPECT_EQ(ClassFields(frame), fields);
        EXPECT_EQ(frame.Std().substr(16, routing.GetLength() - 16), routing.Std().substr(16));
        EXPECT_EQ(frame.GetLength(), routing.GetLength() + static_cast<int>(fields.size()));
        char header[32];
        std::snprintf(header, sizeof header, "1=%06d~2=%04d~", frame.GetLength() - 16, MsgTypes::OrderMsg);
        EXPECT_EQ(frame.Left(16), header);
        EXPECT_EQ(m.BodyOffset, base.BodyOffset);
    }

    // A routing value that would add a field of its own fails the frame.
    COrderMsg bad;
    bad.Object = "ACC1~11=99";
    bad.Sym = "IBM";
    ExpectRefused(bad);
}

TEST(OrderMsg, FieldsWrittenInPlaceAreTheWritersOwn)
{
    // The message writes its common fields straight into its frame's room,
    // the writer's calls take the rest: both give the same text, for values
    // of every length around the room a field is written in and around the
    // writer's area, and for the numbers and characters at their limits.
    const auto plain = [](const COrderMsg& m) {
        std::string out;
        CFieldWriter w(out);
        EXPECT_TRUE(EncodeFields(COrderMsg::Fields(), m, w));
        return out;
    };
    for (std::size_t n = 0; n <= 80; ++n) {
        SCOPED_TRACE(n);
        COrderMsg m;
        const CStringA text(std::string(n, 't'));
        for (CStringA* s : {&m.Acct, &m.ClOrdId, &m.Sym, &m.Dest, &m.Text, &m.SenderPid, &m.Station, &m.OriginPid,
                            &m.CommName, &m.BatchId, &m.AcctUser1, &m.StationUser3, &m.BasketName, &m.Tracking,
                            &m.AdvName})
            *s = text;
        m.Qty = n % 2 ? INT_MIN : INT_MAX;
        m.Display = 0;
        m.MinQty = -static_cast<int>(n);
        m.Side = static_cast<char>(0x80 + n);
        m.PossDupe = n % 3 == 0;
        m.CoverPos = true;
        m.LmtPrice = 0.1 * static_cast<double>(n);
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        EXPECT_EQ(ClassFields(frame), plain(m));
    }

    // A value that would change what the frame says fails it, wherever it
    // stands in the value, as a string or as a character.
    for (const std::string& bad : {std::string("~"), std::string("a~"), std::string("ACC10042~"),
                                   std::string("ACC10042-1207~x"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(bad);
        COrderMsg m;
        m.Sym = "IBM";
        m.Text = CStringA(bad);
        ExpectRefused(m);
    }
    COrderMsg m;
    m.Sym = "IBM";
    m.Tif = '~';
    ExpectRefused(m);
}

TEST(OrderMsg, HeadersOfEveryDigitSplitAreSteppedOver)
{
    // The header as the encoder writes it, with its digits split otherwise
    // (the reader takes any split that keeps sixteen characters) and with a
    // character that is no digit: each frame gives the same order.
    COrderMsg m;
    FillSmallOrder(m);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    const std::string body = frame.Std().substr(16);
    char length[8];
    std::snprintf(length, sizeof length, "%06zu", body.size());
    for (const std::string& header : {"1=" + std::string(length) + "~2=0011~", "1=0" + std::string(length) + "~2=011~",
                                      "1=" + std::string(length).substr(1) + "~2=00011~",
                                      "1=" + std::string(length) + "~2=001x~"}) {
        SCOPED_TRACE(header);
        auto got = Receive<COrderMsg>(header + body);
        if (header.find('x') != std::string::npos) {
            EXPECT_EQ(got, nullptr); // the socket refuses a header it cannot read
            continue;
        }
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->Acct, "ACC1");
        EXPECT_EQ(got->Qty, 500);
        EXPECT_EQ(got->Sym, "IBM");
        EXPECT_TRUE(got->IsReason(MsgReasons::Create));
        EXPECT_EQ(got->Reasons.size(), 1u);
    }
}
