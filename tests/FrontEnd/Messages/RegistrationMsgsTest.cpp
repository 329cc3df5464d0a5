#include "FrontEnd/Messages/RegistrationMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

bool SameTable(const CRegistrationTable& a, const CRegistrationTable& b, std::string* diff)
{
    if (a.GetCount() != b.GetCount()) {
        if (diff)
            *diff = "object counts differ";
        return false;
    }
    auto x = a.begin();
    for (auto y = b.begin(); y != b.end(); ++x, ++y) {
        if (x->Object != y->Object || x->Types != y->Types) {
            if (diff)
                *diff = "object " + x->Object.Std() + " vs " + y->Object.Std();
            return false;
        }
    }
    return true;
}

CMsgCodecEntry TableMsgCodec()
{
    CMsgCodecEntry e;
    e.name = "CRegistrationTableMsg";
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CRegistrationTableMsg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CRegistrationTableMsg(r)); };
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CRegistrationTableMsg&>(base);
        m.Table.Add("-NEWS-", MsgTypes::NewsHeadlineMsg);
        m.Table.Add("ACCT1", MsgTypes::OrderUpdateMsg);
        m.Table.Add("ACCT1", MsgTypes::TradeUpdateMsg);
        m.Table.SetAt("EMPTY-LIST", {});
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        return SameTable(static_cast<const CRegistrationTableMsg&>(a).Table,
                         static_cast<const CRegistrationTableMsg&>(b).Table, diff);
    };
    e.encode = [](CBaseMsg& base, CStringA& frame) {
        auto& m = static_cast<CRegistrationTableMsg&>(base);
        return m.QelEncode(frame, m.Table);
    };
    return e;
}

const bool registered = RegisterMsgCodec(TableCodec<CRegisterMsg>("CRegisterMsg")) && RegisterMsgCodec(TableMsgCodec());

const std::vector<MsgTypes>* TypesOf(const CRegistrationTableMsg& m, const char* object)
{
    return m.Table.Lookup(object);
}

} // namespace

TEST(RegisterMsg, SubscribeAndUnsubscribe)
{
    ASSERT_TRUE(registered);
    CRegisterMsg m;
    EXPECT_TRUE(m.Registering);
    m.AddObject("-NEWS-");
    m.AddMsgType(MsgTypes::NewsHeadlineMsg);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~19=1~20=-NEWS-~21=76~");

    m.Registering = false;
    m.AddObject("TRADER1", true);
    EXPECT_EQ(m.ObjectList.back(), "TRADER1-S");
    EXPECT_EQ(m.GetObjectCount(), 2);
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~19=0~20=-NEWS-~20=TRADER1-S~21=76~");

    auto back = Receive<CRegisterMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Registering);
    ASSERT_EQ(back->GetObjectCount(), 2);
    EXPECT_EQ(back->ObjectList[1], "TRADER1-S");
    ASSERT_EQ(back->GetMsgTypeCount(), 1);
    EXPECT_EQ(back->MsgTypeList[0], 76);

    // Clear empties both lists and leaves Registering alone.
    back->Clear();
    EXPECT_EQ(back->GetObjectCount() + back->GetMsgTypeCount(), 0);
    EXPECT_FALSE(back->Registering);
}

TEST(RegisterMsg, RegisteringIsTrueOnlyForExactly1)
{
    struct Case {
        const char* body;
        bool registering;
    };
    const Case cases[] = {
        {"12=1~", true}, // both constructors preset true
        {"12=1~19=1~", true},
        {"12=1~19=0~", false},
        {"12=1~19=Y~", false},
        {"12=1~19=10~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto back = Receive<CRegisterMsg>(TextFrame(MsgTypes::RegisterMsg, c.body));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Registering, c.registering);
    }
}

TEST(RegistrationTableMsg, QuoteSubscriptionsNeverTravel)
{
    CRegistrationTable table;
    table.Add("IBM@N", MsgTypes::QuoteMsg);
    table.Add("IBM@N", MsgTypes::QuoteRplyMsg);
    table.Add("-NEWS-", MsgTypes::NewsHeadlineMsg);
    table.Add("-NEWS-", MsgTypes::NewsHeadlineMsg); // once per object
    CRegistrationTableMsg m;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame, table));
    const char* body = "23=5~25=6~3=-NEWS-~26=6~23=3~25=4~2=76~26=4~24=3~24=5~";
    EXPECT_EQ(frame.Mid(16), std::string("690=1~12=1~") + body);

    auto back = Receive<CRegistrationTableMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Table.GetCount(), 1);
    ASSERT_TRUE(TypesOf(*back, "-NEWS-"));
    EXPECT_EQ(*TypesOf(*back, "-NEWS-"), std::vector<MsgTypes>{MsgTypes::NewsHeadlineMsg});

    // The message's own virtual encoder writes no table.
    back->Table.Add("X", MsgTypes::OrderMsg);
    ASSERT_TRUE(back->QelEncode(frame));
    EXPECT_EQ(frame, "1=000011~2=0008~690=1~12=1~");
}

