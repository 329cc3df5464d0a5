/*
 * Checks the wire form of station records and of the list and maintenance messages that carry
 * them. Records are encoded alone through Encoded or inside a message, and the expected text pins
 * down tag order, the version-dependent form of routing entries, and which flags and masks are
 * read from which values. The message version decides how a record writes its routing entries, and
 * a reply hands its version down to its records. Malformed input is tested as well, for what is
 * returned and for what has been stored by then.
 */
#include "FrontEnd/Messages/StationMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

CMsgCodecEntry StationListRplyCodec()
{
    CMsgCodecEntry e = TableCodec<CStationListRplyMsg>("CStationListRplyMsg", true);
    // The records' routing entries travel whole only from version 502 on.
    e.encode = [](CBaseMsg& m, CStringA& frame) {
        // The version must be set before encoding: in the older form routing entries shrink to
        // their destination, and the reader does not take that form back into RoutingItems, so a
        // round trip would lose them.
        m.MsgVersion = qel::stations::FullRoutingVersion;
        return m.QelEncode(frame);
    };
    return e;
}

// The && chain stops at the first registration that returns false and leaves the later ones
// undone; RoutingEntriesByVersion asserts the combined result.
const bool registered = RegisterMsgCodec(TableCodec<CStationListRqstMsg>("CStationListRqstMsg")) &&
                        RegisterMsgCodec(StationListRplyCodec()) &&
                        RegisterMsgCodec(TableCodec<CStationMaintRqstMsg>("CStationMaintRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CStationMaintRplyMsg>("CStationMaintRplyMsg"));

std::string Encoded(const CStationItem& item)
{
    CStringA out;
    // A negative result means the record could not be encoded. EXPECT is used because the ASSERT
    // macros need a function that returns void.
    EXPECT_GE(item.QelEncode(out), 0);
    return out.Std();
}

} // namespace

TEST(StationItem, WritesEveryFieldInWireOrder)
{
    // Every field set, no lists: the 105 fields in the order the servers read.
    const std::vector<int> record = {
        34,  32,  160, 210, 205, 211, 14,  161, 162, 101, 261, 262, 263, 264, 265, 564, 641, 642, 679, 680, 681,
        682, 598, 240, 295, 268, 15,  313, 314, 315, 316, 317, 318, 319, 320, 360, 651, 655, 434, 440, 542, 652,
        566, 637, 638, 639, 640, 624, 634, 341, 342, 343, 344, 345, 645, 653, 667, 668, 669, 717, 670, 671, 718,
        672, 707, 800, 801, 802, 738, 739, 740, 741, 742, 743, 744, 745, 746, 747, 748, 749, 750, 751, 752, 753,
        754, 755, 756, 757, 674, 675, 676, 677, 678, 766, 767, 768, 769, 770, 771, 772, 773, 792, 793, 794, 797,
    };
    CStationItem item;
    FillFields(item);
    // Nested entries would add their own tags, such as 25, 68 and 26, to the list, so both kinds
    // are removed after filling.
    item.RoutingItems.RemoveAll();
    item.LoginServerItems.RemoveAll();
    EXPECT_EQ(TagsOf(Encoded(item)), record);

    // The maintenance request: the record's settings without the login
    // state and servers, with the request data and the masks among them.
    const std::vector<int> request = {
        399, 146, 34,  32,  160, 210, 205, 211, 14,  161, 162, 101, 261, 262, 263, 264, 265, 564, 641, 642, 679,
        680, 681, 682, 598, 240, 192, 214, 215, 346, 615, 296, 303, 565, 643, 644, 683, 684, 685, 686, 599, 304,
        305, 306, 307, 434, 542, 652, 566, 637, 638, 639, 640, 634, 341, 342, 343, 344, 345, 645, 85,  86,  87,
        360, 651, 655, 653, 667, 668, 669, 717, 670, 671, 718, 672, 707, 800, 801, 802, 738, 739, 740, 741, 742,
        743, 744, 745, 746, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 674, 675, 676, 677, 678, 322,
        766, 767, 768, 769, 770, 771, 772, 773, 792, 793, 794, 797, 54,  213, 339,
    };
    CStationMaintRqstMsg m;
    FillFields(m);
    // One entry per list makes tags 54, 213 and 339 appear exactly once each, at the end of the
    // expected order.
    m.Accts = {"A1"};
    m.EntitledStations = {"T2"};
    m.CommNames = {"C1"};
    m.RoutingItems.RemoveAll();
    m.LoginServerItems.RemoveAll();
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(TagsOf(ClassFields(frame)), request);
}

TEST(StationItem, RoutingEntriesByVersion)
{
    ASSERT_TRUE(registered);
    CStationItem s;
    // A default record has nothing to say: unset fields are left out, not written as zero.
    EXPECT_EQ(Encoded(s), "");
    s.RoutingItems.Add(new CRoutingItem("D1"));
    EXPECT_EQ(Encoded(s), "68=D1~");
    s.RoutingItems.Add(new CRoutingItem()); // no destination: nothing to say in the old form
    EXPECT_EQ(Encoded(s), "68=D1~");
    s.MsgVersion = 501;
    EXPECT_EQ(Encoded(s), "68=D1~");
    s.MsgVersion = 502;
    // From 502 on each entry is wrapped in 25=23~ and 26=23~, so the entry without a destination
    // now appears as an empty pair instead of vanishing.
    EXPECT_EQ(Encoded(s), "25=23~68=D1~26=23~25=23~26=23~");

    auto* server = new CLoginServerItem;
    server->Ip = "1.2.3.4";
    s.LoginServerItems.Add(server);
    // Back at version 0 the routing entry returns to the bare 68, but the login server keeps its
    // 25=39~ and 26=39~ wrapping: the version affects routing entries only.
    s.MsgVersion = 0;
    EXPECT_EQ(Encoded(s), "68=D1~25=39~612=1.2.3.4~26=39~");
}

TEST(StationItem, DecodeRules)
{
    struct Case {
        const char* what;
        const char* text; // read whole, through its 26 where it has one
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own check.
        bool (*check)(const CStationItem&);
    };
    const Case cases[] = {
        {"old-form destinations are not read", "34=T1~68=D1~26=2~",
         [](const CStationItem& s) { return s.Station == "T1" && s.RoutingItems.GetCount() == 0; }},
        {"AllowAcctMaint only from 1", "211=Y~", [](const CStationItem& s) { return !s.AllowAcctMaint; }},
        {"AllowAcctMaint from 1", "211=1~", [](const CStationItem& s) { return s.AllowAcctMaint; }},
        {"Chart and LoggedIn from any value", "240=0~295=N~",
         [](const CStationItem& s) { return s.Chart && s.LoggedIn; }},
        {"unsigned words keep bit 31", "261=4294967295~265=2147483648~598=3000000000~",
         [](const CStationItem& s) {
             return s.QuoteEntitlement0 == 0xFFFFFFFFu && s.Features == 0x80000000u && s.RegionFlags == 3000000000u;
         }},
        {"nested entries of both kinds", "25=23~68=D1~308=O~26=23~25=39~612=h~613=7~26=39~34=T2~",
         [](const CStationItem& s) {
             return s.RoutingItems.GetCount() == 1 && s.RoutingItems.At(0)->Instrument == 'O' &&
                    s.LoginServerItems.GetCount() == 1 && s.LoginServerItems.At(0)->Port == 7 && s.Station == "T2";
         }},
        {"another list kind is skipped, its fields are the record's", "25=5~34=T3~",
         [](const CStationItem& s) { return s.Station == "T3" && s.RoutingItems.GetCount() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStationItem s;
        // QelDecode returns the number of characters read, the closing 26 included.
        // "34=T1~68=D1~26=2~" must give 6 + 6 + 5 = 17; a text without a 26 is read to its end.
        EXPECT_EQ(s.QelDecode(c.text), static_cast<int>(std::strlen(c.text)));
        EXPECT_TRUE(c.check(s));
    }
    CStationItem bad;
    // "68~" has no equals sign, and this error inside a nested entry makes the whole record fail
    // with -1.
    EXPECT_EQ(bad.QelDecode("34=T1~25=23~68~26=23~"), -1);
}

TEST(StationItem, ReadableTextHidesPasswords)
{
    CStationItem s;
    s.Station = "T1";
    s.Password = "hunter2";
    s.EqpPassword = "s3cret";
    s.ShareLimit = 100;
    s.RoutingItems.Add(new CRoutingItem("D1"));
    const std::string text = s.ToString().Std();
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    EXPECT_NE(text.find("Station=T1"), std::string::npos) << text;
    EXPECT_NE(text.find("Password=***"), std::string::npos) << text;
    EXPECT_NE(text.find("EqpPassword=***"), std::string::npos) << text;
    EXPECT_NE(text.find("ShareLimit=100"), std::string::npos) << text;
    EXPECT_NE(text.find("RoutingItem{Dest=D1}"), std::string::npos) << text;
    // The password itself still travels.
    CStringA wire;
    ASSERT_GE(s.QelEncode(wire), 0);
    EXPECT_NE(wire.Find("14=hunter2~"), -1);

    // The maintenance request has its own readable text, so the masking is checked there too.
    CStationMaintRqstMsg m;
    m.Station = "T1";
    m.Password = "hunter2";
    m.EqpPassword = "s3cret";
    const std::string maint = m.ToString().Std();
    EXPECT_EQ(maint.find("hunter2"), std::string::npos) << maint;
    EXPECT_EQ(maint.find("s3cret"), std::string::npos) << maint;
    EXPECT_NE(maint.find("Password=***"), std::string::npos) << maint;
}

TEST(StationListRqst, DefaultFrame)
{
    CStationListRqstMsg m;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The request starts out addressed to the stations service; the caller sets no Object.
    EXPECT_EQ(m.Object, "-ALLSTATIONS-");
    EXPECT_NE(frame.Find("267=0000000000~266=1~"), -1) << frame.GetString();
    EXPECT_EQ(ClassFields(frame), "350=1~351=1~352=1~353=1~582=0~");

    struct Case {
        const char* what;
        const char* body;
        bool trader, manager, superManager, csd;
    };
    // A flag that is present becomes true only when its whole value is "1": 351=Y turns Manager
    // off although its default is true. A flag that is absent keeps its default, which is false
    // for Csd alone.
    const Case cases[] = {
        {"only 1 is true", "12=1~350=0~351=Y~352=1~582=1~", false, false, true, true},
        {"missing flags keep their defaults", "12=1~", true, true, true, false},
        {"1x is not 1", "12=1~582=1x~", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Receive<CStationListRqstMsg>(TextFrame(MsgTypes::StationListRqstMsg, c.body));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Trader, c.trader);
        EXPECT_EQ(r->Manager, c.manager);
        EXPECT_EQ(r->SuperManager, c.superManager);
        EXPECT_EQ(r->Csd, c.csd);
    }
}

TEST(StationListRply, RecordsAndTheirVersion)
{
    CStationListRplyMsg m;
    m.Object = "X";
    m.DbsNo = 4;
    // Each record goes over to the reply through AddStationItem, which is why it is not deleted
    // here.
    for (const char* name : {"T1", "T2"}) {
        auto* s = new CStationItem;
        s->Station = name;
        s->RoutingItems.Add(new CRoutingItem("D1"));
        m.AddStationItem(s);
    }
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // At the default version the records carry their destinations as bare 68 fields between 25=2~
    // and 26=2~.
    EXPECT_EQ(ClassFields(frame),
              "239=4~350=1~351=1~352=1~353=1~25=2~34=T1~68=D1~26=2~25=2~34=T2~68=D1~26=2~");
    // Set on the reply alone; the records inside follow it and wrap their routing entries. The
    // frame decoded below has this form, which is what lets Dest be read back.
    m.MsgVersion = 502;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_NE(frame.Find("25=2~34=T1~25=23~68=D1~26=23~26=2~"), -1) << frame.GetString();

    auto r = Receive<CStationListRplyMsg>(frame.Std());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->DbsNo, 4);
    // The reply declares a DbsNo of its own that hides the one in CBaseMsg. Tag 239 lands in the
    // reply's field and the base's stays 0, so the qualified name matters.
    EXPECT_EQ(r->CBaseMsg::DbsNo, 0);
    ASSERT_EQ(r->GetStationItemCount(), 2);
    EXPECT_EQ(r->GetFirstStationItem()->Station, "T1");
    EXPECT_EQ(r->GetNextStationItem()->RoutingItems.At(0)->Dest, "D1");
    EXPECT_EQ(r->GetNextStationItem(), nullptr);
    EXPECT_EQ(r->GetNextStationItem(), nullptr);
    EXPECT_EQ(r->GetFirstStationItem()->Station, "T1");

    // "25=5~" is no station record.
    auto other = Receive<CStationListRplyMsg>(
        TextFrame(MsgTypes::StationListRplyMsg, "12=1~25=5~34=S~26=5~25=2~34=T1~26=2~"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Station, "S");
    EXPECT_EQ(other->GetStationItemCount(), 1);
    // A malformed nested entry fails the reply.
    EXPECT_FALSE(Receive<CStationListRplyMsg>(
        TextFrame(MsgTypes::StationListRplyMsg, "12=1~25=2~34=T1~25=39~613~26=39~26=2~")));
}

TEST(StationMaintRqst, MasksOfTheDefaultRequest)
{
    CStationMaintRqstMsg m;
    EXPECT_EQ(m.MsgVersion, 502);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "-ALLSTATIONS-");
    // The defaults are runs of low bits: 2097151 is 2^21 - 1, 2147483647 is 2^31 - 1, 536870911 is
    // 2^29 - 1, 511 is 2^9 - 1, and 4294967295 fills all 32 bits. With no other field set, 296 is
    // the first field of the body.
    EXPECT_EQ(ClassFields(frame), "296=2097151~303=2147483647~565=2147483647~643=2147483647~644=2147483647~"
                                  "683=536870911~684=1~685=1~686=1~599=511~304=4294967295~305=536870911~");
    // Zero masks are sent too; zero quote-entitlement masks are not.
    m.FieldMask = 0;
    // A zero here leaves tag 304 out altogether, whereas the zero FieldMask still goes out as
    // "296=0~".
    m.QeMask0 = 0;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame).substr(0, 6), "296=0~");
    EXPECT_EQ(frame.Find("304="), -1);
}

