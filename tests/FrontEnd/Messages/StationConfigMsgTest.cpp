/*
 * Checks how a station configuration is written to the wire and read back. Some tests encode a
 * message and compare its class fields as text; others pass hand-made frames to Receive and
 * inspect the message that comes out. The settings, repeated pairs of tag 181 (key) and tag 147
 * (value), are not covered by the field table, so SettingsOf flattens them into an ordered list
 * that both the tests and the registered codec compare.
 */
#include "FrontEnd/Messages/StationConfigMsg.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Order and duplicates are kept, so two messages match only if their settings agree in sequence as
// well as in content.
Settings SettingsOf(const CStationConfigMsg& m)
{
    Settings out;
    for (const auto& item : m.StationConfigItems)
        out.emplace_back(item->Key.Std(), item->Value.Std());
    return out;
}

CMsgCodecEntry StationConfigCodec()
{
    CMsgCodecEntry e = TableCodec<CStationConfigMsg>("CStationConfigMsg", true);
    // The settings are read by hand-written rows: compare them as well.
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CStationConfigMsg&>(a0);
        const auto& b = static_cast<const CStationConfigMsg&>(b0);
        // The table fields go first and report through diff themselves; the settings are compared
        // only once those agree, so diff names the first difference met.
        if (!FieldsEqual(CStationConfigMsg::Fields(), a, b, diff))
            return false;
        if (SettingsOf(a) != SettingsOf(b)) {
            *diff = "settings";
            return false;
        }
        return true;
    };
    return e;
}

// Runs during static initialization, before the tests start; the result is kept so that a test can
// assert it.
const bool registered = RegisterMsgCodec(StationConfigCodec());

void AddSetting(CStationConfigMsg& m, const char* key, const char* value)
{
    // The message takes over the new item through AddStationConfigItem; nothing is deleted here.
    auto* item = new CStationConfigItem;
    item->Key = key;
    item->Value = value;
    m.AddStationConfigItem(item);
}

} // namespace