TEST(RegistrationTableMsg, FilterAndObjectsThatCannotTravel)
{
    CRegistrationTable table;
    table.Add("A", MsgTypes::OrderMsg);
    table.Add("B", MsgTypes::OrderMsg);
    table.Add("", MsgTypes::OrderMsg);
    CRegistrationTableMsg m;
    CStringA frame;
    const std::vector<CStringA> filter = {"B", "C"};
    ASSERT_TRUE(m.QelEncode(frame, table, &filter));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~23=5~25=6~3=B~26=6~23=3~25=4~2=6~26=4~24=3~24=5~");

    const std::vector<CStringA> none;
    ASSERT_TRUE(m.QelEncode(frame, table, &none));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~23=5~24=5~");

    // The empty object is left out: "3=~" could not be read back.
    ASSERT_TRUE(m.QelEncode(frame, table));
    EXPECT_EQ(frame.Find("3=~"), -1);

    table.Add("X~54=Y", MsgTypes::OrderMsg);
    frame = "stale";
    EXPECT_FALSE(m.QelEncode(frame, table));
    EXPECT_TRUE(frame.IsEmpty());
}

TEST(RegistrationTableMsg, DecodingTheFlatBody)
{
    using V = std::vector<MsgTypes>;
    struct Case {
        const char* what;
        const char* body;
        const char* object;
        bool present;
        V types;
    };
    const Case cases[] = {
        {"a later list of an object replaces the earlier",
         "3=A~23=3~25=4~2=6~26=4~24=3~3=A~23=3~25=4~2=19~26=4~24=3~", "A", true, V{MsgTypes::OrderUpdateMsg}},
        {"a type outside an open item is ignored", "3=A~23=3~2=6~25=4~2=19~26=4~24=3~", "A", true,
         V{MsgTypes::OrderUpdateMsg}},
        {"a list that is never stored is dropped", "3=A~23=3~25=4~2=6~26=4~", "A", false, V{}},
        {"a new list drops the open one", "3=A~23=3~25=4~2=6~26=4~23=3~24=3~", "A", true, V{}},
        {"an item closed twice is added once", "3=A~23=3~25=4~2=6~26=4~26=4~24=3~", "A", true, V{MsgTypes::OrderMsg}},
        {"an item outside a list adds nothing", "3=A~25=4~2=6~26=4~23=3~24=3~", "A", true, V{}},
        {"storing clears the object", "3=A~23=3~24=3~23=3~25=4~2=6~26=4~24=3~", "", true, V{MsgTypes::OrderMsg}},
        {"other list types are ignored", "3=A~23=3~25=9~2=6~26=9~25=4~2=6~26=4~24=9~24=3~", "A", true,
         V{MsgTypes::OrderMsg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto back = Receive<CRegistrationTableMsg>(
            TextFrame(MsgTypes::RegistrationTableMsg, std::string("690=1~12=1~23=5~") + c.body + "27=3~24=5~"));
        ASSERT_TRUE(back);
        const V* types = TypesOf(*back, c.object);
        ASSERT_EQ(types != nullptr, c.present);
        if (types) {
            EXPECT_EQ(*types, c.types);
        }
        EXPECT_TRUE(back->IsReason(MsgReasons::Create));
    }
    EXPECT_FALSE(Receive<CRegistrationTableMsg>(TextFrame(MsgTypes::RegistrationTableMsg, "12=1~23=5~3=~24=5~")));
}