TEST(StationMaintRqst, MasksOnReceipt)
{
    struct Case {
        const char* what;
        const char* body;
        unsigned fieldMask, featuresMask, featuresMask5, regionFlagsMask, qeMask0;
    };
    // A received request does not start from the defaults of a newly built one: masks that were
    // not sent read as 0, except FeaturesMask, which becomes 1 when it is missing or 0. Signed and
    // unsigned text are both accepted, so -1 and 4294967295 give the same word and -2147483648
    // gives 0x80000000.
    const Case cases[] = {
        {"no masks: only FeaturesMask is set, to 1", "12=1~34=T1~", 0, 1, 0, 0, 0},
        {"a zero FeaturesMask reads as 1", "12=1~303=0~", 0, 1, 0, 0, 0},
        {"masks read keep bit 31", "12=1~296=-1~303=-2147483648~683=4294967295~599=3~304=4294967295~", 0xFFFFFFFFu,
         0x80000000u, 0xFFFFFFFFu, 3, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Receive<CStationMaintRqstMsg>(TextFrame(MsgTypes::StationMaintRqstMsg, c.body));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->FieldMask, c.fieldMask);
        EXPECT_EQ(r->FeaturesMask, c.featuresMask);
        EXPECT_EQ(r->FeaturesMask2, 0u);
        EXPECT_EQ(r->FeaturesMask5, c.featuresMask5);
        EXPECT_EQ(r->FeaturesMask8, 0u);
        EXPECT_EQ(r->RegionFlagsMask, c.regionFlagsMask);
        EXPECT_EQ(r->QeMask0, c.qeMask0);
        EXPECT_EQ(r->QeMask1, 0u);
    }
    // On a malformed field the masks stay as far as they were read.
    auto received = ReceiveFrame(TextFrame(MsgTypes::StationMaintRqstMsg, "12=1~599=3~34~").c_str(), 35);
    ASSERT_TRUE(received);
    CStationMaintRqstMsg failed(received.get());
    EXPECT_FALSE(failed.QelDecode());
    EXPECT_EQ(failed.FeaturesMask, 0u);
    EXPECT_EQ(failed.RegionFlagsMask, 3u);
}