TEST(StationConfigMsg, BodyWithSettings)
{
    ASSERT_TRUE(registered);
    CStationConfigMsg m;
    EXPECT_FALSE(m.Compressed);
    EXPECT_EQ(m.MsgVersion, 0);
    // Object is not set here: encoding derives it from Station, so T1 gives T1-S.
    m.Station = "T1";
    m.Features = 9;
    m.EqDollarLmt = 2.5;
    AddSetting(m, "A", "1");
    AddSetting(m, "B", "2");
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "T1-S");
    // The table fields come first, then one 181/147 pair per setting in the order they were added.
    EXPECT_EQ(ClassFields(frame), "34=T1~265=9~484=2.5~181=A~147=1~181=B~147=2~");

    auto back = Receive<CStationConfigMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(SettingsOf(*back), (Settings{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(back->GetStationConfigItemCount(), 2);
    EXPECT_EQ(back->GetFirstStationConfigItem()->Key, "A");
    EXPECT_EQ(back->GetNextStationConfigItem()->Key, "B");
    // Past the last item the cursor stays at the end, so a repeated call returns null again;
    // GetFirstStationConfigItem starts it over.
    EXPECT_EQ(back->GetNextStationConfigItem(), nullptr);
    EXPECT_EQ(back->GetNextStationConfigItem(), nullptr);
    EXPECT_EQ(back->GetFirstStationConfigItem()->Key, "A");
}

TEST(StationConfigMsg, SettingsOnReceipt)
{
    struct Case {
        const char* what;
        const char* fields;
        Settings want;
    };
    // A 181 opens a setting, and a 147 fills the latest one if it has no value yet. In
    // "181=A~147=1~147=2~" the 2 finds A already holding 1 and is dropped; in "147=1~181=A~" no
    // setting is open when the 1 arrives, so A ends up with an empty value.
    const Case cases[] = {
        {"a second value is skipped", "181=A~147=1~147=2~", {{"A", "1"}}},
        {"a value before the first key is skipped", "147=1~181=A~", {{"A", ""}}},
        {"other fields between key and value", "181=A~34=T1~147=1~", {{"A", "1"}}},
        {"keys without values", "181=A~181=B~147=2~", {{"A", ""}, {"B", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Receive<CStationConfigMsg>(TextFrame(MsgTypes::StationConfigMsg, std::string("12=1~") + c.fields));
        ASSERT_TRUE(m);
        EXPECT_EQ(SettingsOf(*m), c.want);
    }
}

TEST(StationConfigMsg, SettingWithoutKey)
{
    // Written as its value alone: it lands on the setting before it when that
    // one has no value yet, and is lost otherwise.
    struct Case {
        const char* what;
        Settings sent;
        const char* fields;
        Settings received;
    };
    const Case cases[] = {
        {"joins a setting without value", {{"A", ""}, {"", "V"}}, "181=A~147=V~", {{"A", "V"}}},
        {"lost after a complete setting", {{"A", "1"}, {"", "V"}}, "181=A~147=1~147=V~", {{"A", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStationConfigMsg m;
        // Station is empty in this message, so Object is given directly.
        m.Object = "X";
        // An empty key writes no 181 and an empty value writes no 147. {A, ""} followed by {"", V}
        // therefore becomes "181=A~147=V~", which a reader cannot tell from the single setting
        // A=V.
        for (const auto& [key, value] : c.sent)
            AddSetting(m, key.c_str(), value.c_str());
        CStringA frame;
        ASSERT_TRUE(m.QelEncode(frame));
        EXPECT_EQ(ClassFields(frame), c.fields);
        auto back = Receive<CStationConfigMsg>(frame.Std());
        ASSERT_TRUE(back);
        EXPECT_EQ(SettingsOf(*back), c.received);
    }
}

// Every field of a configuration as the connect server writes it: the rights
// and limits a trader gets come from here, so each must land where it
// belongs, every bit of the unsigned words included.
TEST(StationConfigMsg, EveryFieldOfAServerFrame)
{
    // The tags stand in writing order, because this same string is compared with the re-encoded
    // frame below. 2147483648 has only bit 31 set, and 2863311530 and 1431655765 are the
    // alternating patterns 0xAAAAAAAA and 0x55555555, so a lost top bit or two swapped words would
    // show.
    const std::string fields =
        "34=T1~261=4294967295~262=2147483648~263=1~264=3221225472~265=4294967295~564=2147483649~641=7~"
        "642=4294967294~679=5~680=6~681=2863311530~682=1431655765~240=0~483=5000~484=250000.75~542=300~"
        "598=-1~645=L~652=40~653=9~655=20271231~667=W~668=Jo Doe~669=jo@x.example~717=1 Main St~670=Town~"
        "671=ST~718=12345~672=US~674=eqp~675=pw1~676=grp~677=10.1.2.3~678=4040~756=BB~757=AS~792=cqg~";
    auto m = Receive<CStationConfigMsg>(TextFrame(MsgTypes::StationConfigMsg, "12=1~" + fields));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Station, "T1");
    EXPECT_EQ(m->QuoteEntitlement0, 0xFFFFFFFFu);
    EXPECT_EQ(m->QuoteEntitlement1, 0x80000000u);
    EXPECT_EQ(m->QuoteEntitlement2, 1u);
    EXPECT_EQ(m->QuoteEntitlement3, 0xC0000000u);
    EXPECT_EQ(m->Features, 0xFFFFFFFFu);
    EXPECT_EQ(m->Features2, 0x80000001u);
    EXPECT_EQ(m->Features3, 7u);
    EXPECT_EQ(m->Features4, 0xFFFFFFFEu);
    EXPECT_EQ(m->Features5, 5u);
    EXPECT_EQ(m->Features6, 6u);
    EXPECT_EQ(m->Features7, 0xAAAAAAAAu);
    EXPECT_EQ(m->Features8, 0x55555555u);
    EXPECT_TRUE(m->Chart); // present is true, whatever the value
    EXPECT_EQ(m->EqQtyLmt, 5000);
    EXPECT_DOUBLE_EQ(m->EqDollarLmt, 250000.75);
    EXPECT_EQ(m->SymbolLimit, 300);
    // Arrives as 598=-1; the negative text maps to a word with all 32 bits set.
    EXPECT_EQ(m->RegionFlags, 0xFFFFFFFFu);
    EXPECT_EQ(m->LiteMode, 'L');
    EXPECT_EQ(m->SymbolLimitLite, 40);
    EXPECT_EQ(m->MaxWndPerType, 9);
    EXPECT_EQ(m->ExpireDateScanner, "20271231");
    EXPECT_EQ(m->TaxCode, 'W');
    EXPECT_EQ(m->Name, "Jo Doe");
    EXPECT_EQ(m->Email, "jo@x.example");
    EXPECT_EQ(m->Street, "1 Main St");
    EXPECT_EQ(m->City, "Town");
    EXPECT_EQ(m->State, "ST");
    EXPECT_EQ(m->ZipCode, "12345");
    EXPECT_EQ(m->Country, "US");
    EXPECT_EQ(m->EqpUserName, "eqp");
    EXPECT_EQ(m->EqpPassword, "pw1");
    EXPECT_EQ(m->EqpUserGroup, "grp");
    EXPECT_EQ(m->EqpIp, "10.1.2.3");
    EXPECT_EQ(m->EqpPort, 4040);
    EXPECT_EQ(m->BuyBack, "BB");
    EXPECT_EQ(m->AllowedSym, "AS");
    EXPECT_EQ(m->CQGUserName, "cqg");

    // Written back, the frame says the same, except for the forms the wire
    // has for these fields: Chart as 1, the unsigned words as unsigned text.
    CStringA again;
    // With Object empty the encoder fills it from Station, as in BodyWithSettings.
    m->Object = "";
    ASSERT_TRUE(m->QelEncode(again));
    std::string want = fields;
    // The 6 is the length of "240=0~", so just this field changes. RegionFlags needs no edit: it
    // goes out as 598=-1 again, in signed form.
    want.replace(want.find("240=0~"), 6, "240=1~");
    EXPECT_EQ(ClassFields(again), want);
}

TEST(StationConfigMsg, ReadableTextHidesThePassword)
{
    CStationConfigMsg m;
    m.Station = "T1";
    m.EqpUserName = "eqp";
    m.EqpPassword = "pw-secret";
    AddSetting(m, "K", "V");
    const std::string text = m.ToString().Std();
    // The password must be absent from the text and its field still present as "***", while the
    // user name and the settings stay readable. Streaming the text prints it when a check fails.
    EXPECT_EQ(text.find("pw-secret"), std::string::npos) << text;
    EXPECT_NE(text.find("EqpPassword=***"), std::string::npos) << text;
    EXPECT_NE(text.find("EqpUserName=eqp"), std::string::npos) << text;
    EXPECT_NE(text.find("{Key=K Value=V}"), std::string::npos) << text;
}