TEST(StationMaintRqst, FeatureWordsAsSignedText)
{
    CStationMaintRqstMsg m;
    m.Features = 5;
    // The request writes this word as signed 32-bit text, so all bits set become -1, and
    // 0x80000001 in RegionFlags becomes -2147483647. Reading must turn both back into the same
    // unsigned words.
    m.Features2 = 0xFFFFFFFFu;
    m.RegionFlags = 0x80000001u;
    m.QuoteEntitlement0 = 0xFFFFFFFFu; // unsigned text, as in the record
    m.Accts = {"A1", "A2"};
    m.EntitledStations = {"T9"};
    m.RoutingItems.Add(new CRoutingItem("D1"));
    m.CommNames = {"C1"};
    // Even an entry without any field is written, as the bare pair 25=39~26=39~, and counts as one
    // entry on receipt.
    m.LoginServerItems.Add(new CLoginServerItem);
    m.Chart = true;
    m.NoAcct = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    const std::string body = ClassFields(frame);
    EXPECT_NE(body.find("261=4294967295~265=5~564=-1~"), std::string::npos) << body;
    EXPECT_NE(body.find("598=-2147483647~240=1~192=1~296="), std::string::npos) << body;
    // Fixes the order of the lists: accounts, entitled stations, routing entries, comm names,
    // login servers. The routing entry is wrapped because a new request already has version 502.
    EXPECT_NE(body.find("54=A1~54=A2~213=T9~25=23~68=D1~26=23~339=C1~25=39~26=39~"), std::string::npos) << body;

    auto r = Receive<CStationMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Features, 5u);
    EXPECT_EQ(r->Features2, 0xFFFFFFFFu);
    EXPECT_EQ(r->RegionFlags, 0x80000001u);
    EXPECT_EQ(r->QuoteEntitlement0, 0xFFFFFFFFu);
    EXPECT_EQ(r->Accts.size(), 2u);
    EXPECT_EQ(r->RoutingItems.GetCount(), 1);
    EXPECT_EQ(r->LoginServerItems.GetCount(), 1);

    // A plain record with the same word writes just that field; the masks belong to the request.
    CStationItem record;
    record.Features = 5;
    CStringA text;
    ASSERT_GE(record.QelEncode(text), 0);
    EXPECT_EQ(text, "265=5~");
}

TEST(StationMaintRqst, FlagsReadOnlyFromExactly1)
{
    // The flags here need exactly 1, so 211=Y, 214=0 and 346=yes leave them false. Chart goes by
    // presence instead: 240=0 makes it true.
    auto r = Receive<CStationMaintRqstMsg>(
        TextFrame(MsgTypes::StationMaintRqstMsg, "12=1~211=Y~192=1~214=0~215=1~346=yes~615=1~240=0~"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->AllowAcctMaint);
    EXPECT_TRUE(r->NoAcct);
    EXPECT_FALSE(r->NoStation);
    EXPECT_TRUE(r->NoDest);
    EXPECT_FALSE(r->NoComm);
    EXPECT_TRUE(r->NoLoginServer);
    EXPECT_TRUE(r->Chart);
}

TEST(StationMaintRply, ObjectAtSendTime)
{
    CStationMaintRplyMsg m;
    m.Station = "T1";
    m.Action = 'C';
    m.Text = "done";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Unlike the requests above, the reply takes its Object from Station, and does so while
    // encoding: T1 becomes T1-S.
    EXPECT_EQ(m.Object, "T1-S");
    EXPECT_EQ(ClassFields(frame), "146=C~34=T1~94=done~");
}
